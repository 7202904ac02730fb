#pragma once
// Makes a content-size fitter lay itself out again one frame after this behaviour is switched on: a
// panel enabled with fresh contents otherwise keeps the size of its old ones for a frame.

#include "core/Behaviour.h"
#include "core/Ref.h"

namespace crusher {

template <class T>
class TypeBuilder;
class ContentSizeFitter;

class CSFSolver : public Behaviour {
  public:
    Ref<ContentSizeFitter> csf;

    void OnEnable() override;

    static void Reflect(TypeBuilder<CSFSolver>& type);

  private:
    void SolveCSF();
};

}  // namespace crusher

#pragma once
// Steps through the stations of the gallery scene: one station object is shown at a time, with its title
// in the caption. The arrow keys, Space and the on-screen buttons step; CRUSHER_GALLERY_STATION (a
// number) picks the first station, so a window test can take one picture per station.

#include <string>
#include <vector>

#include "core/Behaviour.h"
#include "core/Ref.h"

namespace crusher {

template <class T>
class TypeBuilder;
class TextLabel;

class GalleryDirector : public Behaviour {
  public:
    std::vector<Ref<SceneObject>> stations;
    std::vector<std::string> titles;
    Ref<TextLabel> caption;
    int startStation = 0;

    int current() const { return current_; }
    void Show(int index);
    void Next() { Show(current_ + 1); }
    void Previous() { Show(current_ - 1); }

    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<GalleryDirector>& type);

  private:
    int current_ = -1;
};

}  // namespace crusher

#pragma once
// Holds the mesh its object's MeshRenderer draws. sharedMesh() is the mesh as authored, possibly used by
// many objects; mesh() is this object's own copy, made on first use, for code that changes the vertices.

#include "core/Component.h"
#include "render/MeshShape.h"

namespace crusher {

template <class T>
class TypeBuilder;

class MeshFilter : public Component {
  public:
    const MeshRef& sharedMesh() const { return mesh_; }
    void sharedMesh(MeshRef value) {
        mesh_ = std::move(value);
        ownCopy_ = false;
    }
    // This object's own mesh: a copy of the shared one (an empty mesh when there is none) on first use.
    const MeshRef& mesh();
    // Makes `value` this object's own mesh, as built by code.
    void mesh(MeshRef value) {
        mesh_ = std::move(value);
        ownCopy_ = true;
    }

    static void Reflect(TypeBuilder<MeshFilter>& type);

  private:
    MeshRef mesh_;
    bool ownCopy_ = false;
};

}  // namespace crusher

#pragma once
// Meshes on the GPU: one vertex array per mesh, uploaded on first use and again only when the mesh's
// revision moved on (a deformed copy changed by its deformer). Entries of meshes that died are freed
// by Sweep(). Needs a current GL context.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "render/Mesh.h"

namespace crusher::gl {

struct GlMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    bool lines = false;
    std::uint64_t revision = 0;
    std::weak_ptr<const Mesh> source;
};

class GlMeshCache {
  public:
    // The instance attributes (model matrix) come from this buffer, set per draw.
    explicit GlMeshCache(unsigned instanceBuffer) : instanceBuffer_(instanceBuffer) {}
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Up to date on the GPU; nullptr for a mesh with nothing to draw.
    GlMesh* Get(const std::shared_ptr<Mesh>& mesh);
    // Frees meshes that no longer exist.
    void Sweep();
    std::size_t size() const { return meshes_.size(); }
    // Uploads since the cache was made.
    std::uint64_t uploads() const { return uploads_; }

  private:
    void Upload(GlMesh& entry, const Mesh& mesh, bool first);
    static void Free(GlMesh& entry);

    unsigned instanceBuffer_;
    std::unordered_map<const Mesh*, GlMesh> meshes_;
    std::uint64_t uploads_ = 0;
};

}  // namespace crusher::gl

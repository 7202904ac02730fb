/*
 * Keeps the GL buffers of each mesh and uploads them again only when the mesh's revision changes.
 * Get looks an entry up by the mesh's address and calls Upload when the entry is new, out of date
 * or left by a dead mesh. Entries watch their mesh without keeping it alive, so Sweep has to be
 * called to free those whose mesh is gone.
 */
#include "render/gl/GlMeshCache.h"

#include <epoxy/gl.h>

#include <vector>

namespace crusher::gl {

namespace {
// The interleaved layout in the vertex buffer; the attribute pointers in Upload take their offsets
// from it.
struct Vertex {
    float position[3];
    float normal[3];
    float uv[2];
};

const void* Offset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}
}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : meshes_) Free(entry);
}

// Resetting the entry also zeroes its vertex array id, which is how Upload knows to create the
// objects anew.
void GlMeshCache::Free(GlMesh& entry) {
    glDeleteVertexArrays(1, &entry.vertexArray);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    entry = {};
}

GlMesh* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    // A mesh with no vertices, or with neither triangles nor lines, gets no entry, so callers must
    // expect null.
    if (!mesh || mesh->vertices.empty() || (mesh->triangles.empty() && mesh->lines.empty())) return nullptr;
    auto [it, added] = meshes_.try_emplace(mesh.get());
    GlMesh& entry = it->second;
    // The address of a dead mesh may come back for a new one.
    const bool stale = !added && entry.source.expired();
    if (added || stale || entry.revision != mesh->revision()) {
        if (stale) Free(entry);
        Upload(entry, *mesh, added || stale);
        entry.source = mesh;
    }
    return &entry;
}

void GlMeshCache::Upload(GlMesh& entry, const Mesh& mesh, bool first) {
    ++uploads_;
    // The attribute setup is done once per entry. It refers to buffer ids, so later uploads can
    // replace the contents and leave it as it is.
    if (!entry.vertexArray) {
        glGenVertexArrays(1, &entry.vertexArray);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
        glBindVertexArray(entry.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
        // The model matrix, one per instance; its offset is set by each draw.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        for (GLuint column = 0; column < 4; ++column) {
            glEnableVertexAttribArray(4 + column);
            glVertexAttribDivisor(4 + column, 1);
        }
        // The index buffer binding is stored in the vertex array, so it has to be made while that
        // array is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    } else {
        glBindVertexArray(entry.vertexArray);
    }
    std::vector<Vertex> vertices(mesh.vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& p = mesh.vertices[i];
        // Missing normals point up and missing uvs are zero, so shorter arrays are never read past
        // their end.
        const Vector3 n = i < mesh.normals.size() ? mesh.normals[i] : Vector3(0, 1, 0);
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0.0f);
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
    }
    // The array buffer binding is not part of the vertex array and must be made again before the
    // data goes in.
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    // A mesh uploaded again is a deformed one that changes every frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 first ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    // Lines win: a mesh that has both lines and triangles is drawn as lines only.
    entry.lines = !mesh.lines.empty();
    const auto& indices = entry.lines ? mesh.lines : mesh.triangles;
    // Out-of-range indices would read past the buffer on some drivers: drop the whole primitive.
    std::vector<std::uint32_t> checked;
    checked.reserve(indices.size());
    const std::size_t group = entry.lines ? 2 : 3;
    // Leftover indices that do not fill a primitive are dropped: 7 triangle indices give two
    // triangles and the last one is ignored.
    for (std::size_t i = 0; i + group <= indices.size(); i += group) {
        bool ok = true;
        for (std::size_t k = 0; k < group; ++k) ok = ok && indices[i + k] < mesh.vertices.size();
        if (ok)
            checked.insert(checked.end(), indices.begin() + static_cast<long>(i),
                           indices.begin() + static_cast<long>(i + group));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(checked.size() * sizeof(std::uint32_t)),
                 checked.data(), GL_STATIC_DRAW);
    // Counts only the indices that passed the check, so it can be smaller than the mesh's own
    // number, even 0.
    entry.indexCount = static_cast<int>(checked.size());
    entry.revision = mesh.revision();
    // Unbinding keeps later index buffer binds elsewhere from changing this vertex array.
    glBindVertexArray(0);
}

void GlMeshCache::Sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            Free(it->second);
            // Erasing makes the current iterator invalid, so the loop goes on from the one erase
            // returns.
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace crusher::gl

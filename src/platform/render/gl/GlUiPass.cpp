/*
 * Draws the scene's canvases as textured triangles, in one pass for world-space canvases and one
 * for screen canvases. Both collect the active root canvases, sort them, let UiGeometry fill a
 * shared mesh and hand it to DrawMesh(), which uploads it and issues one call per batch. Ready()
 * creates the shader and GL objects on first need and must succeed before the mesh is drawn. The
 * screen pass also does the end-of-frame cleanup, so it belongs after the world pass.
 */
#include "render/gl/GlUiPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "core/Scene.h"
#include "io/Log.h"
#include "render/Camera.h"
#include "render/gl/GlProgram.h"
#include "render/gl/GlShaderSource.h"
#include "ui/Canvas.h"
#include "ui/GlyphAtlas.h"
#include "ui/UIEventSystem.h"
#include "ui/UiGeometry.h"
#include "ui/UiMesh.h"

namespace crusher::gl {

namespace {
// A camera canvas without a camera counts as overlay, matching the pixel projection it gets in
// DrawScreenCanvases(). The kind outranks the number: a camera canvas of order 5 is still drawn
// before, and so beneath, an overlay of order 0.
bool SortsBefore(const Canvas* a, const Canvas* b) {
    // Overlay canvases lie over camera canvases; then by sorting order.
    const bool overlayA = a->renderMode() == CanvasRenderMode::ScreenSpaceOverlay || !a->worldCamera();
    const bool overlayB = b->renderMode() == CanvasRenderMode::ScreenSpaceOverlay || !b->worldCamera();
    if (overlayA != overlayB) return !overlayA;
    return a->sortingOrder() < b->sortingOrder();
}
}  // namespace

// Everything that needs a GL context is held here and made by Ready(), so constructing a GlUiPass
// makes no GL calls. Destroying it does, unless Ready() was never reached.
struct GlUiPass::State {
    struct SpriteTexture {
        std::weak_ptr<const Texture> source;
        GLuint name = 0;
        std::uint64_t revision = 0;
    };

    std::unique_ptr<GlProgram> program;
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLint matrix = -1;
    GLint spriteUnit = 0, atlasUnit = 1;
    GLuint atlas = 0, white = 0;
    int atlasHeight = 0;
    // All ones, so that an atlas whose first revision is 0 still counts as changed.
    std::uint64_t atlasRevision = ~std::uint64_t{0};
    std::unordered_map<const Texture*, SpriteTexture> sprites;
    UiGeometry geometry;
    UiMesh mesh;

    // After a failed Ready() the names are still 0, which the glDelete functions ignore.
    ~State() {
        for (auto& [key, sprite] : sprites) glDeleteTextures(1, &sprite.name);
        const GLuint textures[] = {atlas, white};
        glDeleteTextures(2, textures);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
        glDeleteVertexArrays(1, &vao);
    }

    void UploadAtlas() {
        const GlyphAtlas& source = geometry.atlas();
        if (source.revision() == atlasRevision) return;
        glActiveTexture(GL_TEXTURE0 + atlasUnit);
        glBindTexture(GL_TEXTURE_2D, atlas);
        // The atlas has one byte per texel and unpadded rows. With the default alignment of 4, a
        // width of 510 would be read as rows of 512 bytes and the glyphs would slant.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // GL cannot grow a texture in place, so a new height needs new storage, as does the first
        // upload, where atlasHeight is 0. Otherwise the existing storage is overwritten.
        if (source.height() != atlasHeight) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, source.width(), source.height(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, source.pixels().data());
            atlasHeight = source.height();
        } else {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source.width(), source.height(), GL_RED, GL_UNSIGNED_BYTE,
                            source.pixels().data());
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        atlasRevision = source.revision();
    }

    // Returns the GL name for a batch's picture, uploading it when new or changed. An upload binds
    // the texture on the active unit, so the caller must select the sprite unit first or the atlas
    // binding is lost.
    GLuint SpriteOf(const std::shared_ptr<const Texture>& texture) {
        if (!texture) return white;
        SpriteTexture& entry = sprites[texture.get()];
        // A texture freed and another made at its address is a different picture.
        const bool same = entry.name && entry.source.lock() == texture;
        if (same && entry.revision == texture->revision()) return entry.name;
        if (!entry.name) glGenTextures(1, &entry.name);
        entry.source = texture;
        entry.revision = texture->revision();
        glBindTexture(GL_TEXTURE_2D, entry.name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Defines the level afresh instead of updating it, so a changed size or another picture at
        // the same address is fine under the old name.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
        return entry.name;
    }

    // Map keys are raw addresses and are not followed here; the weak reference tells whether the
    // texture still exists.
    void ForgetFreedSprites() {
        for (auto it = sprites.begin(); it != sprites.end();) {
            if (it->second.source.expired()) {
                glDeleteTextures(1, &it->second.name);
                it = sprites.erase(it);
            } else {
                ++it;
            }
        }
    }
};

GlUiPass::GlUiPass() = default;
GlUiPass::~GlUiPass() = default;

bool GlUiPass::Ready() {
    if (state_) return state_->program != nullptr;
    // Set before anything can fail, so a failure is remembered: later calls return false without
    // reading the files or logging again.
    state_ = std::make_unique<State>();
    State& s = *state_;
    const auto vertexBody = ReadShaderFile("UI.vert"), fragmentBody = ReadShaderFile("UI.frag");
    if (!vertexBody || !fragmentBody) {
        Log::Error("#GlUiPass: Shaders/UI.vert or Shaders/UI.frag is missing; the UI is not drawn");
        return false;
    }
    // Asks the current context, so the same two files compile on desktop GL and GLES.
    const ShaderDialect dialect = epoxy_is_desktop_gl() ? ShaderDialect::Desktop330 : ShaderDialect::Es300;
    std::string log;
    s.program = GlProgram::Build(AssembleShader(dialect, ShaderStage::Vertex, *vertexBody, {}),
                                 AssembleShader(dialect, ShaderStage::Fragment, *fragmentBody, {}), log);
    if (!s.program) {
        Log::Error("#GlUiPass: the shader UI does not build; the UI is not drawn: " + log);
        return false;
    }
    // A uniform the shader does not use keeps its default from State; for the matrix that is -1, a
    // location GL silently ignores.
    for (const GlProgram::Uniform& uniform : s.program->uniforms()) {
        if (uniform.name == "_UiMatrix") s.matrix = uniform.location;
        if (uniform.name == "_MainTex") s.spriteUnit = uniform.textureUnit;
        if (uniform.name == "_GlyphAtlas") s.atlasUnit = uniform.textureUnit;
    }

    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vbo);
    glGenBuffers(1, &s.ebo);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    // The vertex array records this binding and the attribute pointers below, so both must be set
    // while it is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ebo);
    const auto attribute = [](GLuint index, GLint size, GLenum type, GLboolean normalised,
                              std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, normalised, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offset));  // NOLINT: GL takes offsets as pointers
    };
    attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position));
    attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv));
    // Normalised bytes: 255 reaches the shader as 1.0.
    attribute(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color));
    attribute(3, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, local));
    attribute(4, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, params));
    glBindVertexArray(0);

    GLuint textures[2] = {};
    glGenTextures(2, textures);
    s.atlas = textures[0];
    s.white = textures[1];
    glBindTexture(GL_TEXTURE_2D, s.atlas);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // Bound for batches without a texture.
    glBindTexture(GL_TEXTURE_2D, s.white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return true;
}

// Needs Ready() to have returned true and the UI program to be in use, because glUniform writes to
// the current program. The blend and depth state is the caller's too.
void GlUiPass::DrawMesh(const Matrix4& toClip) {
    State& s = *state_;
    if (s.mesh.batches().empty()) return;
    // Comes after the mesh is built, so an atlas changed by the build is on the GPU before its
    // glyphs are drawn.
    s.UploadAtlas();

    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.mesh.vertices().size() * sizeof(UiVertex)),
                 s.mesh.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(s.mesh.indices().size() * sizeof(std::uint32_t)),
                 s.mesh.indices().data(), GL_STREAM_DRAW);
    glUniformMatrix4fv(s.matrix, 1, GL_FALSE, &toClip[0][0]);
    glActiveTexture(GL_TEXTURE0 + s.atlasUnit);
    glBindTexture(GL_TEXTURE_2D, s.atlas);
    for (const UiBatch& batch : s.mesh.batches()) {
        glActiveTexture(GL_TEXTURE0 + s.spriteUnit);
        glBindTexture(GL_TEXTURE_2D, s.SpriteOf(batch.texture));
        // With an index buffer bound, the pointer argument is a byte offset: a batch starting at
        // index 6 begins at byte 24.
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(std::size_t{batch.firstIndex} * sizeof(std::uint32_t)));  // NOLINT
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

void GlUiPass::DrawCanvas(const Canvas& canvas, const Matrix4& worldToClip) {
    // The mesh is reused between canvases; without the clear, earlier triangles would be drawn
    // again under this canvas's matrix.
    state_->mesh.Clear();
    state_->geometry.Build(canvas, state_->mesh);
    DrawMesh(worldToClip * UiGeometry::CanvasToWorld(canvas));
}

namespace {
// Nested canvases are left out here, so only roots are handed to the geometry builder. Without a
// UIEventSystem in the scene the list is empty and no UI is drawn.
std::vector<const Canvas*> RootCanvases(Scene& scene) {
    std::vector<const Canvas*> out;
    if (const UIEventSystem* system = scene.FindSystem<UIEventSystem>()) {
        for (const Ref<Canvas>& ref : system->canvases()) {
            const Canvas* canvas = ref.get();
            if (canvas && canvas->isActiveAndEnabled() && canvas->isRootCanvas()) out.push_back(canvas);
        }
    }
    return out;
}

void BeginUiState(bool depthTest) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5 +
    // 0.5 × 0.5 = 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // UI is see-through at its edges: it never hides what is drawn after it from the depth test.
    glDepthMask(GL_FALSE);
}

// Depth writing must come back on, or later opaque draws and depth clears would leave the depth
// buffer untouched. Culling, the scissor test and the depth test stay as BeginUiState() set them.
void EndUiState() {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glUseProgram(0);
}
}  // namespace

void GlUiPass::DrawWorldCanvases(Scene& scene, const Camera& camera, const Matrix4& viewProjection) {
    drawCalls_ = 0;
    std::vector<const Canvas*> canvases = RootCanvases(scene);
    // The mask has one bit per layer: a canvas on layer 5 is kept when the camera's mask contains
    // 32.
    std::erase_if(canvases, [&](const Canvas* canvas) {
        return canvas->renderMode() != CanvasRenderMode::WorldSpace ||
               (camera.cullingMask() & (1 << canvas->sceneObject().layer())) == 0;
    });
    // The empty test comes first, so a scene without such canvases does not load the UI shader.
    if (canvases.empty() || !Ready()) return;
    // Far ones first, so nearer labels blend over them; all in one mesh, so they share draw calls.
    const Vector3 eye = camera.transform().position();
    const auto distance = [&](const Canvas* canvas) {
        const Vector3 offset = canvas->transform().position() - eye;
        // The squared distance sorts the same way and saves the root: an offset of (3, 4, 0) gives
        // 25.
        return glm::dot(offset, offset);
    };
    std::stable_sort(canvases.begin(), canvases.end(),
                     [&](const Canvas* a, const Canvas* b) { return distance(a) > distance(b); });
    state_->mesh.Clear();
    // Vertices are already in world space, so one view-projection matrix serves the whole mesh,
    // unlike DrawCanvas(), which needs a matrix per canvas.
    for (const Canvas* canvas : canvases) state_->geometry.BuildInWorld(*canvas, state_->mesh);
    glUseProgram(state_->program->id());
    BeginUiState(true);
    DrawMesh(viewProjection);
    EndUiState();
}

void GlUiPass::DrawScreenCanvases(Scene& scene, int width, int height) {
    drawCalls_ = 0;
    std::vector<const Canvas*> canvases = RootCanvases(scene);
    std::erase_if(canvases,
                  [](const Canvas* canvas) { return canvas->renderMode() == CanvasRenderMode::WorldSpace; });
    // Stable, so canvases of equal rank keep the order in which the event system lists them.
    std::stable_sort(canvases.begin(), canvases.end(), SortsBefore);
    if (!canvases.empty() && Ready()) {
        glUseProgram(state_->program->id());
        glViewport(0, 0, width, height);
        BeginUiState(false);
        // Here a world unit is a pixel: at a width of 1920, x runs from 0 at one edge to 1920 at
        // the other. The wide depth range keeps canvases with large z offsets from being clipped.
        const Matrix4 pixels = Camera::Orthographic(0.0f, static_cast<float>(width), 0.0f,
                                                    static_cast<float>(height), -100000.0f, 100000.0f);
        for (const Canvas* canvas : canvases) {
            const Camera* camera =
                canvas->renderMode() == CanvasRenderMode::ScreenSpaceCamera ? canvas->worldCamera() : nullptr;
            DrawCanvas(*canvas, camera ? camera->projectionMatrix() * camera->worldToCameraMatrix() : pixels);
        }
        EndUiState();
    }
    // Screen canvases close the frame's UI.
    if (state_) {
        state_->geometry.EndFrame();
        state_->ForgetFreedSprites();
    }
}

}  // namespace crusher::gl

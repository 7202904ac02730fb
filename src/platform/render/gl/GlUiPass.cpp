#include "render/gl/GlUiPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>

#include "core/Scene.h"
#include "io/Files.h"
#include "io/Log.h"
#include "io/Resources.h"
#include "render/Camera.h"
#include "ui/Canvas.h"
#include "ui/GlyphAtlas.h"
#include "ui/UIEventSystem.h"
#include "ui/UiGeometry.h"
#include "ui/UiMesh.h"

namespace crusher::gl {

namespace {
constexpr GLint kSpriteUnit = 0;
constexpr GLint kAtlasUnit = 1;

// The version line goes in front of the shared GLSL ES 3.00 body: desktop GL 3.3 core here.
std::string VersionLine() {
    const bool es = !epoxy_is_desktop_gl();
    return es ? "#version 300 es\n" : "#version 330 core\n";
}

GLuint Compile(GLenum kind, const std::string& name, const std::string& body) {
    const std::string source = VersionLine() + body;
    const GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Log::Error("#GlUiPass: the shader " + name + " does not compile: " + log.c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

std::string ReadShader(const std::string& path) {
    const auto bytes = Files::ReadAllBytes(Resources::Root() / path);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

bool SortsBefore(const Canvas* a, const Canvas* b) {
    // Overlay canvases lie over camera canvases; then by sorting order.
    const bool overlayA = a->renderMode() == CanvasRenderMode::ScreenSpaceOverlay || !a->worldCamera();
    const bool overlayB = b->renderMode() == CanvasRenderMode::ScreenSpaceOverlay || !b->worldCamera();
    if (overlayA != overlayB) return !overlayA;
    return a->sortingOrder() < b->sortingOrder();
}
}  // namespace

struct GlUiPass::State {
    struct SpriteTexture {
        std::weak_ptr<const Texture> source;
        GLuint name = 0;
        std::uint64_t revision = 0;
    };

    bool tried = false;
    GLuint program = 0, vao = 0, vbo = 0, ebo = 0;
    GLint matrix = -1;
    GLuint atlas = 0, white = 0;
    int atlasHeight = 0;
    std::uint64_t atlasRevision = ~std::uint64_t{0};
    std::unordered_map<const Texture*, SpriteTexture> sprites;
    UiGeometry geometry;
    UiMesh mesh;

    ~State() {
        for (auto& [key, sprite] : sprites) glDeleteTextures(1, &sprite.name);
        const GLuint textures[] = {atlas, white};
        glDeleteTextures(2, textures);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ebo);
        glDeleteVertexArrays(1, &vao);
        if (program) glDeleteProgram(program);
    }

    void UploadAtlas() {
        const GlyphAtlas& source = geometry.atlas();
        if (source.revision() == atlasRevision) return;
        glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
        glBindTexture(GL_TEXTURE_2D, atlas);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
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
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
        return entry.name;
    }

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
    if (state_) return state_->program != 0;
    state_ = std::make_unique<State>();
    State& s = *state_;
    const std::string vertexBody = ReadShader("Shaders/UI.vert"),
                      fragmentBody = ReadShader("Shaders/UI.frag");
    if (vertexBody.empty() || fragmentBody.empty()) {
        Log::Error("#GlUiPass: Shaders/UI.vert or Shaders/UI.frag is missing; the UI is not drawn");
        return false;
    }
    const GLuint vertex = Compile(GL_VERTEX_SHADER, "Shaders/UI.vert", vertexBody);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, "Shaders/UI.frag", fragmentBody);
    if (!vertex || !fragment) {
        if (vertex) glDeleteShader(vertex);
        if (fragment) glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Log::Error(std::string("#GlUiPass: the UI shader does not link: ") + log);
        glDeleteProgram(program);
        return false;
    }
    s.program = program;
    s.matrix = glGetUniformLocation(program, "u_Matrix");
    glUseProgram(program);
    glUniform1i(glGetUniformLocation(program, "u_Sprite"), kSpriteUnit);
    glUniform1i(glGetUniformLocation(program, "u_Atlas"), kAtlasUnit);

    glGenVertexArrays(1, &s.vao);
    glGenBuffers(1, &s.vbo);
    glGenBuffers(1, &s.ebo);
    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ebo);
    const auto attribute = [](GLuint index, GLint size, GLenum type, GLboolean normalised,
                              std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, type, normalised, sizeof(UiVertex),
                              reinterpret_cast<const void*>(offset));  // NOLINT: GL takes offsets as pointers
    };
    attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position));
    attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv));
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
    glBindTexture(GL_TEXTURE_2D, s.white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return true;
}

void GlUiPass::DrawCanvas(const Canvas& canvas, const Matrix4& worldToClip) {
    State& s = *state_;
    s.mesh.Clear();
    s.geometry.Build(canvas, s.mesh);
    if (s.mesh.batches().empty()) return;
    s.UploadAtlas();

    glBindVertexArray(s.vao);
    glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.mesh.vertices().size() * sizeof(UiVertex)),
                 s.mesh.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(s.mesh.indices().size() * sizeof(std::uint32_t)),
                 s.mesh.indices().data(), GL_STREAM_DRAW);
    const Matrix4 matrix = worldToClip * UiGeometry::CanvasToWorld(canvas);
    glUniformMatrix4fv(s.matrix, 1, GL_FALSE, &matrix[0][0]);
    glActiveTexture(GL_TEXTURE0 + kAtlasUnit);
    glBindTexture(GL_TEXTURE_2D, s.atlas);
    for (const UiBatch& batch : s.mesh.batches()) {
        glActiveTexture(GL_TEXTURE0 + kSpriteUnit);
        glBindTexture(GL_TEXTURE_2D, s.SpriteOf(batch.texture));
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(std::size_t{batch.firstIndex} * sizeof(std::uint32_t)));  // NOLINT
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

namespace {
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

void EndUiState() {
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glUseProgram(0);
}
}  // namespace

void GlUiPass::DrawWorldCanvases(Scene& scene, const Camera& camera, const Matrix4& viewProjection) {
    drawCalls_ = 0;
    std::vector<const Canvas*> canvases = RootCanvases(scene);
    std::erase_if(canvases, [&](const Canvas* canvas) {
        return canvas->renderMode() != CanvasRenderMode::WorldSpace ||
               (camera.cullingMask() & (1 << canvas->sceneObject().layer())) == 0;
    });
    if (canvases.empty() || !Ready()) return;
    glUseProgram(state_->program);
    BeginUiState(true);
    for (const Canvas* canvas : canvases) DrawCanvas(*canvas, viewProjection);
    EndUiState();
}

void GlUiPass::DrawScreenCanvases(Scene& scene, int width, int height) {
    drawCalls_ = 0;
    std::vector<const Canvas*> canvases = RootCanvases(scene);
    std::erase_if(canvases,
                  [](const Canvas* canvas) { return canvas->renderMode() == CanvasRenderMode::WorldSpace; });
    std::stable_sort(canvases.begin(), canvases.end(), SortsBefore);
    if (!canvases.empty() && Ready()) {
        glUseProgram(state_->program);
        glViewport(0, 0, width, height);
        BeginUiState(false);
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

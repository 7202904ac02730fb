/*
 * Shows recent frame timings, render counts and scene counts in a Dear ImGui window. Toggle sets
 * ImGui up on its first call and afterwards only flips visibility; HandleEvent and Draw do nothing
 * until that has succeeded and the overlay is visible. Record fills a ring of samples regardless
 * of visibility, and Draw reads the newest for its figures and the whole ring for its graph.
 */
#include "app/DebugOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>

#include "core/Scene.h"
#include "io/Log.h"
#include "physics/RigidBody.h"
#include "render/RenderBackend.h"
#include "time/Time.h"

namespace crusher {

namespace {
const ImU32 kUpdateColour = IM_COL32(90, 170, 255, 255);
const ImU32 kPhysicsColour = IM_COL32(255, 170, 60, 255);
const ImU32 kRenderColour = IM_COL32(120, 220, 120, 255);
}  // namespace

DebugOverlay::~DebugOverlay() {
    // A failed start has already destroyed its context in Toggle and left started_ false. The
    // OpenGL backend frees its GL objects here, so the GL context must still exist.
    if (!started_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

void DebugOverlay::Toggle(SDL_Window* window, void* glContext) {
    if (failed_) return;
    if (!started_) {
        IMGUI_CHECKVERSION();
        ImGui::CreateContext();
        ImGui::GetIO().IniFilename = nullptr;  // nothing of the overlay is worth a file in the working folder
        ImGui::StyleColorsDark();
        if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) ||
            !ImGui_ImplOpenGL3_Init("#version 330 core")) {
            Log::Error("#DebugOverlay: the overlay cannot start on this GL driver");
            ImGui::DestroyContext();
            // Remembered so that later toggles return at once instead of trying and logging again.
            failed_ = true;
            return;
        }
        started_ = true;
    }
    visible_ = !visible_;
}

bool DebugOverlay::HandleEvent(const SDL_Event& event) {
    if (!started_ || !visible_) return false;
    // ImGui sees every event while visible, even those the game also gets, so its idea of the
    // pointer and buttons stays current.
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            // ImGui works this flag out in NewFrame, so the answer reflects the last frame drawn.
            return io.WantCaptureMouse;
        default:
            return false;
    }
}

// next_ is the slot to write and, once the ring is full, also the oldest sample: after 240 calls
// it is 0 again and the next call overwrites the first. count_ stops at 240.
void DebugOverlay::Record(const Sample& sample) {
    samples_[next_] = sample;
    next_ = (next_ + 1) % kSamples;
    count_ = std::min(count_ + 1, kSamples);
}

void DebugOverlay::DrawGraph() const {
    const ImVec2 size(360.0f, 110.0f);
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(origin, ImVec2(origin.x + size.x, origin.y + size.y), IM_COL32(20, 20, 24, 200));
    // The scale follows the slowest frame shown, from 16.7 ms (60 frames a second) up.
    float top = 1000.0f / 60.0f;
    // Slots 0 to count_ - 1 are the filled ones both before and after the ring wraps; order does
    // not matter for a maximum.
    for (std::size_t i = 0; i < count_; ++i)
        top = std::max(top, samples_[i].update + samples_[i].physics + samples_[i].render);
    const float barWidth = size.x / static_cast<float>(kSamples);
    for (std::size_t i = 0; i < count_; ++i) {
        // Walks from oldest to newest. With 3 samples and next_ at 3, the first index is (3 + 240
        // - 3) % 240 = 0, drawn in column 237, so the newest sits at the right edge. Adding
        // kSamples first keeps the unsigned subtraction from wrapping.
        const Sample& s = samples_[(next_ + kSamples - count_ + i) % kSamples];
        const float x = origin.x + static_cast<float>(kSamples - count_ + i) * barWidth;
        float y = origin.y + size.y;
        // Stacked upwards from the bottom edge, y growing downwards on screen. top is at least the
        // largest sum, so no stack leaves the graph.
        for (auto [ms, colour] : {std::pair{s.update, kUpdateColour}, std::pair{s.physics, kPhysicsColour},
                                  std::pair{s.render, kRenderColour}}) {
            const float h = ms / top * size.y;
            draw->AddRectFilled(ImVec2(x, y - h), ImVec2(x + barWidth, y), colour);
            y -= h;
        }
    }
    // Marks 16.7 ms: if the slowest frame took 33.3 ms the line lies at half height, and with no
    // slower frame it lies on the top edge.
    const float line = origin.y + size.y - (1000.0f / 60.0f) / top * size.y;
    draw->AddLine(ImVec2(origin.x, line), ImVec2(origin.x + size.x, line), IM_COL32(255, 255, 255, 90));
    // Drawing through the draw list does not move ImGui's layout; this reserves the space so the
    // following text lands below the graph.
    ImGui::Dummy(size);
}

void DebugOverlay::Draw(Scene& scene, const RenderStats& stats) {
    if (!started_ || !visible_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.8f);
    ImGui::Begin("Frame", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    Sample last;
    // The slot before next_, which is 239 when next_ is 0. With nothing recorded the zeros of a
    // new Sample are shown.
    if (count_ > 0) last = samples_[(next_ + kSamples - 1) % kSamples];
    ImGui::Text("frame %5.2f ms (%3.0f fps)", last.frame, last.frame > 0.0f ? 1000.0f / last.frame : 0.0f);
    ImGui::TextColored(ImColor(kUpdateColour), "update %5.2f ms", last.update);
    ImGui::SameLine();
    ImGui::TextColored(ImColor(kPhysicsColour), "physics %5.2f ms", last.physics);
    ImGui::SameLine();
    ImGui::TextColored(ImColor(kRenderColour), "render %5.2f ms", last.render);
    DrawGraph();
    ImGui::Text("draw calls %d, triangles %d", stats.drawCalls, stats.triangles);
    ImGui::Text("renderers drawn %d, culled %d", stats.visibleRenderers, stats.culledRenderers);
    ImGui::Text("live objects %zu, bodies %zu", scene.objectCount(),
                scene.FindObjectsOfType<RigidBody>().size());
    ImGui::Text("time scale %.2f", Time::timeScale());
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace crusher

#pragma once
// The developer's overlay (F1): the last seconds of frame times split into update, physics and drawing,
// with draw calls, live objects and bodies, and the time scale. Drawn with Dear ImGui over the presented
// frame; ImGui starts at the first toggle, so a player who never presses F1 pays nothing for it.

#include <array>
#include <cstddef>

union SDL_Event;
struct SDL_Window;

namespace crusher {

class Scene;
struct RenderStats;

class DebugOverlay {
  public:
    struct Sample {
        float update = 0.0f;   // ms: input, behaviours, routines, tweens
        float physics = 0.0f;  // ms
        float render = 0.0f;   // ms: drawing submitted by the CPU
        float frame = 0.0f;    // ms from one frame's start to the next
    };
    static constexpr std::size_t kSamples = 240;

    DebugOverlay() = default;
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    void Toggle(SDL_Window* window, void* glContext);
    bool visible() const { return visible_; }
    // True when the overlay takes the event (the pointer is over it), so the game must not see it.
    bool HandleEvent(const SDL_Event& event);
    void Record(const Sample& sample);
    // Draws into the current GL framebuffer, after the scene and before presenting.
    void Draw(Scene& scene, const RenderStats& stats);

  private:
    void DrawGraph() const;

    std::array<Sample, kSamples> samples_{};
    std::size_t next_ = 0;
    std::size_t count_ = 0;
    bool visible_ = false;
    bool started_ = false;
    bool failed_ = false;
};

}  // namespace crusher

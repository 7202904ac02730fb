#pragma once
// The page's pointer and keys as an input back end, through Emscripten's html5 events. Fingers on the
// canvas are touches (the first free id each, so the first finger is 0, as on a phone); the left mouse
// button is touch 0 as in the window; keys come from the whole page. The canvas keeps its touches to
// itself (no scrolling, no zooming, no mouse events made up from fingers). Positions are drawable pixels
// from the lower-left corner.

#include <string>
#include <string_view>
#include <vector>

#include "input/InputBackend.h"
#include "input/PointerTracker.h"

struct EmscriptenTouchEvent;
struct EmscriptenMouseEvent;
struct EmscriptenKeyboardEvent;

namespace crusher {

class WebInput : public InputBackend {
  public:
    WebInput() = default;
    ~WebInput() override;
    // Listens to the canvas named by a CSS selector ("#canvas"), and to the page's keys, until destroyed.
    void Listen(std::string canvas);
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;

    // The canvas on the page in CSS pixels, and its drawing buffer in pixels.
    void SetCanvasSize(double cssWidth, double cssHeight, int width, int height);
    // Lets go of everything held: the page lost focus or was hidden, so no release would come.
    void CancelAll();
    void Poll(std::vector<InputEvent>& events) override;

    // The key of a KeyboardEvent.code ("KeyA", "Space", "ArrowUp"); KeyCode::None for keys the game has no
    // name for. The code names the key's place, so the game's keys sit where they do on any layout.
    static KeyCode KeyOf(std::string_view code);

    // What the html5 callbacks hand over; public so the tests can feed them.
    enum class TouchPhase { Down, Move, Up, Cancel };
    void OnTouch(TouchPhase phase, long identifier, double cssX, double cssY);
    void OnMouse(InputEvent::Kind kind, int domButton, double cssX, double cssY);
    void OnKey(bool down, std::string_view code, bool repeat);

  private:
    Vector2 FromCss(double x, double y) const;

    std::string canvas_;
    PointerTracker pointers_;
    double cssWidth_ = 1.0, cssHeight_ = 1.0;
    int width_ = 1, height_ = 1;
};

}  // namespace crusher

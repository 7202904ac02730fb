// The page's entry point: reads the address's options, opens the canvas's WebGL 2 context and hands the
// browser's animation frames to the player.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "app/PageOptions.h"
#include "app/WebPlayer.h"
#include "frame/FixCultureRuntime.h"

namespace {

// clang-format off
EM_JS(char*, page_query, (), {
    const text = location.search;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
// clang-format on

std::string Query() {
    char* text = page_query();
    std::string query(text);
    std::free(text);
    return query;
}

void Frame(void* player) {
    static_cast<crusher::WebPlayer*>(player)->Frame();
}

}  // namespace

int main() {
    using namespace crusher;
    FixCultureRuntime::FixCulture();
    RegisterGameTypes();
    std::string problem;
    auto options = ParsePageOptions(Query(), problem);
    // The page lives as long as its tab: the player is never destroyed.
    static std::unique_ptr<WebPlayer> player;
    player = std::make_unique<WebPlayer>(options.value_or(PageOptions{}));
    if (!options) {
        player->Fail("The page's address is not understood: " + problem);
        return 0;
    }
    if (!player->Open(problem)) {
        player->Fail(problem);
        return 0;
    }
    // 0: at the browser's own frame rate, in step with the display.
    emscripten_set_main_loop_arg(Frame, player.get(), 0, EM_FALSE);
    return 0;
}

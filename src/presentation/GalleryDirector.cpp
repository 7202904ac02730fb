/*
 * Picks the first station from the scene or the environment, then keeps the chosen station active
 * and the others hidden. Start, the keys in Update and the reflected Next and Previous all go
 * through Show, so wrapping, the reset of shared drawing state and the caption stay in one place.
 * Show is also where current_ changes, and stepping counts from it.
 */
#include "presentation/GalleryDirector.h"

#include <cstdlib>
#include <string>

#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "input/Input.h"
#include "io/Log.h"
#include "presentation/DebugDrawing.h"
#include "render/Shader.h"
#include "ui/TextLabel.h"

namespace crusher {

void GalleryDirector::Start() {
    int first = startStation;
    if (const char* chosen = std::getenv("CRUSHER_GALLERY_STATION")) {
        char* end = nullptr;
        const long value = std::strtol(chosen, &end, 10);
        // strtol stops at the first character it cannot use, so "12a" leaves end on 'a' and an
        // empty value leaves end equal to chosen; both keep startStation.
        if (end && *end == '\0' && end != chosen) {
            first = static_cast<int>(value);
        } else {
            Log::Error(std::string("GalleryDirector: CRUSHER_GALLERY_STATION=") + chosen +
                       " is not a number");
        }
    }
    // Every station starts hidden, so only the chosen one runs its start.
    for (const Ref<SceneObject>& station : stations) {
        if (station) station->SetActive(false);
    }
    Show(first);
}

void GalleryDirector::Update() {
    if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::Space)) Next();
    if (Input::GetKeyDown(KeyCode::LeftArrow)) Previous();
}

void GalleryDirector::Show(int index) {
    const int count = static_cast<int>(stations.size());
    if (count == 0) return;
    // C++ keeps the sign of the dividend in %, hence the added count: with 5 stations, -1 becomes
    // 4 (the last) and 5 becomes 0.
    index = ((index % count) + count) % count;
    // A mask or an overlay left on by one station would colour the next.
    Shader::SetGlobalFloat("_GLOBALMaskRadius", 0.0f);
    DebugDrawing::enabled(false);
    for (int i = 0; i < count; ++i) {
        if (SceneObject* station = stations[static_cast<std::size_t>(i)].get())
            station->SetActive(i == index);
    }
    current_ = index;
    if (TextLabel* label = caption.get()) {
        // The title list may be shorter than the station list; the caption then shows just the
        // position, such as "3/5".
        const std::string title =
            static_cast<std::size_t>(index) < titles.size() ? titles[static_cast<std::size_t>(index)] : "";
        label->text(std::to_string(index + 1) + "/" + std::to_string(count) + "  " + title);
    }
}

void GalleryDirector::Reflect(TypeBuilder<GalleryDirector>& type) {
    type.Field("stations", &GalleryDirector::stations)
        .Field("titles", &GalleryDirector::titles)
        .Field("caption", &GalleryDirector::caption)
        .Field("startStation", &GalleryDirector::startStation)
        .Method("Next", &GalleryDirector::Next)
        .Method("Previous", &GalleryDirector::Previous);
}

}  // namespace crusher

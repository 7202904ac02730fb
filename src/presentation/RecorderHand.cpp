/*
 * Builds a canvas and a hand image in Start, then moves, scales and hides that image from Update.
 * If the picture cannot be used, the component disables itself and handRect stays empty, which
 * also makes Update return at once. Follow mode and the tweens both write the anchored position,
 * so handlers that take the hand over call StopHandTweens first.
 */
#include "presentation/RecorderHand.h"

#include "core/Scene.h"
#include "core/TypeRegistry.h"
#include "input/Input.h"
#include "io/Base64.h"
#include "io/Log.h"
#include "presentation/RecorderHandPicture.h"
#include "render/Sprite.h"
#include "tween/Sequence.h"
#include "tween/Tween.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/UIRect.h"

namespace crusher {

void RecorderHand::Start() {
    const std::string_view text = handImageBase64.empty() ? kRecorderHandPicture : handImageBase64;
    auto texture = std::make_shared<Texture>(1, 1);
    // Already holds the message for a failed decode, because LoadImage, which is given the string,
    // is not reached in that case.
    std::string problem = "it is not Base64";
    const auto bytes = Base64::Decode(text);
    if (!bytes || !texture->LoadImage(*bytes, &problem)) {
        Log::Error("RecorderHand: the hand picture cannot be used: " + problem);
        enabled(false);
        return;
    }
    // Under the recorder, so the hand goes when the recorder goes or is hidden.
    SceneObject& canvasObject = scene().CreateObject("HandCanvas", &transform());
    Canvas& canvas = canvasObject.AddComponent<Canvas>();
    canvas.renderMode(CanvasRenderMode::ScreenSpaceOverlay);
    canvas.sortingOrder(9999);

    SceneObject& handObject = scene().CreateObject("HandImage", &canvasObject.transform());
    UIRect& rect = handObject.AddComponent<UIRect>();
    // Both anchors sit in the bottom left corner, so pointer coordinates can be used directly as
    // anchoredPosition.
    rect.anchorMin({0.0f, 0.0f});
    rect.anchorMax({0.0f, 0.0f});
    Image& image = handObject.AddComponent<Image>();
    const SpriteRef sprite = Sprite::Create(
        texture, {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        {0.5f, 0.5f}, 100.0f);
    image.sprite(sprite);
    image.SetNativeSize();
    // Clicks go to what the hand points at.
    image.raycastTarget(false);
    spriteSize_ = {sprite->rect().width, sprite->rect().height};
    handRect = Ref<UIRect>(rect);
    handImage = Ref<Image>(image);
}

void RecorderHand::StopHandTweens() {
    if (UIRect* rect = handRect.get()) {
        // The loop sequence names the rect as its target, so this call ends it too.
        Tween::Kill(*rect);
        Tween::Kill(rect->sceneObject());
    }
}

void RecorderHand::Update() {
    UIRect* rect = handRect.get();
    if (!rect) return;
    const Vector3 pointer = Input::mousePosition();
    const float d = handTransformDuration;
    if (Input::GetMouseButtonDown(0)) {
        // Does not tell tweens apart: a click also ends a running glide or point loop.
        StopHandTweens();
        Tween::Scale(rect->transform(), Vector3(0.85f, 0.85f, 0.0f), 0.15f).SetIgnoreTimeScale(true);
    }
    if (Input::GetMouseButtonUp(0))
        Tween::Scale(rect->transform(), Vector3(1.0f, 1.0f, 0.0f), 0.15f).SetIgnoreTimeScale(true);
    if (Input::GetKeyDown(animateToMousePosition)) {
        StopHandTweens();
        rect->sceneObject().SetActive(true);
        // The goal is fixed at the key press: a pointer at (300, 400) sends the hand to (340,
        // 320), and later pointer moves do not change it.
        Tween::AnchorPosX(*rect, pointer.x + 40.0f, d).SetIgnoreTimeScale(true);
        Tween::AnchorPosY(*rect, pointer.y - 80.0f, d).SetIgnoreTimeScale(true);
    }
    if (Input::GetMouseButtonUp(1))
        Tween::Scale(rect->transform(), Vector3(1.0f, 1.0f, 0.0f), 0.15f).SetIgnoreTimeScale(true);
    // Stores the bare pointer position, without the offsets that following or gliding add.
    if (Input::GetKeyDown(recordMousePos1)) mousePos1 = {pointer.x, pointer.y};
    if (Input::GetKeyDown(recordMousePos2)) mousePos2 = {pointer.x, pointer.y};
    if (Input::GetKeyDown(handPortalLoop)) {
        // Must be off before the follow step further down, which would overwrite the position in
        // this same frame.
        followMousePos = false;
        StopHandTweens();
        rect->anchoredPosition(mousePos1);
        // The first tween starts where it ends, so it is a pause at mousePos1; with the default
        // 0.2 that is 0.2 s of rest and 0.2 s of travel, before loopEase bends the timing. Yoyo
        // then plays it backwards, without end.
        Sequence::Create()
            .Append(Tween::AnchorPos(*rect, mousePos1, d))
            .Append(Tween::AnchorPos(*rect, mousePos2, d))
            .SetEase(loopEase)
            .SetLoops(-1, LoopType::Yoyo)
            .SetIgnoreTimeScale(true)
            .SetTarget(*rect);
    }
    // For the built-in 48 × 64 hand the offset is 24 − 20 = 4 to the right and 32 down.
    if (followMousePos)
        rect->anchoredPosition({pointer.x + spriteSize_.x * 0.5f - 20.0f, pointer.y - spriteSize_.y * 0.5f});
    if (Input::GetKeyDown(switchVisiblity)) {
        StopHandTweens();
        // This hides the image's object and not the recorder's, so Update keeps running and the
        // same key can bring the hand back.
        rect->sceneObject().SetActive(!rect->sceneObject().activeSelf());
    }
    if (Input::GetKeyDown(switchMousePosition)) {
        StopHandTweens();
        followMousePos = !followMousePos;
    }
}

// handRect and handImage are not listed, as Start creates what they refer to.
void RecorderHand::Reflect(TypeBuilder<RecorderHand>& type) {
    type.Field("followMousePos", &RecorderHand::followMousePos)
        .Field("switchVisiblity", &RecorderHand::switchVisiblity)
        .Field("animateToMousePosition", &RecorderHand::animateToMousePosition)
        .Field("switchMousePosition", &RecorderHand::switchMousePosition)
        .Field("recordMousePos1", &RecorderHand::recordMousePos1)
        .Field("recordMousePos2", &RecorderHand::recordMousePos2)
        .Field("handPortalLoop", &RecorderHand::handPortalLoop)
        .Field("loopEase", &RecorderHand::loopEase)
        .Field("handTransformDuration", &RecorderHand::handTransformDuration)
        .Field("mousePos1", &RecorderHand::mousePos1)
        .Field("mousePos2", &RecorderHand::mousePos2)
        .Field("handImageBase64", &RecorderHand::handImageBase64);
}

}  // namespace crusher

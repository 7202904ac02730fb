/*
 * Creates zero-length sequence tweens in the current scene's tween engine.
 */
#include "tween/Sequence.h"

#include "core/Scene.h"

namespace crusher {

Sequence Sequence::Create() {
    return Sequence(Scene::Current().tweens().Create(TweenKind::Sequence, 0.0f));
}

}  // namespace crusher

/*
 * Switches clips first and starts the menu's player afterwards. Without menuAnim nothing happens
 * at all, not even to the players in anims, which get their clip switched here but are not
 * started.
 */
#include "frame/ResponsiveOverYAnim.h"

#include "frame/Global.h"
#include "render/AnimationPlayer.h"

namespace crusher {

namespace {
// A clip named "open" gives way to "open_over"; a player without a clip asks for "_over".
void UseOverClip(AnimationPlayer& player) {
    const std::string name = player.clip() ? player.clip()->name : std::string();
    player.clip(player.GetClip(name + "_over"));
}
}  // namespace

void ResponsiveOverYAnim::Awake() {
    if (!menuAnim) return;
    if (Global::isOverYPhone()) {
        UseOverClip(*menuAnim);
        for (const Ref<AnimationPlayer>& anim : anims) {
            if (anim) UseOverClip(*anim);
        }
    }
    menuAnim->Play();
    menuAnim->playAutomatically(true);
}

void ResponsiveOverYAnim::Reflect(TypeBuilder<ResponsiveOverYAnim>& type) {
    type.Field("anims", &ResponsiveOverYAnim::anims).Field("menuAnim", &ResponsiveOverYAnim::menuAnim);
}

}  // namespace crusher

/*
 * Builds an animation player from JSON text through the template parser, advances its scene by
 * simulated time and checks which clip is playing. A second test checks that a negative clip
 * length stops parsing with an error. The fixture's scene owns the player, so the reference
 * returned by Load is good for one test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/PlatformTypes.h"
#include "core/Scene.h"
#include "core/Template.h"
#include "render/AnimationPlayer.h"
#include "support/TestScene.h"

namespace crusher {
namespace {

struct AnimationPlayerTest : ::testing::Test {
    AnimationPlayer& Load(const char* player) {
        RegisterPlatformTypes();
        const Json file = Json::parse(std::string(R"({"components": [)") + player + "]}");
        auto* found =
            scene.Instantiate(*Template::Parse(file, "Templates/Menu.json")).GetComponent<AnimationPlayer>();
        if (!found) throw std::logic_error("the template has no animation player");
        return *found;
    }
    Scene scene;
};

TEST_F(AnimationPlayerTest, PlaysItsClipByItselfAndStopsAtTheEnd) {
    AnimationPlayer& player = Load(R"({"type": "AnimationPlayer", "clip": "Open",
        "clips": [{"name": "Open", "length": 0.5}, {"name": "Open_over", "length": 0.8, "loop": true}]})");
    ASSERT_NE(player.clip(), nullptr);
    EXPECT_EQ(player.clip()->name, "Open");
    EXPECT_TRUE(player.IsPlaying("Open")) << "plays automatically when enabled";
    // 0.6 s runs past the 0.5 s length of "Open", which does not loop, so playing must end without
    // a call to Stop.
    test::RunFor(scene, 0.6f);
    EXPECT_FALSE(player.isPlaying());

    // Swapping in the alternative clip by name, as tall phones do.
    player.clip(player.GetClip(player.clip()->name + "_over"));
    EXPECT_TRUE(player.Play());
    // 2.0 s is two and a half rounds of the 0.8 s clip, so time() has to wrap at the length
    // instead of growing to 2.
    test::RunFor(scene, 2.0f);
    EXPECT_TRUE(player.IsPlaying("Open_over")) << "a looping clip goes on";
    EXPECT_LT(player.time(), 0.8f);

    player.clip(player.GetClip("Close"));
    EXPECT_EQ(player.clip(), nullptr) << "no such clip: none";
    EXPECT_FALSE(player.Play());
}

TEST_F(AnimationPlayerTest, BadClipsAreRefusedWithTheirPlace) {
    RegisterPlatformTypes();
    const Json file =
        Json::parse(R"({"components": [{"type": "AnimationPlayer", "clips": [{"length": -1}]}]})");
    try {
        Template::Parse(file, "Templates/Bad.json");
        // Reached only if Parse returns; without it an accepted clip would let the test pass.
        ADD_FAILURE() << "accepted";
    } catch (const LoadError& error) {
        EXPECT_STREQ(error.what(),
                     "Templates/Bad.json: /components/0/clips/0/length: a clip's length cannot be negative");
    }
}

}  // namespace
}  // namespace crusher

/*
 * Checks that the camera's target group mirrors the roster: AddTarget replaces the members with
 * the first child of each crusher, at weight 1 and with a radius set by its level.
 */
#include <vector>

#include "field/FieldFixture.h"

namespace crusher::test {
namespace {

using enum CrusherLevel;

class Framing : public FieldTest {};

TEST_F(Framing, EachCrusherOfTheRosterIsFramedByItsFirstChildWithItsLevelsRadius) {
    StartWith({Small, XL, Middle});
    // The roster is sorted from the highest level down, so the radii belong to XL, Middle and
    // Small, not to the order passed in.
    const float radii[] = {0.7f, 0.55f, 0.4f};
    const auto& members = group().members();
    ASSERT_EQ(members.size(), 3u);
    for (std::size_t i = 0; i < members.size(); ++i) {
        EXPECT_EQ(members[i].target.get(), &crusher(i).transform().GetChild(0)) << i;
        EXPECT_FLOAT_EQ(members[i].weight, 1.0f) << i;
        EXPECT_FLOAT_EQ(members[i].radius, radii[i]) << i;
    }
}

TEST_F(Framing, TheGroupIsRebuiltFromScratchOnEveryCall) {
    StartWith({Small});
    auto& stranger = scene.CreateObject("stranger");
    group().AddMember(stranger.transform(), 3.0f, 9.0f);
    CameraManager::Instance->AddTarget(manager().crushers);
    CameraManager::Instance->AddTarget(manager().crushers);
    ASSERT_EQ(group().members().size(), 1u) << "neither doubled nor keeping what was there";
    EXPECT_EQ(group().members()[0].target.get(), &crusher(0).transform().GetChild(0));
    EXPECT_FLOAT_EQ(group().members()[0].radius, 0.4f);
    // An empty roster leaves an empty group.
    CameraManager::Instance->AddTarget({});
    EXPECT_TRUE(group().members().empty());
}

}  // namespace
}  // namespace crusher::test

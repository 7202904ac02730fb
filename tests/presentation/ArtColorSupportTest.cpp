/*
 * Checks how ArtColorSupport replaces the shared materials of renderers below its object. The
 * fixture fills matSets for the keys Door0 and Door1 and makes Option_1 the active group. Each
 * test then hangs objects named "Door" under the component, calls Switch() or OnLevelLoad(), and
 * compares the slots with option, fallback or the authored material.
 */
#include "presentation/ArtColorSupport.h"

#include "presentation/PresentationFixture.h"
#include "render/MeshRenderer.h"

namespace crusher::test {
namespace {

class ArtColorTest : public PresentationTest {
  protected:
    ArtColorTest() {
        art = &Make("Scheme").AddComponent<ArtColorSupport>();
        option = std::make_shared<Material>("Standard");
        option->name("Option");
        fallback = std::make_shared<Material>("Standard");
        art->matSets["Door0"] = {{ColorGroups::Default, fallback}, {ColorGroups::Option_1, option}};
        art->matSets["Door1"] = {{ColorGroups::Default, fallback}, {ColorGroups::Option_1, option}};
        art->activeColorGroup = ColorGroups::Option_1;
    }
    MeshRenderer& Door(std::vector<MaterialRef> slots) {
        // The object name plus the slot index forms the key, so slot 0 of each renderer made here
        // looks up Door0 and slot 1 looks up Door1.
        MeshRenderer& renderer = Make("Door", &art->transform()).AddComponent<MeshRenderer>();
        renderer.sharedMaterials(std::move(slots));
        return renderer;
    }

    ArtColorSupport* art = nullptr;
    MaterialRef option, fallback;
};

TEST_F(ArtColorTest, SlotsKeyedByObjectNameAndIndexTakeTheActiveGroup) {
    struct Case {
        const char* name;
        const char* shader;
        bool replaced;
    };
    const Case cases[] = {
        {"plain slot", "Standard", true},
        {"hidden helper", "Hidden/Outline", false},
        {"sprite mask", "Sprites/Mask", false},
    };
    for (const Case& c : cases) {
        auto authored = std::make_shared<Material>(c.shader);
        MeshRenderer& renderer = Door({authored});
        art->Switch();
        // Compares references, so a slot counts as replaced only when it holds the very material
        // from matSets, not an equal copy.
        EXPECT_EQ(renderer.sharedMaterials().at(0) == option, c.replaced) << c.name;
        Destroy(renderer.sceneObject());
        Frames(1);
    }
}

TEST_F(ArtColorTest, UnlistedSlotsKeepTheirMaterialAndSameNamesShareKeys) {
    auto second = std::make_shared<Material>("Standard");
    auto third = std::make_shared<Material>("Standard");
    MeshRenderer& first = Door({std::make_shared<Material>("Standard"), second, third});
    MeshRenderer& twin = Door({std::make_shared<Material>("Standard")});
    twin.sceneObject().SetActive(false);
    art->Switch();
    EXPECT_EQ(first.sharedMaterials()[0], option);
    EXPECT_EQ(first.sharedMaterials()[1], option);
    EXPECT_EQ(first.sharedMaterials()[2], third) << "Door2 has no entry";
    EXPECT_EQ(twin.sharedMaterials()[0], option) << "an inactive renderer of the same name shares Door0";

    art->EnableColorGroupSelection = true;
    art->ColorGroupSelection = ColorGroups::Default;
    // activeColorGroup is still Option_1 here, so finding fallback in the slot proves that
    // ColorGroupSelection was used instead.
    art->OnLevelLoad();
    EXPECT_EQ(first.sharedMaterials()[0], fallback) << "the selection wins while enabled";
}

TEST_F(ArtColorTest, AnEntryWithoutTheActiveGroupIsReportedAndTheSlotKept) {
    // Only Door0 loses the group. Door1 keeps it, which shows that a failed lookup does not end
    // the pass over the remaining slots.
    art->matSets["Door0"].erase(ColorGroups::Option_1);
    auto authored = std::make_shared<Material>("Standard");
    MeshRenderer& renderer = Door({authored, std::make_shared<Material>("Standard")});
    art->Switch();
    EXPECT_EQ(renderer.sharedMaterials()[0], authored);
    EXPECT_EQ(renderer.sharedMaterials()[1], option) << "the next slot is still switched";
    EXPECT_TRUE(log.Contains("matSets[\"Door0\"] has no material for the group Option_1"));
}

}  // namespace
}  // namespace crusher::test

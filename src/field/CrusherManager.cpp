#include "field/CrusherManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/Scene.h"
#include "core/Template.h"
#include "economy/GameManager.h"
#include "economy/UIManager.h"
#include "field/CameraManager.h"
#include "field/ConveyorBelt.h"
#include "field/CrushableObject.h"
#include "field/Crusher.h"
#include "field/FieldLookup.h"
#include "field/FieldStatistics.h"
#include "field/LaunchPad.h"
#include "frame/Global.h"
#include "io/PreferenceStore.h"
#include "render/ParticleEffect.h"

namespace crusher {

void CrusherManager::Awake() {
    Instance = Ref<CrusherManager>(this);
    crusherLayout.assign(static_cast<std::size_t>(std::max(layoutRows, 0)),
                         std::vector<Ref<Crusher>>(static_cast<std::size_t>(std::max(layoutColumns, 0))));
}

void CrusherManager::Start() {
    // No purchase makes more crushers than the limit and no merge adds one; a longer record is damaged
    // (and would slow every frame), but one the grid can hold is kept whole.
    const int most = std::max(crusherLimit, layoutRows * layoutColumns);
    const CrusherCompany record = GameManager::Instance->crusherCompany.LoadPlayableCompany(most);
    for (CrusherLevel level : record.crusherDatas) crushers.emplace_back(MakeCrusher(level, false));
    isRosterRestored = true;
    OrganizeCrusher();
}

Crusher& CrusherManager::MakeCrusher(CrusherLevel level, bool atOrigin) {
    const TemplateRef& source = LookUp(crusherTemplates, level, "CrusherManager.crusherTemplates");
    SceneObject& object = atOrigin ? scene().Instantiate(*source, Vector3(0.0f), IdentityRotation())
                                   : scene().Instantiate(*source);
    Crusher* crusher = object.GetComponent<Crusher>();
    if (!crusher)
        throw MissingReference("MissingReference: the crusher template of " + EnumName(level) +
                               " has no Crusher");
    object.transform().SetParent(crusherStartPoint.get(), true);
    return *crusher;
}

void CrusherManager::BuyCrusher() {
    if (!isRosterRestored || isMerging) return;
    if (Global::money() < crusherCost) return;
    Crusher& bought = MakeCrusher(CrusherLevel::Small, false);
    const Ref<Crusher> added(bought);
    // A Small crusher goes last in a roster sorted highest first, so the record saved here is the one the
    // re-organised roster gives.
    const bool paid = GameManager::Instance->Purchase(
        crusherCost,
        [&] {
            crushers.push_back(added);
            GameManager::Instance->crusherCompany.UpdateCrusherDatas(crushers);
        },
        [&] { std::erase(crushers, added); });
    if (!paid) {
        Destroy(bought.sceneObject());
        return;
    }
    ++FieldStatistics::Of(scene()).purchases;
    OrganizeCrusher();
    UIManager::Instance->UpdateMoney();
    RedirectFlights();
}

void CrusherManager::OrganizeCrusher() {
    std::stable_sort(crushers.begin(), crushers.end(), [](const Ref<Crusher>& a, const Ref<Crusher>& b) {
        return static_cast<int>(a->GetCrusherLevel()) > static_cast<int>(b->GetCrusherLevel());
    });
    ClearMDA(crusherLayout);
    for (std::size_t k = 0; k < crushers.size(); ++k) {
        Crusher& crusher = *crushers[k];
        // The first empty cell in row-major order; a crusher with no cell left keeps its position.
        bool placed = false;
        for (std::size_t i = 0; i < crusherLayout.size() && !placed; ++i) {
            for (std::size_t j = 0; j < crusherLayout[i].size() && !placed; ++j) {
                if (crusherLayout[i][j]) continue;
                placed = true;
                Transform& place = crusher.transform();
                if (k == 0) {
                    Vector3 p = crusherStartPoint->position();
                    if (crushers.size() > 1)
                        p += Vector3(0.0f, 0.0f, -1.0f) * crusher.nextVerticalCrusherPivot->localPosition().z;
                    place.position(p);
                } else {
                    if (i > 0 && crusherLayout[i - 1][j]) {
                        const Transform& above = *crusherLayout[i - 1][j]->nextHorizontalCrusherPivot;
                        place.position(
                            {above.position().x + crusher.nextHorizontalCrusherPivot->localPosition().x, 0.0f,
                             above.position().z});
                    }
                    // Where both neighbours exist this second position stands.
                    if (j > 0 && crusherLayout[i][j - 1]) {
                        const Transform& left = *crusherLayout[i][j - 1]->nextVerticalCrusherPivot;
                        place.position(
                            {left.position().x, 0.0f,
                             left.position().z + crusher.nextVerticalCrusherPivot->localPosition().z});
                    }
                }
                crusherLayout[i][j] = crushers[k];
            }
        }
    }
    if (!crushers.empty()) {
        CameraManager::Instance->AddTarget(crushers);
        ConveyorBelt::Instance->UpdateConveyorBeltPosition(crushers.front()->GetCrusherLevel());
    }
}

std::vector<CrusherLevel> CrusherManager::GetSpawnableCrushlerLevels() const {
    std::vector<CrusherLevel> levels;
    for (const Ref<Crusher>& crusher : crushers) {
        const CrusherLevel level = crusher->GetCrusherLevel();
        if (std::find(levels.begin(), levels.end(), level) == levels.end()) levels.push_back(level);
    }
    return levels;
}

Crusher* CrusherManager::GetFreeCrusher(const std::vector<CrusherLevel>& suitableCrusherLevels) const {
    // Scanned in place (every launch asks): the first least loaded crusher among the suitable ones, or
    // among all when the roster has none of those.
    const auto suitable = [&](const Crusher& crusher) {
        return std::find(suitableCrusherLevels.begin(), suitableCrusherLevels.end(),
                         crusher.GetCrusherLevel()) != suitableCrusherLevels.end();
    };
    const bool anySuitable =
        std::any_of(crushers.begin(), crushers.end(), [&](const Ref<Crusher>& c) { return suitable(*c); });
    Crusher* best = nullptr;
    for (const Ref<Crusher>& crusher : crushers) {
        if (anySuitable && !suitable(*crusher)) continue;
        if (!best || crusher->GetCrushableObjectCount() < best->GetCrushableObjectCount())
            best = crusher.get();
    }
    if (!best) throw MissingReference("MissingReference: the roster holds no crusher to launch to");
    return best;
}

std::optional<std::pair<Crusher*, Crusher*>> CrusherManager::FindMergePair() const {
    // The first crusher in roster order that has a partner of its level: the roster is highest first,
    // so this is the highest level with a pair.
    for (const Ref<Crusher>& a : crushers) {
        const CrusherLevel level = a->GetCrusherLevel();
        if (level == LastIndex) continue;
        for (const Ref<Crusher>& b : crushers) {
            if (b.get() != a.get() && b->GetCrusherLevel() == level) return std::pair{a.get(), b.get()};
        }
    }
    return std::nullopt;
}

bool CrusherManager::CheckMergeable(int& cost) const {
    // The price of the very pair a press would merge, so the button never shows one price and takes
    // another.
    if (const auto pair = FindMergePair()) {
        cost = LookUp(mergeCosts, pair->first->GetCrusherLevel(), "CrusherManager.mergeCosts");
        return true;
    }
    cost = -1;
    return false;
}

void CrusherManager::Merge() {
    if (!isRosterRestored) return;
    const auto pair = FindMergePair();
    if (!pair) return;
    // Named references, not structured bindings: the lambda below captures them.
    auto& a = pair->first;
    auto& b = pair->second;
    const CrusherLevel level = a->GetCrusherLevel();
    // The price and the merged roster are saved together at the press: the slide that follows only
    // shows what has been bought.
    CrusherCompany& record = GameManager::Instance->crusherCompany;
    const bool paid = GameManager::Instance->Purchase(
        LookUp(mergeCosts, level, "CrusherManager.mergeCosts"),
        [&] { SaveMergedRecord(record, *a, *b, static_cast<CrusherLevel>(static_cast<int>(level) + 1)); },
        [] {});
    if (!paid) return;
    isMerging = true;
    a->Merge(*b);
    // The charge refreshed the panel before the merge began; now the merge button goes off until it ends.
    UIManager::Instance->UpdateMoney();
}

void CrusherManager::SaveMergedRecord(CrusherCompany& record, const Crusher& first, const Crusher& second,
                                      CrusherLevel made) const {
    // As OnMerge will list it: the roster without the pair, the new crusher last.
    record.crusherDatas.clear();
    for (const Ref<Crusher>& crusher : crushers) {
        if (crusher.get() != &first && crusher.get() != &second)
            record.crusherDatas.push_back(crusher->GetCrusherLevel());
    }
    record.crusherDatas.push_back(made);
    record.SaveCompany();
}

void CrusherManager::OnMerge(CrusherLevel crusherLevel, Crusher& crusher1, Crusher& crusher2) {
    // Whatever fails below, the merge is over: a flag left set would refuse every purchase for good.
    struct EndMerge {
        bool& flag;
        ~EndMerge() { flag = false; }
    } endMerge{isMerging};
    Crusher* made = nullptr;
    try {
        made = &MakeCrusher(crusherLevel, true);
        made->levelUpFX->Play();
    } catch (...) {
        if (made) Destroy(made->sceneObject());
        RestorePair(crusher1, crusher2);
        throw;
    }
    std::erase_if(crushers, [&](const Ref<Crusher>& c) { return c.get() == &crusher1; });
    std::erase_if(crushers, [&](const Ref<Crusher>& c) { return c.get() == &crusher2; });
    RemoveObjectFromMDA(crusherLayout, crusher1);
    RemoveObjectFromMDA(crusherLayout, crusher2);
    crushers.emplace_back(*made);
    // Saved before sorting: the record lists the new crusher last.
    GameManager::Instance->crusherCompany.UpdateCrusherDatas(crushers);
    isMerging = false;
    FieldStatistics& statistics = FieldStatistics::Of(scene());
    ++statistics.merges;
    if (statistics.firstMergeSeconds < 0.0) statistics.firstMergeSeconds = Time::timeAsDouble();
    if (crusherLevel == CrusherLevel::XL && statistics.firstXLSeconds < 0.0) {
        statistics.firstXLSeconds = Time::timeAsDouble();
    }
    UIManager::Instance->UpdateMoney();
    OrganizeCrusher();
    ConveyorBelt::Instance->launchPad->RetriggerPad();
    RedirectFlights();
}

void CrusherManager::RestorePair(Crusher& crusher1, Crusher& crusher2) {
    // The pair never left the roster: switch it back on where it stood, and give back the price with the
    // record of the roster as it is, in one commit, so the player keeps both crushers and the money.
    crusher1.sceneObject().SetActive(true);
    crusher2.sceneObject().SetActive(true);
    isMerging = false;
    OrganizeCrusher();
    {
        // The press saved the merged roster with its charge; the refund puts both back in one commit.
        PreferenceStore::Transaction refund;
        if (const auto price = mergeCosts.find(crusher1.GetCrusherLevel()); price != mergeCosts.end())
            Global::money(GameManager::AddSaturating(Global::money(), price->second));
        GameManager::Instance->crusherCompany.UpdateCrusherDatas(crushers);
        refund.Commit();
    }
    UIManager::Instance->UpdateMoney();
    ConveyorBelt::Instance->launchPad->RetriggerPad();
}

void CrusherManager::RedirectFlights() const {
    for (SceneObject* object : scene().FindGameObjectsWithTag(kCrushableTag)) {
        CrushableObject& crushable = CrushableObject::Of(*object);
        if (crushable.isLaunching) crushable.RedirectObjectLaunch();
    }
}

bool CrusherManager::Contain(const CrusherGrid& grid, const Crusher& crusher) {
    for (const auto& row : grid) {
        for (const Ref<Crusher>& cell : row) {
            if (cell.get() == &crusher) return true;
        }
    }
    return false;
}

void CrusherManager::RemoveObjectFromMDA(CrusherGrid& grid, const Crusher& crusher) {
    for (auto& row : grid) {
        for (Ref<Crusher>& cell : row) {
            if (cell.get() == &crusher) {
                cell.reset();
                return;
            }
        }
    }
}

void CrusherManager::ClearMDA(CrusherGrid& grid) {
    for (auto& row : grid) {
        for (Ref<Crusher>& cell : row) cell.reset();
    }
}

void CrusherManager::Reflect(TypeBuilder<CrusherManager>& type) {
    type.Field("crusherTemplates", &CrusherManager::crusherTemplates)
        .Field("crusherStartPoint", &CrusherManager::crusherStartPoint)
        .Field("mergeCosts", &CrusherManager::mergeCosts)
        .Field("crusherCost", &CrusherManager::crusherCost)
        .Field("crusherLimit", &CrusherManager::crusherLimit)
        .Field("layoutRows", &CrusherManager::layoutRows)
        .Field("layoutColumns", &CrusherManager::layoutColumns)
        .ExecutionOrder(-100);
}

}  // namespace crusher

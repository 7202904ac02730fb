#pragma once
// Owns the player's crushers: rebuilds the roster from the saved record at start-up, sells new Small
// crushers, merges pairs into the next level, and after every change sorts the roster (highest level
// first), lays it out on a 3 x 2 grid against neighbour pivots, reframes the camera and moves the belt
// to the highest level. It also answers which levels the belt may spawn for and which crusher a
// launched object goes to.

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "core/Behaviour.h"
#include "core/TemplateRef.h"
#include "core/TypeRegistry.h"
#include "field/CrusherLevel.h"

namespace crusher {

class Crusher;
class CrusherCompany;

// The layout grid: rows of columns, cells empty or holding a crusher; visited in row-major order.
using CrusherGrid = std::vector<std::vector<Ref<Crusher>>>;

class CrusherManager : public Behaviour {
  public:
    inline static Ref<CrusherManager> Instance;

    std::vector<Ref<Crusher>> crushers;  // the roster; highest level first after every re-organisation
    CrusherGrid crusherLayout;
    std::map<CrusherLevel, TemplateRef> crusherTemplates;
    Ref<Transform> crusherStartPoint;
    bool isMerging = false;
    // Set once the start-up has rebuilt the saved roster; until then nothing is bought or merged, as a
    // purchase would save a roster without the saved crushers over the record.
    bool isRosterRestored = false;
    std::map<CrusherLevel, int> mergeCosts;
    int crusherCost = 100;
    int crusherLimit = 6;
    int layoutRows = 3;
    int layoutColumns = 2;

    void Awake() override;
    void Start() override;

    // Buys one Small crusher unless a merge is running or the player cannot pay.
    void BuyCrusher();
    void OrganizeCrusher();
    // The distinct levels of the roster, in roster order.
    std::vector<CrusherLevel> GetSpawnableCrushlerLevels() const;
    // The least loaded crusher among those of the suitable levels (all, when the roster has none of
    // them), the earliest in roster order on a tie. Throws when the roster is empty.
    Crusher* GetFreeCrusher(const std::vector<CrusherLevel>& suitableCrusherLevels) const;
    std::vector<Ref<Crusher>>& GetCrushers() { return crushers; }

    // Whether two crushers of one level (not XL) exist; `cost` gets the price of the pair Merge() would
    // take (the highest level with a pair), or -1.
    bool CheckMergeable(int& cost) const;
    // Merges the first pair of the highest level that has one, if the player can pay its price.
    void Merge();
    // Replaces the two merged crushers with a new one of `crusherLevel`. If the new crusher cannot be
    // made, the pair comes back as it was, its price is returned, and the error goes on to the caller.
    void OnMerge(CrusherLevel crusherLevel, Crusher& crusher1, Crusher& crusher2);

    static bool Contain(const CrusherGrid& grid, const Crusher& crusher);
    static void RemoveObjectFromMDA(CrusherGrid& grid, const Crusher& crusher);
    static void ClearMDA(CrusherGrid& grid);

    static void Reflect(TypeBuilder<CrusherManager>& type);

  private:
    // The pair a merge would take: the first crusher in roster order with a partner of its level.
    std::optional<std::pair<Crusher*, Crusher*>> FindMergePair() const;
    void RestorePair(Crusher& crusher1, Crusher& crusher2);
    Crusher& MakeCrusher(CrusherLevel level, bool atOrigin);
    void SaveMergedRecord(CrusherCompany& record, const Crusher& first, const Crusher& second,
                          CrusherLevel made) const;
    void RedirectFlights() const;
};

}  // namespace crusher

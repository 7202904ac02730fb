#pragma once
// The scene's economy: credits every crushed object's reward times the income multiplier (with a
// floating "$" label), charges purchases, and measures money per second over ten one-second slots.
// The balance itself lives in Global::money(), read and written at every use.

#include <functional>
#include <vector>

#include "core/Behaviour.h"
#include "core/TemplateRef.h"
#include "core/TypeRegistry.h"
#include "economy/CrusherCompany.h"
#include "economy/UpgradableFloat.h"

namespace crusher {

class GameManager : public Behaviour {
  public:
    inline static Ref<GameManager> Instance;

    UpgradableFloat incomeMultiplier;
    CrusherCompany crusherCompany;
    TemplateRef money3DCanvas;  // world-space canvas whose first child carries a text label
    TemplateRef pureAlembic;    // the purée effect that squeezed objects may sprout
    std::vector<int> moneyInCounter;
    int moneyPerSecond = 0;
    int shownMoneyPerSecond = 0;  // the last figure handed to the HUD

    void Awake() override;
    void Start() override;

    // Returns at once; after `UIDelay` seconds of game time (in a later frame even for 0) credits
    // `amount` times the income multiplier and shows "$" + amount rising from `canvasPoint`.
    void EarnMoney(int amount, Ref<Transform> canvasPoint, float UIDelay);
    // Takes `amount` from the balance; false, changing nothing, when the balance is smaller. A negative
    // amount is refused and logged as an error.
    bool SpendMoney(int amount);
    // A purchase: charges `price` and runs `deliver`, which saves what was bought, as one commit of the
    // saved game, so a kill at any moment leaves both done or neither. False when the player cannot pay or
    // the saved game cannot be written (then `undo` reverts what `deliver` changed in memory, the
    // purchase is refused with a log line, and nothing is charged). An exception from the charge or the
    // delivery rolls both back, runs `undo`, and propagates.
    bool Purchase(int price, const std::function<void()>& deliver, const std::function<void()>& undo);
    void AddMoneyPerSecond(int amount);
    // Starts the endless sampling routine of the money-per-second window.
    void CalculateMoneyPerSecond();

    // The credit for a reward: the float product rounded half to even, kept within the int's range.
    static int CreditFor(int amount, float multiplier);
    // The window slot of a sample taken at game time `seconds`.
    static int SlotFor(float seconds);
    // The balance after adding `credit`, held at the int's maximum instead of wrapping round.
    static int AddSaturating(int balance, int credit);

    static void Reflect(TypeBuilder<GameManager>& type);

  private:
    AsyncRoutine Credit(int amount, Ref<Transform> canvasPoint, float delay);
    TimedRoutine SampleMoneyPerSecond();
    void ShowLabel(int amount, const Vector3& at);
};

}  // namespace crusher

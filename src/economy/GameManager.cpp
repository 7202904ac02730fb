#include "economy/GameManager.h"

#include <climits>
#include <cmath>

#include "core/Scene.h"
#include "core/Template.h"
#include "economy/UIManager.h"
#include "field/FieldStatistics.h"
#include "frame/Global.h"
#include "frame/UtilScript.h"
#include "io/PreferenceStore.h"
#include "tween/Tween.h"
#include "ui/TextLabel.h"

namespace crusher {

void GameManager::Awake() {
    Instance = Ref<GameManager>(this);
    // The income the player paid for in earlier runs.
    incomeMultiplier.RestoreLevel<UpgradableFloatData>();
}

void GameManager::Start() {
    for (int i = 0; i < 10; ++i) moneyInCounter.push_back(0);
    CalculateMoneyPerSecond();
}

int GameManager::CreditFor(int amount, float multiplier) {
    const float product = multiplier * static_cast<float>(amount);
    // nearbyint rounds exact halves to even under the default rounding mode.
    const double rounded = std::nearbyint(static_cast<double>(product));
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(rounded);
}

int GameManager::AddSaturating(int balance, int credit) {
    const long long sum = static_cast<long long>(balance) + credit;
    if (sum > INT_MAX) return INT_MAX;
    if (sum < INT_MIN) return INT_MIN;
    return static_cast<int>(sum);
}

int GameManager::SlotFor(float seconds) {
    const float remainder = std::fmod(seconds, 10.0f);
    const int slot = static_cast<int>(std::nearbyint(static_cast<double>(remainder)));
    return slot > 9 ? 9 : slot;
}

void GameManager::EarnMoney(int amount, Ref<Transform> canvasPoint, float UIDelay) {
    Credit(amount, canvasPoint, UIDelay);
}

AsyncRoutine GameManager::Credit(int amount, Ref<Transform> canvasPoint, float delay) {
    // Where the label goes if the object is gone by the time it shows (a merge destroys what is inside
    // the crushers): its place when it was paid for.
    const Vector3 lastSeen = canvasPoint ? canvasPoint->position() : Vector3(0.0f);
    const bool seen = static_cast<bool>(canvasPoint);
    co_await WaitForSeconds{delay};
    // The multiplier is read after the wait, so an upgrade bought meanwhile applies. Nothing yields
    // between reading and writing the balance.
    const int balance = Global::money();
    const int credit = CreditFor(amount, incomeMultiplier.GetValue());
    Global::money(AddSaturating(balance, credit));
    moneyPerSecond = AddSaturating(moneyPerSecond, credit);
    FieldStatistics& statistics = FieldStatistics::Of(scene());
    ++statistics.credits;
    statistics.creditsTotal += credit;
    UIManager::Instance->UpdateMoney();
    // The credit stands whatever became of the object; its label shows where it was last seen.
    if (canvasPoint) {
        ShowLabel(amount, canvasPoint->position());
    } else if (seen) {
        ShowLabel(amount, lastSeen);
    }
}

void GameManager::ShowLabel(int amount, const Vector3& at) {
    SceneObject& label = scene().Instantiate(*money3DCanvas, at, IdentityRotation());
    label.transform().eulerAngles({34.0f, 63.0f, 0.0f});
    Tween::MoveY(label.transform(), at.y + 0.3f, 0.5f).OnComplete([ref = Ref<SceneObject>(label)] {
        if (ref) Destroy(*ref);
    });
    TextLabel* text = label.transform().GetChild(0).sceneObject().GetComponent<TextLabel>();
    if (!text) throw MissingReference("MissingReference: the money label's first child has no TextLabel");
    text->text("$" + std::to_string(amount));
    Tween::Fade(*text, 0.0f, 0.25f).SetDelay(0.25f);
}

bool GameManager::SpendMoney(int amount) {
    // A negative price would pay the player, and past the int's range wrap the balance round.
    if (amount < 0) {
        UtilScript::LogError("GameManager", "refused a negative price of " + std::to_string(amount));
        return false;
    }
    if (Global::money() < amount) return false;
    Global::money(Global::money() - amount);
    UIManager::Instance->UpdateMoney();
    return true;
}

bool GameManager::Purchase(int price, const std::function<void()>& deliver,
                           const std::function<void()>& undo) {
    PreferenceStore::Transaction purchase;
    try {
        if (!SpendMoney(price)) return false;
        deliver();
        if (purchase.Commit()) return true;
    } catch (...) {
        undo();
        throw;
    }
    undo();
    UtilScript::LogError("GameManager", "the saved game cannot be written, so the purchase of $" +
                                            std::to_string(price) + " is refused and nothing is charged");
    // The balance on screen was lowered by the charge that has just been rolled back.
    UIManager::Instance->UpdateMoney();
    return false;
}

void GameManager::AddMoneyPerSecond(int amount) {
    moneyPerSecond = AddSaturating(moneyPerSecond, amount);
}

void GameManager::CalculateMoneyPerSecond() {
    StartRoutine(SampleMoneyPerSecond());
}

TimedRoutine GameManager::SampleMoneyPerSecond() {
    while (true) {
        const int slot = SlotFor(Time::time());
        moneyInCounter.at(static_cast<std::size_t>(slot)) = moneyPerSecond;
        moneyPerSecond = 0;
        co_await WaitForSeconds{1.0f};
        long long sum = 0;
        for (int sample : moneyInCounter) sum += sample;
        shownMoneyPerSecond = static_cast<int>(sum / static_cast<long long>(moneyInCounter.size()));
        UIManager::Instance->UpdateMoneyPerSecond(shownMoneyPerSecond);
    }
}

void GameManager::Reflect(TypeBuilder<GameManager>& type) {
    type.Field("incomeMultiplier", &GameManager::incomeMultiplier)
        .Field("money3DCanvas", &GameManager::money3DCanvas)
        .Field("pureAlembic", &GameManager::pureAlembic)
        .Field("moneyInCounter", &GameManager::moneyInCounter)
        .Field("moneyPerSecond", &GameManager::moneyPerSecond);
}

}  // namespace crusher

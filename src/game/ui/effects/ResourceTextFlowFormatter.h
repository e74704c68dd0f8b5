#pragma once

#include "engine/animation/Curve.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "game/types/Currencies.h"
#include "game/types/Stats.h"

#include <deque>

class Label;

/// The "+3" texts that stack up beside the hero's health bar, rise and fade. They run on real time.
class ResourceTextFlowFormatter : public Component, public Singleton<ResourceTextFlowFormatter> {
public:
    /// Every text shows at once and pushes the older ones up; or a few show and leave one by one while the rest wait.
    NESTED_ENUM(QueueMode, ImmediatePush, SequentialFill);

    static void Describe(Fields<ResourceTextFlowFormatter>& fields);

    /// Both do nothing without an instance. `isVandrel` marks a gain that the VIP benefit has multiplied.
    static void Push(Currency currency, double amount, std::string_view source, bool isVandrel = false);
    static void PushStatBonus(StatType statType, double amount, bool isVandrel = false);

    /// For developers.
    void SpawnRandom() const;

private:
    struct Pending {
        std::string text;
        Vec2 position;
    };
    struct Item {
        Ref<Label> label;
        Vec2 basePosition;
        double createdTime;
        /// When its time began to run; none while it waits for its turn.
        std::optional<double> phaseStartTime;
        float stackFromY = 0, stackToY = 0;
        double stackShiftStartTime = 0;
    };

    static void PushText(std::string text, bool isVandrel);

    void OnCreate() override { Service<ResourceTextFlowFormatter>::Replace(this); }
    void OnLateFrame() override;

    Vec2 GetSpawnLocalPosition() const;
    Item MakeItem(Pending entry) const;
    void SpawnImmediatePush(Pending entry);
    void TryFillVisibleFromPending();
    void ShiftTo(Item& item, float y) const;
    float GetCurrentStackOffsetY(const Item& item) const;
    void Show(const Item& item) const;
    bool IsOver(const Item& item) const;
    int LineCount() const { return std::max(maxVisible, 1); }

    Ref<SceneObject> uiSpace;
    Ref<Label> resourceTextPrototype;
    Ref<SceneObject> playerHealthBar, mountPlayerHealthBar, boatPlayerHealthBar;
    /// The anchor when there is no bar.
    Ref<SceneObject> player;
    Vec3 playerWorldOffset{};
    QueueMode queueMode = QueueMode::SequentialFill;
    int maxVisible = 3;
    bool overrideFontSize = true;
    float fontSize = 36;

    // In canvas units
    Vec2 spawnOffsetPx{100, 0}, playerSpawnOffsetPx{100, 0}, mountSpawnOffsetPx{100, 0}, boatSpawnOffsetPx{100, 0};
    float lineSpacingPx = 28;
    float riseDistancePx = 60;

    float lifeTimeSec = 1;
    float appearDelaySec = 0, appearDurationSec = 0.15f;
    float fadeDelaySec = 0.5f, fadeDurationSec = 0.5f;
    float stackShiftDurationSec = 0.15f;
    Curve appearCurve = Curve::SmoothStep();
    Curve stackCurve = Curve::SmoothStep();
    Curve riseCurve{{{0, 0, 2.2f, 2.2f}, {1, 1}}};

    // For SpawnRandom
    int minAmount = 1, maxAmount = 1'000'000;
    std::vector<Currency> allowedCurrencies{Currency::Gold,  Currency::Gem,    Currency::Food, Currency::Wood,
                                            Currency::Stone, Currency::Copper, Currency::Iron, Currency::Coal,
                                            Currency::Oil,   Currency::Scroll};

    /// From the line at the anchor outwards.
    std::vector<Item> items;
    std::deque<Pending> pending;
};

/// A developers' button that pushes a gain text.
class ResourceTextFlowDebugHudButton : public Component {
public:
    static void Describe(Fields<ResourceTextFlowDebugHudButton>& fields);

    void SpawnConfigured() const;
    void SpawnRandomFromFormatter() const;

private:
    Currency currency = Currency::Gold;
    int minAmount = 1, maxAmount = 1000;
    bool isVandrel = false;
};

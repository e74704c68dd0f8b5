#pragma once

#include "engine/audio/Audio.h"
#include "engine/base/Math.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/paint/Sprite.h"
#include "game/types/Currencies.h"
#include "game/types/Targets.h"

#include <map>

class Image;

/// Makes its object the place on the head-up display where rewards of one type land. It replaces an older one.
class FlyingRewardTarget : public Component {
public:
    static void Describe(Fields<FlyingRewardTarget>& fields);

    /// False if there is none.
    static Ref<FlyingRewardTarget> GetTarget(FlyingRewardTargetType type) { return (*instances)[type]; }
    FlyingRewardTargetType Type() const { return type; }
    /// What its stand-in over a window wears, where the target's look changes with what it holds; none keeps the
    /// stand-in's own. A flight that brings a currency has the stand-in wear that coin instead, until it lands.
    const Sprite& StandInIcon() const { return standInIcon; }
    void SetStandInIcon(Sprite icon) { standInIcon = std::move(icon); }

private:
    void OnCreate() override;

    static inline Global<std::map<FlyingRewardTargetType, Ref<FlyingRewardTarget>>> instances;

    FlyingRewardTargetType type = FlyingRewardTargetType::None;
    Sprite standInIcon;
};

/// Flies copies of cards and texts to the head-up display, in front of everything and in real time. It is only for
/// show: the reward has been granted before. Without a target of the type, nothing flies. What brings a `currency`
/// lands on a counter of it in an open window, where the player sees the amount change, before a stand-in.
class FlyingRewards : public Component, public Singleton<FlyingRewards> {
public:
    static void Describe(Fields<FlyingRewards>& fields);

    /// From the middle of the screen, where the reward window has its card.
    void PushReward(FlyingRewardTargetType targetType, const SceneObject& rewardPrototype, AnyCurrency currency = {});
    /// From `position`, in canvas units as Screen::FromWorld gives them. With `isFade` it grows from nothing first.
    void PushReward(bool isFade, FlyingRewardTargetType targetType, const SceneObject& rewardPrototype, Vec2 position,
                    AnyCurrency currency = {});
    /// The same after a moment in which it can be read.
    void PushRewardWithPause(bool isFade, FlyingRewardTargetType targetType, const SceneObject& rewardPrototype,
                             Vec2 position, AnyCurrency currency = {});

private:
    struct Flight {
        FlyingRewardTargetType type;
        AnyCurrency currency;
        /// A card starts where the container is authored.
        std::optional<Vec2> start;
        bool isFade = false;
        float pause = 0;
        float shrinkStart = 0;
        float shrinkSeconds;
        /// Its number among the flights to a stand-in.
        int number = 0;
    };

    void OnCreate() override;
    void Launch(Flight flight, const SceneObject& prototype);
    /// Shows the picture that stands in for a covered target, and returns it; false if none is needed.
    Ref<Image> ShowOverlay(Flight& flight, const FlyingRewardTarget& target);
    void Land(const Flight& flight, Ref<SceneObject> landingPoint, Ref<Image> overlay);
    void PlayLandingSound(const Flight& flight);

    Ref<SceneObject> container;
    OrderedMap<FlyingRewardTargetType, Ref<Image>> targets;
    /// The flights on their way to each overlay, first launched first, by number, with what each has it wear.
    std::map<FlyingRewardTargetType, std::vector<std::pair<int, Sprite>>> overlayUsers;
    int flightsToOverlays = 0;
    Sound coinsSound{"collectcoin", Output::Interface};
    Sound gemsSound{"collectgem", Output::Interface};
};

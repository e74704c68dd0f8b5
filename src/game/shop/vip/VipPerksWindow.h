#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/types/Ages.h"
#include "game/ui/windows/AWindow.h"

#include <functional>

class Button;
class Image;
class Label;
class Rect;
class VideoPlayerController;
class VipChestPanel;
class WasteButton;
struct VipBenefitItem;
struct VipBenefitUpgrade;

/// One stat of a perk, now and after the next level.
class PerkUpgradeElement : public Component {
public:
    static void Describe(Fields<PerkUpgradeElement>& fields);

    void Setup(const VipBenefitUpgrade& upgrade);

private:
    Ref<Label> valueTmp, titleTmp;
};

/// A perk that runes upgrade: its level, its stats and the price of the next level.
class VipPerkUpgradeElement : public Component {
public:
    static void Describe(Fields<VipPerkUpgradeElement>& fields);

    void Setup(VipBenefitItem& perk, std::function<void()> onUpgrade);
    void Refresh();

private:
    void OnCreate() override;
    void Upgrade();

    Ref<Image> iconImg;
    Ref<Label> titleTmp, descriptionTmp, levelTmp, priceTmp;
    Ref<WasteButton> upgradeBtn;
    std::vector<Ref<PerkUpgradeElement>> upgradeElements;
    /// Laid out again once the stat lines it shows are known, so that the row keeps only their height; and the row.
    Ref<Rect> rebuildTarget, rootTarget;

    VipBenefitItem* perkData = nullptr;
    std::function<void()> onUpgrade;
};

/// A perk that its age or the VIP level still keeps shut.
class VipPerkLockedAgeElement : public Component {
public:
    static void Describe(Fields<VipPerkLockedAgeElement>& fields);

    /// The perk's clip plays behind a button where it has one; its still picture shows where it has none.
    void Setup(const VipBenefitItem& perk, bool isVipLevelEnough);

private:
    Ref<Label> titleTmp, descriptionTmp;
    Ref<Image> imageImg, iconImg;
    Ref<SceneObject> lockedByAgeImg, lockedByVipLevelImg;
    /// The still picture's place, and the video's picture with its player.
    Ref<SceneObject> imagePreview;
    Ref<Image> videoRawImage;
    Ref<VideoPlayerController> videoPlayerController;
};

/// The heading of an age's perks.
class VipPerkHeader : public Component {
public:
    static void Describe(Fields<VipPerkHeader>& fields);

    void Setup(Age age);

private:
    Ref<Label> titleTmp;
};

/// Above the heading of a locked age: says that its perks wait for that age, or for the VIP level once it has come.
class VipPerkHeaderLocked : public Component {
public:
    static void Describe(Fields<VipPerkHeaderLocked>& fields);

    void Setup(Age age, bool isAgeReached);

private:
    Ref<Label> titleTmp;
};

/// The perks that runes upgrade, by the age that opens them, and the rune chest.
class VipPerksWindow : public AWindow, public Singleton<VipPerksWindow> {
public:
    static void Describe(Fields<VipPerksWindow>& fields);

    /// In the order shown: by opening age, and within one by priority.
    static std::vector<VipBenefitItem*> SortedPerks();

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;

    void Refresh();
    void BuildPerkList();
    void ClearPerkList();

    Ref<VipChestPanel> chest;
    Ref<Label> runesText;
    Ref<SceneObject> lockedByLevelRoot, perksContainer;
    Prefab<VipPerkUpgradeElement> upgradeRow;
    Prefab<VipPerkLockedAgeElement> lockedRow;
    Prefab<VipPerkHeader> perkHeader;
    Prefab<VipPerkHeaderLocked> perkHeaderLocked;
    /// The list's height: shorter while the chest is locked, whose notice then takes room above it.
    Ref<Rect> benefitsBgRoot;
    float benefitsHeightLocked = 1170, benefitsHeight = 1300;

    std::vector<Ref<SceneObject>> spawnedPerks;
    std::vector<Ref<VipPerkUpgradeElement>> vipPerkUpgradeElements;
    bool isSubscribed = false;
};

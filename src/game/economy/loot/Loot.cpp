/*
 * Throws pickups onto the ground and hands over what they carry once they reach the hero.
 * LootManager creates a pickup, gives it its data and makes it hop; the landing calls Activate,
 * which starts both the timeout and the distance checks in OnFrame. Whichever comes first begins
 * the flight, and its end destroys the object and calls the subclass's Collect. Nothing is granted
 * before that point, so SetData has to run before the flight ends.
 */
#include "game/economy/loot/Loot.h"

#include "engine/animation/Tween.h"
#include "engine/base/Random.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/EquipmentConfig.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/RarityColorData.h"
#include "game/economy/rewards/FlyingRewards.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/hero/controllers/PCM.h"

namespace {

constexpr float hopHeight = 2.5f;
constexpr float hopSeconds = 0.5f;
constexpr float collectedScale = 0.5f;
/// Above the hero's feet.
constexpr float amountLabelHeight = 2.5f;

// Asks for the current hero on each call, so a flight in progress follows a hero who moves.
Vec3 HeroPosition() {
    return PCM::Instance()->Current()->Object().Position();
}

Color CommonColor() {
    return RarityColorData::Get()->GetRarityColor(ItemRarity::Common);
}

} // namespace

void ALoot::Describe(Fields<ALoot>& fields) {
    fields.Required("glowFx", &ALoot::glowFx);
    fields.Optional("autoCollectTimeout", &ALoot::autoCollectTimeout);
    fields.Optional("collectMinDistance", &ALoot::collectMinDistance);
    fields.Optional("collectMaxDistance", &ALoot::collectMaxDistance);
    fields.Optional("collectDuration", &ALoot::collectDuration);
}

void ALoot::Activate() {
    isActive = true;
    // Taken after the hop, since the flight starts from where the pickup has landed.
    basicPosition = Object().Position();
    // The timer is not cancelled when distance starts the flight first; BeginCollecting ignores
    // the second call.
    Tweens::Delay(this, autoCollectTimeout, TimeKind::Real, [this] { BeginCollecting(); });
}

void ALoot::OnFrame() {
    // Distance counts only while the hero is running, so beside a standing hero the pickup waits
    // for the timeout. During the hop isActive is still false, which keeps it from being collected
    // in the air.
    if (!isActive || isCollecting || PCM::Instance()->Current()->State() != PlayerState::Running)
        return;
    const float distance = glm::distance(HeroPosition(), Object().Position());
    // Both limits are inclusive. With the defaults a pickup 2 or 15 units away sets off, and one 8
    // units away stays.
    if (distance <= collectMinDistance || distance >= collectMaxDistance)
        BeginCollecting();
}

void ALoot::BeginCollecting() {
    if (std::exchange(isCollecting, true))
        return;
    const auto approach = [this](float t) {
        // The start is fixed but the target is read anew at each step, so at t = 1 the pickup is
        // one unit above the hero, however far the hero has run meanwhile.
        Object().SetPosition(glm::mix(basicPosition, HeroPosition() + Math::up, t));
    };
    Tweens::Scale(Object(), collectedScale, collectDuration);
    Tweens::Progress(this, collectDuration, approach).SetEase(Ease::OutQuad).OnComplete(this, [this] {
        Object().Destroy();
        Collect();
    });
}

REGISTER_COMPONENT(ItemLoot) {
    fields.Base<ALoot>();
    fields.Required("iconImage", &ItemLoot::iconImage);
}

void ItemLoot::SetData(ItemType itemType, ItemSetTag itemSetTag, Age itemAge, int itemLevel) {
    type = itemType;
    setTag = itemSetTag;
    age = itemAge;
    level = itemLevel;
    // The level plays no part in the look; it is only kept for Collect.
    const EquipmentObjectData look = EquipmentConfig::Get()->GetObjectData(type, age, setTag);
    iconImage->SetSprite(look.icon);
    glowFx->SetStartColor(look.color);
}

void ItemLoot::Collect() {
    // The bag creates the item before the window is asked for, so a window that has to wait delays
    // only the showing.
    RewardWindow::ShowWhenFree(std::make_shared<ItemRewardInfo>(Bag::Instance()->CreateItem(type, age, setTag, level)));
}

REGISTER_COMPONENT(CurrencyLoot) {
    fields.Base<ALoot>();
    fields.Required("textImage", &CurrencyLoot::textImage);
    fields.Required("resourceNumberPrefab", &CurrencyLoot::resourceNumberPrefab);
}

void CurrencyLoot::SetData(KorvCurrencies newCurrency, double newAmount) {
    currency = newCurrency;
    amount = newAmount;
    textImage->SetText(Tools::SpriteTag(currency));
    glowFx->SetStartColor(CommonColor());
}

void CurrencyLoot::Collect() {
    Inventory::Instance()->AddCurrency(currency, amount);
    // The text must be set before PushReward, which is given this label's object to show.
    resourceNumberPrefab->SetText("+" + Tools::FormatNumber(amount) + Tools::SpriteTag(currency));
    // A point that cannot be placed on the screen falls back to (0, 0). The currency has been
    // added by then, so only the animation is affected.
    const Vec2 start = Screen::FromWorld(HeroPosition() + amountLabelHeight * Math::up).value_or(Vec2(0));
    FlyingRewards::Instance()->PushReward(true, FlyingRewardTargetType::ResourcesButton, resourceNumberPrefab->Object(),
                                          start, currency);
}

REGISTER_COMPONENT(ElementieLoot) {
    fields.Base<ALoot>();
    fields.Required("imageText", &ElementieLoot::imageText);
}

void ElementieLoot::SetData(ElementType newElement, PolyhedronTier newTier) {
    element = newElement;
    tier = newTier;
    imageText->SetText(Tools::SpriteTag(element));
    glowFx->SetStartColor(CommonColor());
}

void ElementieLoot::Collect() {
    // Drawn here and not in SetData, so the gender is unknown while the pickup lies on the ground.
    const Gender gender = Random::Range(0, 2) == 0 ? Gender::Male : Gender::Female;
    const auto elementie = Inventory::Instance()->CreateElementy(element, tier, gender);
    RewardWindow::ShowWhenFree(std::make_shared<ElementieRewardInfo>(*elementie));
}

REGISTER_COMPONENT(LootManager) {
    fields.Required("itemLoot", &LootManager::itemLoot);
    fields.Required("currencyLoot", &LootManager::currencyLoot);
    fields.Optional("range", &LootManager::range);
}

void LootManager::CreateItemLoot(Vec3 position, ItemType type, Age age, ItemSetTag setTag, int level) {
    const Ref<ItemLoot> loot = itemLoot.Instantiate({.position = position, .rotation = Math::noRotation});
    loot->SetData(type, setTag, age, level);
    // The data is set before the hop, because the landing activates the pickup and Collect relies
    // on that data.
    Hop(loot, position);
}

void LootManager::CreateCurrencyLoot(Vec3 position, KorvCurrencies currency, double amount) {
    const Ref<CurrencyLoot> loot = currencyLoot.Instantiate({.position = position, .rotation = Math::noRotation});
    loot->SetData(currency, amount);
    Hop(loot, position);
}

template <class Loot>
void LootManager::Hop(const Ref<Loot>& loot, Vec3 position) const {
    // The two level axes are drawn separately, so with a range of 3 a pickup can land up to about
    // 4.2 units away, at a corner of the square. It comes to rest one unit above the given
    // position.
    const Vec3 hop{Random::Range(-range, range), 1, Random::Range(-range, range)};
    Tweens::Jump(loot->Object(), position + hop, hopHeight, 1, hopSeconds)
        .SetEase(Ease::InOutQuad)
        .OnComplete(loot, [loot] { loot->Activate(); });
}

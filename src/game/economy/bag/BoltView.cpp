/*
 * Shows whether the bag holds one tracked currency by switching a check object and the icon's
 * opacity whenever Refresh is called.
 */
#include "game/economy/bag/BoltView.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"

namespace {

// Balances are doubles, so owning one is tested with some slack: 0.995 counts, 0.99 does not.
constexpr double ownedAbove = 0.99;
constexpr float missingAlpha = 0.6f;

} // namespace

REGISTER_COMPONENT(BoltView) {
    fields.Required("checkObject", &BoltView::checkObject);
    fields.Required("boltIconText", &BoltView::boltIconText);
    fields.Optional("boltToTrack", &BoltView::boltToTrack);
}

void BoltView::Refresh() {
    const bool isOwned = Bag::Instance()->GetCurrency(boltToTrack) > ownedAbove;
    checkObject->SetActive(isOwned);
    boltIconText->SetAlpha(isOwned ? 1 : missingAlpha);
    boltIconText->SetText(Tools::SpriteTag(boltToTrack));
}

#pragma once

#include "game/types/Currencies.h"

#include <memory>

class AEquipmentItem;
class ElementieItem;

/// What the levels of an elementie or an item cost, from level 2 up to the one it has, paid back in its own currency.
namespace Refunds {

struct Amount {
    KorvCurrencies currency;
    double value = 0;
};

Amount OfLevels(const ElementieItem& elementie);
Amount OfLevels(const AEquipmentItem& item);

/// Into the wallet and the reward window's queue; nothing for 0.
void Pay(const Amount& amount);
void Queue(const Amount& amount);

/// Takes one out of the inventory, and out of the team or the hero's slot first.
void Consume(const std::shared_ptr<ElementieItem>& elementie);
void Consume(const std::shared_ptr<AEquipmentItem>& item);

} // namespace Refunds

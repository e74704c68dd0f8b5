#pragma once

#include "engine/base/Event.h"
#include "engine/base/Global.h"
#include "engine/scene/Component.h"
#include "game/types/Currencies.h"

#include <utility>
#include <vector>

/// The bag's currencies that what is on sale in this location asks for now, as each seller last told them: the
/// display shows their balances beside the age's own, so that a price never asks for an amount the player cannot see.
class AskedCurrencies {
public:
    /// Replaces what the seller asks for; a seller that is gone asks for nothing.
    static void Tell(Ref<Component> seller, std::vector<Currency> currencies);
    static bool IsAsked(Currency currency);

    static inline Global<Event<>> Changed;

private:
    static inline Global<std::vector<std::pair<Ref<Component>, std::vector<Currency>>>> asks;
};

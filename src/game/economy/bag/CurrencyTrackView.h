#pragma once

#include "engine/scene/Component.h"
#include "game/types/Ages.h"
#include "game/types/Currencies.h"

#include <optional>

class Label;

/// How much of one currency the bag holds, kept up to date.
class CurrencyTrackView : public Component {
public:
    static void Describe(Fields<CurrencyTrackView>& fields);

    void SetData(Currency newCurrency);
    Currency GetCurrency() const { return currency; }
    /// None if it shows no icon.
    Ref<Label> Icon() const { return typeText; }

private:
    void OnFirstFrame() override;
    void Refresh();
    bool IsInItsAges() const;
    bool IsAsked() const;
    bool HasRoomWhenAsked() const;

    Currency currency = Currency::Gold;
    Ref<Label> amountText;
    /// If set, it shows the currency's icon.
    Ref<Label> typeText;
    /// For a counter of a currency that is seldom held, which would only stand in the way at 0.
    bool isHiddenWhileEmpty = false;
    /// For an age's own currency on the display: shown from that age until the next age's. The coins list holds it
    /// before and after, so the strip keeps to what the age is about and stays readable on a narrow screen.
    std::optional<Age> shownFromAge, shownUntilAge;
    /// Also shown while something on sale asks for it, where its row then holds no more than this many counters, so
    /// that it stays readable on a narrow screen. Those first in the row come first.
    std::optional<int> shownWhileAskedWithin;
};

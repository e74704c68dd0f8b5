#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/paint/Sprite.h"
#include "game/types/Currencies.h"

#include <map>
#include <optional>
#include <vector>

class Button;
class CurrencyTrackView;
class Image;
class ResourceListItem;
class ScrollView;

/// The head-up display's list of the hero's coins, doubloons and essences, folded behind a button, and of the bag's
/// currencies while the counter strip leaves them out. It lists only what the hero has ever received (and the bag
/// holds), and opens by itself for a while when one of them arrives, so that every such reward is seen where it went.
class CoinsList : public Component {
public:
    static void Describe(Fields<CoinsList>& fields);

    bool IsExpanded() const { return isExpended; }
    /// As the player's tap does: the list then stays as it is left.
    void Toggle();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    /// The open list fits its room again whenever that moves: the screen turns, the column above it grows or shrinks.
    void FitAMovedRoom();
    void OnCurrencyUnlocked(KorvCurrencies currency);
    void OnWalletChanged();
    void OnBagChanged(Currency currency);
    void OnAgeChanged();
    void Flip();
    void ShowArrival(const Ref<SceneObject>& row);
    void ShowButtonOnceAnyIsHeld();
    /// The open panel as tall as its rows, up to `expendedLength` or the room above `floor` and then to the last whole
    /// row, so that one row does not sit on a blank page and none is cut at its edge.
    float FittedLength();
    /// How far the open panel may reach down before the display's bottom row, in canvas units.
    float RoomAboveFloor() const;
    void TweenLength(float length);
    /// The folded button wears the icon of what last arrived, or of the first held, where the list's rows went.
    void WearIconOf(const Ref<SceneObject>& row);
    /// A bag row is listed while the bag holds some and no counter of the strip shows it.
    bool IsListed(const CurrencyTrackView& row) const;

    Prefab<ResourceListItem> rowTemplate;
    Ref<SceneObject> itemsContainer, mainPanel;
    Ref<ScrollView> scrollRect;
    Ref<Button> expandButton;
    Ref<Image> buttonIcon;
    Sprite defaultIconImage, expendedIconImage;
    /// What the folded button shows: the default until something has been received.
    Sprite foldedIcon;
    float expendedLength = 100;
    float expendDuration = 1;
    /// How long an arrival keeps the list open while the head-up display is on the screen.
    float arrivalSeconds = 3;
    bool isExpended = false;
    std::vector<Ref<ResourceListItem>> currentItems;
    Prefab<CurrencyTrackView> bagRowTemplate;
    std::vector<Currency> bagCurrencies;
    std::vector<Ref<CurrencyTrackView>> bagItems;
    /// The display's counters, which show a bag currency in its own age.
    Ref<SceneObject> counterStrip;
    /// The display's bottom row, which the open panel ends above.
    Ref<SceneObject> floor;
    std::vector<Ref<CurrencyTrackView>> stripCounters;
    std::map<Currency, double> seenBagAmounts;
    /// The balances last seen, by which an arrival is told from a payment.
    std::map<KorvCurrencies, double> seenAmounts;
    /// Set while the list is open for an arrival rather than by the player's tap.
    std::optional<float> foldInSeconds;
    /// The row to bring into view once the list has opened.
    Ref<SceneObject> arrivedItem;
    /// The room above the floor that the open list was last fitted to.
    float fittedRoom = 0;
};

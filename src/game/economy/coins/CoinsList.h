#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/paint/Sprite.h"
#include "game/types/Currencies.h"

#include <map>
#include <optional>
#include <vector>

class Button;
class Image;
class ResourceListItem;
class ScrollView;

/// The head-up display's list of the hero's coins, doubloons and essences, folded behind a button. It lists only what
/// the hero has ever received, and opens by itself for a while when one of them arrives, so that every such reward is
/// seen where it went.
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
    void OnCurrencyUnlocked(KorvCurrencies currency);
    void OnWalletChanged();
    void Flip();
    void ShowArrival(const Ref<ResourceListItem>& item);
    void ShowButtonOnceAnyIsHeld();

    Prefab<ResourceListItem> rowTemplate;
    Ref<SceneObject> itemsContainer, mainPanel;
    Ref<ScrollView> scrollRect;
    Ref<Button> expandButton;
    Ref<Image> buttonIcon;
    Sprite defaultIconImage, expendedIconImage;
    float expendedLength = 100;
    float expendDuration = 1;
    /// How long an arrival keeps the list open while the head-up display is on the screen.
    float arrivalSeconds = 3;
    bool isExpended = false;
    std::vector<Ref<ResourceListItem>> currentItems;
    /// The balances last seen, by which an arrival is told from a payment.
    std::map<KorvCurrencies, double> seenAmounts;
    /// Set while the list is open for an arrival rather than by the player's tap.
    std::optional<float> foldInSeconds;
    /// The row to bring into view once the list has opened.
    Ref<ResourceListItem> arrivedItem;
};

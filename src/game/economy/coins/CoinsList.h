#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/paint/Sprite.h"
#include "game/types/Currencies.h"

#include <vector>

class Button;
class Image;
class ResourceListItem;
class ScrollView;

/// The head-up display's list of the hero's coins and doubloons, folded behind a button. It lists only what the hero
/// has ever received.
class CoinsList : public Component {
public:
    static void Describe(Fields<CoinsList>& fields);

    bool IsExpanded() const { return isExpended; }
    void Toggle();

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnCurrencyUnlocked(KorvCurrencies currency);
    void ShowButtonOnceAnyIsHeld();

    Prefab<ResourceListItem> rowTemplate;
    Ref<SceneObject> itemsContainer, mainPanel;
    Ref<ScrollView> scrollRect;
    Ref<Button> expandButton;
    Ref<Image> buttonIcon;
    Sprite defaultIconImage, expendedIconImage;
    float expendedLength = 100;
    float expendDuration = 1;
    bool isExpended = false;
    std::vector<Ref<ResourceListItem>> currentItems;
};

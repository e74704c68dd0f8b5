#pragma once

#include "engine/base/Event.h"
#include "engine/base/Global.h"
#include "engine/scene/Singleton.h"
#include "game/types/Elements.h"
#include "game/ui/windows/AWindow.h"

#include <vector>

class Button;
class Image;
class Label;
class ScrollView;
class Slider;

/// Sells potions for a share of one base element's essence, at the balance's price a minute.
class PotionsWindow : public AWindow, public Singleton<PotionsWindow> {
public:
    /// The potion's element and the essence spent on it.
    static inline Global<Event<ElementType, double>> PotionBought;

    static void Describe(Fields<PotionsWindow>& fields);

    ElementType Chosen() const { return currentElements.at(currentId); }
    /// What the slider's share of the balance comes to, rounded.
    double Amount() const;

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnPanelSelected(int index);
    void Refresh();
    void OnBuyClick();

    Ref<ScrollView> scrollSnap;
    Ref<Label> descriptionText, costText;
    Ref<Button> buyButton;
    Ref<Slider> slider;
    std::vector<Ref<Image>> displayImages;
    int currentId = 0;
    std::vector<ElementType> currentElements;
};

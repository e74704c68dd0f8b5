/*
 * Fills a scene of ready-made widgets with invented samples once, on the first frame, so that each
 * can be seen and tried without a real inventory behind it. Three fill steps build the card list,
 * the two roulettes and the breeding pair, and the remaining slots are then put into fixed states.
 * Later changes come from input: a tap on a list card copies its item into the taken slot, the
 * sort button flips its own look, and the Spin action runs the roulettes in turn.
 */
#include "engine/scene/Register.h"
#include "game/core/tools/Tools.h"
#include "game/creatures/breeding/BreedingCards.h"
#include "game/economy/elementies/ElementieListUI.h"
#include "game/economy/inventory/ElementieItem.h"
#include "game/economy/views/ResourceViews.h"
#include "game/ui/roulette/VariationStripes.h"
#include "game/ui/widgets/SortButton.h"

namespace {

/// Fills the widgets of scenes/showcase/Widgets with samples, none of which reach the wallet.
class WidgetShowcase : public Component {
public:
    static void Describe(Fields<WidgetShowcase>& fields);

private:
    void OnFirstFrame() override;
    void FillList();
    void FillRoulettes();
    void FillPair();
    void Spin();
    void TurnSortButton();

    Ref<ElementieListUI> list;
    Ref<ElementieActiveCard> takenSlot, offeredSlot, lockedSlot;
    Ref<VariationStripes> elements, tiers;
    Ref<ResourceListItem> coins;
    Ref<SortButton> sortButton;
    std::vector<Ref<BreedingParentCard>> parentCards;
    Ref<BreedingInfoElement> pairOdds;
    // Starts false, so the first click shows the forward state.
    bool isSortedForward = false;
};

REGISTER_COMPONENT(WidgetShowcase) {
    fields.Required("list", &WidgetShowcase::list);
    fields.Required("takenSlot", &WidgetShowcase::takenSlot);
    fields.Required("offeredSlot", &WidgetShowcase::offeredSlot);
    fields.Required("lockedSlot", &WidgetShowcase::lockedSlot);
    fields.Required("elements", &WidgetShowcase::elements);
    fields.Required("tiers", &WidgetShowcase::tiers);
    fields.Required("coins", &WidgetShowcase::coins);
    fields.Required("sortButton", &WidgetShowcase::sortButton);
    fields.Required("parentCards", &WidgetShowcase::parentCards);
    fields.Required("pairOdds", &WidgetShowcase::pairOdds);
    fields.Action("Spin", &WidgetShowcase::Spin);
}

void WidgetShowcase::OnFirstFrame() {
    FillList();
    FillRoulettes();
    FillPair();
    offeredSlot->SetBuyState();
    lockedSlot->SetLockedState();
    coins->SetData(KorvCurrencies::FireCoin);
    sortButton->Clicked.Subscribe(this, &WidgetShowcase::TurnSortButton);
}

// Derives each sample from its id, so the set varies yet is the same on every run. Id 5 gives tier
// 5 * 3 % 8 = 7, gender 5 % 3 - 1 = 1 and level 11.
void WidgetShowcase::FillList() {
    constexpr int count = 11, stateCount = 4;
    std::vector<ElementieListUI::Item> samples;
    for (int id = 0; id < count; ++id) {
        samples.push_back(std::make_shared<ElementieItem>());
        samples.back()->petId = id;
        samples.back()->SetItemData(ElementType(id), PolyhedronTier(id * 3 % 8), Gender(id % 3 - 1), 1 + id * 2);
    }
    list->CreateCards(samples);
    list->UpdateNotification([](const ElementieItem& item) { return item.gender == Gender::Eternal; });
    // Ids 0 to 7 stay in state 0, and the last three get one each of the others: 8 - 7 = 1, 9 - 7
    // = 2, 10 - 7 = 3.
    list->UpdateStates([](const ElementieListUI::Card& card) {
        return ElementieListUI::Card::State(std::max(card.Item()->petId - (count - stateCount), 0));
    });
    list->SortCards();
    list->CardClickedEvent.Subscribe(this, [this](int id) {
        takenSlot->SetData(list->GetCard(id)->Item());
        takenSlot->ShowGlare();
    });
}

// The shares of each roulette add up to 1. The tiers read colors[3], so the palette must hold at
// least four colours.
void WidgetShowcase::FillRoulettes() {
    const std::vector<Color> colors = Tools::TiersColor();
    elements->SetData(std::vector<StripeImageData>{
        {colors[0], Sprite("Fire"), 0.4f}, {colors[1], Sprite("Wind"), 0.35f}, {colors[2], Sprite("Water"), 0.25f}});
    tiers->SetData(std::vector<StripeData>{
        {colors[0], "A", 0.5f}, {colors[1], "B", 0.3f}, {colors[2], "C", 0.15f}, {colors[3], "D", 0.05f}});
}

void WidgetShowcase::FillPair() {
    // Picked from no list, so a tap on either only empties it.
    for (int id = 0; id < std::ssize(parentCards); ++id) {
        auto sample = std::make_shared<ElementieItem>();
        // Starts at 100 to keep clear of the list's ids, 0 to 10.
        sample->petId = 100 + id;
        sample->SetItemData(id == 0 ? ElementType::Explosion : ElementType::Water, PolyhedronTier(id), Gender(id), 1);
        parentCards[id]->SetData(sample, {});
    }
    pairOdds->SetData("A 50% · B 50%");
}

void WidgetShowcase::Spin() {
    tiers->Clear();
    // The tiers wait for the elements' callback, so the two pointers are not started together.
    elements->StartPointer(2, false, {this, [this] { tiers->StartPointer(1, false); }});
}

// Changes the button alone; the list keeps its order.
void WidgetShowcase::TurnSortButton() {
    isSortedForward = !isSortedForward;
    if (isSortedForward)
        sortButton->SetForwardState();
    else
        sortButton->SetBackwardState();
}

} // namespace

/*
 * Runs a strip of tabs in which the chosen one cannot be clicked again. A click travels from the
 * Button through TabsButton::Clicked to ChooseTab, which updates the buttons and then raises
 * TabChanged. A tab is known by its position among the buttons collected in OnCreate, so calls
 * that address a single tab work only after that.
 */
#include "game/ui/widgets/TabsWidget.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/ui/widgets/ButtonFeedback.h"
#include "game/ui/widgets/NotificationTag.h"

REGISTER_COMPONENT(TabsButton) {
    fields.Required("nameText", &TabsButton::nameText);
    fields.Required("notificationTag", &TabsButton::notificationTag);
    fields.Required("lockPanel", &TabsButton::lockPanel);
    fields.Optional("chosenState", &TabsButton::chosenState);
    fields.Optional("infoPopUp", &TabsButton::infoPopUp);
    fields.Optional("infoPopUpText", &TabsButton::infoPopUpText);
}

void TabsButton::OnCreate() {
    // The hint for a locked tab needs a HoldButton; without one the tab works but shows no hint.
    if (const Ref<HoldButton> holdButton = Object().Get<HoldButton>()) {
        holdButton->Held.Subscribe(this, &TabsButton::ShowHint);
        holdButton->Released.Subscribe(this, &TabsButton::HideHint);
    }
    Object().Require<Button>()->Clicked.Subscribe(this, [this] { Clicked.Raise(); });
}

void TabsButton::SetInteractable(bool value) {
    isInteractable = value;
    UpdateButton();
    if (chosenState)
        chosenState->SetActive(!isInteractable);
}

void TabsButton::SetAvailable(bool value) {
    isAvailable = value;
    UpdateButton();
    lockPanel->SetActive(!isAvailable);
    // The lock stands in for the name, which would only peek out from under it.
    nameText->Object().SetActive(isAvailable);
}

// Both flags must hold, so unlocking the chosen tab does not make it clickable, nor does choosing
// another tab open a locked one.
void TabsButton::UpdateButton() {
    Object().Require<Button>()->SetInteractable(isInteractable && isAvailable);
}

const std::string& TabsButton::Name() const {
    return nameText->Text();
}

void TabsButton::SetName(std::string name) {
    nameText->SetText(std::move(name));
}

void TabsButton::ShowNotification() {
    notificationTag->ShowMain();
}

void TabsButton::ShowReminder() {
    notificationTag->ShowReminder();
}

void TabsButton::HideNotification() {
    notificationTag->Hide();
}

void TabsButton::ShowHint() {
    // Only a locked tab has something to explain. A tab that sets infoPopUp needs infoPopUpText as
    // well.
    if (!infoPopUp || isAvailable)
        return;
    infoPopUp->SetActive(true);
    infoPopUpText->SetText(TMPLocalizeTextStyle::GetLocalizedString("ui.tab.boss_hint", {{"type", EnumName(type)}}));
}

void TabsButton::HideHint() {
    if (infoPopUp)
        infoPopUp->SetActive(false);
}

REGISTER_COMPONENT(TabsWidget) {}

void TabsWidget::OnCreate() {
    tabButtons = Object().GetAllInChildren<TabsButton>();
    // Each handler keeps its own copy of i, which is the index that TabChanged will carry.
    for (int i = 0; i < std::ssize(tabButtons); ++i)
        At(i).Clicked.Subscribe(this, [this, i] { ChooseTab(i); });
}

void TabsWidget::ChooseTab(int index) {
    // An index that fits no tab, such as -1, leaves every tab unchosen and is still raised below.
    for (int i = 0; i < std::ssize(tabButtons); ++i)
        At(i).SetInteractable(i != index);
    // Raised last, so that handlers find the buttons already updated.
    TabChanged.Raise(index);
}

void TabsWidget::SetTabName(int index, ElementType elementType) {
    At(index).SetName(Tools::SpriteTag(fmt::format("{}Button", EnumName(elementType))));
    // The hint of a locked tab names this element.
    At(index).type = elementType;
}

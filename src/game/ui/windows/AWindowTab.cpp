/*
 * Passes the hooks of a tabbed window on to its pages, and keeps the active page and the menu
 * button's badge in step with them. The strip's TabChanged event runs OnTabChanged, which switches
 * the pages. A page's badge request goes through SetBadge to UpdateBadges, which redraws the strip
 * and raises one request for the whole window.
 */
#include "game/ui/windows/AWindowTab.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/ui/widgets/TabsWidget.h"

void AWindowTab::SetBadge(bool isMain, bool isReminder) {
    isMainNotified = isMain;
    isReminderNotified = isReminder;
    NotificationStatusChanged.Raise();
}

void ATabbedWindow::Describe(Fields<ATabbedWindow>& fields) {
    fields.Base<AWindow>();
    fields.Required("tabsWidget", &ATabbedWindow::tabsWidget);
    fields.Required("tabs", &ATabbedWindow::tabs);
    fields.Optional("titleText", &ATabbedWindow::titleText);
}

void ATabbedWindow::OnAwake() {
    AWindow::OnAwake();
    tabsWidget->TabChanged.Subscribe(this, &ATabbedWindow::OnTabChanged);
    for (const Ref<AWindowTab>& tab : tabs) {
        // Subscribed before the page's own OnAwake, so that a badge requested in there already
        // reaches the strip.
        tab->NotificationStatusChanged.Subscribe(this, &ATabbedWindow::UpdateBadges);
        tab->OnAwake();
    }
}

void ATabbedWindow::OnDispose() {
    AWindow::OnDispose();
    std::ranges::for_each(tabs, &AWindowTab::OnDispose);
}

void ATabbedWindow::OnStart() {
    std::ranges::for_each(tabs, &AWindowTab::OnStart);
}

void ATabbedWindow::OnUpdate() {
    std::ranges::for_each(tabs, &AWindowTab::OnUpdate);
}

void ATabbedWindow::OnOpen() {
    tabsWidget->ChooseTab(0);
}

void ATabbedWindow::OnClose() {
    std::ranges::for_each(tabs, &AWindowTab::OnClose);
}

void ATabbedWindow::OnTabChanged(int index) {
    // Pages are visited in strip order, so going from page 2 to page 0 opens 0 before it closes 2.
    // Pages that were closed already get OnClose again, so overrides must bear repeated calls.
    for (int i = 0; i < std::ssize(tabs); ++i) {
        tabs[i]->Object().SetActive(i == index);
        if (i == index)
            tabs[i]->OnOpen();
        else
            tabs[i]->OnClose();
    }
    if (titleText)
        titleText->SetText(tabsWidget->GetTabName(index));
}

void ATabbedWindow::UpdateBadges() {
    for (int i = 0; i < std::ssize(tabs); ++i) {
        if (tabs[i]->IsMainNotified())
            tabsWidget->ShowTabNotification(i);
        else if (tabs[i]->IsReminderNotified())
            tabsWidget->ShowTabReminder(i);
        else
            tabsWidget->HideTabNotification(i);
    }
    // One main badge outweighs any number of reminders: with a reminder on page 0 and a main badge
    // on page 2, the window requests a notification.
    if (std::ranges::any_of(tabs, &AWindowTab::IsMainNotified))
        RequestNotification();
    else if (std::ranges::any_of(tabs, &AWindowTab::IsReminderNotified))
        RequestReminder();
    else
        CancelNotification();
}

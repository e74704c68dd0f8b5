/*
 * Shows two titled lists of chances in one shared window. A ChancesInfoWidget keeps the data for
 * its button and, on a click, passes it to the window and opens it. The window fills each list
 * through Fill, which reuses the rows of earlier calls.
 */
#include "game/ui/info/ChancesInfoWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"

REGISTER_COMPONENT(ChanceInfoItem) {
    fields.Required("titleText", &ChanceInfoItem::titleText);
    fields.Required("chanceText", &ChanceInfoItem::chanceText);
}

void ChanceInfoItem::SetData(const ChanceInfoItemData& data) {
    titleText->SetText(data.title);
    titleText->SetColor(data.color);
    chanceText->SetText(data.chance);
    chanceText->SetColor(data.color);
}

REGISTER_COMPONENT(ChancesInfoWindow) {
    fields.Base<AWindow>();
    fields.Required("itemTemplate", &ChancesInfoWindow::itemTemplate);
    fields.Required("topTitleText", &ChancesInfoWindow::topTitleText);
    fields.Required("bottomTitleText", &ChancesInfoWindow::bottomTitleText);
    fields.Required("topContainer", &ChancesInfoWindow::topContainer);
    fields.Required("bottomContainer", &ChancesInfoWindow::bottomContainer);
}

void ChancesInfoWindow::OnAwake() {
    Service<ChancesInfoWindow>::Replace(this);
    AWindow::OnAwake();
}

void ChancesInfoWindow::SetData(std::string topTitle, const ChanceList& topData, std::string bottomTitle,
                                const ChanceList& bottomData) {
    topTitleText->SetText(std::move(topTitle));
    // Has to read the title before the next line moves it away.
    bottomTitleText->Object().SetActive(!bottomTitle.empty());
    bottomTitleText->SetText(std::move(bottomTitle));
    Fill(topItems, topContainer, topData);
    Fill(bottomItems, bottomContainer, bottomData);
}

// Each row vector belongs to one container, since new rows are parented there and later reused in
// place.
void ChancesInfoWindow::Fill(std::vector<Ref<ChanceInfoItem>>& items, Ref<SceneObject> container,
                             const ChanceList& data) {
    container->SetActive(!data.empty());
    // Rows are added but never removed. After five entries, a list of three hides the last two
    // rows, and a later list of five needs no new ones.
    while (items.size() < data.size())
        items.push_back(itemTemplate.Instantiate({.parent = container}));
    for (std::size_t i = 0; i < items.size(); ++i) {
        items[i]->Object().SetActive(i < data.size());
        if (i < data.size())
            items[i]->SetData(data[i]);
    }
}

REGISTER_COMPONENT(ChancesInfoWidget) {
    fields.Required("showButton", &ChancesInfoWidget::showButton);
}

void ChancesInfoWidget::OnCreate() {
    showButton->Clicked.Subscribe(this, [this] {
        // The fields are read at the click, so the latest data is shown. They are passed on
        // without being moved, so the button works again.
        ChancesInfoWindow::Instance()->SetData(topTitle, topData, bottomTitle, bottomData);
        ChancesInfoWindow::Instance()->Open();
    });
}

// Only stores the data; a window that is already open changes at the next click.
void ChancesInfoWidget::SetData(std::string newTopTitle, ChanceList newTopData, std::string newBottomTitle,
                                ChanceList newBottomData) {
    topTitle = std::move(newTopTitle);
    topData = std::move(newTopData);
    bottomTitle = std::move(newBottomTitle);
    bottomData = std::move(newBottomData);
}

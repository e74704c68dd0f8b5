#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindow.h"

class Button;
class Label;

/// One outcome and its chance, both as the player reads them.
struct ChanceInfoItemData {
    std::string title;
    std::string chance;
    Color color;
};
using ChanceList = std::vector<ChanceInfoItemData>;

/// One row of the chances window.
class ChanceInfoItem : public Component {
public:
    static void Describe(Fields<ChanceInfoItem>& fields);

    void SetData(const ChanceInfoItemData& data);

private:
    Ref<Label> titleText, chanceText;
};

/// Lists the chances of outcomes under one or two titles.
class ChancesInfoWindow : public AWindow, public Singleton<ChancesInfoWindow> {
public:
    static void Describe(Fields<ChancesInfoWindow>& fields);

    void SetData(std::string topTitle, const ChanceList& topData, std::string bottomTitle,
                 const ChanceList& bottomData);

private:
    void OnAwake() override;
    void Fill(std::vector<Ref<ChanceInfoItem>>& items, Ref<SceneObject> container, const ChanceList& data);

    Prefab<ChanceInfoItem> itemTemplate;
    Ref<Label> topTitleText, bottomTitleText;
    Ref<SceneObject> topContainer, bottomContainer;
    /// Rows are reused, so these only grow.
    std::vector<Ref<ChanceInfoItem>> topItems, bottomItems;
};

/// A button that opens the chances window on the lists it was last given.
class ChancesInfoWidget : public Component {
public:
    static void Describe(Fields<ChancesInfoWidget>& fields);

    /// It keeps copies: call again when the chances change.
    void SetData(std::string newTopTitle, ChanceList newTopData, std::string newBottomTitle = {},
                 ChanceList newBottomData = {});

private:
    void OnCreate() override;

    Ref<Button> showButton;
    std::string topTitle, bottomTitle;
    ChanceList topData, bottomData;
};

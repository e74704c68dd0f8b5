/*
 * Shows a long list through a small, fixed set of elements. The content is as tall as all rows
 * together, while elements exist only for the rows that the viewport can show; scrolling picks the
 * first row, moves the grid there by its top padding and refills the elements. ShowData is the
 * entry point after `elementsData` changes, and it initializes the view on first use.
 */
#include "game/ui/widgets/FastScrollView.h"

#include "engine/scene/Register.h"
#include "engine/ui/Layouts.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"

void AFastScrollElementBase::OnCreate() {
    if (const Ref<Button> button = Object().Get<Button>())
        button->Clicked.Subscribe(this, &AFastScrollElementBase::OnPointerClick);
}

REGISTER_COMPONENT(FastScrollView) {
    fields.Required("scrollRect", &FastScrollView::scrollRect);
    fields.Required("gridLayout", &FastScrollView::gridLayout);
    fields.Optional("elementTemplate", &FastScrollView::elementTemplate);
}

void FastScrollView::Initialize() {
    // CalculateGridParams yields at least one column, so a positive count marks the view as
    // initialized.
    if (columnsAmount > 0)
        return;
    // Must be read before ChooseFirstRow overwrites the grid's top padding with the scroll offset.
    initialTopPadding = gridLayout->Padding().top;
    scrollRect->ValueChanged.Subscribe(this, &FastScrollView::OnScrollValueChanged);
    CalculateGridParams();
    UpdateContentSize();
    InstantiateElements();
}

float FastScrollView::RowPitch() const {
    return gridLayout->CellSize().y + gridLayout->Spacing().y;
}

void FastScrollView::CalculateGridParams() {
    Rect& viewport = scrollRect->Viewport();
    // The sizes read below are current only after the viewport has been laid out.
    viewport.RebuildLayout();
    const float gap = gridLayout->Spacing().x;
    const float room = viewport.Width() - gridLayout->Padding().Sum(Horizontal);
    // n cells have n - 1 gaps, so one gap is added to the room: 320 with cells of 100 and gaps of
    // 10 gives 330 / 110 = 3 columns.
    columnsAmount = std::max(Math::FloorToInt((room + gap) / (gap + gridLayout->CellSize().x)), 1);
    // The extra row covers the bottom while the first row is partly scrolled out.
    realRowsAmount = Math::CeilToInt((viewport.Height() - initialTopPadding) / RowPitch()) + 1;
}

void FastScrollView::UpdateContentSize() {
    const float rows = std::max(RowPitch() * rowsAmount - gridLayout->Spacing().y, 0.f);
    scrollRect->Content().SetHeight(initialTopPadding + rows + gridLayout->Padding().bottom);
}

void FastScrollView::SetElementTemplate(Prefab<AFastScrollElementBase> value) {
    elementTemplate = std::move(value);
    InstantiateElements();
}

// New elements stay inactive and without data until ShowData or a change of row fills them.
void FastScrollView::InstantiateElements() {
    if (!elementTemplate)
        return;
    for (const Ref<AFastScrollElementBase>& element : std::exchange(currentElements, {}))
        element->Object().Destroy();
    for (int slot = 0; slot < columnsAmount * realRowsAmount; ++slot) {
        const auto element = elementTemplate.Instantiate({.parent = &scrollRect->Content().Object()});
        element->Object().SetActive(false);
        // A slot is reused for different data, so the index is worked out at the click: slot 4
        // with 3 columns and first row 2 reports 10.
        element->SetClickCallback(
            {this, [this, slot] { ElementClicked.Raise(slot + columnsAmount * currentFirstRow); }});
        currentElements.push_back(element);
    }
}

void FastScrollView::ShowData(bool setAtFirst) {
    Initialize();
    // Rounds up, so 10 elements in 3 columns take 4 rows.
    rowsAmount = (static_cast<int>(elementsData.size()) + columnsAmount - 1) / columnsAmount;
    UpdateContentSize();
    if (setAtFirst)
        scrollRect->SetNormalizedPosition(1);
    // The result is ignored because the data may have changed even if the first row has not.
    ChooseFirstRow(scrollRect->NormalizedPosition());
    SetElementsDataFromRow(currentFirstRow);
}

void FastScrollView::OnScrollValueChanged(float position) {
    if (ChooseFirstRow(position))
        SetElementsDataFromRow(currentFirstRow);
}

bool FastScrollView::ChooseFirstRow(float position) {
    const float hiddenHeight = scrollRect->Content().Height() - scrollRect->Viewport().Height();
    // Position 1 is the top. At 0.5 with 440 hidden and a pitch of 110, the first row is 2. The
    // clamp covers positions beyond the ends and content shorter than the viewport.
    const int row = Math::Clamp(Math::FloorToInt((1 - position) * hiddenHeight / RowPitch()), 0, rowsAmount);
    if (row == currentFirstRow)
        return false;
    currentFirstRow = row;
    Edges padding = gridLayout->Padding();
    // The padding stands in for the rows skipped above, so the reused elements appear at the
    // height where their data belongs.
    padding.top = initialTopPadding + RowPitch() * row;
    gridLayout->SetPadding(padding);
    return true;
}

void FastScrollView::SetElementsDataFromRow(int row) {
    std::size_t index = row * columnsAmount;
    for (const Ref<AFastScrollElementBase>& element : currentElements) {
        // Slots past the end of the data, as in a partly filled last row, are hidden.
        element->Object().SetActive(index < elementsData.size());
        if (index < elementsData.size())
            element->SetData(elementsData[index]);
        ++index;
    }
}

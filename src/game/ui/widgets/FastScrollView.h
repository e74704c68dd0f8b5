#pragma once

#include "engine/base/OwnedCallback.h"
#include "engine/scene/Prefab.h"

#include <any>
#include <stdexcept>

class Grid;
class ScrollView;

/// One entry of a FastScrollView. Any copyable value will do.
using IFSEData = std::any;

/// Base of the cells of a FastScrollView. It is clicked through the Button of its object, so one without a Button, such
/// as a picture on a card, leaves taps to the card.
class AFastScrollElementBase : public Component {
public:
    virtual void SetData(const IFSEData& data) = 0;

    void SetClickCallback(OwnedCallback callback) { clickCallback = std::move(callback); }
    void ResetClickCallback() { clickCallback = {}; }

protected:
    void OnCreate() override;
    virtual void OnPointerClick() { clickCallback(); }

private:
    OwnedCallback clickCallback;
};

/// A cell that shows a `T`.
template <class T>
class AFastScrollElement : public AFastScrollElementBase {
public:
    virtual void SetData(const T& data) = 0;

private:
    void SetData(const IFSEData& data) final {
        const T* typed = std::any_cast<T>(&data);
        if (!typed)
            throw std::invalid_argument("Invalid data type. Expected " + std::string(TypeName(typeid(T))) + ".");
        SetData(*typed);
    }
};

/// Shows a list of any length as a scrolling grid, with only enough cells to cover the viewport and one more row. The
/// cells are given other entries as rows go by, and the grid's top padding stands in for the rows above them.
/// The viewport is measured once.
class FastScrollView : public Component {
public:
    static void Describe(Fields<FastScrollView>& fields);

    template <class T>
    void SetData(const std::vector<T>& data, bool setAtFirst = false) {
        elementsData.assign(data.begin(), data.end());
        ShowData(setAtFirst);
    }

    const std::vector<Ref<AFastScrollElementBase>>& CurrentElements() const { return currentElements; }

    const Prefab<AFastScrollElementBase>& ElementTemplate() const { return elementTemplate; }
    /// The new cells stay hidden until the next SetData or change of row.
    void SetElementTemplate(Prefab<AFastScrollElementBase> value);

    /// Carries an index into the list last given to SetData.
    Event<int> ElementClicked;

private:
    void OnFirstFrame() override { Initialize(); }

    void Initialize();
    void CalculateGridParams();
    void InstantiateElements();
    void UpdateContentSize();
    void ShowData(bool setAtFirst);
    void OnScrollValueChanged(float position);
    bool ChooseFirstRow(float position);
    void SetElementsDataFromRow(int row);
    float RowPitch() const;

    Ref<ScrollView> scrollRect;
    Ref<Grid> gridLayout;
    Prefab<AFastScrollElementBase> elementTemplate;

    std::vector<Ref<AFastScrollElementBase>> currentElements;
    std::vector<IFSEData> elementsData;
    float initialTopPadding = 0;
    /// 0 until the viewport has been measured.
    int columnsAmount = 0;
    /// The rows of cells, and the rows that the data needs.
    int realRowsAmount = 0, rowsAmount = 0;
    int currentFirstRow = 0;
};

#pragma once

#include "engine/ui/Layouts.h"

namespace Codebase::UI::Utilities {

/// Children from left to right in centred rows that wrap. When the rows are too tall for it, all children shrink
/// toward their `minSize` by one factor; switch that off where the rows decide its height.
class AdaptiveFlowLayout : public Layout {
public:
    static void Describe(Fields<AdaptiveFlowLayout>& fields);

private:
    enum class SizeMode { Min, Preferred, Lerp };

    struct ChildData {
        Ref<Rect> rect;
        Vec2 size;
    };

    struct RowData {
        void AddChild(const ChildData& child, float gap);

        std::vector<ChildData> children;
        float totalWidth = 0, maxHeight = 0;
    };

    std::optional<SizeHint> Measure(Axis axis) override;
    void Arrange(Axis axis) override;
    void OnLateFrame() override;

    Vec2 GetChildSize(Rect& child, SizeMode mode, float t) const;
    void BuildRowsWithSize(SizeMode mode, float t = 0);
    float CalculateContentHeight() const;
    void BuildLayout();
    void LayoutChildren();

    Vec2 spacing{10};
    /// For a child that asks for no length.
    Vec2 defaultCellSize{100};
    bool shrinkToFit = true;

    std::vector<RowData> rows;
    bool needsAnotherPass = false;
};

} // namespace Codebase::UI::Utilities

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/text/TextLayout.h"

#include <algorithm>
#include <cmath>

/// A caption beneath a button in a row, which takes no more of the row than it must. Its box is `roomy` wide where its
/// text fits there on one line at the least size that it may shrink to, as wide as that line where it does not, and
/// never wider than it was given. Neighbours' words then read apart also where the letters have no blank at their
/// sides, as Japanese ones do.
class CaptionFit : public Component {
public:
    static void Describe(Fields<CaptionFit>& fields);

private:
    void OnCreate() override { widest = Rect::Of(Object()).Width(); }
    void OnLateFrame() override;

    float roomy = 0;
    float widest = 0;
    /// The text whose width was chosen.
    std::optional<std::string> fitted;
};

REGISTER_COMPONENT(CaptionFit) {
    fields.Required("roomy", &CaptionFit::roomy);
}

void CaptionFit::OnLateFrame() {
    const Ref<Label> label = Object().Require<Label>();
    if (fitted == label->Text())
        return;
    fitted = label->Text();
    TextStyle smallest = label->Style();
    smallest.size = smallest.minSize > 0 ? smallest.minSize : smallest.size;
    smallest.minSize = 0;
    smallest.wrap = false;
    const float line = std::ceil(TextLayout::PreferredSize(*fitted, smallest).x);
    Rect::Of(Object()).SetWidth(std::min(std::max(line, roomy), widest));
}

#pragma once

#include "engine/base/Box2.h"
#include "engine/base/Global.h"
#include "engine/scene/Component.h"

#include <optional>
#include <vector>

/// Something drawn in the world that a label moved off the hero keeps off too, as the arrow at his feet that shows the
/// way: a price lifted over it would hide where to go.
class ClearOfLabels : public Component {
public:
    static void Describe(Fields<ClearOfLabels>& fields);

    /// Those enabled, in no order.
    static const std::vector<Ref<ClearOfLabels>>& All() { return *enabled; }
    /// Where the screen shows its model, if it has one and is in view.
    std::optional<Box2> ScreenBox() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    static inline Global<std::vector<Ref<ClearOfLabels>>> enabled;
};

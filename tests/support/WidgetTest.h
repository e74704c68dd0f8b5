#pragma once

#include "support/CoreTest.h"
#include "support/Interface.h"

/// A CoreTest for one widget by itself.
class WidgetTest : public CoreTest {
protected:
    /// Puts one object, named Part, on the screen.
    template <class T>
    Ref<T> Show(std::string_view fields) {
        LoadScene(fmt::format("- {{name: Screen, Canvas: , children: [{{name: Part, {}}}]}}", fields));
        return Get<T>("Part");
    }
};

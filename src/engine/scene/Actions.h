#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <vector>

class SceneObject;

/// Calls that an asset file binds to an event: `onClick: [ShopWindow.Open, Hint.Hide]`.
/// Each names an object and then `Show`, `Hide`, or an action that one of its components offers (Fields::Action).
class Actions {
public:
    void Invoke() const;
    bool IsEmpty() const { return calls.empty(); }

private:
    template <class T>
    friend struct Codec;

    struct Call {
        Ref<SceneObject> target;
        std::string action;
    };

    std::vector<Call> calls;
};

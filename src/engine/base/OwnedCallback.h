#pragma once

#include "engine/base/Ref.h"

#include <functional>

/// A callback to keep for later: `{this, [this] { ... }}`, or `{}` for none. It does nothing once its owner is gone.
template <class... Args>
struct OwnedCallbackWith {
    void operator()(Args... args) const {
        if (owner.IsAlive() && call)
            call(args...);
    }

    Lifetime owner;
    std::function<void(Args...)> call;
};

using OwnedCallback = OwnedCallbackWith<>;

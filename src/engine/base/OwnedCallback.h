#pragma once

#include "engine/base/Ref.h"

#include <functional>

/// A callback to keep for later: `{this, [this] { ... }}`, or `{}` for none. It does nothing once its owner is gone.
struct OwnedCallback {
    void operator()() const {
        if (owner.IsAlive() && call)
            call();
    }

    Lifetime owner;
    std::function<void()> call;
};

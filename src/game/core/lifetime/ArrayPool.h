#pragma once

#include "engine/base/Global.h"

#include <algorithm>
#include <array>
#include <bit>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Vandrel {

/// Keeps arrays whose length is a power of two for reuse. It does not clear them: their users do.
template <class T>
class ArrayPool {
public:
    using Array = std::vector<T>;

    static Array Rent(std::size_t length) {
        auto& stack = StackFor(length);
        if (stack.empty())
            return Array(length);
        Array array = std::move(stack.back());
        stack.pop_back();
        return array;
    }

    /// Leaves `array` empty.
    static void Return(Array& array) { StackFor(array.size()).push_back(std::exchange(array, {})); }

    /// Swaps `array` for one of twice the length that starts with the same elements.
    static void Grow(Array& array) {
        Array larger = Rent(array.size() * 2);
        for (std::size_t i = 0; i < array.size(); ++i)
            larger[i] = std::exchange(array[i], T());
        Return(array);
        array = std::move(larger);
    }

private:
    static std::vector<Array>& StackFor(std::size_t length) {
        if (!std::has_single_bit(length))
            throw std::out_of_range("The length of a pooled array must be a power of two");
        return pool->at(std::countr_zero(length));
    }

    static inline Global<std::array<std::vector<Array>, 30>> pool;
};

} // namespace Vandrel

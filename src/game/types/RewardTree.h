#pragma once

#include <string>
#include <vector>

namespace Vandrel {

/// One node of what a store product, a purchase or a reward from the server contains.
struct Reward {
    bool operator==(const Reward&) const = default;

    std::string sku;
    double quantity = 0;
    std::vector<Reward> nestedItems;
};

} // namespace Vandrel

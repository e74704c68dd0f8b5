#pragma once

#include "engine/base/Enum.h"

namespace Vandrel::Payments {

/// The price region of the player's store account.
NAMED_ENUM(StoreRegion, Unknown, Ru);

} // namespace Vandrel::Payments

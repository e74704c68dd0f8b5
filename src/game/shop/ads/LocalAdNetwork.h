#pragma once

#include "engine/base/Enum.h"

/// Spoils what the advertising stand-in does, until shut-down at the latest. A play script reaches it with `fault ad`.
namespace AdFaults {

NAMED_ENUM(AdStep, Load, Show);
/// Fail: the network reports a failure; Hang: it never answers.
NAMED_ENUM(Fault, Fail, Hang);

/// For the next `times` requests of that step; 0 heals it.
void Set(AdStep step, Fault fault, int times = 1);

} // namespace AdFaults

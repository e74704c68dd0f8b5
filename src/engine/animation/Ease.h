#pragma once

#include "engine/base/Enum.h"

NAMED_ENUM(Ease, Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine, InExpo,
           OutExpo, InOutExpo, InBack, OutBack, InOutBack, InBounce, OutBounce, InOutBounce);

/// Shapes a progress from 0 to 1. Both ends are exact.
float Eased(Ease ease, float progress);

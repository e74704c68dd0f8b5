#pragma once

#include "game/types/Price.h"

#include <vector>

/// The expected amounts of a price, in order. A Price would make them natural and ignore their order.
using Entries = std::vector<Price::Entry>;

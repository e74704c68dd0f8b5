#pragma once

#include "engine/base/Enum.h"

/// The ages in the order they are played. The names are sprite names and the stems of text keys.
NAMED_ENUM(Age, MammalAge = -1, PrimalAge, StoneAge, IceAge, BronzeAge, IronAge, EarlyMedievalAge, MedievalAge,
           RenaissanceAge, DiscoveriesAge, IndustrialAge, WW1Age, WW2Age);

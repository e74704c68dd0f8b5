#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/ui/paint/Sprite.h"
#include "game/types/Ages.h"

template <class T>
class Fields;

/// The icon of each age.
class AgesConfig : public Owner {
public:
    static void Describe(Fields<AgesConfig>& fields);
    /// The one table, which every location shares.
    static Asset<AgesConfig> Get() { return Asset<AgesConfig>("data/AgesConfig"); }

    /// Throws for an age without one.
    const Sprite& GetAgeIcon(Age age) const { return agesData.At(age); }

private:
    OrderedMap<Age, Sprite> agesData;
};

#pragma once

#include "engine/base/Enum.h"
#include "game/types/Price.h"
#include "game/world/buildings/ABuilding.h"

/// What a teaser spot stands for. A kind named "Ocean..." is a shore, where the hero changes between the boat and its
/// feet; a "Library..." is a library in ruins. Portal, libraries and plane are content of a later time that cannot be
/// had.
NAMED_ENUM(VidNaeba, Ocean, Portal, Ocean2, Ocean3, Library, Library2, Library3, Plane);

/// A teaser on the age map. It is never built through the build window: a shore switches the hero's form, the others
/// show what they are with a button that cannot be pressed.
class NaebBuilding : public ABuilding {
public:
    static void Describe(Fields<NaebBuilding>& fields);

    static bool IsShore(VidNaeba kind);
    static bool IsLibrary(VidNaeba kind);

    std::string SaveKey() const override;
    bool IsAvailableToBuild() const override { return false; }

    VidNaeba Kind() const { return vidNaeba; }

protected:
    void OnTriggerAreaEntered() override;

private:
    VidNaeba vidNaeba = VidNaeba::Ocean;
    /// For a shore: onto the boat, or back on foot.
    bool isToBoat = true;
    /// The build window shows the teaser's own label in its place.
    Price unlockPrice;
};

#pragma once

#include "engine/platform/Preferences.h"
#include "game/economy/inventory/Inventory.h"
#include "support/GameTest.h"

/// The real game with elementies, gloves and rings made to order, and a kill that keeps only what reached the disk.
class ElementiesTest : public GameTest {
protected:
    static Inventory& Wallet() { return *Inventory::Instance(); }

    static std::shared_ptr<ElementieItem> Elementie(ElementType element, PolyhedronTier tier, int level = 1) {
        const auto elementie = Wallet().CreateElementy(element, tier, Gender::Female);
        elementie->SetLevel(level);
        return elementie;
    }
    static std::shared_ptr<AEquipmentItem> Item(KorvathItemType type, ElementType element, ItemRarity rarity,
                                                int level = 1) {
        return Wallet().CreateItem(type, element, rarity, level);
    }

    /// Changes reach the disk twice a second, all of a frame's together, on a thread beside the frames: a loaded
    /// machine can keep the commit on its way for longer than the half second.
    void AwaitCommit() {
        Run(0.6);
        Preferences::AwaitCommit();
    }
    /// Comes back with only what had reached the disk, as after a kill.
    void CrashAndRestart();
};

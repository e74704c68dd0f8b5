#pragma once

#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindowTab.h"
#include "game/ui/windows/WindowOpenButton.h"

class AltarTab;
class BreedingBlock;
class ElementieListUI;
class MobileToggle;

/// The breeder's page: the player's elementies beside the breeding blocks, one shown at a time.
class BreedingTab : public AWindowTab {
public:
    static void Describe(Fields<BreedingTab>& fields);

    BreedingBlock& Block(int index) const { return *breederBlocks.at(index); }
    BreedingBlock& CurrentBlock() const { return Block(currentPage); }

    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;

    void OnCardClicked(int elementieId);
    void OnBlockTabClicked(int index);

private:
    void OnWalletChanged();
    /// The page has no badge of its own and nothing to show between a breeding's start and its end, which come in
    /// the same moment.
    void OnBreedingStarted(Ref<BreedingBlock>) {}
    void OnBreedingEnded(Ref<BreedingBlock>) {}

    Ref<ElementieListUI> elementieListUI;
    std::vector<Ref<BreedingBlock>> breederBlocks;
    Ref<TabsWidget> blocksTabs;
    Ref<MobileToggle> animationsToggle;
    int currentPage = 0;
};

/// The breeder: its workbenches, and the altar of breed chances.
class BreedingWindow : public ATabbedWindow, public Singleton<BreedingWindow> {
public:
    static void Describe(Fields<BreedingWindow>& fields);

    BreedingTab& Breeding() const { return *breedingTab; }
    AltarTab& Altar() const { return *altarTab; }

private:
    void OnAwake() override;
    void OnOpen() override;

    Ref<BreedingTab> breedingTab;
    Ref<AltarTab> altarTab;
    /// The altar's tab button, shown only while the altar has a slot.
    Ref<SceneObject> altarPage;
};

/// The head-up display's button of the breeder.
class BreedingMenuButton : public WindowOpenButton {
public:
    static void Describe(Fields<BreedingMenuButton>& fields);
};

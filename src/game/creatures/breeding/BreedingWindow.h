#pragma once

#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindowTab.h"
#include "game/ui/windows/WindowOpenButton.h"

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

    Ref<ElementieListUI> elementieListUI;
    std::vector<Ref<BreedingBlock>> breederBlocks;
    Ref<TabsWidget> blocksTabs;
    Ref<MobileToggle> animationsToggle;
    int currentPage = 0;
};

/// The breeder. It has one page so far, and passes its hooks and badges on to it.
class BreedingWindow : public AWindow, public Singleton<BreedingWindow> {
public:
    static void Describe(Fields<BreedingWindow>& fields);

    BreedingTab& Breeding() const { return *breedingTab; }

private:
    void OnAwake() override;
    void OnDispose() override;
    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;
    void CheckNotification();

    Ref<BreedingTab> breedingTab;
};

/// The head-up display's button of the breeder.
class BreedingMenuButton : public WindowOpenButton {
public:
    static void Describe(Fields<BreedingMenuButton>& fields);
};

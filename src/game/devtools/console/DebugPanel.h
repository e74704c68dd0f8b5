#pragma once

#include "engine/scene/Component.h"

#include <vector>

class Inventory;
class Label;

/// Four rows for a developer's notes on the hero's attack. Nothing fills them yet, so they are emptied every frame.
class DebugPanel : public Component {
public:
    static void Describe(Fields<DebugPanel>& fields);

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void ClearInfo() const;
    void ShowPlayersAttackStateInfo() const {}

    Ref<Label> row1, row2, row3, row4;
    std::vector<Ref<Label>> rowsList;
};

/// Puts `amount` into every hero currency, or empties them all, straight into the save: no wallet event follows.
class PlusButton : public Component {
public:
    static void Describe(Fields<PlusButton>& fields);

    void GiveSomeMoney() const;

private:
    void OnFirstFrame() override;

    Ref<Inventory> inventory;
    bool clearInstead = false;
    double amount = 0;
};

/// Puts 8 second-generation roll tickets into the hero wallet, straight into the save.
class PlusButton1 : public Component {
public:
    static void Describe(Fields<PlusButton1>& fields);

    void GiveSomeMoney() const;

private:
    void OnFirstFrame() override;

    Ref<Inventory> inventory;
    bool clearInstead = false;
    int amount = 0;
};

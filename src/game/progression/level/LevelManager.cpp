/*
 * Keeps the saved level and experience, turns surplus experience into levels, and draws both on a
 * bar. The need for the next level is not saved but derived from the level, so it is worked out
 * again after each rise. The bar listens to the two events and reads the values back from the
 * manager.
 */
#include "game/progression/level/LevelManager.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"

#include <limits>

REGISTER_COMPONENT(LevelManager) {}

// Levels 2 to 5 read the table, the rest follow the curve: level 6 gives 1.4^6 + 10, about 17.5,
// cut to 17.
int LevelManager::GetNeedExpByLevel(int level) {
    constexpr int firstDesignedLevel = 2;
    constexpr std::array designedNeeds{2, 80, 1000, 7000};
    if (level >= firstDesignedLevel && level - firstDesignedLevel < std::ssize(designedNeeds))
        return designedNeeds[level - firstDesignedLevel];
    return Math::Truncate(std::pow(static_cast<double>(1.4f), level) + 10);
}

int LevelManager::MostLevel() {
    // Past it the need no longer fits the counter, so no experience can raise the level further.
    int level = 1;
    // The search ends only when a need reaches the int maximum, so it relies on Math::Truncate
    // capping larger values there.
    while (GetNeedExpByLevel(level + 1) < std::numeric_limits<int>::max())
        ++level;
    return level;
}

void LevelManager::OnCreate() {
    // The order matters: the level sets the need, and the need bounds the experience that may be
    // loaded.
    currentLevel = SavedInt("Current Level", 1, Within(1, MostLevel()));
    UpdateNeed();
    // Each rise keeps what is left over, so a sound save holds less than the next level needs.
    currentExp = SavedInt("Current Exp", 0, Within(0, expToLevelUp - 1));
}

int LevelManager::NextLevel() const {
    return Math::Truncate(CurrentLevel() + 1.0);
}

void LevelManager::SetCurrentLevel(int value) {
    currentLevel.SetValue(value);
    LevelChanged.Raise();
}

// All rises are priced at the need on entry, which must not be zero. At level 1 the need is 2, so
// a value of 5 gives two rises, leaves 1 and ends at level 3.
void LevelManager::SetCurrentExp(int value) {
    const int rises = std::max(value, 0) / expToLevelUp;
    currentExp.SetValue(value - rises * expToLevelUp);
    ExpChanged.Raise();
    for (int i = 0; i < rises; ++i) {
        SetCurrentLevel(NextLevel());
        UpdateNeed();
        // Raised again because the need has changed, though the experience has not; the bar shows
        // both.
        ExpChanged.Raise();
    }
}

/// Shows the player's level, and the experience towards the next.
class LevelAndExpBar : public Component {
public:
    static void Describe(Fields<LevelAndExpBar>& fields);

private:
    void OnFirstFrame() override {
        UpdateExpInfo();
        UpdateLevelInfo();
        playerLevelManager->ExpChanged.Subscribe(this, &LevelAndExpBar::UpdateExpInfo);
        playerLevelManager->LevelChanged.Subscribe(this, &LevelAndExpBar::UpdateLevelInfo);
    }

    void UpdateExpInfo() {
        const int experience = playerLevelManager->CurrentExp();
        const int need = playerLevelManager->ExpToLevelUp();
        expText->SetText(fmt::format("{}/{}", experience, need));
        expSlider->SetFillAmount(static_cast<float>(experience) / static_cast<float>(need));
    }

    void UpdateLevelInfo() { levelText->SetText(std::to_string(playerLevelManager->CurrentLevel())); }

    Ref<LevelManager> playerLevelManager;
    Ref<FilledGraphic> expSlider;
    Ref<Label> levelText, expText;
};

REGISTER_COMPONENT(LevelAndExpBar) {
    fields.Required("playerLevelManager", &LevelAndExpBar::playerLevelManager);
    fields.Required("expSlider", &LevelAndExpBar::expSlider);
    fields.Required("levelText", &LevelAndExpBar::levelText);
    fields.Required("expText", &LevelAndExpBar::expText);
}

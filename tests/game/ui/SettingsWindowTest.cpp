/*
 * Drives the settings window through its buttons and checks what lies behind it: the sound, music,
 * vibration and shadows, the hero's place and controller, and the language. The effects of the
 * switches are read from the engine, and the window's own states are compared with them after a
 * relaunch. Open() gives the window half a second before its controls are tapped.
 */
#include "game/ui/settings/SettingsWindow.h"

#include "engine/audio/Audio.h"
#include "engine/audio/Haptics.h"
#include "engine/data/Assets.h"
#include "engine/render/Renderer.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/saves/SavesManager.h"
#include "game/hero/controllers/BoatPlayer.h"
#include "game/hero/controllers/PCM.h"
#include "game/hero/controllers/Player.h"
#include "support/GameTest.h"
#include "support/Interface.h"

namespace {

using testing::ElementsAre;

class SettingsWindowTest : public GameTest {
protected:
    void Open() {
        Tap("SettingsButton");
        Run(0.5);
    }
};

TEST_F(SettingsWindowTest, SwitchesActAtOnceAndOutlastAPrestigeAndARestart) {
    const auto effects = [] {
        return std::vector{Audio::Volume(Output::Sound) == 1, Audio::Volume(Output::Music) == 1, Haptics::IsEnabled(),
                           Renderer::HasShadows()};
    };
    Open();
    // The names below must keep the order of effects(), since each tap clears only the next place
    // here.
    std::vector expected(4, true);
    for (int i = 0; const std::string name : {"Sound", "Music", "Vibration", "Shadows"}) {
        Tap("SettingsWindow/" + name + "/Switch");
        expected[i++] = false;
        EXPECT_EQ(effects(), expected);
    }
    // With music back on, the saved states are mixed, so neither a reset to the defaults nor a
    // loss of them all could pass the check after the restart.
    Tap("SettingsWindow/Music/Switch");
    SavesManager::Instance()->DeleteAllUnpersistent();
    Relaunch();
    EXPECT_THAT(effects(), ElementsAre(false, true, false, false));
    EXPECT_TRUE(SettingsWindow::Instance()->MusicState());
    EXPECT_FALSE(SettingsWindow::Instance()->SoundState());
}

TEST_F(SettingsWindowTest, RespawnBringsTheHeroHomeOnFoot) {
    const Ref<Player> hero = Player::Instance();
    hero->PlaceAt(hero->DefaultPosition() + Vec3(3, 0, 0));
    // The first round respawns on foot, the second from the boat's controller, which must give way
    // to the hero's own.
    for (const bool isAtSea : {false, true}) {
        if (isAtSea)
            PCM::Instance()->ChangeController<BoatPlayer>();
        Open();
        Tap("Respawn");
        EXPECT_EQ(PCM::Instance()->Current(), hero);
        EXPECT_LT(glm::distance(hero->Object().Position(), hero->DefaultPosition()), 0.5f);
        Tap("SettingsWindow/Close");
        Run(0.5);
        // Without this the second round would start at home, and the distance check would pass
        // even if the respawn moved nobody.
        hero->PlaceAt(hero->DefaultPosition() + Vec3(3, 0, 0));
    }
}

TEST_F(SettingsWindowTest, ItIsTranslatedAndFitsInEveryLanguage) {
    for (const auto& [key, row] : Assets::Load("text/Settings").Entries())
        EXPECT_EQ(row.Entries().size(), 11) << key.Text();

    Open();
    std::set<std::vector<std::string>> translations;
    for (const Ref<SceneObject>& button : Object("SettingsWindow/Languages")->Children()) {
        Tap(button->Path());
        Run(0.4);
        EXPECT_EQ(EnumName(LocalizationDataTable::CurrentLanguage()), button->Name());
        EXPECT_THAT(AuditInterface(), testing::IsEmpty());
        translations.insert(VisibleTexts());
    }
    // The set keeps equal screens once, so a language that showed another one's texts would leave
    // fewer than 11.
    EXPECT_EQ(translations.size(), 11);
}

} // namespace

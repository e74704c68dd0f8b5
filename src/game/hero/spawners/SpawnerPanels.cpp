/*
 * Sets up and updates the parts of a spawner's ground sign, each of which may be missing, so each
 * is tested before use. SetUp chooses the panels, scale and icon from the settings, while the
 * other setters switch parts on and off or move the filler. No state is kept here beyond the
 * references.
 */
#include "game/hero/spawners/SpawnerPanels.h"

#include "engine/effects/Billboard.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/spawners/SpawnerSettings.h"

namespace {

constexpr float heightAboveGround = 0.15f;
constexpr float bossScale = 1.5f;

void Show(const Ref<SceneObject>& part, bool isShown) {
    if (part)
        part->SetActive(isShown);
}

// Dividing by the parent's world scale cancels it out: a boss panel under a parent of scale 2 gets
// 1.5 / 2 = 0.75 and still appears at 1.5. The panel must have a parent, as it is dereferenced
// unchecked.
void LayOnGround(SceneObject& panel, float scale) {
    const SceneObject& ground = *panel.Parent();
    panel.SetRotation(Math::FromEuler({90, 0, 0}));
    panel.SetLocalScale(scale / ground.WorldScale());
    panel.SetPosition(ground.Position() + Math::up * heightAboveGround);
}

Sprite IconOf(const SpawnerSettings& settings) {
    // An obstacle without a reward falls through to the preset's icon, since there is no first
    // entry to read.
    if (settings.isObstacle && !settings.reward.IsEmpty())
        return Sprite(Tools::SpriteName(settings.reward.begin()->first));
    return settings.Preset().presetIcon;
}

} // namespace

void SpawnerPanels::Describe(Fields<SpawnerPanels>& fields) {
    fields.Optional("respawnInfoPanel", &SpawnerPanels::respawnInfoPanel);
    fields.Optional("respawnFiller", &SpawnerPanels::respawnFiller);
    fields.Optional("spawnPresetImage", &SpawnerPanels::spawnPresetImage);
    fields.Optional("obstacleRespawnInfoPanel", &SpawnerPanels::obstacleRespawnInfoPanel);
    fields.Optional("obstacleResetPanel", &SpawnerPanels::obstacleResetPanel);
    fields.Optional("bossRespawnInfoPanel", &SpawnerPanels::bossRespawnInfoPanel);
    fields.Optional("bossResetPanel", &SpawnerPanels::bossResetPanel);
    fields.Optional("squireIcon", &SpawnerPanels::squireIcon);
    fields.Optional("squireFx", &SpawnerPanels::squireFx);
}

void SpawnerPanels::SetUp(const SpawnerSettings& settings) const {
    if (respawnInfoPanel)
        LayOnGround(*respawnInfoPanel, settings.IsBoss() ? bossScale : 1);
    Show(obstacleRespawnInfoPanel, settings.isObstacle || settings.isSideBoss);
    Show(bossRespawnInfoPanel, settings.IsBoss());
    Show(bossResetPanel, false);

    if (spawnPresetImage)
        spawnPresetImage->SetSprite(IconOf(settings));
}

void SpawnerPanels::SetShown(bool isShown) const {
    Show(respawnInfoPanel, isShown);
}

void SpawnerPanels::SetProgress(float share) const {
    if (respawnFiller)
        respawnFiller->SetFillAmount(share);
}

void SpawnerPanels::SetCapReached(bool isReached) const {
    Show(obstacleResetPanel, isReached);
}

void SpawnerPanels::SetSquired(bool isSquired) const {
    // A sign with neither squire part keeps its filler as it is, even while squired.
    if (!squireIcon && !squireFx)
        return;
    Show(squireIcon, isSquired);
    Show(squireFx, isSquired);
    // The filler gives way to the squire's parts and returns when they go.
    if (respawnFiller)
        respawnFiller->Object().SetActive(!isSquired);
}

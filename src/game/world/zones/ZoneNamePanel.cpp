/*
 * Shows the element and the name of the island that the zone tracker reports, and narrows the back
 * panel at the first change of zone after it was wide. OnCreate makes the subscriptions and notes
 * where the two arrows rest; stopping an arrow puts it back at that height, so OnCreate has to
 * come before any stop. The arrows are started from outside through the public methods, and a
 * collapse stops both.
 */
#include "game/world/zones/ZoneNamePanel.h"

#include "engine/animation/Tween.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/tools/Formatting.h"
#include "game/world/islands/IslandsConfig.h"
#include "game/world/islands/PlayerZoneTracker.h"

namespace {

constexpr float collapseSeconds = 0.3f;
constexpr float arrowTravel = 12;
constexpr float arrowSeconds = 0.5f;

// The travel is relative to where the arrow stands, so a second start in mid-swing would shift the
// whole swing; a start while it moves is therefore ignored. An arrow resting at 40 with a travel
// of 12 swings between 40 and 52, half a second each way.
void StartArrow(Ref<Rect> arrow, float travel) {
    if (Tweens::IsTweening(arrow))
        return;
    Tweens::Property(arrow, &Rect::Offset, &Rect::SetOffset, {0, travel}, arrowSeconds)
        .Relative()
        .SetEase(Ease::InOutSine)
        .SetLoops(Tween::forever, LoopKind::Yoyo)
        .Unscaled();
}

// A killed tween can leave the arrow anywhere in its swing, so the height is put back by hand and
// only x is kept as it is.
void StopArrow(Ref<Rect> arrow, float restingHeight) {
    Tweens::Kill(arrow);
    arrow->SetOffset({arrow->Offset().x, restingHeight});
}

} // namespace

REGISTER_COMPONENT(ZoneNamePanel) {
    fields.Required("zoneTracker", &ZoneNamePanel::zoneTracker);
    fields.Required("islandsConfig", &ZoneNamePanel::islandsConfig);
    fields.Required("elementText", &ZoneNamePanel::elementText);
    fields.Required("nameText", &ZoneNamePanel::nameText);
    fields.Required("backPanel", &ZoneNamePanel::backPanel);
    fields.Required("countersInfo", &ZoneNamePanel::countersInfo);
    fields.Required("arrowUp", &ZoneNamePanel::arrowUp);
    fields.Required("arrowDown", &ZoneNamePanel::arrowDown);
    fields.Optional("defaultWidth", &ZoneNamePanel::defaultWidth);
    fields.Optional("isExpended", &ZoneNamePanel::isExpended);
}

void ZoneNamePanel::OnCreate() {
    zoneTracker->ZoneChanged.Subscribe(this, &ZoneNamePanel::OnZoneChanged);
    // The language can change before the first island is known, and an empty id has no island data
    // to look up.
    LocalizationDataTable::LanguageChanged->Subscribe(this, [this] {
        if (!zoneId.empty())
            ShowName();
    });
    // Read before any arrow has been started, since a height taken in mid-swing would become the
    // resting place for good.
    baseArrowUpPos = arrowUp->Offset().y;
    baseArrowDownPos = arrowDown->Offset().y;
}

void ZoneNamePanel::OnZoneChanged(const std::string& id) {
    // Stored first because ShowName takes the island from this field, and a later change of
    // language shows it again from there.
    zoneId = id;
    ShowName();
    backPanel->Object().SetActive(true);
    // The exchange clears the flag as it reads it, so further changes of zone alter the texts
    // without a new collapse.
    if (std::exchange(isExpended, false))
        Collapse();
}

void ZoneNamePanel::ShowName() {
    const IslandData& island = islandsConfig->GetIslandData(zoneId);
    // An island of no element, such as a hub, is home; an empty ring there would read as something missing.
    elementText->SetText(island.elementType == ElementType::None ? Tools::SpriteTag("Home")
                                                                 : Tools::SpriteTag(island.elementType));
    nameText->SetText(island.name.IsEmpty() ? zoneId : island.name.Localized());
}

void ZoneNamePanel::Collapse() {
    StopArrowUpTweening();
    StopArrowDownTweening();
    // An earlier width tween must not pull against the new one. The counters are hidden on
    // completion, so they stay in view while the panel narrows.
    Tweens::Kill(backPanel);
    Tweens::Property(backPanel, &Rect::Width, &Rect::SetWidth, defaultWidth, collapseSeconds).OnComplete(this, [this] {
        countersInfo->SetActive(false);
    });
}

void ZoneNamePanel::StartArrowUpTweening() {
    StartArrow(arrowUp, arrowTravel);
}

void ZoneNamePanel::StartArrowDownTweening() {
    StartArrow(arrowDown, -arrowTravel);
}

void ZoneNamePanel::StopArrowUpTweening() {
    StopArrow(arrowUp, baseArrowUpPos);
}

void ZoneNamePanel::StopArrowDownTweening() {
    StopArrow(arrowDown, baseArrowDownPos);
}

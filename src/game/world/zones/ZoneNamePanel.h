#pragma once

#include "engine/data/Assets.h"
#include "engine/scene/Component.h"

#include <string>

class IslandsConfig;
class Label;
class PlayerZoneTracker;
class Rect;

/// The element and the name of the hero's island, in the head-up display. It appears with the first island.
class ZoneNamePanel : public Component {
public:
    static void Describe(Fields<ZoneNamePanel>& fields);

    void StartArrowUpTweening();
    void StartArrowDownTweening();
    void StopArrowUpTweening();
    void StopArrowDownTweening();

private:
    void OnCreate() override;
    void OnZoneChanged(const std::string& id);
    void ShowName();
    void Collapse();

    Ref<PlayerZoneTracker> zoneTracker;
    Asset<IslandsConfig> islandsConfig;
    Ref<Label> elementText, nameText;
    Ref<Rect> backPanel;
    Ref<SceneObject> countersInfo;
    Ref<Rect> arrowUp, arrowDown;
    /// The island shown; empty before the first.
    std::string zoneId;
    float defaultWidth = 300;
    /// Wide, with the counters, until the next change of zone.
    bool isExpended = false;

    float baseArrowUpPos = 0, baseArrowDownPos = 0;
};

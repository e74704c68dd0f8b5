#pragma once

#include "engine/scene/Component.h"

class ElementieHolder;
class FilledGraphic;
class Player;

/// Fills with the team's part of the damage that the hero and its elementies deal together.
class ElementieDPSShareBar : public Component {
public:
    static void Describe(Fields<ElementieDPSShareBar>& fields);

    /// 0 while neither deals any damage.
    float GetPetShareDPS() const;
    double GetPlayerDPS() const;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<Player> player;
    /// The hero's own when it is not set.
    Ref<ElementieHolder> elementieHolder;
    Ref<FilledGraphic> barFillerImage;
    /// Seconds of game time between two looks.
    float checkStep = 0.15f;
    std::optional<double> lastCheckTime;
};

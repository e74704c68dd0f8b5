#pragma once

#include "engine/scene/Singleton.h"
#include "game/types/Elements.h"
#include "game/ui/windows/AWindow.h"

#include <optional>

class Button;
class Label;

/// Cumsum is the breeding counter.
NAMED_ENUM(infoTopic, Power, Cumsum, Locked, NotUpgraded, NotUpgraded2, Merge);

/// Explains a rule of the game. The title follows the language; the explanations are English.
class InfoWindow : public AWindow, public Singleton<InfoWindow> {
public:
    static void Describe(Fields<InfoWindow>& fields);

    /// For every topic but the two NotUpgraded ones.
    void SetData(infoTopic topic);
    /// For those two: names the element's merge partners.
    void SetDataWithElement(infoTopic topic, ElementType elementType);

    /// With an example, once the hero's power makes a difference to its attack.
    static std::string PowerDescription(double attack, double power);

private:
    void OnAwake() override;
    void Show(infoTopic topic, const std::optional<std::string>& description);
    void ApplyTitle();

    Ref<Label> titleText, descriptionText;
    std::optional<infoTopic> currentTopic;
};

/// A button that opens the info window on one topic.
class InfoWidget : public Component {
public:
    static void Describe(Fields<InfoWidget>& fields);

private:
    void OnCreate() override;

    Ref<Button> showButton;
    infoTopic topic = infoTopic::Power;
};

#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindow.h"

class Button;
class Label;
class PortBuilding;
class ScrollView;

/// One built port in the port window.
class PortWindowCard : public Component {
public:
    static void Describe(Fields<PortWindowCard>& fields);

    void SetData(Ref<PortBuilding> port);
    Ref<PortBuilding> TargetPort() const { return targetPort; }

    Event<Ref<PortBuilding>> Clicked;

private:
    void OnCreate() override;

    Ref<Label> titleText;
    Ref<Button> goButton;
    Ref<PortBuilding> targetPort;
};

/// Lists the built ports, newest age first, and puts the boat at the sea point of the chosen one.
class PortWindow : public AWindow, public Singleton<PortWindow> {
public:
    static void Describe(Fields<PortWindow>& fields);

    /// A port to leave out of the list; nothing sets one, so the port the hero stands at is listed too.
    void SetData(Ref<PortBuilding> port) { instigator = port; }
    /// The active cards, in their order.
    std::vector<Ref<PortWindowCard>> Cards() const;

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnCardClicked(Ref<PortBuilding> port);

    Prefab<PortWindowCard> panelPrefab;
    Ref<SceneObject> container;
    Ref<ScrollView> scrollRect;

    Ref<PortBuilding> instigator;
    std::vector<Ref<PortWindowCard>> currentCards;
};

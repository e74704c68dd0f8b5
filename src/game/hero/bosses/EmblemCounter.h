#pragma once

#include "engine/scene/Component.h"
#include "game/types/Elements.h"

class Label;

/// The sign beside a boss chain. It counts the fallen bosses and, while the hero stands in its trigger, tells what the
/// element's enemies drop now and after the next emblem.
class EmblemCounter : public Component {
public:
    static void Describe(Fields<EmblemCounter>& fields);

    void SetElement(ElementType element) { elementType = element; }
    void SetCount(std::string_view spriteName, int count) const;
    void SetInfo(int emblems, bool hasNext) const;

private:
    void OnCreate() override;
    void OnHeroStays();
    void OnHeroLeaves();
    std::vector<Ref<SceneObject>> Panels() const;

    Ref<Label> counterText;
    /// The sign of an obstacle chain has neither panel.
    Ref<SceneObject> infoPanel, infoPanelDoubloons;
    Ref<Label> infoTitle, infoText, nextText;
    Ref<Label> infoTextDoubloons, nextTextDoubloons;
    ElementType elementType = ElementType::Fire;

    bool isShrinking = false;
};

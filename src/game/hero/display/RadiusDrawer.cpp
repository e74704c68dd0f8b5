#include "engine/effects/Lines.h"
#include "engine/scene/Register.h"
#include "game/hero/controllers/APlayerController.h"

/// The ring that shows how far the hero reaches, unless it is idle. It is a metre across; the controller scales it.
class RadiusDrawer : public Component {
public:
    static void Describe(Fields<RadiusDrawer>& fields);

private:
    void OnFirstFrame() override;
    void OnFrame() override { line->SetEnabled(player->State() != PlayerState::Idle); }

    int segments = 50;
    Ref<LineRenderer> line;
    Ref<APlayerController> player;
};

REGISTER_COMPONENT(RadiusDrawer) {
    fields.Optional("segments", &RadiusDrawer::segments);
    fields.Required("line", &RadiusDrawer::line);
    fields.Required("player", &RadiusDrawer::player);
}

void RadiusDrawer::OnFirstFrame() {
    std::vector<Vec3> ring;
    for (int i = 0; i <= segments; ++i)
        ring.push_back(Math::AngleAxis(360.f * i / segments, Math::up) * Math::forward / 2.f);
    line->SetPoints(std::move(ring));
}

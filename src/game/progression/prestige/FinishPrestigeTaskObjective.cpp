/*
 * Ties the visibility of the location's portals to this task: activating it shows them all,
 * completing it hides them all. For guidance it points to a single portal, the one on the lowest
 * floor.
 */
#include "game/progression/prestige/FinishPrestigeTaskObjective.h"

#include "engine/scene/Register.h"
#include "game/progression/prestige/PrestigePortal.h"
#include "game/world/islands/Island.h"

namespace {

// PrestigePortal::All runs from the lowest floor up, so the front is the lowest; without portals
// the result is null.
Ref<PrestigePortal> FirstPortal() {
    const std::vector<Ref<PrestigePortal>> portals = PrestigePortal::All();
    return portals.empty() ? nullptr : portals.front();
}

void ShowPortals(bool areShown) {
    for (const Ref<PrestigePortal>& portal : PrestigePortal::All())
        portal->Object().SetActive(areShown);
}

} // namespace

REGISTER_TYPE(FinishPrestigeTaskObjective) {
    fields.Base<ATaskObjective>();
}

void FinishPrestigeTaskObjective::OnActivate() {
    ShowPortals(true);
}

void FinishPrestigeTaskObjective::OnComplete() {
    ShowPortals(false);
}

Ref<TaskTarget> FinishPrestigeTaskObjective::WorldTarget() const {
    return FirstPortal();
}

std::string FinishPrestigeTaskObjective::IslandID() const {
    const Ref<PrestigePortal> portal = FirstPortal();
    // Without a portal there is no island to name, so the ID is empty.
    return portal ? portal->GetIsland()->ID() : "";
}

std::string FinishPrestigeTaskObjective::BuildDescription(const std::string& text) const {
    return Fill(text, "Enter the portal and become even stronger!");
}

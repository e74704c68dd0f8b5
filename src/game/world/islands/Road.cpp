/*
 * Paints a road's pieces through their "road" colour, and registers empty components that only
 * mark objects.
 */
#include "game/world/islands/Road.h"

#include "engine/render/ModelRenderer.h"
#include "engine/scene/Register.h"

REGISTER_COMPONENT(Road) {
    fields.Optional("roadParts", &Road::roadParts);
}

// Empty entries are skipped, so the remaining pieces are still painted; a road without parts does
// nothing.
void Road::SetColor(Color color) {
    for (const Ref<ModelRenderer>& part : roadParts)
        if (part)
            part->SetColor("road", color);
}

// Markers without data or behaviour, for those who lay out roads and islands.
#define REGISTER_MARKER(Name)                                                                                          \
    struct Name : Component {                                                                                          \
        static void Describe(Fields<Name>& fields);                                                                    \
    };                                                                                                                 \
    REGISTER_COMPONENT(Name) {}

// Each use defines the struct and registers it without fields. The expansion ends in a function
// body, so it takes no semicolon.
REGISTER_MARKER(RoadGenerator)
REGISTER_MARKER(RoadNode)
REGISTER_MARKER(IslandConfigurator)
REGISTER_MARKER(IslandsBuilder)
REGISTER_MARKER(IslandsPath)

/*
 * Gives each generation's market building its own save key and points the shared market window at
 * that generation just before it opens.
 */
#include "game/shop/market/GoblinsMarketBuilding.h"

#include "engine/scene/Register.h"
#include "game/shop/market/GoblinsMarketWindow.h"

REGISTER_COMPONENT(GoblinsMarketBuilding) {
    fields.Base<AFeatureBuilding>();
    fields.Optional("generation", &GoblinsMarketBuilding::generation);
    fields.Optional("exclamation", &GoblinsMarketBuilding::exclamation);
}

std::string GoblinsMarketBuilding::SaveKey() const {
    return Keyed("goblinsmarket", EnumName(generation));
}

void GoblinsMarketBuilding::OnFirstFrame() {
    AFeatureBuilding::OnFirstFrame();
    // These keys extend SaveKey and so depend on the generation, which must be set by now.
    wasOpenedWithElementy = SavedBool(SaveKey() + "wasOpenedWithElementy", false);
    wasOpenedWithRing = SavedBool(SaveKey() + "wasOpenedWithRing", false);
}

void GoblinsMarketBuilding::OpenWindow() {
    wasOpenedWithRing.SetValue(true);
    // The generation must arrive before the base call, because the window picks its tabs and first
    // element from it on opening.
    if (const Ref<GoblinsMarketWindow> market = GoblinsMarketWindow::Instance())
        market->SetData(generation);
    AFeatureBuilding::OpenWindow();
}

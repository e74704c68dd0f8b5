#include "game/shop/market/GoblinsMarketWindow.h"

#include "engine/scene/Register.h"
#include "game/hero/spawners/EnemySpawner.h"

REGISTER_COMPONENT(GoblinsMarketWindow) {
    fields.Required("pairs", &GoblinsMarketWindow::pairs);
}

void GoblinsMarketWindow::OnCreate() {
    Service<GoblinsMarketWindow>::Replace(this);
}

bool GoblinsMarketWindow::IsBossKilled(ElementType element) {
    if (element == ElementType::Water || element == ElementType::Explosion)
        return true;
    const Ref<EnemySpawner>* boss = Instance() ? Instance()->pairs.Find(element) : nullptr;
    return boss && (*boss)->IsKilledOnce();
}

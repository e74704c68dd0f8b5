/*
 * Binds three saved values to their keys in OnCreate, which has to run before anything reads or
 * sets them. The static queries may be asked at any time, as they check for a manager first.
 */
#include "game/shop/vip/MicroVIPManager.h"

#include "engine/scene/Register.h"

REGISTER_COMPONENT(MicroVIPManager) {}

void MicroVIPManager::OnCreate() {
    Service<MicroVIPManager>::Replace(this);
    isVandrelOpened = SavedBool("MicroVIP.VandrelOpened");
    vandrelLevel = SavedInt("MicroVIP.VandrelLevel", MinLevel, Within(MinLevel, MaxLevel));
    primordialHungerHPTotal = SavedDouble("MicroVIP.PrimordialHungerHPTotal", 0, Within(0, mostOfACurrency));
}

bool MicroVIPManager::IsVandrelOpen() {
    const Ref<MicroVIPManager> manager = Instance();
    return manager && manager->isVandrelOpened.Value();
}

std::optional<int> MicroVIPManager::OpenVandrelLevel() {
    return IsVandrelOpen() ? std::optional(Instance()->VandrelLevel()) : std::nullopt;
}

void MicroVIPManager::SetVandrelLevel(int level) {
    // Held to the range that loading accepts: 0 is stored as 1, and 15 as 11.
    vandrelLevel.SetValue(std::clamp(level, MinLevel, MaxLevel));
}

#include "engine/base/Global.h"
#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"

#include <set>
#include <string>

namespace {

constexpr int framesBetweenChecks = 15;
constexpr Color affordableColor{119 / 255.f, 221 / 255.f, 110 / 255.f, 1};
constexpr Color tooDearColor{1, 105 / 255.f, 97 / 255.f, 1};

/// The tolls paid in this run, by path: an island that unloads and loads again must not raise its toll anew.
Global<std::set<std::string>> paid;

} // namespace

/// A toll in the world: paying its gold switches its object off, with whatever that blocks, until the next start.
class UnlockButton : public Component {
public:
    static void Describe(Fields<UnlockButton>& fields);

private:
    void OnCreate() override {
        if (paid->contains(Object().Path()))
            Object().SetActive(false);
    }
    void OnFirstFrame() override { costText->SetText(Tools::FormatNumber(cost)); }
    void OnFrame() override;

    bool IsAffordable() const { return Inventory::Instance()->CanWaste(KorvCurrencies::Gold, cost); }
    void TryUnlock();

    int cost = 0;
    Ref<Label> costText;
};

REGISTER_COMPONENT(UnlockButton) {
    fields.Required("cost", &UnlockButton::cost);
    fields.Required("costText", &UnlockButton::costText);
    fields.Action("TryUnlock", &UnlockButton::TryUnlock);
}

void UnlockButton::OnFrame() {
    if (Time::FrameCount() % framesBetweenChecks == 0)
        costText->SetColor(IsAffordable() ? affordableColor : tooDearColor);
}

void UnlockButton::TryUnlock() {
    if (!IsAffordable())
        return;
    Inventory::Instance()->SubCurrency(KorvCurrencies::Gold, cost);
    paid->insert(Object().Path());
    Object().SetActive(false);
}

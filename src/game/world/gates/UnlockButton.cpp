#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/saves/SavedVar.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/inventory/Inventory.h"

#include <string>

namespace {

constexpr int framesBetweenChecks = 15;
constexpr Color affordableColor{119 / 255.f, 221 / 255.f, 110 / 255.f, 1};
constexpr Color tooDearColor{1, 105 / 255.f, 97 / 255.f, 1};

} // namespace

/// A toll in the world: paying its gold switches its object off, with whatever that blocks. The payment is saved
/// with the gold it took, so a quit or an island that unloads never asks for it again; a prestige clears it.
class UnlockButton : public Component {
public:
    static constexpr const char* PaidSaveKey = "TollPaid";
    static void Describe(Fields<UnlockButton>& fields);

private:
    void OnCreate() override {
        isPaid = SavedBool(PaidSaveKey + Object().Path(), false);
        if (isPaid.Value())
            Object().SetActive(false);
    }
    void OnFirstFrame() override { costText->SetText(Tools::FormatNumber(cost)); }
    void OnFrame() override;

    bool IsAffordable() const { return Inventory::Instance()->CanWaste(KorvCurrencies::Gold, cost); }
    void TryUnlock();

    int cost = 0;
    Ref<Label> costText;
    SavedBool isPaid;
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
    // Both writes go into the same frame's commit.
    Inventory::Instance()->SubCurrency(KorvCurrencies::Gold, cost);
    isPaid.SetValue(true);
    Object().SetActive(false);
}

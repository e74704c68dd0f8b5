#include "game/economy/potions/PotionWidget.h"

#include "engine/base/Console.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/tools/Formatting.h"

REGISTER_COMPONENT(PotionWidget) {
    fields.Required("timerObject", &PotionWidget::timerObject);
    fields.Required("iconText", &PotionWidget::iconText);
    fields.Required("timerText", &PotionWidget::timerText);
    fields.Required("fillImage", &PotionWidget::fillImage);
    fields.Required("cancelButton", &PotionWidget::cancelButton);
}

REGISTER_COMPONENT(PotionChooseToggle) {}

void PotionWidget::OnCreate() {
    // A bought potion does nothing to the hero yet, so its cancel has nothing to take back.
    cancelButton->Clicked.Subscribe(this, [] {});
    for (const ElementType element : KorvathBalance::baseElementTypeList)
        Console::AddAction(
            this, fmt::format("Potion {}", EnumName(element)), [this, element] { OnPotionChanged(element); },
            "Potions");
    Console::AddAction(this, "No Potion", [this] { OnPotionChanged(ElementType::None); }, "Potions");
}

void PotionWidget::OnFirstFrame() {
    OnPotionChanged(ElementType::None);
}

void PotionWidget::OnPotionChanged(ElementType element) {
    timerObject->SetActive(element != ElementType::None);
    if (element != ElementType::None)
        iconText->SetText(Tools::SpriteTag(element));
}

#include "game/progression/elemental/BreedChanceAltar.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/stats/HeroStats.h"
#include "game/ui/widgets/WasteButton.h"

REGISTER_COMPONENT(AltarSlot) {
    fields.Required("childElementText", &AltarSlot::childElementText);
    fields.Required("leftParentElementText", &AltarSlot::leftParentElementText);
    fields.Required("rightParentElementText", &AltarSlot::rightParentElementText);
    fields.Required("levelText", &AltarSlot::levelText);
    fields.Required("descriptionText", &AltarSlot::descriptionText);
    fields.Required("costText", &AltarSlot::costText);
    fields.Required("buyButton", &AltarSlot::buyButton);
}

void AltarSlot::SetData(ElementType shown) {
    element = shown;
    breedStat = &HeroStats::OnFoot()[KorvathBalance::breedStats.At(element)];
    const auto& [left, right] = KorvathBalance::pairsInvertedMap.At(element);
    leftParentElementText->SetText(Tools::SpriteTag(left));
    rightParentElementText->SetText(Tools::SpriteTag(right));
    childElementText->SetText(Tools::SpriteTag(element));
    UpdateDescription();
    UpdateCosts();
}

void AltarSlot::UpdateDescription() {
    levelText->SetText(TMPLocalizeTextStyle::GetLocalizedString("BreedChanceRank", {{"level", breedStat->Level()}}));
    descriptionText->SetText(TMPLocalizeTextStyle::GetLocalizedString(
        "BreedChanceNow",
        {{"element", Tools::SpriteTag(element)}, {"value", Tools::FormatNumber(breedStat->GetValueByCurrentLevel())}}));
}

void AltarSlot::UpdateCosts() {
    costText->SetText(TMPLocalizeTextStyle::GetLocalizedString("ui.max_lvl"));
    buyButton->SetState(false);
    buyButton->SetInteractable(false);
}

REGISTER_COMPONENT(AltarTab) {
    fields.Required("slotTemplate", &AltarTab::slotTemplate);
    fields.Required("container", &AltarTab::container);
}

void AltarTab::OnStart() {
    for (const auto* list : {&KorvathBalance::gen2ElementTypeList, &KorvathBalance::gen3ElementTypeList})
        for (const ElementType element : *list) {
            // An element without a breed chance has nothing to show.
            if (!KorvathBalance::breedStats.Contains(element))
                continue;
            const Ref<AltarSlot> slot = slotTemplate.Instantiate({.parent = container});
            slot->SetData(element);
            currentSlots.push_back(slot);
        }
}

void AltarTab::OnOpen() {
    AWindowTab::OnOpen();
    for (const Ref<AltarSlot>& slot : currentSlots) {
        slot->UpdateCosts();
        slot->UpdateDescription();
    }
}

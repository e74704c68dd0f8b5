/*
 * Shows one bullet for each text, reusing the bullets of earlier calls.
 */
#include "game/ui/widgets/TextBulletsPanel.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/ui/widgets/Rows.h"

REGISTER_COMPONENT(TextBullet) {
    fields.Required("text", &TextBullet::text);
}

void TextBullet::SetText(std::string value) {
    text->SetText(std::move(value));
}

REGISTER_COMPONENT(TextBulletsPanel) {
    fields.Required("bulletTemplate", &TextBulletsPanel::bulletTemplate);
    fields.Required("container", &TextBulletsPanel::container);
}

void TextBulletsPanel::SetupBullets(const std::vector<std::string>& texts) {
    // Afterwards there are at least as many bullets as texts, which keeps the indexing below in
    // range. Spare ones are inactive and keep their old text.
    ShowRows(currentBullets, texts.size(), bulletTemplate, container);
    for (std::size_t i = 0; i < texts.size(); ++i)
        currentBullets[i]->SetText(texts[i]);
}

/*
 * Fills a window's label with the counter text that EmblemBossManager gives for one boss or
 * several. The text is made when the data is set and does not follow later defeats.
 */
#include "game/hero/bosses/NotEnoughEmblemWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/hero/bosses/EmblemBossManager.h"

REGISTER_COMPONENT(NotEnoughEmblemWindow) {
    fields.Base<AWindow>();
    fields.Required("conditionText", &NotEnoughEmblemWindow::conditionText);
}

void NotEnoughEmblemWindow::OnAwake() {
    Service<NotEnoughEmblemWindow>::Replace(this);
    AWindow::OnAwake();
}

void NotEnoughEmblemWindow::SetData(EmblemBossID id) {
    conditionText->SetText(EmblemBossManager::Instance()->GetCounterText(id));
}

void NotEnoughEmblemWindow::SetData(const std::vector<EmblemBossID>& ids) {
    std::string text;
    // One line for each boss, in the order given; an empty list clears the label.
    for (const EmblemBossID& id : ids)
        text += EmblemBossManager::Instance()->GetCounterText(id) + "\n";
    conditionText->SetText(std::move(text));
}

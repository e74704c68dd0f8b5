/*
 * Shows the player what happened to the save. Each frame it looks whether the dialog is hidden,
 * and if so takes one waiting notice from Preferences, sets the matching text and opens the
 * dialog.
 */
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"

namespace {

/// Tells the player of trouble with the save, one notice at a time. The dialog's own button hides it.
class SaveNotice : public Component {
public:
    static void Describe(Fields<SaveNotice>& fields);

private:
    void OnFrame() override {
        // TakeNotice is not called while the dialog is up, so a further notice waits in
        // Preferences instead of replacing the text being read.
        if (const auto notice = dialog->IsActiveSelf() ? std::nullopt : Preferences::TakeNotice()) {
            message->SetKey(TextOf(*notice).key);
            dialog->SetActive(true);
        }
    }

    const TextKey& TextOf(Preferences::Notice notice) const {
        switch (notice) {
        case Preferences::Notice::RestoredFromCopy: return restoredFromCopy;
        case Preferences::Notice::StartedAfresh: return startedAfresh;
        case Preferences::Notice::CannotWrite: return cannotWrite;
        case Preferences::Notice::SecretsRestored: return secretsRestored;
        case Preferences::Notice::SecretsLost: return secretsLost;
        }
        // Reached for a value outside the cases above; a new kind of notice needs a case, a text
        // field and its line in the registration.
        throw std::invalid_argument("Not a notice");
    }

    Ref<SceneObject> dialog;
    Ref<TMPLocalizeTextStyle> message;
    TextKey restoredFromCopy, startedAfresh, cannotWrite, secretsRestored, secretsLost;
};

REGISTER_COMPONENT(SaveNotice) {
    fields.Required("dialog", &SaveNotice::dialog);
    fields.Required("message", &SaveNotice::message);
    fields.Required("restoredFromCopy", &SaveNotice::restoredFromCopy);
    fields.Required("startedAfresh", &SaveNotice::startedAfresh);
    fields.Required("cannotWrite", &SaveNotice::cannotWrite);
    fields.Required("secretsRestored", &SaveNotice::secretsRestored);
    fields.Required("secretsLost", &SaveNotice::secretsLost);
}

} // namespace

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
        if (const auto notice = dialog->IsActiveSelf() ? std::nullopt : Preferences::TakeNotice()) {
            message->SetKey(TextOf(*notice).key);
            dialog->SetActive(true);
        }
    }

    const TextKey& TextOf(Preferences::Notice notice) const {
        using enum Preferences::Notice;
        return notice == RestoredFromCopy ? restoredFromCopy : notice == StartedAfresh ? startedAfresh : cannotWrite;
    }

    Ref<SceneObject> dialog;
    Ref<TMPLocalizeTextStyle> message;
    TextKey restoredFromCopy, startedAfresh, cannotWrite;
};

REGISTER_COMPONENT(SaveNotice) {
    fields.Required("dialog", &SaveNotice::dialog);
    fields.Required("message", &SaveNotice::message);
    fields.Required("restoredFromCopy", &SaveNotice::restoredFromCopy);
    fields.Required("startedAfresh", &SaveNotice::startedAfresh);
    fields.Required("cannotWrite", &SaveNotice::cannotWrite);
}

} // namespace

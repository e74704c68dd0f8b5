#include "engine/scene/Register.h"
#include "game/core/DataManager.h"

/// Shows its object only from an age on.
class AgeGameObjectSwitcher : public Component {
public:
    static void Describe(Fields<AgeGameObjectSwitcher>& fields);

private:
    void OnFirstFrame() override;
    void Apply(Age current) { Object().SetActive(current >= age); }

    Age age = Age::MammalAge;
};

REGISTER_COMPONENT(AgeGameObjectSwitcher) {
    fields.Required("age", &AgeGameObjectSwitcher::age);
}

void AgeGameObjectSwitcher::OnFirstFrame() {
    DataManager::Instance()->AgeChanged.Subscribe(this, &AgeGameObjectSwitcher::Apply);
    Apply(DataManager::Instance()->Age());
}

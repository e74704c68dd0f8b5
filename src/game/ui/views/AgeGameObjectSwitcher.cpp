#include "engine/scene/Register.h"
#include "game/core/DataManager.h"

/// Shows its object only from an age on.
class AgeGameObjectSwitcher : public Component {
public:
    static void Describe(Fields<AgeGameObjectSwitcher>& fields);

protected:
    void OnFirstFrame() override;

    Age age = Age::MammalAge;

private:
    void Apply(Age current) { Object().SetActive(current >= age); }
};

/// The same for the world, where what comes with an age usually comes with the Stone Age. Author its object active.
class AgeGameObjectStatus : public AgeGameObjectSwitcher {
public:
    static void Describe(Fields<AgeGameObjectStatus>& fields);
    AgeGameObjectStatus() { age = Age::StoneAge; }
};

REGISTER_COMPONENT(AgeGameObjectStatus) {
    fields.Optional("enableAge", &AgeGameObjectStatus::age);
}

REGISTER_COMPONENT(AgeGameObjectSwitcher) {
    fields.Required("age", &AgeGameObjectSwitcher::age);
}

void AgeGameObjectSwitcher::OnFirstFrame() {
    DataManager::Instance()->AgeChanged.Subscribe(this, &AgeGameObjectSwitcher::Apply);
    Apply(DataManager::Instance()->Age());
}

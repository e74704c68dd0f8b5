#include "engine/scene/Register.h"
#include "game/hero/controllers/PCM.h"

/// Shows its object only while the hero has one of some forms. It acts at each switch, the first one included.
class PCGameObjectSwitcher : public Component {
public:
    static void Describe(Fields<PCGameObjectSwitcher>& fields);

private:
    void OnFirstFrame() override;

    /// Class names of controllers.
    std::vector<std::string> PCTypeNames = {"Player"};
};

REGISTER_COMPONENT(PCGameObjectSwitcher) {
    fields.Optional("PCTypeNames", &PCGameObjectSwitcher::PCTypeNames);
}

void PCGameObjectSwitcher::OnFirstFrame() {
    PCM::Instance()->Changed.Subscribe(this, [this](Ref<APlayerController> current) {
        Object().SetActive(std::ranges::count(PCTypeNames, PCM::NameOf(*current)) > 0);
    });
}

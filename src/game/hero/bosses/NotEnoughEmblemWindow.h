#pragma once

#include "engine/scene/Singleton.h"
#include "game/types/Ids.h"
#include "game/ui/windows/AWindow.h"

class Label;

/// Lists the emblem bosses that something still waits for. Opening it is up to whoever sets its data.
class NotEnoughEmblemWindow : public AWindow, public Singleton<NotEnoughEmblemWindow> {
public:
    static void Describe(Fields<NotEnoughEmblemWindow>& fields);

    void SetData(EmblemBossID id);
    void SetData(const std::vector<EmblemBossID>& ids);

private:
    void OnAwake() override;

    Ref<Label> conditionText;
};

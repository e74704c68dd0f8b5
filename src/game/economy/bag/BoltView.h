#pragma once

#include "engine/scene/Component.h"
#include "game/types/Currencies.h"

class Label;

/// One quest gem: pale until the bag holds it, then ticked.
class BoltView : public Component {
public:
    static void Describe(Fields<BoltView>& fields);

    void Refresh();
    Currency Tracked() const { return boltToTrack; }

private:
    Ref<SceneObject> checkObject;
    Ref<Label> boltIconText;
    Currency boltToTrack = Currency::VelkarGem1;
};

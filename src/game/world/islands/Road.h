#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"

class ModelRenderer;

/// A path across an island, whose pieces are painted together.
class Road : public Component {
public:
    static void Describe(Fields<Road>& fields);

    void SetColor(Color color);

private:
    std::vector<Ref<ModelRenderer>> roadParts;
};

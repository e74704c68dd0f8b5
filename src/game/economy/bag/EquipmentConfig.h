#pragma once

#include "engine/base/Color.h"
#include "engine/base/OrderedMap.h"
#include "engine/data/Assets.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/paint/Sprite.h"
#include "game/types/Ages.h"
#include "game/types/Items.h"

#include <optional>

class EquipmentObject;

/// How one item of the bag looks.
struct EquipmentObjectData {
    Sprite icon;
    /// That of its age.
    Color color;
    /// What the hero holds. Only weapons and shields have one.
    Prefab<EquipmentObject> model;
};

/// The data asset of how the items of every age and set look; the DataManager holds it.
class EquipmentConfig : public Owner {
public:
    static void Describe(Fields<EquipmentConfig>& fields);
    /// The one table, which every location shares.
    static Asset<EquipmentConfig> Get() { return Asset<EquipmentConfig>("data/EquipmentConfig"); }

    /// Nothing for an item without an entry.
    std::optional<EquipmentObjectData> IsExistObject(ItemType type, Age age, ItemSetTag setTag) const;
    /// Throws for one.
    EquipmentObjectData GetObjectData(ItemType type, Age age, ItemSetTag setTag) const;

private:
    struct EquipmentObjectPrivateData {
        static void Describe(Fields<EquipmentObjectPrivateData>& fields);

        Sprite icon;
        Prefab<EquipmentObject> model;
    };
    using EquipmentObjectsDict = OrderedMap<ItemType, EquipmentObjectPrivateData>;

    struct EquipmentSets {
        static void Describe(Fields<EquipmentSets>& fields);

        Color ageColor;
        OrderedMap<ItemSetTag, EquipmentObjectsDict> setsDict;
    };

    OrderedMap<Age, EquipmentSets> equipment;
};

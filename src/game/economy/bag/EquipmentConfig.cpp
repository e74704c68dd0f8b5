/*
 * Finds the icon, colour and model of an item by its age, set and type. The lookup goes down
 * through nested dictionaries in IsExistObject, which reports a gap as an empty result, while
 * GetObjectData turns the same gap into an exception. A rule on reading the asset checks the
 * combinations through that same lookup.
 */
#include "game/economy/bag/EquipmentConfig.h"

#include "engine/scene/Register.h"
#include "game/hero/skins/Equipment.h"

REGISTER_TYPE(EquipmentConfig) {
    fields.Required("equipment", &EquipmentConfig::equipment);
    // Items are made in the ages from the Stone Age on.
    fields.RuleOnEveryRead([](const EquipmentConfig& config, const Checker& checker) {
        // Each missing combination is passed to the checker by itself, so the message names the
        // exact entry to add.
        for (const Age age : EnumValues<Age>())
            if (age >= Age::StoneAge)
                for (const ItemSetTag set : EnumValues<ItemSetTag>())
                    for (const ItemType type : EnumValues<ItemType>())
                        if (!config.IsExistObject(type, age, set))
                            checker.Fault(fmt::format("the {} has no look for the {} {}", age, set, type));
    });
}

void EquipmentConfig::EquipmentSets::Describe(Fields<EquipmentSets>& fields) {
    fields.Optional("ageColor", &EquipmentSets::ageColor);
    fields.Required("setsDict", &EquipmentSets::setsDict);
}

void EquipmentConfig::EquipmentObjectPrivateData::Describe(Fields<EquipmentObjectPrivateData>& fields) {
    fields.Required("icon", &EquipmentObjectPrivateData::icon);
    fields.Optional("model", &EquipmentObjectPrivateData::model);
}

// Each step runs only if the one before found its entry, so a missing age, set or type ends in the
// same empty result.
std::optional<EquipmentObjectData> EquipmentConfig::IsExistObject(ItemType type, Age age, ItemSetTag setTag) const {
    const EquipmentSets* sets = equipment.Find(age);
    const EquipmentObjectsDict* objects = sets ? sets->setsDict.Find(setTag) : nullptr;
    const EquipmentObjectPrivateData* entry = objects ? objects->Find(type) : nullptr;
    if (!entry)
        return std::nullopt;
    // The colour belongs to the whole age, the icon and model to the single entry. An entry can
    // only come from a found age, so sets is not null here.
    return EquipmentObjectData{entry->icon, sets->ageColor, entry->model};
}

EquipmentObjectData EquipmentConfig::GetObjectData(ItemType type, Age age, ItemSetTag setTag) const {
    if (const auto data = IsExistObject(type, age, setTag))
        return *data;
    throw std::out_of_range(fmt::format("The equipment config has no {} {} of {}", setTag, type, age));
}

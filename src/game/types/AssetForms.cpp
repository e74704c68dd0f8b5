// How the shared records stand in asset files.

#include "engine/data/Fields.h"
#include "game/types/Ids.h"
#include "game/types/Price.h"
#include "game/types/StatModifier.h"

// Reads and writes shared records as asset nodes. A price goes through its dictionary's codec
// straight into `values`, past the constructors, so 1234 stays 1234 and does not become 1300. The
// other records name their fields in `Describe`.
void Codec<Price>::Read(const Node& node, Price& value, Reader& reader) {
    Codec<Price::PricesDictionary>::Read(node, value.values, reader);
}

Node Codec<Price>::Write(const Price& value) {
    return Codec<Price::PricesDictionary>::Write(value.values);
}

void PriceElement::Describe(Fields<PriceElement>& fields) {
    // True by default, so an element that gives only a currency is still paid in gold; it needs
    // `isGold: false` as well.
    fields.Optional("isGold", &PriceElement::isGold);
    fields.Optional("currency", &PriceElement::currency);
    fields.Optional("value", &PriceElement::value);
}

void KorvathPrice::Describe(Fields<KorvathPrice>& fields) {
    fields.Optional("elements", &KorvathPrice::elements);
}

void EmblemBossID::Describe(Fields<EmblemBossID>& fields) {
    // Both are required, as the defaults would otherwise pass for Fire's boss 0.
    fields.Required("elementType", &EmblemBossID::elementType);
    fields.Required("index", &EmblemBossID::index);
}

void StatModifier::Describe(Fields<StatModifier>& fields) {
    fields.Required("statType", &StatModifier::statType);
    fields.Required("modifierType", &StatModifier::modifierType);
    fields.Optional("value", &StatModifier::value);
    fields.Optional("source", &StatModifier::source);
    fields.Optional("prefix", &StatModifier::prefix);
    fields.Optional("postfix", &StatModifier::postfix);
    fields.Optional("level", &StatModifier::level);
}

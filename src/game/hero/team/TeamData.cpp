/*
 * Declares how the team's data is read and which values it may hold, and answers two questions
 * about it: which shades go with a main colour, and which form a tier takes. The attack and colour
 * tables share one check that each element has a row, because a slot looks up both when its
 * elementie takes shape.
 */
#include "game/hero/team/TeamData.h"

#include "engine/scene/Register.h"
#include "game/hero/team/AttackAnimations.h"
#include "game/hero/team/Polyhedron.h"
#include "game/hero/team/PolyhedronAttacks.h"

namespace {

// The walk takes every value from 0 up to, but not including, Error, so a new element must be
// placed before Error for its missing row to be noticed.
template <class Row>
void CheckEveryElement(const OrderedMap<ElementType, Row>& table, const Checker& checker) {
    for (int index = 0; index < static_cast<int>(ElementType::Error); ++index)
        if (const ElementType element{index}; !table.Contains(element))
            checker.Fault(fmt::format("{} has no row", element));
}

} // namespace

void AttackData::Describe(Fields<AttackData>& fields) {
    // The cooldown also multiplies the damage, so an attack of no time would deal none and one of hours a fortune.
    fields.Optional("attackCooldown", &AttackData::attackCooldown, Within(0.1f, 10.f));
    // With at most 0.5, a cooldown never falls below half its mean: 0.1 varies between 0.05 and
    // 0.15, and stays above zero.
    fields.Optional("attackCooldownDeviationRatio", &AttackData::attackCooldownDeviationRatio, Within(0.f, 0.5f));
    // The slot's index multiplies this, so 0.5 makes the slot with index 2 wait a full second.
    fields.Optional("firstAttackDelay", &AttackData::firstAttackDelay, Within(0.f, 5.f));
    // The share of the mean cooldown that is handed to the animation as its attack time: 0.5 of 2
    // seconds is 1.
    fields.Optional("preparingTimeRatio", &AttackData::preparingTimeRatio, Within(0.f, 1.f));
    fields.Required("attackAnimation", &AttackData::attackAnimation);
    fields.Required("attackPool", &AttackData::attackPool);
}

REGISTER_TYPE(ElementsAttackData) {
    fields.Required("table", &ElementsAttackData::table);
    fields.Rule([](const ElementsAttackData& data, const Checker& checker) { CheckEveryElement(data.table, checker); });
}

REGISTER_TYPE(ElementColorData) {
    fields.Required("colorsData", &ElementColorData::colorsData);
    fields.Rule(
        [](const ElementColorData& data, const Checker& checker) { CheckEveryElement(data.colorsData, checker); });
}

void ElementMaterialData::Material::Describe(Fields<Material>& fields) {
    fields.Required("color", &Material::color);
    fields.Optional("glow", &Material::glow, Within(0.f, 1.f));
}

REGISTER_TYPE(ElementMaterialData) {
    fields.Required("materialsData", &ElementMaterialData::materialsData);
    fields.Optional("main", &ElementMaterialData::main);
    fields.Optional("shadow", &ElementMaterialData::shadow);
    fields.Optional("specular", &ElementMaterialData::specular);
}

// A main colour of (0.8, 0.4, 0.2) has the pale form (0.8, 0.6, 0.5). The shadow becomes (0.2,
// 0.1, 0.05) and the specular (0.4, 0.3, 0.25), both with an alpha of 1.
void ElementMaterialData::DeriveShadeColors() {
    // Halving the saturation is going half way to the grey of the brightest channel.
    const float value = std::max({main.r, main.g, main.b});
    const Color pale = Math::Lerp(main, Color{value, value, value}, 0.5f);
    shadow = (main * 0.25f).WithAlpha(1);
    specular = (pale * 0.5f).WithAlpha(1);
}

REGISTER_TYPE(TierFormData) {
    fields.Required("formsData", &TierFormData::formsData);
}

// A row holds from its own tier up to the next row's. With rows at 0 and 3, tier 2 takes the first
// and tier 5 the second. The last row that fits wins, so the table has to run from low to high,
// and A needs a row because the search starts from it.
const Prefab<Polyhedron>& TierFormData::FormOf(PolyhedronTier tier) const {
    const Prefab<Polyhedron>* form = &formsData.At(PolyhedronTier::A);
    for (const auto& [firstTier, prefab] : formsData)
        if (firstTier <= tier)
            form = &prefab;
    return *form;
}

// The kinds of task about elementies, potions and the exchanger. Only asset files name them.

#include "engine/scene/Register.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/targets/TaskTarget.h"
#include "game/core/tools/Formatting.h"
#include "game/creatures/breeding/BreedingBlock.h"
#include "game/creatures/incubator/IncubatorSlot.h"
#include "game/economy/inventory/ElementieItem.h"
#include "game/economy/potions/PotionsWindow.h"
#include "game/hero/team/ElementieSlot.h"
#include "game/progression/tasks/objectives/CountingObjective.h"
#include "game/shop/exchanger/ExchangerBlock.h"

/// Hatch that many elementies.
class FinishIncubationsTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<FinishIncubationsTaskObjective>& fields);

    // TasksManager asks for this when it updates its arrow, while its check on each frame follows
    // the world target alone: a target that changed in between would show only at the next update.
    Ref<TaskTarget> UITarget() const override { return TaskTarget::GetUITarget(TaskTargetType::IncubatorUI); }

private:
    // The value the event carries is itself the worth, so a 3 would add 3 and a 0 would leave the
    // progress alone.
    void Listen() override { Count(IncubatorSlot::PetIncubated, std::identity()); }
    std::string DefaultLocKey() const override { return "task.finish_incubations"; }
    std::string BuildDescription(const std::string& text) const override {
        return Fill(text, R"(Forge<sprite="IncubatorMenuIcon" index=0> <v> Elementies)", {{"v", Destination()}});
    }
};

REGISTER_TYPE(FinishIncubationsTaskObjective) {
    // Names ATaskObjective directly, as CountingObjective stands between the two without fields of
    // its own.
    fields.Base<ATaskObjective>();
}

/// Breed that many elementies, if need be of certain elements or from a tier up.
class FinishBreedingsTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<FinishBreedingsTaskObjective>& fields);

    Ref<TaskTarget> UITarget() const override { return TaskTarget::GetUITarget(TaskTargetType::BreederUI); }

private:
    void Listen() override {
        // A filter whose flag is off lets each child pass; with both on, both must hold. With the
        // element flag on and an empty list, no child counts. The tier test goes by the order of
        // the enumerators, so reordering PolyhedronTier would change which children qualify.
        Count(BreedingBlock::PetBreeded, [this](const std::shared_ptr<ElementieItem>& child) {
            return (!isSpecificElements || std::ranges::count(elements, child->elementType) > 0)
                   && (!isSpecificTier || child->tier >= minTier);
        });
    }
    std::string DefaultLocKey() const override {
        // The suffixes keep a fixed order, elements before tier: both flags give
        // task.finish_breedings_elements_tier, neither gives the bare key.
        return std::string("task.finish_breedings") + (isSpecificElements ? "_elements" : "")
               + (isSpecificTier ? "_tier" : "");
    }
    std::string BuildDescription(const std::string& text) const override {
        // The optional markers go by the same two flags as the key and the fallback, so e and t
        // have a value whenever the fallback has a place for them.
        TextVariables markers{{"v", Amount()}};
        if (isSpecificElements)
            markers.emplace_back("e", ElementList());
        if (isSpecificTier)
            markers.emplace_back("t", minTier);
        return Fill(text, Fallback(), markers);
    }

    std::string Fallback() const {
        // The text is filled in two rounds: fmt replaces the braces here, while the markers v, e
        // and t stay for Fill. With the tier flag alone it begins with "Get by merging", keeps
        // "Elementies" and ends with the tier clause.
        return fmt::format(R"({}<sprite="BreederMenuIcon" index=0> <v> {}{})",
                           isSpecificElements || isSpecificTier ? "Get by merging" : "Merge",
                           isSpecificElements ? "<e>" : "Elementies",
                           isSpecificTier ? " with tier <color=#FFAA00><t></color> or higher" : "");
    }

    std::string ElementList() const {
        std::string list;
        for (std::size_t i = 0; i < elements.size(); ++i) {
            // Three elements read as "a, b or c": at i = 1, 2 < 3 gives the comma, and at i = 2, 3
            // < 3 fails and gives "or". A single element gets no separator, and an empty list
            // gives an empty text.
            if (i > 0)
                list += i + 1 < elements.size() ? ", " : " or ";
            list += Tools::SpriteTag(elements[i]);
        }
        return list;
    }

    bool isSpecificElements = false;
    std::vector<ElementType> elements;
    bool isSpecificTier = false;
    PolyhedronTier minTier = PolyhedronTier::A;
};

REGISTER_TYPE(FinishBreedingsTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Optional("isSpecificElements", &FinishBreedingsTaskObjective::isSpecificElements);
    fields.Optional("elements", &FinishBreedingsTaskObjective::elements);
    fields.Optional("isSpecificTier", &FinishBreedingsTaskObjective::isSpecificTier);
    fields.Optional("minTier", &FinishBreedingsTaskObjective::minTier);
}

/// Put an elementie of one element into the team.
class EquipElementTypeTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<EquipElementTypeTaskObjective>& fields);

    Ref<TaskTarget> UITarget() const override { return TaskTarget::GetUITarget(TaskTargetType::InventoryUI); }

private:
    void Listen() override {
        Count(ElementieSlot::ElementTypeEquipped, [this](ElementType element) { return element == elementType; });
    }
    std::string DefaultLocKey() const override { return "task.equip_element_type"; }
    std::string BuildDescription(const std::string& text) const override {
        return Fill(text, R"x(Equip <n> Elementy (<sprite="InventoryMenuIcon" index=0>))x",
                    {{"n", Tools::SpriteTag(elementType)}});
    }

    ElementType elementType = ElementType::None;
};

REGISTER_TYPE(EquipElementTypeTaskObjective) {
    fields.Base<ATaskObjective>();
    // Required, since no flag can switch the comparison off as in the breeding kind.
    fields.Required("elementType", &EquipElementTypeTaskObjective::elementType);
}

/// Spend that much essence on potions, of any element or of one.
class SpendEssencesTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<SpendEssencesTaskObjective>& fields);

private:
    void Listen() override {
        // The worth is the sum spent, not the number of purchases: with the filter on Fire, a Fire
        // purchase of 250 adds 250, and one of another element gives 0, which Count drops before
        // UpdateProgress.
        Count(PotionsWindow::PotionBought,
              [this](ElementType bought, double spent) { return !isSpecificElement || bought == element ? spent : 0; });
    }
    std::string DefaultLocKey() const override { return "task.spend_essences"; }
    std::string BuildDescription(const std::string& text) const override {
        // The space belongs to the word because the template sets v and e side by side, as in
        // "Spend 50 essences on potions"; a sprite follows the number directly.
        const std::string essence =
            isSpecificElement ? Tools::SpriteTag(KorvathBalance::elementsEssences.At(element)) : " essences";
        return Fill(text, "Spend <v><e> on potions", {{"v", Amount()}, {"e", essence}});
    }

    bool isSpecificElement = false;
    ElementType element = ElementType::Fire;
};

REGISTER_TYPE(SpendEssencesTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Optional("isSpecificElement", &SpendEssencesTaskObjective::isSpecificElement);
    fields.Optional("element", &SpendEssencesTaskObjective::element);
}

/// Spin the exchanger, paying either with gold or with tickets.
class UseExchangerTaskObjective : public CountingObjective {
public:
    static void Describe(Fields<UseExchangerTaskObjective>& fields);

    Ref<TaskTarget> UITarget() const override { return TaskTarget::GetUITarget(TaskTargetType::ExchangerUI); }

private:
    void Listen() override {
        Count(ExchangerBlock::Used, [this](bool isPaidWithGold) { return isPaidWithGold == isGold; });
    }
    std::string DefaultLocKey() const override { return "task.use_exchanger"; }
    std::string BuildDescription(const std::string& text) const override {
        return Fill(text, R"x(Make exchange with <currency>(<sprite="ExchangerMenuIcon" index=0>))x",
                    {{"currency", isGold ? "Gold" : "Tickets"}});
    }

    // False means tickets, so a file that leaves the field out asks for spins paid with tickets.
    bool isGold = false;
};

REGISTER_TYPE(UseExchangerTaskObjective) {
    fields.Base<ATaskObjective>();
    fields.Optional("isGold", &UseExchangerTaskObjective::isGold);
}

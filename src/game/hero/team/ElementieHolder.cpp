/*
 * Creates the team's slots, finds room for new elementies, and moves the slots round the hero.
 * OnCreate must have made the slots before anything else here is of use. In each late frame
 * MoveSlots counts the used slots, asks CalculateOffsets for as many places, and eases each used
 * slot toward its own while the empty ones stay on the hero. The signs at the end ask the same
 * slots which elements the team has.
 */
#include "game/hero/team/ElementieHolder.h"

#include "engine/scene/Register.h"
#include "game/economy/inventory/ElementieItem.h"
#include "game/hero/controllers/Player.h"

#include <algorithm>
#include <numbers>

namespace {

/// With more than this, all gather at the hub.
constexpr int mostOnWheel = 3;
/// The share of the way to its place that a slot covers in a second.
constexpr float followRate = 5;
constexpr int signCheckFrames = 15;

/// Between two flat vectors: the direction turns and the length blends, so that the way leads round the hero.
Vec3 Swing(Vec3 from, Vec3 to, float share) {
    // A vector without length has no direction to turn from. This is the case for a slot that has
    // just been filled, since it waited at the hero's position; it sets out in a straight line and
    // swings from then on.
    if (Math::Normalize(from) == Vec3(0) || Math::Normalize(to) == Vec3(0))
        return Math::Lerp(from, to, share);
    // Half way from 2 ahead to 4 at the right is 45 degrees round at a length of 3. A straight
    // blend would cut the corner, at about 2.24.
    const Vec3 direction = Math::AngleAxis(Math::SignedAngle(from, to) * share, Math::up) * Math::Normalize(from);
    return direction * Math::Lerp(glm::length(from), glm::length(to), share);
}

} // namespace

REGISTER_COMPONENT(ElementieHolder) {
    fields.Required("elementColorData", &ElementieHolder::elementColorData);
    fields.Required("elementsAttackData", &ElementieHolder::elementsAttackData);
    fields.Required("tierFormData", &ElementieHolder::tierFormData);
    fields.Required("player", &ElementieHolder::player);
    fields.Required("slotPrefab", &ElementieHolder::slotPrefab);
    fields.Optional("slotsAmount", &ElementieHolder::slotsAmount);
    fields.Required("activeSlotAvailable", &ElementieHolder::activeSlotAvailable);
    fields.Required("distance", &ElementieHolder::distance);
    fields.Optional("baseOffset", &ElementieHolder::baseOffset);
}

void ElementieHolder::OnCreate() {
    Service<ElementieHolder>::Set(this);
    for (int index = 0; index < slotsAmount; ++index) {
        elementieSlots.push_back(slotPrefab.Instantiate({&Object(), player->Object().Position(), Math::noRotation}));
        // The index becomes the end of the slot's save key, so it decides which saved elementie
        // the slot gets back.
        elementieSlots.back()->SetData(this, index);
    }
}

std::span<const Ref<ElementieSlot>> ElementieHolder::AvailableSlots() const {
    // The count comes from data, and the clamp keeps the span inside the list: 5 available of 3
    // slots gives 3, and a negative count gives none.
    return std::span(elementieSlots).first(Math::Clamp(activeSlotAvailable, 0, slotsAmount));
}

bool ElementieHolder::AddPetToSlot(std::shared_ptr<ElementieItem> item) {
    const int index = GetFirstEmptySlot();
    if (index < 0)
        return false;
    // The item must not be null, since the slot reads its id and element at once. Whether another
    // slot already holds it is not looked at here; IsPetAlreadyInActiveSlot answers that.
    elementieSlots[index]->SetNewPet(std::move(item));
    return true;
}

int ElementieHolder::GetFirstEmptySlot() const {
    const auto slots = AvailableSlots();
    const auto empty = std::ranges::find_if(slots, [](const auto& slot) { return !slot->IsUsed(); });
    return empty == slots.end() ? -1 : static_cast<int>(empty - slots.begin());
}

int ElementieHolder::EmptySlotsCount() const {
    return static_cast<int>(std::ranges::count_if(AvailableSlots(), [](const auto& slot) { return !slot->IsUsed(); }));
}

bool ElementieHolder::IsPetAlreadyInActiveSlot(int petId) const {
    // This goes by the saved id, so it also holds before a slot's first frame, when its item is
    // still null. An id of -1 matches any empty slot.
    return std::ranges::any_of(elementieSlots, [=](const auto& slot) { return slot->UsedElementieId() == petId; });
}

bool ElementieHolder::IsAnElementIsActiveSlot(ElementType element) const {
    return std::ranges::any_of(elementieSlots,
                               [=](const auto& slot) { return slot->Item() && slot->Item()->elementType == element; });
}

void ElementieHolder::RemoveElementieFromSlot(const ElementieItem& item) {
    // Copied before the loop, because RemovePet lets go of the slot's item, and that may be the
    // last owner of the very object that the reference names.
    const int petId = item.petId;
    for (const Ref<ElementieSlot>& slot : elementieSlots)
        if (slot->UsedElementieId() == petId)
            slot->RemovePet();
}

void ElementieHolder::RemoveAllElementiesFromSlot() {
    // Each slot raises onPolyhedronListChange, even one that was empty already.
    for (const Ref<ElementieSlot>& slot : elementieSlots)
        slot->RemovePet();
}

std::vector<Ref<SceneObject>> ElementieHolder::GetActivePetsGO() const {
    std::vector<Ref<SceneObject>> used;
    for (const Ref<ElementieSlot>& slot : elementieSlots)
        if (slot->IsUsed())
            used.emplace_back(&slot->Object());
    return used;
}

Ref<SceneObject> ElementieHolder::GetGOByPetItem(const ElementieItem& item) const {
    for (const Ref<ElementieSlot>& slot : elementieSlots)
        if (slot->UsedElementieId() == item.petId)
            return &slot->Object();
    return nullptr;
}

void ElementieHolder::RecalculatePetsPositions() const {
    const std::vector<Ref<SceneObject>> used = GetActivePetsGO();
    if (used.size() > mostOnWheel)
        return;
    // The row is centred on the holder: three slots stand at -1, 0 and 1 times the distance, two
    // at -0.5 and 0.5. The signed size keeps an empty list from wrapping round to a huge number.
    float place = -static_cast<float>(std::ssize(used) - 1) / 2;
    for (const Ref<SceneObject>& object : used)
        object->SetLocalPosition(Math::right * distance * place++);
}

std::vector<Vec3> ElementieHolder::CalculateOffsets(int positionsAmount, float spacing) const {
    std::vector<Vec3> offsets;
    for (int index = 0; index < positionsAmount; ++index) {
        // The time in seconds serves as an angle in radians, so the wheel takes about 6.28 seconds
        // to go round. The places are spread evenly, three of them 120 degrees apart.
        const double angle = Time::Now() + 2 * std::numbers::pi * index / positionsAmount;
        // The squares of the two parts always add up to 2, so the spoke keeps its length while it
        // turns.
        const Vec3 spoke(std::cos(angle) - std::sin(angle), std::cos(angle) + std::sin(angle), 0);
        const Vec3 raw = positionsAmount <= mostOnWheel ? spoke * spacing : Vec3(0);
        // Hub and spoke are in the hero's axes until here; the rotation carries them into the
        // world's, so the wheel stays behind a hero that turns.
        offsets.push_back(player->Object().Rotation() * (raw + baseOffset));
    }
    return offsets;
}

void ElementieHolder::MoveSlots() const {
    const Vec3 hero = player->Object().Position();
    // A frame of 0.02 seconds covers a tenth of the way. From 0.2 seconds on, the clamp stops the
    // slot at its place instead of letting it shoot past.
    const float share = Math::Clamp01(Time::Delta() * followRate);
    const std::vector<Vec3> offsets = CalculateOffsets(static_cast<int>(GetActivePetsGO().size()), distance);
    // There is one offset for each used slot, in slot order, so the iterator may advance only for
    // those. With the middle of three slots empty, the first and last take places 0 and 1. The
    // test below must stay the same as the one in GetActivePetsGO, or the iterator would run past
    // the end.
    auto place = offsets.begin();
    for (const Ref<ElementieSlot>& slot : elementieSlots) {
        SceneObject& object = slot->Object();
        if (!slot->IsUsed()) {
            object.SetPosition(hero);
            continue;
        }
        const Vec3 from = object.Position() - hero, to = *place++;
        const Vec3 flat = Swing(Math::Flatten(from), Math::Flatten(to), share);
        // The slot faces away from the hero, level with the ground, since the height is left out
        // of the direction and blended by itself below.
        object.SetRotation(Math::LookRotation(Math::Normalize(flat)));
        object.SetPosition(hero + flat + Math::up * Math::Lerp(from.y, to.y, share));
    }
}

/// A signpost that names two elements, and lights each while the team has an elementie of it.
class Sign : public Component {
public:
    static void Describe(Fields<Sign>& fields);

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    Ref<ElementieHolder> elementieHolder;
    ElementType counteredElement = ElementType::None, counteringElement = ElementType::None;
    Ref<SceneObject> counteredElementShine, counteringElementShine;
};

REGISTER_COMPONENT(Sign) {
    fields.Required("elementieHolder", &Sign::elementieHolder);
    fields.Required("counteredElement", &Sign::counteredElement);
    fields.Required("counteringElement", &Sign::counteringElement);
    fields.Required("counteredElementShine", &Sign::counteredElementShine);
    fields.Required("counteringElementShine", &Sign::counteringElementShine);
}

void Sign::OnFirstFrame() {
    counteredElementShine->SetActive(false);
    counteringElementShine->SetActive(false);
}

void Sign::OnFrame() {
    // The signs look at the team instead of listening for changes, so a shine may lag behind it by
    // up to 14 frames.
    if (Time::FrameCount() % signCheckFrames != 0)
        return;
    counteredElementShine->SetActive(elementieHolder->IsAnElementIsActiveSlot(counteredElement));
    counteringElementShine->SetActive(elementieHolder->IsAnElementIsActiveSlot(counteringElement));
}

/*
 * Runs a hatch from payment to reward. The price, the Incubating mark and the rolled result go
 * into one batch; then the element wheel turns, its end starts the tier wheel, and the end of that
 * one makes the elementie and opens the reward window, whose callback empties the slot. The saved
 * values tell a restart how far a hatch came: SetData finishes one that has no elementie yet and
 * clears one that has. SetData must run before a click or a menu call, since it opens the saved
 * values and sets the incubator that level and prices are read from.
 */
#include "game/creatures/incubator/IncubatorSlot.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/data/Operations.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/IncubatorBalance.h"
#include "game/balance/presets/RandomsPresetsManager.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/core/tools/Tools.h"
#include "game/creatures/incubator/IncubatorTab.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/ui/roulette/VariationStripes.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"

#include <algorithm>

namespace {

// Also the lower bound of the saved id's range, so that an empty mark passes the range check.
constexpr int noPet = -1;
/// A first hatch takes the longest.
constexpr int longestDuration = 5;

// The index of the first tier with odds above zero: {0, 0, 0.7, 0.3} gives 2. With no such tier it
// returns 0, so the result can still be subtracted from a tier.
int FirstPossible(const std::vector<float>& chances) {
    const auto first = std::ranges::find_if(chances, [](float chance) { return chance > 0; });
    return first == chances.end() ? 0 : static_cast<int>(first - chances.begin());
}

/// Sets a saved number that holds what the slot could never have drawn to `fitting`, warning as the saves do.
void Refit(SavedInt& saved, int fitting) {
    // A value that already fits is neither warned about nor written again.
    if (saved.Value() == fitting)
        return;
    SavedVar::WarnUnsound(saved.Key(), std::to_string(saved.Value()), std::to_string(fitting));
    saved.SetValue(fitting);
}

/// The saved start of a timed hatch is in whole seconds since 1970.
Ticks UnixSeconds() {
    return (Clock::UtcNow() - Clock::unixEpoch) / Clock::second;
}

Gender RandomGender() {
    return Random::Range(0, 2) == 0 ? Gender::Male : Gender::Female;
}

} // namespace

REGISTER_COMPONENT(IncubatorSlot) {
    fields.Required("hatchButton", &IncubatorSlot::hatchButton);
    fields.Required("boostButton", &IncubatorSlot::boostButton);
    fields.Required("hatchPriceText", &IncubatorSlot::hatchPriceText);
    fields.Required("boostPriceText", &IncubatorSlot::boostPriceText);
    fields.Required("slotNumberText", &IncubatorSlot::slotNumberText);
    fields.Required("lockPanel", &IncubatorSlot::lockPanel);
    fields.Required("lockText", &IncubatorSlot::lockText);
    fields.Required("elementsVariation", &IncubatorSlot::elementsVariation);
    fields.Required("tiersVariation", &IncubatorSlot::tiersVariation);
    fields.Required("elementStripes", &IncubatorSlot::elementStripes);
}

// Live: `call IncubatorSlot.GetPetsByBoostIncubating 3` in a play script (docs/tools.md).
REGISTER_OPERATIONS(IncubatorSlot) {
    operations.Add("GetPetsByIncubatorLVLForTools", &IncubatorSlot::GetPetsByIncubatorLVLForTools);
    operations.Add("GetPetsByBoostIncubating", &IncubatorSlot::GetPetsByBoostIncubating, {"amount"});
    operations.Add("Test", &IncubatorSlot::Test, {"number"});
    operations.Add("GetIncubatingTimeByLVL", &IncubatorSlot::GetIncubatingTimeByLVL);
    operations.Add("IsIncubatingDone", &IncubatorSlot::IsIncubatingDone);
    operations.Add("GetIncubatingTimeRemainingInMinutesAndSeconds",
                   &IncubatorSlot::GetIncubatingTimeRemainingInMinutesAndSeconds);
    operations.Add("ConvertSecondToText", &IncubatorSlot::ConvertSecondToText, {"seconds"});
}

void IncubatorSlot::OnCreate() {
    hatchButton->OnClick().Subscribe(this, &IncubatorSlot::OnClick);
    boostButton->OnClick().Subscribe(this, &IncubatorSlot::OnBoostClick);
    const std::vector<Color> colors = Tools::TiersColor();
    std::vector<StripeImageData> stripes;
    // Each element gets an equal share, 0.25 with four of them. The colour goes by the stripe's
    // position and starts over when there are more elements than colours. The stripes keep the
    // order of elementStripes, by which GetPetsByIncubatorLVL finds the one to stop at.
    for (const ElementType element : elementStripes)
        stripes.push_back({colors[stripes.size() % colors.size()], Sprite(Tools::SpriteName(element)),
                           1.f / static_cast<float>(elementStripes.size())});
    elementsVariation->SetData(stripes);
    // The titles have numbers filled in by code, so a change of language has to build them again.
    LocalizationDataTable::LanguageChanged->Subscribe(this, &IncubatorSlot::ShowTitles);
}

void IncubatorSlot::ShowTitles() {
    // Slots are numbered from zero but shown from one: slot 0 reads as 1.
    slotNumberText->SetText(TMPLocalizeTextStyle::GetLocalizedString("IncubatorHatcher", {{"number", slotNumber + 1}}));
    lockText->SetText(TMPLocalizeTextStyle::GetLocalizedString("IncubatorUnlocksAtLevel", {{"level", unlocksAtLevel}}));
}

void IncubatorSlot::SetData(int number, Ref<IncubatorTab> owner, bool skipAnimation, bool unlocked, int unlockLevel) {
    slotNumber = number;
    // Set before the saved values are opened, because the default of the level on start reads the
    // level through it.
    incubator = owner;
    isSkipAnimation = skipAnimation;
    // The number is part of every save key below, as in SlotStatus0 for slot 0, so a slot has to
    // keep its number between runs or it loses its state.
    const std::string suffix = std::to_string(number);
    slotState = SavedInt("SlotStatus" + suffix, static_cast<int>(SlotState::Empty), MemberOf<SlotState>());
    startTime = SavedInt("SlotStartTime" + suffix, 0, UnixStamp(0));
    duration = SavedInt("SlotDuration" + suffix, 0, Within(0, longestDuration));
    incubatorLevelOnStart =
        SavedInt("IncubatorLevelOnStart" + suffix, Level(), Within(1, KorvathBalance::tierChancesCount - 1));
    hatchedPetId = SavedInt("SlotHatchedPet" + suffix, noPet, Within(noPet, mostRecordId));
    isDrawn = SavedBool("SlotDrawn" + suffix);
    drawnElement = SavedInt("SlotDrawnElement" + suffix, 0, MemberOf<ElementType>());
    drawnTier = SavedInt("SlotDrawnTier" + suffix, 0, MemberOf<PolyhedronTier>());
    drawnGender = SavedInt("SlotDrawnGender" + suffix, 0, MemberOf<Gender>());
    unlocksAtLevel = unlockLevel;
    ShowTitles();
    lockPanel->SetActive(!unlocked);
    isUnlocked = unlocked;

    // A saved Ready counts as idle too and becomes Empty here. Both clicks ask for Empty, so
    // without this the slot would not react to them.
    if (State() != SlotState::Incubating) {
        slotState.SetValue(static_cast<int>(SlotState::Empty));
        return;
    }
    // The game ended between the payment and the player's look at the result. Hatch what was paid for if it was not
    // made; a made elementie is already in the collection, and was counted with its making.
    if (hatchedPetId.Value() == noPet) {
        // Skips the wheels whatever the player's setting. The result comes from the saved draw, so
        // a restart gives what was rolled at the payment.
        GetPetsByIncubatorLVL(true);
        return;
    }
    hatchedPetId.SetValue(noPet);
    isDrawn.SetValue(false);
    slotState.SetValue(static_cast<int>(SlotState::Empty));
}

int IncubatorSlot::Level() const {
    return incubator->CurrentIncubatorLevel();
}

// Goes by the incubator's present level, not by the saved level on start, so an upgrade during a
// hatch changes the price of the next one only.
double IncubatorSlot::Price() const {
    return KorvathBalance::GetIncubatingPriceByLevel(Level());
}

bool IncubatorSlot::IsGoldEnough() const {
    return Inventory::Instance()->CanWaste(KorvCurrencies::Gold, Price());
}

bool IncubatorSlot::IsBoostsEnough() const {
    return Inventory::Instance()->CanWaste(KorvCurrencies::IncubatorBoost,
                                           KorvathBalance::GetIncubatingPriceInBoosts(Level()));
}

// Makes no check of its own: OnClick has asked IsGoldEnough first and holds the batch that ties
// the payment to the hatch.
void IncubatorSlot::ChargeIncubatingPrice() {
    Inventory::Instance()->SubCurrency(KorvCurrencies::Gold, Price());
}

void IncubatorSlot::ChargeIncubatingPriceInBoosts() {
    Inventory::Instance()->SubCurrency(KorvCurrencies::IncubatorBoost,
                                       KorvathBalance::GetIncubatingPriceInBoosts(Level()));
}

void IncubatorSlot::OnClick() {
    // A second tap during a hatch would pay again and overwrite the draw of the first.
    if (State() != SlotState::Empty)
        return;
    if (!IsGoldEnough()) {
        // Only the missing part is offered: a price of 500 with 350 held asks for 150.
        ShortfallOffers::Instance()->OfferHeroGold(Price() - Inventory::Instance()->GetCurrency(KorvCurrencies::Gold));
        return;
    }
    // Lives to the end of the method, so the payment, the Incubating mark and the draw are
    // committed together and a quit cannot leave the gold spent with no hatch owed.
    const Preferences::Batch batch;
    ChargeIncubatingPrice();
    StartIncubating();
}

void IncubatorSlot::OnBoostClick() {
    if (State() != SlotState::Empty || !IsBoostsEnough())
        return;
    const Preferences::Batch batch;
    ChargeIncubatingPriceInBoosts();
    StartIncubating();
}

void IncubatorSlot::StartIncubating() {
    BeginHatch(isSkipAnimation);
}

void IncubatorSlot::BeginHatch(bool skipAnimation) {
    // In the commit of the payment, so that a quit after it finds the hatch owed.
    incubatorLevelOnStart.SetValue(Level());
    slotState.SetValue(static_cast<int>(SlotState::Incubating));
    // Cleared before the wheels start, because Hatch does nothing while an id is set.
    hatchedPetId.SetValue(noPet);
    // Rolls by the level on start written above, and has to come before the wheels, which stop at
    // what it saved.
    Draw();
    GetPetsByIncubatorLVL(skipAnimation);
    IncubationStarted.Raise();
}

OrderedMap<ElementType, int> IncubatorSlot::GetElementDropHistory() const {
    OrderedMap<ElementType, int> counts;
    // Starting each base element at zero keeps those the player has none of in the result. It also
    // makes the map the filter for the loop below: an elementie of another element has no entry
    // and is passed over.
    for (const ElementType element : KorvathBalance::baseElementTypeList)
        counts.Set(element, 0);
    // Counts the collection as it stands, not a log of hatches, so an elementie that leaves it
    // stops counting.
    for (const auto& [id, elementie] : Inventory::Instance()->ElementieItemList())
        if (counts.Contains(elementie->elementType))
            counts.Set(elementie->elementType, counts.At(elementie->elementType) + 1);
    return counts;
}

// Only rolls and saves nothing; a result that must outlast a quit goes through Draw. A negative
// interval index becomes tier 0, so the cast gets a tier that exists.
IncubatorSlot::Roll IncubatorSlot::RollPet(int level) const {
    return {
        KorvathBalance::GetElementTypeForIncubator(GetElementDropHistory(), incubator->Prestige()),
        PolyhedronTier(std::max(
            Tools::GetRandomInIntervals(KorvathBalance::GetIncubatorTierChancesDistributionByIncubatorLVL(level)), 0))};
}

void IncubatorSlot::Draw() {
    auto [element, tier] = RollPet(incubatorLevelOnStart.Value());
    Gender gender = RandomGender();
    if (const Ref<RandomsPresetsManager> presets = RandomsPresetsManager::Instance()) {
        // While records are left, Read mode replaces the roll with the next one; once they run
        // out, the roll stands. Write mode keeps the roll and records it.
        if (presets->Mode() == RandomsPresetsManagerMode::Read && presets->IsNextPetDataExists()) {
            const RecordedElementie recorded = presets->GetRecordedIncubatorPet();
            element = recorded.elementType;
            tier = recorded.tier;
            // A record may come without a gender; the one rolled above then stays.
            gender = recorded.gender.value_or(gender);
        } else if (presets->Mode() == RandomsPresetsManagerMode::Write)
            presets->RecordIncubatorPet({element, tier, gender});
    }
    drawnElement.SetValue(static_cast<int>(element));
    drawnTier.SetValue(static_cast<int>(tier));
    drawnGender.SetValue(static_cast<int>(gender));
    // Set after the three values it vouches for. While it is false, GetPetsByIncubatorLVL rolls
    // anew.
    isDrawn.SetValue(true);
}

void IncubatorSlot::FitDraw() {
    // The level only rises, so a hatch paid for never drew above the incubator's own.
    Refit(incubatorLevelOnStart, std::min(incubatorLevelOnStart.Value(), Level()));
    // Read after the level has been fitted, as the tier must be held to the odds of the corrected
    // level.
    const std::vector<float> chances =
        KorvathBalance::GetIncubatorTierChancesDistributionByIncubatorLVL(incubatorLevelOnStart.Value());
    // Searches from the end for the highest tier that can be drawn. With odds {0.2, 0.5, 0.3, 0,
    // 0} it stops at index 2, where the distance to rend is 3, and one less gives 2. A saved tier
    // of 4 then becomes 2, while 0 stays.
    const auto last = std::ranges::find_if(chances.rbegin(), chances.rend(), [](float chance) { return chance > 0; });
    const int lastPossible = last == chances.rend() ? 0 : static_cast<int>(chances.rend() - last) - 1;
    // The designers' presets may hand out a tier below the level's odds, never one above them.
    Refit(drawnTier, std::clamp(drawnTier.Value(), 0, std::max(lastPossible, 0)));
    // An element without a stripe would leave the element wheel nothing to stop at, so it becomes
    // the first stripe's. This needs at least one stripe to be set up.
    if (std::ranges::find(elementStripes, static_cast<ElementType>(drawnElement.Value())) == elementStripes.end())
        Refit(drawnElement, static_cast<int>(elementStripes.front()));
    Refit(drawnGender,
          std::clamp(drawnGender.Value(), static_cast<int>(Gender::Male), static_cast<int>(Gender::Female)));
}

// Plays out the saved draw: the two wheels are sent to the stripes that stand for it and have no
// say in the result. BeginHatch comes here for a new hatch and SetData for one that a quit cut
// short.
void IncubatorSlot::GetPetsByIncubatorLVL(bool skipAnimation) {
    ShowLoadedView();
    // A save from before the draw was kept with the payment rolls once, now.
    if (!isDrawn.Value()) {
        const Preferences::Batch batch;
        Draw();
    }
    // Has to precede the casts and the stripe search, which count on values within their ranges.
    FitDraw();
    const auto element = static_cast<ElementType>(drawnElement.Value());
    const auto tier = static_cast<PolyhedronTier>(drawnTier.Value());
    const auto gender = static_cast<Gender>(drawnGender.Value());
    const std::vector<float> chances =
        KorvathBalance::GetIncubatorTierChancesDistributionByIncubatorLVL(incubatorLevelOnStart.Value());
    const int first = FirstPossible(chances);
    const auto possible = static_cast<int>(std::ranges::count_if(chances, [](float chance) { return chance > 0; }));

    // Laid out by the level on start, because the wheel has to show the odds the draw was made
    // with. If the incubator was upgraded during the hatch, the present level's odds could be
    // different.
    LayOutTiers(chances);
    const auto elementIndex = std::ranges::find(elementStripes, element) - elementStripes.begin();
    // The wheel has stripes only for tiers with odds above zero, so the first of them is
    // subtracted: with odds from tier 2 on, tier 3 is stripe 1. This takes those tiers to lie in
    // one unbroken run. A recorded tier below them stops at stripe 0, yet the elementie is still
    // made with its own tier.
    const int tierIndex = std::clamp(static_cast<int>(tier) - first, 0, std::max(possible - 1, 0));
    // The wheels run one after the other, each started or followed by the callback of the one
    // before. The callbacks can run after this method has returned, so they hold copies of the
    // draw and not references.
    elementsVariation->StartPointer(static_cast<int>(elementIndex), skipAnimation,
                                    {this, [this, element, tier, gender, tierIndex, skipAnimation] {
                                         tiersVariation->StartPointer(
                                             tierIndex, skipAnimation,
                                             {this, [this, element, tier, gender] { Hatch(element, tier, gender); }});
                                     }});
}

// Leaves out tiers that cannot be drawn, so a stripe's index is not its tier: odds {0, 0.6, 0.4}
// give stripe 0 for tier 1 and stripe 1 for tier 2. The colours follow the stripes, not the tiers.
void IncubatorSlot::LayOutTiers(const std::vector<float>& chances) {
    const std::vector<Color> colors = Tools::TiersColor();
    std::vector<StripeData> stripes;
    for (int tier = 0; tier < std::ssize(chances); ++tier)
        if (chances[tier] > 0)
            stripes.push_back({colors[stripes.size() % colors.size()], EnumName(PolyhedronTier(tier)), chances[tier]});
    tiersVariation->SetData(stripes);
}

void IncubatorSlot::Hatch(ElementType element, PolyhedronTier tier, Gender gender) {
    // A repeated call for the same hatch must not make a second elementie. BeginHatch and Collect
    // reset the id.
    if (hatchedPetId.Value() != noPet)
        return;
    // Declared outside the block so that it outlives the batch and can be offered after it.
    std::shared_ptr<ElementieItem> elementie;
    {
        // The elementie, its mark and the hatch's count are saved together, so a quit neither loses nor repeats them.
        const Preferences::Batch batch;
        elementie = Inventory::Instance()->CreateElementy(element, tier, gender);
        hatchedPetId.SetValue(elementie->petId);
        Hatched.Raise();
        PetIncubated->Raise(1);
    }
    Offer(elementie);
}

void IncubatorSlot::Offer(const std::shared_ptr<ElementieItem>& elementie) {
    ShowLoadedView();
    // The slot stays Incubating until the window's callback runs Collect, so no other hatch can
    // start while the reward is on show.
    RewardWindow::Instance()->SetRewardInfo(std::make_shared<ElementieRewardInfo>(*elementie),
                                            {this, [this] { Collect(); }});
    RewardWindow::Instance()->Open();
}

void IncubatorSlot::Collect() {
    elementsVariation->Clear();
    tiersVariation->Clear();
    hatchedPetId.SetValue(noPet);
    isDrawn.SetValue(false);
    slotState.SetValue(static_cast<int>(SlotState::Empty));
    ShowEmptyView();
    // Raised once the state is Empty, because the tab answers by checking whether a free slot can
    // afford a hatch.
    PetCollected.Raise();
    // Comes last, so that the listeners see the slot free before the next test hatch takes it
    // again.
    if (testHatchesLeft > 0)
        StartTestHatch();
}

void IncubatorSlot::Test(int number) {
    if (State() != SlotState::Empty || number < 1)
        return;
    testHatchesLeft = number;
    StartTestHatch();
}

void IncubatorSlot::StartTestHatch() {
    // Counted down before the hatch, as Collect starts another while the count is above zero.
    // Test(3) hatches with 2, 1 and then 0 left, and the third Collect stops the run.
    --testHatchesLeft;
    const Preferences::Batch batch;
    // Wheels that are off the screen do not turn.
    BeginHatch(isSkipAnimation || !Object().IsActive());
}

void IncubatorSlot::ShowEmptyView() {
    hatchPriceText->SetText(Tools::SpriteTag(KorvCurrencies::Gold) + Tools::FormatNumber(Price()));
    boostPriceText->SetText(Tools::SpriteTag(KorvCurrencies::IncubatorBoost)
                            + Tools::FormatNumber(KorvathBalance::GetIncubatingPriceInBoosts(Level())));
    // Too little gold changes only the button's state. It stays tappable, since OnClick then
    // offers the missing gold; the boost button has no such offer and is disabled instead.
    hatchButton->SetState(IsGoldEnough());
    hatchButton->SetInteractable(true);
    boostButton->SetState(IsBoostsEnough());
    boostButton->SetInteractable(IsBoostsEnough());
}

void IncubatorSlot::OnMenuOpen() {
    // Fills in a duration that still has its default of 0; one already saved is kept.
    if (duration.Value() <= 0)
        duration.SetValue(GetIncubatingTimeByLVL());
    SetupView(Level());
    UpdateProgressBarFiller();
    ShowLevel();
}

void IncubatorSlot::ShowLevel() {
    // The stripe a running hatch stops at was counted on the odds of its own level, so the tier
    // wheel must not be laid out anew under it.
    if (State() != SlotState::Empty)
        return;
    LayOutTiers(KorvathBalance::GetIncubatorTierChancesDistributionByIncubatorLVL(Level()));
    ShowEmptyView();
}

void IncubatorSlot::OnMenuClose() {
    // The element wheel's result starts the tier wheel, so it goes first.
    elementsVariation->Clear();
    tiersVariation->Clear();
}

void IncubatorSlot::OnWalletChanged() {
    // During a hatch a refresh would make the hatch button tappable again. Collect calls
    // ShowEmptyView itself, so the new balance still gets shown.
    if (State() == SlotState::Empty)
        ShowEmptyView();
}

void IncubatorSlot::ShowLoadedView() {
    // The payment may have left less gold than another hatch costs, so the state is set back from
    // what ShowEmptyView last gave it.
    hatchButton->SetState(true);
    hatchButton->SetInteractable(false);
    boostButton->SetInteractable(false);
}

// Touches neither the slot's state nor its saved draw, so it can run during a hatch. It raises
// PetIncubated but not Hatched, so the tab's own count of incubations does not grow.
void IncubatorSlot::GetPetsByIncubatorLVLForTools() {
    const auto [element, tier] = RollPet(Level());
    const Preferences::Batch batch;
    Inventory::Instance()->CreateElementy(element, tier, RandomGender());
    PetIncubated->Raise(1);
}

void IncubatorSlot::GetPetsByBoostIncubating(int amount) {
    std::vector<std::shared_ptr<ElementieItem>> pets;
    {
        // All of the batch or none of it reaches the disk.
        const Preferences::Batch batch;
        for (int made = 0; made < amount; ++made) {
            // Rolled inside the loop, after the elementie before it was created, so that the
            // element roll takes in what this batch has already added.
            const auto [element, tier] = RollPet(Level());
            pets.push_back(Inventory::Instance()->CreateElementy(element, tier, RandomGender()));
        }
        PetIncubated->Raise(static_cast<float>(pets.size()));
    }
    // An amount of zero or less makes nothing and opens no window.
    if (pets.empty())
        return;
    RewardWindow::Instance()->SetRewardInfo(std::make_shared<MultiplePetsRewardInfo>(pets));
    RewardWindow::Instance()->Open();
    PetCollected.Raise();
}

// Both results must stay within 0 to longestDuration, the range the saved duration is held to.
int IncubatorSlot::GetIncubatingTimeByLVL() const {
    return incubatorLevelOnStart.Value() == 1 ? 5 : 1;
}

// Done from the second the time is up: a start at 100 with a duration of 5 is done at 105 but not
// at 104.
bool IncubatorSlot::IsIncubatingDone() const {
    return UnixSeconds() - startTime.Value() >= duration.Value();
}

std::string IncubatorSlot::GetIncubatingTimeRemainingInMinutesAndSeconds() const {
    if (IsIncubatingDone())
        return ConvertSecondToText(0);
    // Above zero here, as the check has returned otherwise: a start at 100 and a duration of 5
    // leave 2 at 103, shown as "0:02".
    return ConvertSecondToText(static_cast<int>(startTime.Value() + duration.Value() - UnixSeconds()));
}

std::string IncubatorSlot::ConvertSecondToText(int seconds) {
    // A negative time reads as "0:00". Minutes are not split into hours, so 3725 seconds give
    // "62:05".
    seconds = std::max(seconds, 0);
    const int minutes = seconds / 60;
    // A leading zero only for one to nine minutes: "0:05", "01:05", "10:00".
    if (minutes >= 1 && minutes <= 9)
        return fmt::format("{:02}:{:02}", minutes, seconds % 60);
    return fmt::format("{}:{:02}", minutes, seconds % 60);
}

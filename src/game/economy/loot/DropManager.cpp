/*
 * Decides whether an enemy-independent roll yields a drop, with one saved record per drop type and
 * element. DropManager builds the records at creation and passes a roll on only if the record is
 * open. The record then starts a new period if the old one has passed, rolls against a chance that
 * depends on the time and drops left, and takes a win off the allowance. The setters write the
 * whole record back at once, so the saved text follows the fields.
 */
#include "game/economy/loot/DropManager.h"

#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/base/Text.h"
#include "engine/scene/Register.h"
#include "game/balance/hero/ElementTables.h"
#include "game/economy/StoredRecord.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* dropDataKey = "DropData";
constexpr float dropsPerPeriod = 3;

/// Whether a field of the record is no number, which reads as 0 and is written back so.
bool HasUnreadField(std::string_view text) {
    // Indexes three parts without counting them, so it may run only on text that ParseRecord has
    // accepted.
    const std::vector<std::string_view> parts = Strings::Split(text, ';');
    return !Text::ParseDouble(parts[0]) || !Text::ParseLong(parts[1]) || !Text::ParseLong(parts[2]);
}

// The tuple follows the order of the saved fields, which RecordText writes and the ElementDropData
// constructor unpacks; change the three together. A field that is no number becomes 0, and fields
// past the third are ignored.
std::tuple<float, Ticks, bool> ParseRecord(std::string_view text) {
    // The game always writes its three fields.
    const std::vector<std::string_view> parts = Strings::Split(text, ';');
    if (parts.size() < 3)
        throw std::invalid_argument("it has fewer than three fields");
    return {static_cast<float>(Text::ParseDouble(parts[0]).value_or(0)), Text::ParseLong(parts[1]).value_or(0),
            Text::ParseLong(parts[2]).value_or(0) != 0};
}

std::string RecordText(float dropsLeft, Ticks nextRefresh, bool isOpen) {
    // An open record with two drops left and no period begun reads "2;0;1".
    return Text::FormatInvariant("{0};{1};{2}", dropsLeft, nextRefresh, isOpen ? 1 : 0);
}

/// A sound record holds no more drops than a period gives, and a refresh no further off than one period, so that a
/// clock put back after it ran ahead keeps the drops shut no longer than that.
std::optional<std::string> FitRecord(std::string_view text, int refreshMinutes) {
    const auto [dropsLeft, nextRefresh, isOpen] = ParseRecord(text);
    // NaN needs its own test because std::clamp would hand it back unchanged. Otherwise 7 becomes
    // 3 and -1 becomes 0.
    const float fitDrops = std::isnan(dropsLeft) ? 0 : std::clamp(dropsLeft, 0.f, dropsPerPeriod);
    const Ticks fitRefresh = std::clamp<Ticks>(nextRefresh, 0, Clock::UtcNow() + refreshMinutes * Clock::minute);
    // No value means that the text already fits. NaN equals nothing, so such a record is always
    // rewritten.
    if (fitDrops == dropsLeft && fitRefresh == nextRefresh && !HasUnreadField(text))
        return std::nullopt;
    return RecordText(fitDrops, fitRefresh, isOpen);
}

} // namespace

ElementDropData::ElementDropData(SavedString record, int refreshMinutes)
    : savedData(std::move(record)), refreshMinutes(refreshMinutes) {
    // A record set aside as damaged starts again from nothing.
    if (const auto stored = ReadStoredRecord(savedData, ParseRecord))
        std::tie(dropByPeriodLeft, nextRefreshTime, state) = *stored;
    // Writes even when nothing was read, so the saved text matches the starting values.
    SaveData();
}

void ElementDropData::SaveData() {
    savedData.SetValue(RecordText(dropByPeriodLeft, nextRefreshTime, state));
}

void ElementDropData::SetState(bool isOpen) {
    state = isOpen;
    SaveData();
}

void ElementDropData::SetDropByPeriodLeft(float count) {
    dropByPeriodLeft = count;
    SaveData();
}

void ElementDropData::SetNextRefreshTime(Ticks moment) {
    nextRefreshTime = moment;
    SaveData();
}

void ElementDropData::SetNewTime() {
    SetNextRefreshTime(Clock::UtcNow() + refreshMinutes * Clock::minute);
}

void ElementDropData::RefreshDropCounter() {
    SetDropByPeriodLeft(dropsPerPeriod);
}

void ElementDropData::Refresh() {
    SetNewTime();
    RefreshDropCounter();
}

bool ElementDropData::IsItTimeToRefresh() const {
    // Less than one second to go already counts as due, while TryDrop waits until the moment has
    // passed.
    return Clock::SecondsBetween(Clock::UtcNow(), nextRefreshTime) < 1;
}

bool ElementDropData::TryDrop() {
    // Periods are renewed only by an attempt, so several that went by unused still give one
    // allowance of three. A refresh time of 0 is long past, which makes the first attempt start a
    // period.
    if (nextRefreshTime < Clock::UtcNow())
        Refresh();
    // A roll below the chance wins: at 25 percent, 0 to 24. A used-up allowance ends the attempt
    // before the roll.
    if (dropByPeriodLeft <= 0 || Random::Range(0, 100) >= DropChancePercent())
        return false;
    SetDropByPeriodLeft(dropByPeriodLeft - 1);
    return true;
}

int ElementDropData::DropChancePercent() const {
    // Whole minutes only, rounded down. In a 6-minute period with three drops left, 3 minutes give
    // a share of 0.5 and a chance of 5, 2 minutes give 25, and the last minute counts as 0 and
    // gives 50.
    const Ticks minutesLeft = (nextRefreshTime - Clock::UtcNow()) / Clock::minute;
    const float shareLeft = static_cast<float>(minutesLeft) / static_cast<float>(refreshMinutes);
    if (shareLeft < 0.1f && dropByPeriodLeft >= 1)
        return 50;
    return shareLeft < 0.5f && dropByPeriodLeft >= 2 ? 25 : 5;
}

REGISTER_COMPONENT(DropManager) {}

void DropManager::OnCreate() {
    Service<DropManager>::Replace(this);
    for (const DropType type : EnumValues<DropType>()) {
        DropData data{.dropType = type};
        for (const ElementType element : KorvathBalance::allElementTypeList) {
            // The key is built from enum names, so a renamed enumerator would look for its record
            // under another key. The callback gets its own copy of the minutes, because data is
            // moved away at the end of the loop.
            const SavedString record = StoredRecord(
                EnumName(type) + EnumName(element) + dropDataKey, ParseRecord,
                [minutes = data.GetRefreshTime()](std::string_view text) { return FitRecord(text, minutes); });
            data.dropDataDict.Set(element, ElementDropData(record, data.GetRefreshTime()));
        }
        dropDataDict.Set(type, std::move(data));
    }
}

void DropManager::OpenDrop(DropType dropType) {
    for (auto& [element, record] : dropDataDict.At(dropType).dropDataDict)
        record.SetState(true);
}

void DropManager::OpenDrop(DropType dropType, ElementType elementType) {
    // An element without a record is passed over here, whereas At in IsElementalCoinDropOpen
    // insists on finding one.
    if (ElementDropData* record = dropDataDict.At(dropType).dropDataDict.Find(elementType))
        record->SetState(true);
}

bool DropManager::IsElementalCoinDropOpen(ElementType elementType) const {
    return dropDataDict.At(DropType::ElementalCoin).dropDataDict.At(elementType).State();
}

bool DropManager::TryDrop(DropType dropType, ElementType elementType) {
    ElementDropData* record = dropDataDict.At(dropType).dropDataDict.Find(elementType);
    // A closed record is not rolled, so its period neither starts nor renews until it has been
    // opened.
    return record && record->State() && record->TryDrop();
}

bool DropManager::IsAnyOpen(DropType dropType) const {
    return std::ranges::any_of(dropDataDict.At(dropType).dropDataDict,
                               [](const auto& entry) { return entry.second.State(); });
}

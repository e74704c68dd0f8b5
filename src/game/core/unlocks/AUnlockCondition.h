#pragma once

#include "engine/base/Event.h"
#include "game/core/localization/TextKey.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Ages.h"

#include <optional>

template <class T>
class Fields;

/// One requirement that keeps its host (a building spot, a bridge, a menu button, a spawner) closed. Once met it stays
/// met until a prestige; until then its description says what is missing.
class AUnlockCondition : public Owner {
public:
    static constexpr const char* StateSaveKey = "UnlockConditionState";

    static void Describe(Fields<AUnlockCondition>& fields);

    /// `newId` is part of a save key, so no two conditions may share it. One that is already met completes in here.
    virtual void Initialize(const std::string& newId);
    /// Also for a condition that was never initialised.
    virtual void Dispose();

    const std::string& ID() const { return id; }
    const std::string& Description() const { return currentDescription; }
    /// False before Initialize.
    bool IsCompleted() const { return isCompleted.IsCreated() && isCompleted.Value(); }
    /// The age that it waits for, if it is a condition of an age.
    virtual std::optional<Age> RequiredAge() const { return std::nullopt; }
    /// Whether what it waits for comes soon enough to show its host locked: a menu button hides until then.
    virtual bool IsInSight() const { return true; }

    Event<> Completed;
    Event<> DescriptionUpdated;

protected:
    virtual void OnLanguageChanged();
    virtual void UpdateDescription(std::string newDescription);
    void Complete();

    /// If so, it stands in for the text of the condition's kind.
    bool HasCustomDescription() const { return !customDescription.key.empty(); }

private:
    std::string CustomText() const;

    TextKey customDescription;
    std::string id;
    std::string currentDescription;
    SavedBool isCompleted;
};

/// A host's list of conditions; it opens when all are complete.
using UnlockConditions = std::vector<std::shared_ptr<AUnlockCondition>>;

namespace Unlocks {

/// Gives each condition the id `hostId` followed by its index.
void Initialize(const UnlockConditions& conditions, const std::string& hostId);
void Dispose(const UnlockConditions& conditions);
/// The one whose description the host shows; false when all are complete.
Ref<AUnlockCondition> FirstIncomplete(const UnlockConditions& conditions);

} // namespace Unlocks

#pragma once

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/scene/Link.h"
#include "game/core/localization/TextKey.h"
#include "game/core/saves/SavedVar.h"
#include "game/economy/rewards/IReward.h"
#include "game/types/Ages.h"

#include <optional>

class AFinishAction;
class TaskTarget;

/// One step of a location's task chain: its saved progress, and the way from collecting it to the reward.
/// A kind adds the event that it counts, its text and what it points at. See docs/tasks.md.
///
/// Every task counts from the start of the location, whether it is the current one or not.
class ATaskObjective : public Owner, public IRewardedTask {
public:
    static constexpr const char* ProgressSaveKey = "TaskProgress";
    static constexpr const char* CollectedSaveKey = "TaskCollected";
    static constexpr const char* PendingSaveKey = "TaskPending";

    static void Describe(Fields<ATaskObjective>& fields);

    /// A kind calls this one first, then subscribes to its source.
    virtual void Initialize(const std::string& newId, int newOrder, const std::string& newPrefix);
    /// Once the whole location exists. Takes up a collection that a quit cut short.
    virtual void PostInitialize();
    /// When it is found to be the current task, which may happen more than once.
    virtual void OnActivate() {}

    /// The player's collect; only the first call counts.
    void CollectReward();
    /// For developers: completes it without its finish actions, and pays even if it has paid before.
    void Finish();

    const std::string& ID() const { return id; }
    /// The id that a save made before the task took its own keeps it under; empty for a task that kept its id.
    const std::string& FormerID() const { return formerId; }
    /// The id that it had before its former one, for a save that skipped the change to the former id; empty if none.
    const std::string& OlderID() const { return olderId; }
    /// The keys that it and its finish actions keep under `taskId`: what moves when the id changes.
    virtual std::vector<std::string> SaveKeys(const std::string& taskId) const;
    /// Its place in the chain, from 1.
    int Order() const { return order; }
    const std::string& Prefix() const { return prefix; }
    /// Goes on growing past the destination.
    double Progress() const { return progress.Value(); }
    float Destination() const override { return destination; }
    bool IsFinished() const { return isFinished; }
    /// True from the player's collect on, which may be well before `Collected`.
    bool IsCollected() const { return isCollected.Value() == 1; }
    /// Collected, but the reward and the new age still wait for the finish actions.
    bool IsRewardPending() const { return IsPending(Pending::Reward); }
    bool IsAutoCollect() const { return isAutoCollect; }
    /// Whether collecting it begins the next age.
    bool IsQuintaraTask() const { return isQuintaraTask; }
    IReadOnlyReward& Reward() const { return *reward; }

    std::string GetDescription() const override;
    virtual Ref<TaskTarget> WorldTarget() const { return nullptr; }
    /// Where the compass leads: the world target, or where it stands while its island is not loaded; none for a task
    /// without a place in the world.
    virtual std::optional<Vec3> WorldTargetPosition() const;
    virtual Ref<TaskTarget> UITarget() const { return nullptr; }
    /// The island that it happens on; empty if none in particular.
    virtual std::string IslandID() const { return {}; }

    Event<> Progressed;
    /// Not for a task that was finished when the location loaded.
    Event<> Finished;
    /// The reward has been granted and the player has seen it. Once for each task, if need be after a restart.
    Event<> Collected;
    Event<> DescriptionUpdated;

protected:
    /// Where a linked target stands, loaded or not; none if it names nothing.
    template <class T>
    static std::optional<Vec3> PlaceOf(const Link<T>& link) {
        if (const Ref<T> target = link.Get())
            return target->Object().Position();
        return link.IsSet() ? std::optional(link.Position()) : std::nullopt;
    }

    void UpdateProgress(double value);
    /// Whether the hero can have any progress in it by now. A save that holds some where he cannot was made by a
    /// fault, which the start undoes.
    virtual bool MayHaveProgress() const { return true; }
    /// At the end of the collect sequence.
    virtual void OnComplete() {}

    virtual std::string DefaultLocKey() const { return {}; }
    /// Fills in the markers of the localized text.
    virtual std::string BuildDescription(const std::string& text) const { return text; }
    /// What most kinds build: `text` with its markers filled in, or `fallback` if it is empty.
    static std::string Fill(const std::string& text, const std::string& fallback, const TextVariables& markers = {});
    /// The destination as the player reads amounts.
    std::string Amount() const;

    TextKey customDescription;

private:
    /// What a collected task still owes. These numbers are saved.
    enum class Pending { Nothing, Reward, Announcement, Choice };

    bool IsPending(Pending what) const { return pending.Value() == static_cast<int>(what); }
    void SetPending(Pending what) { pending.SetValue(static_cast<int>(what)); }
    void CollectIfReady();
    void Collect();
    void GiveReward();
    /// `info` is what was rolled, or null for a choice, which the reward tells only now.
    void OnRewardGiven(std::shared_ptr<IRewardInfo> info);
    void ShowReward(std::shared_ptr<IRewardInfo> info);
    void Announce();

    float destination = 1;
    bool isAutoCollect = false;
    bool isHideWindowsOnFinish = false;
    std::shared_ptr<IReward> reward;
    bool isQuintaraTask = false;
    std::vector<std::shared_ptr<AFinishAction>> finishActions;
    std::string formerId;
    std::string olderId;
    /// The age from which a hero has its lessons behind him, as a save of the location made before it was added.
    std::optional<::Age> doneFromAge;

    std::string id;
    bool isFinished = false;
    SavedDouble progress;
    SavedInt isCollected;
    SavedInt pending;
    int order = 0;
    std::string prefix;
};

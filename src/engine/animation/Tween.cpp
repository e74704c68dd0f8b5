/*
 * Runs tweens and sequences. Launch puts a Motion into `running`, StepTweens adds to its elapsed
 * time, and Seek turns that time into a cycle and a progress for Show, which either sets a value
 * or moves the parts of a sequence. Tween handles hold weak pointers, so changes through them do
 * nothing once a motion has ended. A motion added to a sequence leaves `running` and is driven by
 * the sequence instead. Killing only clears the target; the next step removes the motion.
 */
#include "engine/animation/Tween.h"

#include "engine/base/Frame.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <unordered_map>

/// What every tween has: a span of time that can be looped and sought in.
class Motion {
public:
    // The comparison turns a negative duration, and also NaN, into 0.
    Motion(Lifetime target, float seconds) : target(target), duration(seconds > 0 ? seconds : 0) {}
    virtual ~Motion() = default;

    bool IsActive() const { return target.IsAlive() && !isFinished; }
    bool IsEndless() const { return loops < 0; }
    // The delay counts once, not per loop: a delay of 1 and 3 loops of 2 seconds give 7. An
    // endless motion counts as a single loop.
    double Length() const { return delay + duration * std::max(loops, 1); }

    /// Shows the state at `time` and completes if that is the end.
    void Seek(double time) {
        // Nothing is touched during the delay. Once begun, earlier times do get shown, which lets
        // a sequence rewind its parts.
        if (!target.IsAlive() || (time < delay && !hasBegun))
            return;
        if (!std::exchange(hasBegun, true))
            Begin();

        const bool isAtEnd = !IsEndless() && time >= Length();
        // With a duration of 2 and 3 loops, time 5 gives 2.5 cycles, so cycle 2 at progress 0.5.
        // Time 6 must show cycle 2 at progress 1 and not the start of a fourth cycle, hence the
        // separate case for the end.
        const double cycles = isAtEnd ? std::max(loops, 1) : duration > 0 ? std::max(time - delay, 0.0) / duration : 0;
        const double cycle = isAtEnd ? cycles - 1 : std::floor(cycles);
        const bool isBackward = loopKind == LoopKind::Yoyo && std::fmod(cycle, 2) == 1;
        Show(isBackward ? 1 - (cycles - cycle) : cycles - cycle, cycle);

        // Seeking back clears the flag, so a part of a looping sequence can complete again in each
        // cycle. The target is checked again because Show may have run code that killed this
        // motion.
        const bool wasFinished = std::exchange(isFinished, isAtEnd);
        if (isAtEnd && !wasFinished && target.IsAlive() && callbackOwner.IsAlive() && onComplete)
            Log::Guard(onComplete);
    }

    // Relative and From have no effect on motions that do not override these, such as sequences.
    virtual void MakeRelative() {}
    virtual void Reverse() {}

    Lifetime target;
    /// The target that it was launched for, and when, which Kill may forget.
    Lifetime launchedFor;
    std::uint64_t launchOrder = 0;
    double duration;
    double delay = 0;
    // Includes the delay, and advances only for motions that StepTweens drives; parts are given
    // their time by the sequence.
    double elapsed = 0;
    int loops = 1;
    LoopKind loopKind = LoopKind::Restart;
    Ease ease = Ease::OutQuad;
    TimeKind clock = TimeKind::Game;
    Lifetime callbackOwner;
    std::function<void()> onComplete;
    bool hasBegun = false;
    bool isFinished = false;
    bool isInSequence = false;

private:
    virtual void Begin() {}
    virtual void Show(double progress, double cycle) = 0;
};

namespace {

using Tweens::Value;

// Owns the motions that are stepped on their own. A part is owned by its sequence as well, which
// keeps it alive after it is dropped from here.
Global<std::vector<std::shared_ptr<Motion>>> running;

struct LifetimeHash {
    std::size_t operator()(const Lifetime& lifetime) const { return lifetime.Hash(); }
};
/// The running ones by target, so that the many labels and windows that end at once, as a location unloads, do not
/// each walk them all.
Global<std::unordered_multimap<Lifetime, std::weak_ptr<Motion>, LifetimeHash>> byTarget;
Global<std::uint64_t> launches;

void Unlist(const Motion& motion) {
    // Looks under `launchedFor`, since Kill has emptied `target` by the time a killed motion is
    // removed.
    const auto [first, last] = byTarget->equal_range(motion.launchedFor);
    for (auto entry = first; entry != last; ++entry)
        if (entry->second.lock().get() == &motion)
            return void(byTarget->erase(entry));
}

class ValueMotion : public Motion {
public:
    ValueMotion(Lifetime target, std::function<Value()> get, std::function<void(Value)> set, Value end, float seconds)
        : Motion(target, seconds), get(std::move(get)), set(std::move(set)), end(end) {}

    // Only sets a flag, as the start may not be known yet; Begin adds it to the end. Relative must
    // therefore come before From, which calls Begin at once.
    void MakeRelative() override { isRelative = true; }

    // Reads the present value now and makes it the end. The given end is set right away as the
    // start, so the target already shows it during a delay.
    void Reverse() override {
        Begin();
        std::swap(start, end);
        set(start);
    }

private:
    void Begin() override {
        // Seek calls Begin again after Reverse has done so; reading the value a second time would
        // undo the swap.
        if (std::exchange(hasStart, true))
            return;
        start = get();
        if (isRelative)
            end += start;
    }

    void Show(double progress, double cycle) override {
        // Incremental loops go on from where the last one ended: from 0 to 10, cycle 2 at an eased
        // 0.5 has a share of 2.5 and sets 25. A share of exactly 1 sets `end` itself, free of
        // rounding.
        const double share =
            Eased(ease, static_cast<float>(progress)) + (loopKind == LoopKind::Incremental ? cycle : 0);
        set(share == 1 ? end : start + (end - start) * share);
    }

    std::function<Value()> get;
    std::function<void(Value)> set;
    Value start{}, end;
    bool isRelative = false;
    bool hasStart = false;
};

class SequenceMotion : public Motion {
public:
    // The duration starts at 0 and grows with the parts. Linear replaces the default ease, which
    // would warp the timing of everything inside.
    explicit SequenceMotion(Lifetime owner) : Motion(owner, 0) { ease = Ease::Linear; }

    void Insert(double start, std::shared_ptr<Motion> motion) {
        if (!motion)
            return;
        motion->isInSequence = true;
        // The length is taken now, so delays and loops set on a part afterwards do not extend the
        // sequence. An expired handle arrives here as null and is ignored.
        duration = std::max(duration, start + motion->Length());
        // The upper bound keeps parts with the same start in the order they were inserted.
        parts.insert(std::ranges::upper_bound(parts, start, {}, &Part::start), {start, std::move(motion)});
    }

    double lastAppended = 0;

private:
    struct Part {
        double start;
        std::shared_ptr<Motion> motion;
    };

    void Show(double progress, double cycle) override {
        // On entering a new cycle, the previous one is first played to its end, so that callbacks
        // near that end are not skipped by a long frame. Restarting kinds then rewind the parts so
        // they can run again, while Yoyo turns round where it is.
        if (const double previous = std::exchange(shownCycle, cycle); cycle > previous) {
            const bool ranBackward = loopKind == LoopKind::Yoyo && std::fmod(previous, 2) == 1;
            MoveTo(ranBackward ? beforeStart : duration);
            if (loopKind != LoopKind::Yoyo)
                MoveTo(beforeStart);
        }
        // Linear avoids Eased, which would narrow the progress to a float.
        MoveTo(ease == Ease::Linear ? progress * duration : Eased(ease, static_cast<float>(progress)) * duration);
    }

    void MoveTo(double time) {
        if (time < std::exchange(shownTime, time)) {
            // Goes back from the last part to the first, so where several drive the same value,
            // the earliest writes last and its state stays.
            for (std::size_t i = parts.size(); i-- > 0;)
                Rewind(*parts[i].motion, time - parts[i].start);
            return;
        }
        // By index and rechecking the target, since a callback may add to this sequence or kill it.
        for (std::size_t i = 0; i < parts.size() && parts[i].start <= time && target.IsAlive(); ++i) {
            // Copied, not referenced: a callback may add a part and reallocate `parts`, and the
            // copied pointer keeps this motion valid meanwhile.
            const auto [start, motion] = parts[i];
            // Skipping finished parts keeps their callbacks from repeating and their end values
            // from overwriting what later parts show. A part that is overrun is sought to exactly
            // its own length, which completes it.
            if (!motion->isFinished)
                motion->Seek(time >= start + motion->Length() ? motion->Length() : time - start);
        }
    }

    static void Rewind(Motion& motion, double time) {
        // Parts that never began have nothing to undo. Negative times are meant to pass: Seek
        // shows them as progress 0 and clears `isFinished`.
        if (motion.hasBegun && time < motion.Length())
            motion.Seek(time);
    }

    // Must be below 0: a callback at the start has length 0, and Rewind resets only parts whose
    // time is less than their length.
    static constexpr double beforeStart = -1;

    std::vector<Part> parts;
    double shownTime = beforeStart;
    double shownCycle = 0;
};

template <class Kind, class... Args>
std::weak_ptr<Motion> Launch(Args&&... args) {
    const std::shared_ptr<Motion>& motion = running->emplace_back(std::make_shared<Kind>(std::forward<Args>(args)...));
    motion->launchedFor = motion->target;
    motion->launchOrder = (*launches)++;
    byTarget->emplace(motion->target, motion);
    return motion;
}

// The locked pointer keeps the motion alive during the change, even if the change makes `running`
// grow.
void Change(const std::weak_ptr<Motion>& handle, const auto& change) {
    if (const auto motion = handle.lock(); motion && motion->IsActive())
        change(*motion);
}

void ChangeSequence(const std::weak_ptr<Motion>& handle, const auto& change) {
    // The cast holds because a Sequence is constructed with a handle to a SequenceMotion.
    Change(handle, [&](Motion& motion) { change(static_cast<SequenceMotion&>(motion)); });
}

/// In the order they were launched.
std::vector<Tween> TweensOf(Lifetime target) {
    std::vector<std::shared_ptr<Motion>> motions;
    const auto [first, last] = byTarget->equal_range(target);
    // Parts are left out, as they are controlled through their sequence. The result is a separate
    // list, so callbacks may launch more tweens while a caller walks it.
    for (auto entry = first; entry != last; ++entry)
        if (auto motion = entry->second.lock();
            motion && motion->target == target && motion->IsActive() && !motion->isInSequence)
            motions.push_back(std::move(motion));
    std::ranges::sort(motions, {}, &Motion::launchOrder);
    return {motions.begin(), motions.end()};
}

void StepTweens() {
    // Tweens that a callback starts lie beyond `count` and wait for the next step.
    for (std::size_t i = 0, count = running->size(); i < count; ++i) {
        // The reference outlasts growth of `running`, which moves the pointers but not the
        // motions.
        Motion& motion = *(*running)[i];
        if (!motion.IsActive() || motion.isInSequence)
            continue;
        try {
            motion.Seek(motion.elapsed += Time::Delta(motion.clock));
        } catch (...) {
            Log::Exception(std::current_exception(), "Tween");
            // Ends the tween that threw, so it does not throw again at every step, and lets the
            // others go on.
            motion.target = {};
        }
    }
    std::erase_if(*running, [](const auto& motion) {
        if (motion->IsActive() && !motion->isInSequence)
            return false;
        // Must happen before the erase, while the motion is still alive, because Unlist finds its
        // entry by locking the weak pointer.
        Unlist(*motion);
        return true;
    });
}
REGISTER_SYSTEM(Phase::Tweens, StepTweens);

} // namespace

Tween Tween::SetEase(Ease ease) const {
    Change(motion, [=](Motion& m) { m.ease = ease; });
    return *this;
}

Tween Tween::SetDelay(float seconds) const {
    Change(motion, [=](Motion& m) { m.delay = seconds > 0 ? seconds : 0; });
    return *this;
}

// A negative count loops without end; 0 plays once, like 1.
Tween Tween::SetLoops(int count, LoopKind kind) const {
    Change(motion, [=](Motion& m) {
        m.loops = count;
        m.loopKind = kind;
    });
    return *this;
}

Tween Tween::Unscaled() const {
    Change(motion, [](Motion& m) { m.clock = TimeKind::Real; });
    return *this;
}

Tween Tween::Relative() const {
    Change(motion, [](Motion& m) { m.MakeRelative(); });
    return *this;
}

Tween Tween::From() const {
    Change(motion, [](Motion& m) { m.Reverse(); });
    return *this;
}

Tween Tween::OnComplete(Lifetime owner, std::function<void()> callback) const {
    Change(motion, [&](Motion& m) {
        m.callbackOwner = owner;
        m.onComplete = std::move(callback);
    });
    return *this;
}

bool Tween::IsActive() const {
    const auto live = motion.lock();
    return live && live->IsActive();
}

// Leaves the value where it is and does not run the completion callback.
void Tween::Kill() const {
    Change(motion, [](Motion& m) { m.target = {}; });
}

void Tween::Complete() const {
    Change(motion, [](Motion& m) {
        // Seeking to the full length shows the final state and runs the callback. An endless
        // motion has no final state, so it just stops where it is.
        if (!m.IsEndless())
            m.Seek(m.Length());
        m.target = {};
    });
}

Sequence::Sequence(Lifetime owner) : Tween(Launch<SequenceMotion>(owner)) {}

Sequence Sequence::Append(const Tween& part) const {
    // `lastAppended` takes the old duration before Insert extends it: parts of 2 and 3 seconds
    // start at 0 and 2. Join reuses that start to run alongside.
    ChangeSequence(motion, [&](SequenceMotion& s) { s.Insert(s.lastAppended = s.duration, part.motion.lock()); });
    return *this;
}

Sequence Sequence::Join(const Tween& part) const {
    ChangeSequence(motion, [&](SequenceMotion& s) { s.Insert(s.lastAppended, part.motion.lock()); });
    return *this;
}

Sequence Sequence::Insert(float atSeconds, const Tween& part) const {
    // Leaves `lastAppended` alone, so a later Join still lines up with the last appended part.
    ChangeSequence(motion, [&](SequenceMotion& s) { s.Insert(std::max(atSeconds, 0.f), part.motion.lock()); });
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
    ChangeSequence(motion, [&](SequenceMotion& s) {
        // The interval counts as appended, so a Join after it starts together with the pause and
        // not after it.
        s.lastAppended = s.duration;
        s.duration += std::max(seconds, 0.f);
    });
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
    // A callback is a part of length 0 whose completion makes the call, so it follows the same
    // rules for order, rewinding and looping as other parts.
    Change(motion, [&](Motion& m) { Append(Tweens::Delay(m.target, 0, m.clock, std::move(callback))); });
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
    Change(motion, [&](Motion& m) { Insert(atSeconds, Tweens::Delay(m.target, 0, m.clock, std::move(callback))); });
    return *this;
}

Tween Tweens::ToValue(Lifetime target, std::function<Value()> get, std::function<void(Value)> set, Value end,
                      float seconds) {
    return Tween(Launch<ValueMotion>(target, std::move(get), std::move(set), end, seconds));
}

Tween Tweens::Progress(Lifetime target, float seconds, std::function<void(float)> apply) {
    return To(target, [] { return 0.f; }, std::move(apply), 1, seconds);
}

// An empty sequence that only waits. Even with 0 seconds the callback does not run here, but at a
// later step.
Tween Tweens::Delay(Lifetime owner, float seconds, TimeKind kind, std::function<void()> callback) {
    const Tween wait = Sequence(owner).AppendInterval(seconds).OnComplete(owner, std::move(callback));
    return kind == TimeKind::Real ? wait.Unscaled() : wait;
}

void Tweens::Kill(Lifetime target) {
    for (const Tween& tween : TweensOf(target))
        tween.Kill();
}

void Tweens::Complete(Lifetime target) {
    // Completion callbacks run inside this loop and may kill tweens further down the list;
    // completing those then does nothing.
    for (const Tween& tween : TweensOf(target))
        tween.Complete();
}

bool Tweens::IsTweening(Lifetime target) {
    return !TweensOf(target).empty();
}

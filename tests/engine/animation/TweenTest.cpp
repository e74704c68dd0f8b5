/*
 * Tests tweens that move, scale and turn one box, and the sequences built of them. Step drives the
 * time, and each callback made by Note adds its letter to `notes`, so that string records which
 * callbacks ran and in what order. Tweens end with their owner or their target, and the tests end
 * both on purpose.
 */
#include "engine/animation/Tween.h"

#include "support/EngineTest.h"

namespace {

class TweenTest : public EngineTest {
protected:
    TweenTest() {
        LoadScene("[name: Box]");
        box = Object("Box");
    }

    // Quarters of a second are exact in binary, which lets most positions be compared for
    // equality.
    void Quarters(int count) { Step(count, 0.25f); }
    float X() const { return box->Position().x; }
    std::function<void()> Note(char mark) {
        return [this, mark] { notes += mark; };
    }

    Ref<SceneObject> box;
    Owner owner;
    std::string notes;
};

TEST(Ease, EveryEaseRunsFromZeroToOneWithoutAJump) {
    // Neighbouring points lie a thousandth apart, and no ease may change by more than 0.02 between
    // them.
    for (const Ease ease : EnumValues<Ease>())
        for (int i = 0; i < 1000; ++i)
            ASSERT_NEAR(Eased(ease, i / 1000.f), Eased(ease, (i + 1) / 1000.f), 0.02f) << EnumName(ease) << " " << i;
    // The first half of this ease is 4 * t^3, so 4 * 0.015625 = 0.0625.
    EXPECT_EQ(Eased(Ease::InOutCubic, 0.25f), 0.0625f);
}

TEST_F(TweenTest, EasesOutOnItsOwnClockAndNeverCompletesInsideTheCall) {
    Tweens::Move(*box, {8, 0, 0}, 1).Unscaled().OnComplete(&owner, Note('m'));
    Tweens::Delay(&owner, 0.1f, TimeKind::Game, Note('g'));
    // A negative duration is over at once, yet its callback must wait for a frame, as the empty
    // notes below show.
    Tweens::Scale(*box, 2, -1).OnComplete(&owner, Note('z'));
    EXPECT_EQ(notes, "");

    Time::SetScale(0);
    Quarters(2);
    // Halfway through, the default ease has covered 1 - 0.5^2 = 0.75 of the 8 units.
    EXPECT_EQ(X(), 6);
    EXPECT_EQ(box->LocalScale(), Vec3(2));
    Quarters(3);
    // The game clock stands still, so the delay on it never ends and adds no 'g'.
    EXPECT_EQ(notes, "zm");
}

TEST_F(TweenTest, LoopsRelativeAndFrom) {
    const std::pair<LoopKind, std::vector<float>> cases[] = {{LoopKind::Restart, {11, 10, 11, 12}},
                                                             {LoopKind::Yoyo, {11, 12, 11, 10}},
                                                             {LoopKind::Incremental, {11, 12, 13, 14}}};
    for (const auto& [kind, expected] : cases) {
        box->SetPosition({10, 0, 0});
        // Each loop lasts two quarters and covers 2 units, so one quarter moves the box by 1. At
        // the end of the first loop Restart already shows the start of the second, 10, while Yoyo
        // and Incremental show 12.
        Tweens::Move(*box, {2, 0, 0}, 0.5f).Relative().SetEase(Ease::Linear).SetLoops(2, kind);
        for (const float x : expected) {
            Quarters(1);
            EXPECT_EQ(X(), x);
        }
        EXPECT_FALSE(Tweens::IsTweening(box));
    }
    // The last case left the box at 14. From puts it at 0 within the call and makes 14 the goal.
    Tweens::Move(*box, {0, 0, 0}, 0.5f).From();
    EXPECT_EQ(X(), 0);
    Quarters(2);
    EXPECT_EQ(X(), 14);
}

TEST_F(TweenTest, KillingSkipsTheCallbackCompletingRunsItAndOwnersEndTheirs) {
    Tweens::Move(*box, {1, 0, 0}, 1).OnComplete(&owner, Note('k'));
    Tweens::Kill(box);
    Tweens::Move(*box, {5, 0, 0}, 1).OnComplete(&owner, Note('c'));
    // Unlike Kill above, this puts the box at its goal and runs the callback at once, without a
    // frame.
    Tweens::Complete(box);
    EXPECT_EQ(X(), 5);

    auto gone = std::make_unique<Owner>();
    Tweens::Scale(*box, 2, 0.1f).OnComplete(gone.get(), Note('o'));
    Tweens::Move(*box, {9, 0, 0}, 0.5f).OnComplete(&owner, Note('t'));
    // Ends the scaling before its callback is due, and destroying the box does the same to the
    // move. Of the four callbacks only 'c' is left.
    gone.reset();
    box->Destroy();
    Quarters(4);
    EXPECT_EQ(notes, "c");
}

TEST_F(TweenTest, ASequenceKeepsItsOrderThroughOneLongFrameAndRepeats) {
    // Within one round the move and the scaling start together at 0, the interval lasts from 0.5
    // to 0.75, and the second move ends at 1. The inserted callback falls at 0.6, so 'c' comes
    // between 'b' and 'd' although it is added last.
    const Tween sequence = Sequence(&owner)
                               .AppendCallback(Note('a'))
                               .Append(Tweens::Move(*box, {4, 0, 0}, 0.5f).OnComplete(&owner, Note('b')))
                               .Join(Tweens::Scale(*box, 3, 0.25f))
                               .AppendInterval(0.25f)
                               .Append(Tweens::Move(*box, {1, 0, 0}, 0.25f).Relative())
                               .AppendCallback(Note('d'))
                               .InsertCallback(0.6f, Note('c'))
                               .SetLoops(2)
                               .OnComplete(&owner, Note('!'));
    Quarters(1);
    EXPECT_EQ(std::pair(X(), box->LocalScale().x), std::pair(3.f, 3.f));
    // This frame goes from 0.25 to 1.25: it passes b, c and d, begins the second round with
    // another 'a' and stops a quarter into it, where the box is at 3 again.
    Step(1, 1);
    EXPECT_EQ(notes, "abcda");
    EXPECT_EQ(X(), 3);
    // Runs what is left of the second round, b, c and d, before the callback of the whole, and
    // leaves the box at 4 + 1 = 5.
    sequence.Complete();
    EXPECT_EQ(notes, "abcdabcd!");
    EXPECT_EQ(X(), 5);
}

TEST_F(TweenTest, ShapedMotionsPassTheirMarksAndEndExactly) {
    Tweens::PunchScale(*box, Vec3(0.2f), 0.5f, 1);
    Tweens::Jump(*box, {4, 0, 0}, 3, 1, 0.5f);
    Tweens::Turn(*box, {0, 540, 0}, 0.5f).SetEase(Ease::Linear);
    Quarters(1);
    EXPECT_EQ(box->LocalScale(), Vec3(1.2f));
    EXPECT_EQ(box->Position(), Vec3(2, 3, 0));
    // Half of 540 degrees is 270, which faces -x. A turn by the shorter way would face +x here.
    EXPECT_NEAR(box->Forward().x, -1, 1e-4f);
    Quarters(1);

    Tweens::ShakeScale(*box, 0.5f, 0.5f);
    // Starts from where the jump ended, at x = 4. Both legs are equally long, so half the time
    // leads to the corner.
    Tweens::Path(*box, {{6, 2, 0}, {8, 0, 0}}, 0.5f).SetEase(Ease::Linear);
    Quarters(1);
    EXPECT_NE(box->LocalScale(), Vec3(1));
    EXPECT_LT(glm::distance(box->Position(), Vec3(6, 2, 0)), 1e-3f);
    Quarters(1);
    // Neither the punch nor the shake may leave a trace in the scale, hence the exact comparison.
    EXPECT_EQ(box->LocalScale(), Vec3(1));
    EXPECT_EQ(box->Position(), Vec3(8, 0, 0));
}

} // namespace

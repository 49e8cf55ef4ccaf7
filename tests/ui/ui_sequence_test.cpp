/*
 * Checks the order in which queued popups get their turn and what happens when the queue is
 * emptied, dropped or overtaken. An entry is a popup plus a callback that runs on its turn; the
 * popup closing is what moves the queue on, and OnQueueEnd fires once the last one is gone. The
 * fixture's callback notes the popup's name and shows it, so `shown` is the order of turns.
 */
#include "ui/ui_sequence.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace sr::testing {

namespace {

class UiSequenceTest : public UITest {
protected:
    void Append(UIElement& element) {
        // The callback's Owner stands for the entry's lifetime; it is ignored here because nothing
        // is subscribed.
        queue.Append(element, [this, &element](Owner&) {
            shown.push_back(element.name);
            element.Show();
        });
    }
    UiSequence queue;
    std::vector<std::string> shown;
    int ends = 0;
    Scope scope;
};

TEST_F(UiSequenceTest, ShowsOneAfterAnotherAndEndsOnceEachAppearsOnce) {
    UIElement& a = Popup("A");
    UIElement& b = Popup("B");
    queue.OnQueueEnd.Subscribe(scope, [this] { ++ends; });
    Append(a);
    Append(b);
    // A is already queued, so this adds nothing: the count stays 2 and A does not come back after
    // B.
    Append(a);
    EXPECT_EQ(shown, std::vector<std::string>{"A"});
    EXPECT_EQ(queue.Count(), 2u);
    Close(a);
    EXPECT_EQ(shown, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(ends, 0);
    Close(b);
    EXPECT_EQ(ends, 1);
    queue.Next();
    EXPECT_EQ(ends, 1) << "Next on an empty queue executes nothing";
}

TEST_F(UiSequenceTest, DroppedEntriesNeitherAppearNorMoveTheQueueLater) {
    UIElement& a = Popup("A");
    UIElement& b = Popup("B");
    UIElement& c = Popup("C");
    // B's turn waits for a flag; dropping B must end that wait with it.
    Reactive<bool> gate{true};
    Append(a);
    queue.Append(b, [&b, &gate](Owner& entry) {
        gate.Subscribe(entry, [&b](bool closed) {
            if (!closed) b.Show();
        });
    });
    // Hides A and drops both entries, including B, whose turn never came.
    queue.HideAndClean();
    Run(Seconds{0.2});
    EXPECT_FALSE(a.Visible());
    gate.Set(false);
    EXPECT_FALSE(b.Visible());

    // A queued again advances the queue once per hide, not twice.
    Append(a);
    Append(c);
    // If the dropped entry still listened to A, this one hide would advance the queue twice and
    // take C out as well, leaving a count of 0.
    Close(a);
    EXPECT_TRUE(c.Visible());
    EXPECT_EQ(queue.Count(), 1u);
}

TEST_F(UiSequenceTest, APopupShownAndClosedBeforeItsTurnLeavesTheHeadItsTurn) {
    UIElement& a = Popup("A");
    UIElement& b = Popup("B");
    queue.OnQueueEnd.Subscribe(scope, [this] { ++ends; });
    Append(a);
    // B is shown at once by its caller and queued as well, behind A.
    b.Show();
    Append(b);
    // B closes while A is the head, so B's own entry goes and A stays where it is.
    Close(b);
    EXPECT_TRUE(a.Visible());
    EXPECT_EQ(queue.Head(), &a);
    EXPECT_EQ(queue.Count(), 1u);
    Close(a);
    EXPECT_EQ(shown, std::vector<std::string>{"A"}) << "B has been seen and gets no second turn";
    EXPECT_EQ(queue.Count(), 0u);
    EXPECT_EQ(ends, 1);
    // The queue still takes what comes next.
    Append(b);
    EXPECT_TRUE(b.Visible());
}

TEST_F(UiSequenceTest, CheckRunsAtOnceWhenEmptyElseAtTheEnd) {
    UIElement& a = Popup("A");
    int checked = 0;
    queue.Check(scope, [&checked] { ++checked; });
    EXPECT_EQ(checked, 1);
    Append(a);
    queue.Check(scope, [&checked] { ++checked; });
    EXPECT_EQ(checked, 1);
    Close(a);
    EXPECT_EQ(checked, 2);
    // The queue is empty already, and the earlier checks have had their one run, so the counter
    // must stay at 2.
    queue.Clear();
    EXPECT_EQ(checked, 2);
}

TEST_F(UiSequenceTest, ABlockedSequenceRaisesTheSharedFlagUntilItEnds) {
    UIElement& a = Popup("A");
    {
        // The flag is static and goes up on construction, before anything is appended.
        UiBlockedSequence blocked;
        EXPECT_TRUE(UiBlockedSequence::Blocked.Get());
        blocked.Append("A", "Test");
        EXPECT_TRUE(a.Visible());
        Close(a);
        EXPECT_FALSE(UiBlockedSequence::Blocked.Get());
    }
}

}  // namespace

}  // namespace sr::testing

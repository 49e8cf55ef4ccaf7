/*
 * Checks that work bound to an owner ends when the owner does: event handlers, tweens, and
 * listeners of a scene load in progress. The tests destroy the owner at an awkward moment, such as
 * inside its own handler or halfway through a tween, and then run on past the point where the work
 * would have reported back. Because a node lives until the end of its frame, a frame is run after
 * Destroy before silence is expected.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/event.h"
#include "engine/animation/tween.h"
#include "engine/scene/component.h"
#include "engine_fixture.h"

namespace sr {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using testing::EngineTest;

// The journal has to be set before the node dies, also when that happens at engine shutdown, since
// the destroy hook writes through the pointer unchecked.
class Listener : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    void OnDestroy() override { journal->push_back(GetNode().Name() + " destroyed"); }
};

TEST_F(EngineTest, OwnerDestroyedInsideItsOwnHandlerHearsNothingMore) {
    Node& root = LiveRoot();
    Event<int> shot;
    Listener& first = root.AddChild("First").Add<Listener>();
    Listener& second = root.AddChild("Second").Add<Listener>();
    first.journal = second.journal = &journal;
    shot.Subscribe(first, [&](int n) {
        journal.push_back("first hears " + std::to_string(n));
        // Marks the node only. It stays subscribed until the frame ends, so it still hears the
        // nested 2, and calling Destroy a second time then does no harm.
        first.GetNode().Destroy();
        // The condition ends the recursion at 2. The nested raise reaches both listeners before
        // the outer one goes on, so second hears 2 before 1.
        if (n == 1) shot.Raise(2);  // raising again from inside is allowed
    });
    shot.Subscribe(second, [&](int n) { journal.push_back("second hears " + std::to_string(n)); });

    shot.Raise(1);
    Frames();
    shot.Raise(10);
    EXPECT_THAT(journal, ElementsAre("first hears 1", "first hears 2", "second hears 2", "second hears 1",
                                     "First destroyed", "second hears 10"));
    EXPECT_EQ(shot.SubscriberCount(), 1u);
}

TEST_F(EngineTest, ScopeEndedInsideItsOwnHandlerStopsAtOnce) {
    Event<> ping;
    // Held by pointer so that a handler can end the scope in the middle of a raise.
    auto scope = std::make_unique<Scope>();
    int heard = 0;
    ping.Subscribe(*scope, [&] {
        ++heard;
        // Ends both subscriptions, including the one whose handler is running, so it is the
        // handler's last statement.
        scope.reset();
    });
    ping.Subscribe(*scope, [&] { ++heard; });
    ping.Raise();
    ping.Raise();
    EXPECT_EQ(heard, 1) << "the second handler ended with its owner during the raise";
}

TEST_F(EngineTest, TweenOfADestroyedNodeEndsWithoutTouchingIt) {
    Node& root = LiveRoot();
    Node& boat = root.AddChild("Boat");
    bool finished = false;
    Tween tween = Animate(boat).Move({300, 0}, 1s).Then([&] { finished = true; });
    Run(0.5s);
    // A linear move would be at 150. The loose bound leaves room for another easing.
    EXPECT_GT(boat.AnchoredPosition().x, 100);
    boat.Destroy();
    Run(1s);
    // A tween that ends with its node is dropped, not completed, so its Then does not run.
    EXPECT_FALSE(finished);
    EXPECT_FALSE(tween.Running());
    EXPECT_EQ(engine.GetTweens().Count(), 0u);
}

TEST_F(EngineTest, ValueTweenBoundToADestroyedOwnerNeverCallsIt) {
    Node& root = LiveRoot();
    Listener& bar = root.AddChild("Bar").Add<Listener>();
    bar.journal = &journal;
    float seen = 0;
    Animate(bar).Value(0, 1, 1s, [&](float v) { seen = v; }).Then([&] { journal.push_back("filled"); });
    Run(0.5s);
    bar.GetNode().Destroy();
    Frames();  // the owner lives to the end of this frame
    // Read after that frame, because the tween may still have moved the value in it.
    const float atDestroy = seen;
    // Goes to about 1.53 s, past the tween's end at 1 s. A surviving tween would have set seen to
    // 1 and written "filled".
    Run(1s);
    EXPECT_EQ(seen, atDestroy);
    EXPECT_THAT(journal, ElementsAre("Bar destroyed"));
}

TEST_F(EngineTest, PendingSceneLoadDoesNotReachADestroyedListener) {
    Engine::RegisterScene("Harbour", [](Scene& scene) { scene.AddRoot("Quay"); });
    Node& root = LiveRoot();
    Listener& waiting = root.AddChild("Waiting").Add<Listener>();
    Listener& staying = root.AddChild("Staying").Add<Listener>();
    waiting.journal = staying.journal = &journal;
    auto load = engine.LoadSceneAsync("Harbour", LoadMode::Additive);
    // Set before any frame runs, so the load cannot activate the scene early.
    load->AllowActivation(false);
    load->loaded.Subscribe(waiting, [&] { journal.push_back("waiting hears"); });
    load->loaded.Subscribe(staying, [&] { journal.push_back("staying hears"); });
    std::vector<float> progress;
    load->progress.Subscribe(staying, [&](float p) { progress.push_back(p); });

    Frames(3);
    EXPECT_THAT(progress, ElementsAre(0.0f, 0.9f)) << "built, held before activation";
    EXPECT_FALSE(load->Done());
    waiting.GetNode().Destroy();
    // Lets the destruction take effect while the load is still held, so the listener is gone when
    // loaded is raised.
    Frames();
    load->AllowActivation(true);
    Frames();
    EXPECT_TRUE(load->Done());
    EXPECT_THAT(progress, ElementsAre(0.0f, 0.9f, 1.0f));
    EXPECT_THAT(journal, ElementsAre("Waiting destroyed", "staying hears"));
    EXPECT_NE(engine.Find("Quay"), nullptr);
}

TEST_F(EngineTest, SingleLoadReplacesScenesButKeepsTheKeptRoots) {
    Engine::RegisterScene("Sea", [](Scene& scene) { scene.AddRoot("Waves"); });
    Node& root = LiveRoot("Old");
    Node& music = root.AddChild("Music");
    Listener& player = music.Add<Listener>();
    player.journal = &journal;
    // Music is a child of Old. Keeping it takes it out of the fate of its parent, which the load
    // destroys.
    engine.KeepAcrossLoads(music);
    // Without a mode the load replaces the live scenes, in contrast to Additive above.
    engine.LoadSceneAsync("Sea");
    Frames(2);
    EXPECT_EQ(engine.Find("Old"), nullptr);
    EXPECT_NE(engine.Find("Waves"), nullptr);
    EXPECT_NE(engine.Find("Music"), nullptr);
    // The listener writes on destruction, so an empty journal shows that Music was never
    // destroyed, not just that some node of that name exists.
    EXPECT_TRUE(journal.empty()) << "the kept node lives on";
}

}  // namespace
}  // namespace sr

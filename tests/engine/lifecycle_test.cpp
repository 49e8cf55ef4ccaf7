/*
 * Checks when the hooks of a component run as its node is built, activated, hidden, shown again
 * and destroyed. A recorder on a node writes its hooks into the fixture's journal, and the tests
 * compare that list after each step, clearing it in between. Creating and enabling happen at once
 * on activation, starting waits for the next frame, and destruction waits for the end of the
 * frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/component.h"
#include "engine_fixture.h"

namespace sr {
namespace {

using ::testing::ElementsAre;
using testing::EngineTest;

using Journal = std::vector<std::string>;

/// Writes each hook it hears into a shared journal, tagged with its node's name.
class Recorder : public Component {
public:
    // Keeps a reference, so that recorders on different nodes write into one list and their order
    // can be compared.
    explicit Recorder(Journal& journal) : _journal(journal) {}

protected:
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnStart() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnFrame() override {
        if (recordFrames) Note("frame");
    }

public:
    // Off by default, or every frame run by a test would add lines between the hooks it looks at.
    bool recordFrames = false;

private:
    void Note(const char* what) { _journal.push_back(GetNode().Name() + " " + what); }
    Journal& _journal;
};

TEST_F(EngineTest, SceneRunsCreationHooksInTreeOrderThenStartsBeforeTheFirstFrame) {
    Scene& scene = engine.NewScene("Slot");
    Node& root = scene.AddRoot("A");
    Node& b = root.AddChild("B");
    // Components are added to C, then A, then B, so the expected order A, B, C can come from the
    // tree alone.
    b.AddChild("C").Add<Recorder>(journal);
    root.Add<Recorder>(journal);
    b.Add<Recorder>(journal).recordFrames = true;
    Node& hidden = root.AddChild("Hidden");
    hidden.SetActive(false);
    hidden.Add<Recorder>(journal);
    EXPECT_TRUE(journal.empty()) << "a scene being built runs no hook";

    scene.Activate();
    EXPECT_THAT(journal, ElementsAre("A create", "A enable", "B create", "B enable", "C create", "C enable"));
    journal.clear();
    Frames();
    // C starts before B has its first frame: the starts are finished for the whole tree, not node
    // by node.
    EXPECT_THAT(journal, ElementsAre("A start", "B start", "C start", "B frame"));
    journal.clear();

    // The creation hooks were held back while the node was inactive. They now run inside this
    // call, without waiting for a frame.
    hidden.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Hidden create", "Hidden enable"));
}

TEST_F(EngineTest, InstantiatedTemplateRunsItsCreationHooksOnceWholeAndAtOnce) {
    Node& root = LiveRoot();
    std::string seenParentName;
    // A template builds its nodes under the given parent and returns the top one. The parent is
    // live here, so the hooks have to be held back until the function returns.
    const Template row = [&](Node& parent) -> Node& {
        Node& top = parent.AddChild("Row");
        top.Add<Recorder>(journal);
        top.AddChild("Icon").Add<Recorder>(journal);
        EXPECT_TRUE(journal.empty()) << "hooks wait until the template is built";
        return top;
    };
    root.Instantiate(row);
    EXPECT_THAT(journal, ElementsAre("Row create", "Row enable", "Icon create", "Icon enable"));
}

TEST_F(EngineTest, ActivityIsInheritedAndTheOwnFlagIsKept) {
    Node& root = LiveRoot();
    Node& panel = root.AddChild("Panel");
    Node& label = panel.AddChild("Label");
    label.Add<Recorder>(journal).recordFrames = true;
    // Gets create, enable, start and a first frame out of the way, so the journal below shows just
    // the changes of activity.
    Frames();
    journal.clear();

    panel.SetActive(false);
    EXPECT_TRUE(label.ActiveSelf());
    EXPECT_FALSE(label.ActiveInHierarchy());
    Frames();
    EXPECT_THAT(journal, ElementsAre("Label disable")) << "an inactive node gets no frames";
    journal.clear();
    panel.SetActive(true);
    Frames();
    // Neither create nor start comes a second time: showing a node again only enables it.
    EXPECT_THAT(journal, ElementsAre("Label enable", "Label frame"));
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrameAndKillsHandles) {
    Node& root = LiveRoot();
    Node& doomed = root.AddChild("Doomed");
    Recorder& recorder = doomed.AddChild("Child").Add<Recorder>(journal);
    // The plain references to the node and the recorder dangle once the frame below has ended.
    // From then on the test uses the handles.
    Ref<Node> node = doomed;
    Ref<Recorder> component = recorder;
    Frames();
    journal.clear();

    doomed.Destroy();
    EXPECT_TRUE(node.Alive()) << "destruction waits for the end of the frame";
    Frames();
    // Doomed has no recorder of its own. Its child is disabled and destroyed along with it.
    EXPECT_THAT(journal, ElementsAre("Child disable", "Child destroy"));
    EXPECT_FALSE(node.Alive());
    EXPECT_FALSE(component);
    // Access through a dead handle throws, while the bool test and TryGet can be used to ask
    // first.
    EXPECT_THROW((void)node->Name(), DeadRefError);
    EXPECT_THROW((void)component->GetNode(), DeadRefError);
    EXPECT_EQ(component.TryGet(), nullptr);
    EXPECT_EQ(root.ChildCount(), 0u);
}

}  // namespace
}  // namespace sr

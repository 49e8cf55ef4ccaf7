/*
 * Checks how the records of a tutorial description become running behaviours. One test creates a
 * behaviour from each record of the default description and follows a greeting from its popup to
 * the completed flag; the other asks directly which kind and which popup resource a record's type
 * and id lead to.
 */
#include "tutorial/sequences/tutorial_data.h"

#include <gmock/gmock.h>

#include "config/m_util.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "tutorial/sequences/tutorial_resources.h"
#include "tutorial_fixture.h"

namespace sr::testing {
namespace {

TEST_F(TutorialTest, TheDefaultDescriptionMakesBehavioursForItsFirstSixRecordsOnly) {
    // A minimal popup under the resource name that hint records ask for: one label to receive the
    // text and one button to press.
    TutorialResources::Register("Greatings", [](Node& parent) -> Node& {
        Node& popup = parent.AddChild("Greatings");
        popup.AddChild("Text").Add<Label>();
        popup.AddChild("Ok").Add<Button>();
        return popup;
    });
    const TutorialData data = DefaultTutorDataFactory::Create();
    ASSERT_EQ(data.TutorStepDatas.size(), 16u);
    ASSERT_EQ(data.TutorStepsSequences.at("0").Steps.size(), 16u);
    // The results are not kept here, so the factory itself must hold the behaviours; Alive then
    // counts 6 for 16 records, one greeting and five of "building".
    for (const TutorStepData& step : data.TutorStepDatas) TutorialStepFactory::CreateTutorialStep(step);
    // "greetings0" and "building1.0" to "building1.4"; the records without type and id make nothing.
    EXPECT_EQ(TutorialStepFactory::Alive(), 6u);

    // The greeting's popup carries the record's text, and its button completes the record.
    Node* popup = controller->GetNode().FindChild("Greatings");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetInChildren<Label>(true)->Text(), MUtil::Tr("tutorial.greetings.text1"));
    // The behaviour and its record share these flags, so what the popup's button sets can be read
    // back from the data.
    const TutorStepData& greeting = data.TutorStepDatas.front();
    EXPECT_FALSE(greeting.Completed->Get());
    popup->GetInChildren<Button>(true)->Click();
    EXPECT_TRUE(greeting.Completed->Get());
    EXPECT_FALSE(greeting.Enabled->Get());
}

// The type may be empty if the id carries the full name, as "ask_name2.5" does. The match is
// exact: "building" with "1.4" gives a hint, with "1.5" nothing.
TEST(TutorStepKinds, ARecordMakesWhatItsTypeAndIdNameAndPlacesThatBehavioursResource) {
    struct Case {
        const char* typeId;
        const char* id;
        TutorStepKind kind;
        const char* resource;
    };
    for (const Case& c :
         {Case{"greetings", "0", TutorStepKind::ShowHint, "Greatings"},
          Case{"building", "1.3", TutorStepKind::BuildingRoom, nullptr},
          Case{"building", "1.4", TutorStepKind::ShowHint, "Greatings"},
          Case{"ask_name", "2.1", TutorStepKind::WaitForOpenPersonalization, "OnlyHands"},
          Case{"", "ask_name2.5", TutorStepKind::ShowHint, "Greatings"},
          Case{"building", "1.5", TutorStepKind::None, nullptr}, Case{"", "", TutorStepKind::None, nullptr}}) {
        TutorStepData step;
        step.TypeId = c.typeId;
        step.Id = c.id;
        const TutorStepKind kind = TutorStepKinds::KindOf(step);
        EXPECT_EQ(kind, c.kind) << c.typeId << c.id;
        // Kinds that place no popup return null. It is turned into "none" before comparing, since
        // a std::string must not be built from a null pointer.
        const char* resource = TutorStepKinds::ResourceOf(kind);
        EXPECT_EQ(resource ? std::string(resource) : "none", c.resource ? c.resource : "none") << c.typeId << c.id;
    }
    // No record in the table leads to this kind, so its resource is asked for directly.
    EXPECT_STREQ(TutorStepKinds::ResourceOf(TutorStepKind::TapOnAvatar), "OnlyHands");
}

}  // namespace
}  // namespace sr::testing

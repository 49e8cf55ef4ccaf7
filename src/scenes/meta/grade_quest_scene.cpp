#include <string>

#include "config/m_util.h"
#include "config/records/m_ship.h"
#include "engine/assets/assets.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/meta/grade_quests.h"
#include "scenes/meta/meta_kit.h"
#include "scenes/meta/meta_scenes.h"
#include "scenes/ship/cut_scene_controller.h"
#include "scenes/ship/ship_rooms_view.h"
#include "scenes/ship/ship_ui.h"

namespace sr::scenes {

namespace {

using kit::Place;

// Over the sea, between the hull and the rooms/engine tabs.
constexpr float kBottom = 500;
constexpr Vec2 kWidgetSize{1040, 200};
constexpr Vec2 kAvatarSize{180, 180};
constexpr Vec2 kBubbleSize{830, 184};
constexpr float kBubbleX = 100;
constexpr int kLastPictureState = 5;

// The speech bubble of the task: the captain's words, the piece's picture and a tap on the prize for its contents.
Node& BuildTask(Node& widget, GradeQuests& quests) {
    Node& bubble = kit::Plaque(widget, "Task", Place::Center({kBubbleX, 0}, kBubbleSize));
    Node& info = kit::Box(bubble, "Info", Place::Fill());
    quests._info = info;
    quests._questText = kit::Body(info, "Text", Place::Center({-100, 0}, {560, 160}), "", 34);
    quests._questImage = Art(info, "Piece", "", Place::Center({280, 6}, {160, 160}));
    Button& prize = SpriteButton(info, "PrizeInfo", "chests/Quest_green", Place::Center({360, -50}, {100, 88}));
    prize.AddListener(quests, [&quests] { quests.PrizeInfo(); });
    quests._prizeImages.push_back(*prize.GetNode().Get<Image>());
    return bubble;
}

// The claim bubble: the finished piece's words, the claim button and the prize chest.
Node& BuildClaim(Node& widget, GradeQuests& quests) {
    Node& bubble = kit::Plaque(widget, "Claim", Place::Center({kBubbleX, 0}, kBubbleSize));
    // The words keep under the plate's top rim and over the button, which sits on its foot.
    quests._claimText = kit::Body(bubble, "Text", Place::Center({-120, 34}, {560, 92}), "", 34);
    Button& claim = kit::TextButton(bubble, "ClaimGrade", kit::Tone::Gold, Place::Center({-130, -52}, {280, 76}),
                                    MUtil::Tr("GradeQuest.Claim"), 40);
    Live(*claim.GetNode().GetInChildren<Label>(), "GradeQuest.Claim");
    claim.AddListener(quests, [&quests] { quests.Claim(); });
    Button& prize = SpriteButton(bubble, "PrizeInfo", "chests/Quest_green", Place::Center({270, 0}, {190, 160}));
    prize.AddListener(quests, [&quests] { quests.PrizeInfo(); });
    quests._prizeImages.push_back(*prize.GetNode().Get<Image>());
    return bubble;
}

}  // namespace

void BuildGradeQuest(Node& shipPage) {
    Node& widget = kit::Box(shipPage, "GradeQuest", Place::Bottom(kBottom, kWidgetSize));
    widget.Add<Canvas>();
    auto& element = widget.Add<UIElement>();
    element.name = "GradeQuest";
    element.category = "Main";
    element.disableWhenHidden = true;
    element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.25}, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::InQuad}};

    // The behaviour sits beside the widget, so that it keeps hearing the ship while the widget is hidden.
    auto& quests = kit::Box(shipPage, "GradeQuests", Place::Fill()).Add<GradeQuests>();
    quests._starSprite = Assets::GetSprite("quests/grade_star");
    quests._pieceSprite = [](const MShipRoom& room, int piece) {
        return ShipItemSprite(room, piece, kLastPictureState);
    };
    quests._inRoomsView = [] {
        return ShipUI::Instance && ShipUI::Instance->CurrentState() == HomeshipState::Rooms &&
               !ShipUI::InAttackView.Get() && !CutSceneController::InCutScene.Get();
    };
    quests._playCutScene = [](int piece) {
        if (CutSceneController::Instance) CutSceneController::Instance->StartItemCutScene(piece);
    };

    quests._questPopup = BuildTask(widget, quests);
    quests._completePopup = BuildClaim(widget, quests);

    Button& captain = SpriteButton(widget, "Captain", "quests/captain_frame", Place::Center({-428, 8}, kAvatarSize));
    quests._captainAvatar = Art(captain.GetNode(), "Avatar", "", Place::Fill(14));
    quests._captainAvatar->GetNode().SetAsFirstSibling();
    captain.AddListener(quests, [&quests] { quests.Next(); });

    kit::Bar bar = kit::ProgressBar(widget, "Progress", Place::Center({-428, -82}, {170, 40}), kit::Tone::Green);
    quests._progressBar = *bar.node;
    quests._progress = *bar.fill;
    quests._counter = *bar.text;
}

}  // namespace sr::scenes

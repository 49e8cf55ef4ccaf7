#include <algorithm>
#include <string>

#include "config/m_util.h"
#include "config/records/m_game_item.h"
#include "config/records/m_league.h"
#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/scroll_view.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/race/page/race_page_parts.h"
#include "scenes/race/race_art.h"
#include "scenes/race/race_view.h"
#include "scenes/race/windows/end_sailrace_part.h"
#include "scenes/race/windows/league_change_controller.h"
#include "scenes/race/windows/league_info_controller.h"
#include "scenes/race/windows/map_controller.h"
#include "scenes/race/windows/player_information.h"
#include "scenes/race/windows/race_leaderboard.h"
#include "scenes/race/windows/race_result_row.h"
#include "scenes/race/windows/reward_controller.h"
#include "scenes/race/windows/sailrace_distant_quest_popup.h"
#include "scenes/race/windows/sailrace_end_controller.h"
#include "scenes/race/windows/sailrace_final_chest_popup.h"
#include "scenes/race/windows/sailrace_place_info.h"
#include "scenes/race/windows/sailrace_progress_bar.h"
#include "scenes/race/windows/sailrace_start_controller.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "slot/raids/event_controller.h"
#include "tutorial/tutorial_targets.h"
#include "ui/ui_navigation.h"

namespace sr::scenes::race_page {

namespace {

// The results' header (title, league, sea, chest, times) takes this much of the panel's top; the list of eight
// rows is this tall at full size. The notify button, while offered, takes a band at the bottom.
constexpr float kPanelHeader = 520;
constexpr float kListHeight = 960;
constexpr float kListMargin = 20;
constexpr float kNotifyBand = 150;

/// Shrinks the results list evenly into the panel's room under the header (and over the notify button while it
/// shows), so that a short window shows all eight rows clear of the league's name and inside the panel.
class ResultsListFit : public Component {
public:
    Ref<Node> notify;

protected:
    void OnLateFrame() override {
        Node& list = GetNode();
        const Node* panel = list.Parent();
        if (!panel) return;
        const float footer = notify && notify->ActiveSelf() ? kNotifyBand : 0;
        const float room = panel->Size().y - kPanelHeader - kListMargin - footer;
        const float scale = std::clamp(room / kListHeight, 0.1f, 1.0f);
        list.SetAnchors({0.5f, 1}, {0.5f, 1});
        list.SetPivot({0.5f, 1});
        list.SetAnchoredPosition({0, -kPanelHeader});
        list.SetScale({scale, scale});
    }
};

}  // namespace

void BuildResultsPart(Node& page, Node& logic) {
    Node& part = kit::Box(page, "EndSailracePart", kPageArea);
    UIElement& element = Element(part, "EndSailracePart");
    auto& results = logic.Add<EndSailracePart>();
    results._element = element;
    kit::Fill(part, "Shade", Color::Hex(0x0a3a73, 0.92f), Place::Fill());
    Node& panel = kit::Plaque(part, "Panel", Place::Fill(30));
    LiveTitle(panel, "Title", Place::Top(-24, {900, 80}), "Sailrace.Results.Title", 56);
    // The next race's league: its cup between the sea it is sailed on and the chest it is raced for, in a row of
    // its own under the title.
    results._cup = SpriteImage(panel, "Cup", nullptr, Place::Top(-150, {120, 130}));
    Node& map = kit::Plaque(panel, "Map", Place::Top(-140, {216, 166}), true);
    map.SetAnchoredPosition({-300, -140});
    results._map = SpriteImage(map, "Picture", nullptr, Place::Fill(8));
    Node& chest = kit::Box(panel, "Chest", Place::Top(-145, {150, 140}));
    chest.SetAnchoredPosition({300, -145});
    Image& chestPicture = SpriteImage(chest, "Picture", nullptr, Place::Fill());
    chestPicture.raycastTarget = true;
    results._chest = chestPicture;
    auto& chestTap = chest.Add<Button>();
    chestTap.target = chestPicture;
    EndSailracePart* shown = &results;
    chestTap.AddListener(results, [shown] { shown->OpenChestInfo(); });
    results._leagueName = kit::Title(panel, "League", Place::Top(-315, {900, 56}), "", 46);
    results._mapTitle = kit::Body(panel, "MapTitle", Place::Top(-370, {900, 44}), "", 34);
    results._timeToStart = kit::Body(panel, "TimeToStart", Place::Top(-415, {900, 50}), "", 36);
    // While a race is held without the player in it: when it ends.
    Node& finish = kit::Box(panel, "TimeToFinish", Place::Top(-460, {900, 50}));
    LiveBody(finish, "Caption", Place::Center({-130, 0}, {560, 50}), "Sailrace.Results.Ends", 34);
    results._timeToFinish = kit::Title(finish, "Time", Place::Center({290, 0}, {260, 50}), "", 38);
    results._timeToFinishObject = finish;

    Button& notify = kit::TextButton(panel, "Notify", kit::Tone::Blue, Place::Bottom(20, {700, 120}),
                                     MUtil::Tr("Sailrace.Results.Notify"), 40);
    Live(*notify.GetNode().Find("Label")->Get<Label>(), "Sailrace.Results.Notify");
    SpriteImage(notify.GetNode(), "Bell", Assets::GetSprite("race/bell"), Place::Center({-272, 0}, {80, 88}));
    notify.AddListener(results, [shown] { shown->EnableNotify(); });
    results._notify = notify.GetNode();

    Node& list = kit::Box(panel, "List", Place::Center({0, -180}, {960, kListHeight}));
    list.Add<ResultsListFit>().notify = notify.GetNode();
    for (int i = 0; i < kRows; ++i) results._rows.push_back(BuildRow(list, i, 900, 410 - 118 * static_cast<float>(i)));
    results._list = list;
    // What stands in for the table keeps to the room under the header, in its middle.
    const Place underHeader{{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, -kPanelHeader / 2}, {860, -kPanelHeader}};
    Node& without = kit::Box(panel, "WithoutHistory", underHeader);
    LiveBody(without, "Text", Place::Center({0, 0}, {860, 300}), "Sailrace.Results.Waiting", 44);
    results._withoutHistory = without;

    // A damaged engine keeps the ship out of the next race: the way to the repair stands in for the results.
    Node& fix = kit::Box(panel, "FixEngine", underHeader);
    SpriteImage(fix, "Engine", Assets::GetSprite("items/item_repair"), Place::Center({0, 150}, {140, 140}));
    LiveBody(fix, "Text", Place::Center({0, -5}, {820, 160}), "Sailrace.Results.Fix.Text", 42);
    Button& repair = kit::TextButton(fix, "Repair", kit::Tone::Green, Place::Center({0, -160}, {440, 120}),
                                     MUtil::Tr("Sailrace.Info.Fix"));
    Live(*repair.GetNode().Find("Label")->Get<Label>(), "Sailrace.Info.Fix");
    repair.AddListener(results, [shown] { shown->Gotofix(); });
    results._fixEngine = fix;
    fix.SetActive(false);
}

}  // namespace sr::scenes::race_page

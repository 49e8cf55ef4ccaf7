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

// The league table: rows enough for a league, in a list below the cups and above the pinned row.
constexpr int kBoardRows = 16;
constexpr float kListShift = 125;
constexpr float kListInset = 610;
// The two rows of cups stand under the title, clear of it.
constexpr float kFirstCupRow = -185;
constexpr float kCupRowSpacing = 160;
constexpr float kBoardMargin = 24;

/// Fits the table's frame to its rows, hanging from the top of the page's room: a tall screen shows the whole table
/// without an empty stretch of frame under it; a table longer than the room keeps the room and scrolls.
class BoardFit : public Component {
public:
    Ref<Node> rows;

protected:
    void OnLateFrame() override {
        Node& frame = GetNode();
        const Node* area = frame.Parent();
        const Node* content = rows.TryGet();
        if (!area || !content) return;
        const float room = area->Size().y - 2 * kBoardMargin;
        const float height = std::min(room, kListInset + content->Size().y);
        frame.SetAnchors({0, 1}, {1, 1});
        frame.SetPivot({0.5f, 1});
        frame.SetAnchoredPosition({0, -kBoardMargin});
        frame.SetSizeDelta({-2 * kBoardMargin, height});
    }
};

}  // namespace

void BuildLeaderboard(Node& page, Node& logic) {
    Node& panel = *page.Find("Raiting");
    kit::Fill(panel, "Shade", kit::colors::kShade, Place::Fill());
    Node& area = kit::Box(panel, "Area", kPageArea);
    // Named apart from the windows' panels, so that "Panel/Close" names the close of the window standing over it.
    Node& frame = kit::Plaque(area, "Board", Place::Fill(kBoardMargin));
    LiveTitle(frame, "Title", Place::Top(-20, {800, 80}), "Sailrace.Raiting.Title", 56);
    Button& close = kit::CloseButton(frame, "Close", Place::TopRight({-60, -60}, {100, 100}));
    close.AddListener(close, [] { UIElements::Current().Hide("Raiting", kCategory); });
    std::vector<RaceLeaderboard::CupParticles> particles;
    for (int i = 0; i < kLeagues; ++i) {
        const float x = (static_cast<float>(i % 5) - 2) * 190;
        const int row = i / 5;
        const float y = kFirstCupRow - kCupRowSpacing * static_cast<float>(row);
        Node& cup =
            kit::Box(frame, "Cup" + std::to_string(i), {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {x, y}, {140, 150}});
        Image& glow = kit::Picture(cup, "vfx_back", "glow", Place::Fill(-34));
        Image& image = SpriteImage(cup, "Image", race_art::Cup(i), Place::Fill());
        image.raycastTarget = true;
        Image& sparkle = kit::Picture(cup, "vfx_front", "sparkle", Place::Center({44, 50}, {60, 60}));
        sparkle.raycastTarget = false;
        glow.raycastTarget = false;
        particles.push_back({glow.GetNode(), sparkle.GetNode()});
        auto& tap = cup.Add<Button>();
        tap.target = image;
        tap.AddListener(tap, [i] {
            if (LeagueInfoController::Instance) LeagueInfoController::Instance->OpenInfo(i);
        });
    }
    auto& board = logic.Add<RaceLeaderboard>();
    board._cupParticles = std::move(particles);
    // The rows scroll between the cups and the pinned own row, which stands in while the own row is out of sight.
    const kit::ScrollList list =
        kit::VerticalScrollList(frame, "List", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -kListShift}, {0, -kListInset}}, 8);
    Node& content = *list.content;
    frame.Add<BoardFit>().rows = content;
    RaceLeaderboard* shown = &board;
    list.scroll->changed.Subscribe(board, [shown](Vec2) { shown->OnScroll(); });
    board._viewport = *list.viewport;
    for (int i = 0; i < kBoardRows; ++i) {
        auto row = BuildRow(content, i, 900, 0);
        for (std::size_t k = 1; k < row.prizeParents.size(); ++k) row.prizeParents[k]->SetActive(false);
        board._rows.push_back(row);
    }
    board._pinned = BuildRow(frame, kBoardRows, 900, 0);
    board._pinned.root->SetName("Pinned");
    board._pinned.root->SetAnchors({0.5f, 0}, {0.5f, 0});
    board._pinned.root->SetAnchoredPosition({0, 90});
    for (std::size_t k = 1; k < board._pinned.prizeParents.size(); ++k) board._pinned.prizeParents[k]->SetActive(false);
    board._pinned.root->SetActive(false);
}

}  // namespace sr::scenes::race_page

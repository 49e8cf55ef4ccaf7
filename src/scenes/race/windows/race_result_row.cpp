/*
 * A finished race's table is written into a fixed set of row widgets, one player per row in the
 * order of the history. The league record is looked up once, and each row then takes its chest by
 * place and spreads that chest's items over three prize slots. Rows are reused between calls, so
 * every optional part is switched on or off explicitly and nothing stays visible from an earlier
 * table.
 */
#include "scenes/race/windows/race_result_row.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "base/clock.h"
#include "base/log.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/enum_names.h"
#include "config/records/m_chest.h"
#include "config/records/m_game_item.h"
#include "config/records/m_league.h"
#include "config/records/m_project.h"
#include "config/records/m_quest.h"
#include "config/util_formating.h"
#include "engine/scene/node.h"
#include "engine/scene/time.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_controller.h"
#include "meta/chests/chest_manager.h"
#include "meta/quests/quest_chest_popup_view.h"
#include "meta/quests/quest_manager.h"
#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "race/race_lanes.h"
#include "race/sailrace_manager.h"
#include "race/sailrace_util.h"
#include "scenes/race/race_art.h"
#include "scenes/race/race_view.h"
#include "scenes/race/windows/race_window_util.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/profile_service.h"
#include "ship/ship_manager.h"
#include "slot/raids/event_controller.h"
#include "ui/sound/sound_database.h"
#include "ui/tooltips.h"
#include "ui/ui_navigation.h"

namespace sr {

using namespace race_ui;

namespace {

constexpr Color kFriendRow = Color::Hex(0xc9e8ff);

}  // namespace

void FillResultRows(std::vector<RaceResultRow>& rows, const Protocol::SailraceHistory& history, int league) {
    const MLeague* record = LeagueRecord(league);
    // The order must match the slots of prizeParents and prizes, which are read with the same
    // index; a further prize needs all three arrays to grow together.
    static constexpr ItemType kPrizeTypes[] = {ItemType::SailracePoint, ItemType::Food, ItemType::Money};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto& row = rows[i];
        // Players beyond the number of rows are not shown, and rows beyond the number of players
        // are hidden and left otherwise as they were.
        const bool filled = i < static_cast<std::size_t>(history.Players().size());
        SetActive(row.root, filled);
        if (!filled) continue;
        const auto& player = history.Players()[static_cast<int>(i)];
        const auto& profile = player.Profile();
        const bool own = ProfileUtils::IsOwner(profile);
        SetText(row.number, "#" + std::to_string(i + 1));
        SetText(row.name, SailraceUtil::PlayerName(profile));
        if (row.avatar) row.avatar->SetSprite(race_art::Avatar(profile.Avatar()));
        SetActive(row.you, own);
        // The index starts at zero and the place at one, so indexes 0 to 2 get the cup.
        SetActive(row.cup, i < static_cast<std::size_t>(kPrizePlaces));
        if (row.background) {
            // The own row is tested first, so its colour wins over the friend colour.
            row.background->color = own ? kOwnRow : ProfileUtils::IsFriend(profile) ? kFriendRow : kOtherRow;
        }
        // From place 4 on, ChestFor gives the league's general chest, so those rows can show
        // prizes too.
        const MChest* chest = ChestFor(record, static_cast<int>(i) + 1);
        for (std::size_t k = 0; k < row.prizes.size(); ++k) {
            const MGameItem* item = chest ? chest->Get(kPrizeTypes[k]) : nullptr;
            // The parent hides the whole slot, so the text of a missing prize can be left
            // unchanged.
            SetActive(row.prizeParents[k], item != nullptr);
            if (item) SetText(row.prizes[k], item->CountText());
        }
    }
}

}  // namespace sr

/*
 * Parses the baked layout sheet into a map by room and piece on the first call and hands out the
 * same map afterwards. A failed read is kept as well and not tried again.
 */
#include "scenes/ship/room_layout.h"

#include <optional>

#include "base/json.h"
#include "base/log.h"
#include "engine/assets/resources.h"

namespace sr {

namespace {
constexpr const char* kLayoutSheet = "Cache/RoomLayout.txt";
}  // namespace

const std::map<std::string, std::map<std::string, PieceSpot>>& RoomLayout() {
    static const auto layout = [] {
        std::map<std::string, std::map<std::string, PieceSpot>> result;
        const auto text = Resources::Text(kLayoutSheet);
        if (!text) {
            Log::Warn("No room layout sheet; pieces stand in a row");
            return result;
        }
        // The baked sheet: a time line, then the cells of its first page by "row:column", row 1 the header.
        const auto body = text->find('\n');
        try {
            // Everything up to the first line break is cut off before parsing. A sheet without the
            // page "0" throws here and ends in the warning below.
            const Json cells = Json::parse(text->substr(body == std::string::npos ? 0 : body + 1)).at("0");
            auto cell = [&cells](int row, int column) -> std::optional<std::string> {
                auto found = cells.find(std::to_string(row) + ":" + std::to_string(column));
                if (found == cells.end() || !found->is_string()) return std::nullopt;
                return found->get<std::string>();
            };
            for (int row = 2;; ++row) {
                auto room = cell(row, 1), item = cell(row, 2), x = cell(row, 3), y = cell(row, 4), order = cell(row, 5);
                // The first row without a room or piece id ends the table, so a gap hides all rows
                // under it.
                if (!room || !item) break;
                // A row that lacks only a number is skipped.
                if (!x || !y || !order) continue;
                // A repeated room and piece pair takes the later row. Text that is no number
                // throws, and the rows read before it stay.
                result[*room][*item] = PieceSpot{{std::stof(*x), std::stof(*y)}, std::stoi(*order)};
            }
        } catch (const std::exception& error) {
            Log::Warn("The room layout sheet cannot be read: {}", error.what());
        }
        return result;
    }();
    return layout;
}

}  // namespace sr

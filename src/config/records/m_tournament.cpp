/*
 * Builds tournaments and their step ladders from JSON. Rules and steps are read at once, while
 * prize chests are looked up in late links, by derived id for places and by number for steps.
 */
#include "config/records/m_tournament.h"

#include <fmt/format.h>

#include "config/game_model.h"
#include "config/records/m_project.h"

namespace sr {

MTournamentRule::MTournamentRule(const Json& node)
    : Prize(JsonDataUtil::Int(&node, "prize", 0)), Type(record::Enum<RuleType>(node, "type")) {}

MTournament::MTournament(const Json& node) : MIdentifiable(node), Rules(record::List<MTournamentRule>(node, "rules")) {
    const auto coin =
        std::find_if(Rules.begin(), Rules.end(), [](const auto& r) { return r->Type == RuleType::TourCoin; });
    // Thrown before the link below is registered, so a rejected tournament leaves no link pointing
    // at a destroyed record.
    if (coin == Rules.end()) throw JsonReadError(fmt::format("tournament \"{}\" has no TourCoin rule", Id));
    CoinsValue = (*coin)->Prize;
    record::Link([this] {
        for (int place = 1; place <= kPrizePlaces; ++place) {
            // Places without a chest are skipped, not stored as null: with chests for places 1 and
            // 3, Chests[1] belongs to place 3.
            if (MChest* chest = GameModel::Project->Chest(ChestId(place))) Chests.push_back(chest);
        }
    });
}

MTournamentStep::MTournamentStep(const Json& node)
    : Value(JsonDataUtil::Int(&node, "value", 0)), Final(JsonDataUtil::Bool(&node, "final", false)) {
    const int model = JsonDataUtil::Int(&node, "prize", 0);
    record::Link([this, model] { Prize = GameModel::Project->Chest(model); });
}

MTournamentSteps::MTournamentSteps(const Json& node)
    : MIdentifiable(node), Steps(record::List<MTournamentStep>(node, "steps")) {
    // The index is the zero-based position in the list, not a value from the node.
    for (std::size_t i = 0; i < Steps.size(); ++i) Steps[i]->Index = int(i);
}

}  // namespace sr

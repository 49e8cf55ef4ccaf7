/*
 * Runs the quest chains on four parts of one object in `state.features`: "open" maps a group to
 * its current step id, "values" a step id to its progress, "ends" a group to its end time, and
 * "claimed" lists paid steps. Only ids are stored; the steps are looked up in the document at each
 * use. `EnsureQuests` opens a group's first step, `AddQuestProgress` raises the values, and
 * `ClaimQuest` pays a step and opens its successor. `ActiveRewardMania` stands apart and needs
 * only the document and the time.
 */
#include "server/rules/quests.h"

#include <algorithm>
#include <chrono>
#include <functional>

namespace sr::server {

namespace {

using Json = nlohmann::ordered_json;

constexpr auto kGroupLength = std::chrono::hours(24 * 7);
constexpr const char* kKey = "quests";
constexpr const char* kMainCategory = "Main";

// Every step of the document by id, nested steps included, with the first step of its chain.
struct Step {
    // Both pointers lead into the document, so a `Step` must not outlive it or be kept across a
    // change to it.
    const Json* record = nullptr;
    const Json* first = nullptr;
};

// Follows the nested "next" objects and hands `first` down unchanged, so each step knows where its
// chain begins. Anything but an object ends the chain.
void Walk(const Json& step, const Json& first, const std::function<void(const Json&, const Json&)>& visit) {
    if (!step.is_object()) return;
    visit(step, first);
    if (auto next = step.find("next"); next != step.end()) Walk(*next, first, visit);
}

void EachStep(const Json& project, const std::function<void(const Json&, const Json&)>& visit) {
    auto quests = project.find("quests");
    if (quests == project.end() || !quests->is_array()) return;
    for (const auto& quest : *quests) Walk(quest, quest, visit);
}

std::optional<Step> FindStep(const Json& project, const std::string& id) {
    std::optional<Step> found;
    EachStep(project, [&](const Json& step, const Json& first) {
        // The first match in document order wins when an id occurs twice. The walk passes
        // references into the document, not copies, so the addresses stay valid after it ends.
        if (!found && step.value("id", std::string()) == id) found = Step{&step, &first};
    });
    return found;
}

std::string CategoryOf(const Json& project, const std::string& group) {
    auto groups = project.find("questGroups");
    if (groups == project.end() || !groups->is_array()) return {};
    for (const auto& g : *groups) {
        if (g.is_object() && g.value("id", std::string()) == group) return g.value("category", std::string());
    }
    return {};
}

// A step names its chest by model number, which is matched here to the chest's id. The result is
// empty when the step has no integer there or no chest has that model.
std::string ChestOf(const Json& project, const Json& step) {
    auto model = step.find("chest");
    if (model == step.end() || !model->is_number_integer()) return {};
    auto chests = project.find("chests");
    if (chests == project.end() || !chests->is_array()) return {};
    for (const auto& chest : *chests) {
        if (chest.is_object() && chest.value("model", -1) == model->get<int>()) return chest.value("id", std::string());
    }
    return {};
}

nlohmann::json& Quests(PlayerState& state) {
    nlohmann::json& quests = state.features[kKey];
    if (!quests.is_object()) quests = nlohmann::json::object();
    // Each part is repaired on its own, so that callers can index all four without checking and a
    // damaged part does not cost the others.
    for (const char* part : {"open", "values", "ends"}) {
        if (!quests[part].is_object()) quests[part] = nlohmann::json::object();
    }
    if (!quests["claimed"].is_array()) quests["claimed"] = nlohmann::json::array();
    return quests;
}

}  // namespace

void EnsureQuests(PlayerState& state, const Json& project, TimePoint now) {
    nlohmann::json& quests = Quests(state);
    auto top = project.find("quests");
    if (top == project.end() || !top->is_array()) return;
    for (const auto& quest : *top) {
        if (!quest.is_object()) continue;
        const std::string group = quest.value("group", std::string());
        const std::string id = quest.value("id", std::string());
        if (group.empty() || id.empty()) continue;
        // Opens a step only for a group that has none, or whose stored step has left the document.
        // When several top-level quests share a group, the first one opens and the later ones find
        // it taken.
        if (!quests["open"].contains(group) || !FindStep(project, quests["open"][group].get<std::string>())) {
            quests["open"][group] = id;
            quests["values"][id] = 0;
        }
        const std::int64_t end = quests["ends"].value(group, std::int64_t{0});
        // A group without an end reads as 0 and so starts its week now. A renewal counts from now,
        // not from the old end, and leaves the open step and its value as they are.
        if (end <= UnixMs(now)) quests["ends"][group] = UnixMs(now + kGroupLength);
    }
}

std::optional<RewardManiaRun> ActiveRewardMania(const Json& project, TimePoint now) {
    auto manias = project.find("rewardMania");
    if (manias == project.end() || !manias->is_array()) return std::nullopt;
    constexpr std::int64_t kHourMs = std::int64_t{3600} * 1000;
    constexpr std::int64_t kDayMs = 24 * kHourMs;
    // The second modulo keeps the time of day from going negative for times before 1970.
    const std::int64_t ofDay = ((UnixMs(now) % kDayMs) + kDayMs) % kDayMs;
    for (const auto& mania : *manias) {
        if (!mania.is_object() || !mania.contains("startHour") || !mania.contains("hours")) continue;
        const auto start = mania.value("startHour", std::int64_t{0}) * kHourMs;
        const auto length = mania.value("hours", std::int64_t{0}) * kHourMs;
        // The start must lie within the day and the window may last at most 24 hours, since a
        // longer one would overlap its own next run.
        if (start < 0 || start >= kDayMs || length <= 0 || length > kDayMs) continue;
        // A window may run past midnight into the next day.
        const std::int64_t since = ((ofDay - start) % kDayMs + kDayMs) % kDayMs;
        if (since >= length) continue;
        RewardManiaRun run{mania.value("id", std::string()), {}, length - since};
        if (run.id.empty()) continue;
        if (auto chests = project.find("chests"); chests != project.end() && chests->is_array()) {
            for (const auto& chest : *chests) {
                if (chest.is_object() && mania.contains("prize") &&
                    chest.value("model", -1) == mania.value("prize", -2)) {
                    run.chest = chest.value("id", std::string());
                }
            }
        }
        // The first running record in document order wins when windows overlap.
        return run;
    }
    return std::nullopt;
}

bool IsMainQuest(const Json& project, const std::string& id) {
    const auto step = FindStep(project, id);
    return step && CategoryOf(project, step->record->value("group", std::string())) == kMainCategory;
}

QuestView ViewQuests(const PlayerState& state, TimePoint now) {
    QuestView view;
    auto found = state.features.find(kKey);
    if (found == state.features.end() || !found->is_object()) return view;
    const nlohmann::json& quests = *found;
    const auto claimed = quests.value("claimed", nlohmann::json::array());
    const auto open = quests.value("open", nlohmann::json::object());
    const auto ends = quests.value("ends", nlohmann::json::object());
    for (const auto& id : claimed) {
        // Claimed steps are listed with value 0, because `ClaimQuest` drops their progress.
        if (id.is_string()) view.items.push_back({id.get<std::string>(), 0, true});
    }
    const auto values = quests.value("values", nlohmann::json::object());
    for (const auto& [group, id] : open.items()) {
        if (!id.is_string()) continue;
        view.items.push_back({id.get<std::string>(), values.value(id.get<std::string>(), std::int64_t{0}), false});
    }
    for (const auto& [group, end] : ends.items()) {
        if (end.is_number_integer())
            view.groups.push_back({group, std::max<std::int64_t>(0, end.get<std::int64_t>() - UnixMs(now))});
    }
    return view;
}

bool AddQuestProgress(PlayerState& state, const Json& project, const std::string& metric, std::int64_t amount) {
    if (amount <= 0) return false;
    nlohmann::json& quests = Quests(state);
    bool changed = false;
    for (const auto& [group, id] : quests["open"].items()) {
        if (!id.is_string()) continue;
        // Tested for each group, so that other categories still gain during a tutorial.
        if (state.inTutorial && CategoryOf(project, group) == kMainCategory) continue;
        const auto step = FindStep(project, id.get<std::string>());
        if (!step || step->record->value("type", std::string()) != metric) continue;
        // Progress is not capped at the target. Writing here is no danger to the loop, which walks
        // "open" while this changes "values".
        quests["values"][id.get<std::string>()] =
            quests["values"].value(id.get<std::string>(), std::int64_t{0}) + amount;
        changed = true;
    }
    return changed;
}

std::optional<QuestClaim> ClaimQuest(PlayerState& state, const Json& project, const std::string& id) {
    nlohmann::json& quests = Quests(state);
    const auto step = FindStep(project, id);
    if (!step) return std::nullopt;
    const std::string group = step->record->value("group", std::string());
    // A claim moves the group on to its next step, so repeating it fails here. In a chain of one
    // step the id stays open, and the value reset to 0 stops the repeat instead.
    if (quests["open"].value(group, std::string()) != id) return std::nullopt;
    // A step without a target reads as 0 and can be claimed at once.
    if (quests["values"].value(id, std::int64_t{0}) < step->record->value("value", std::int64_t{0}))
        return std::nullopt;
    // The step is listed as claimed until the next one is claimed, so that screens can show what was just paid.
    nlohmann::json kept = nlohmann::json::array();
    // Drops the group's earlier claim, and any entry whose step is no longer in the document, so
    // the list does not grow with every claim.
    for (const auto& claimed : quests["claimed"]) {
        const auto other = claimed.is_string() ? FindStep(project, claimed.get<std::string>()) : std::nullopt;
        if (other && other->record->value("group", std::string()) != group) kept.push_back(claimed);
    }
    kept.push_back(id);
    quests["claimed"] = std::move(kept);
    // Must come before the new value is set: in a chain of one step both ids are the same, and
    // erasing later would remove the fresh 0.
    quests["values"].erase(id);
    auto next = step->record->find("next");
    // In a chain A, B, C, claiming B opens C and claiming C opens A again.
    const Json& following = next != step->record->end() && next->is_object() ? *next : *step->first;
    const std::string nextId = following.value("id", std::string());
    quests["open"][group] = nextId;
    // Surplus is not carried over: 13 reached for a target of 10 still starts the next step at 0.
    quests["values"][nextId] = 0;
    if (nextId == id) quests["claimed"] = nlohmann::json::array();  // a chain of one step starts over at once
    // A step without a matching chest is still claimed; the result then holds an empty id and
    // nothing becomes pending.
    QuestClaim claim{ChestOf(project, *step->record)};
    if (!claim.chest.empty()) state.chests.push_back(claim.chest);
    return claim;
}

}  // namespace sr::server

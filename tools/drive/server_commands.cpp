/*
 * Carries out one server line by matching its words against a chain of branches and calling the
 * ServerSide that the caller supplies. Whole and Amount check the number words before the server
 * is touched, and Applied turns a false answer into an exception. A wrong verb, word count or
 * fixed word matches no branch and ends in the usage text. Nothing is kept between calls.
 */
#include "server_commands.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "script.h"

namespace sr::drive {
namespace {

constexpr const char* kUsage =
    "usage: server spin INDEX | coins N | energy N | raid attack|robbery | race finish PLACE | tournament finish PLACE "
    "| friend NAME | hours H | drop | stall "
    "SECONDS | down | up [new-key] | restart [new-key] | content FILE POINTER VALUE";
constexpr double kLongestWaitHours = 24.0 * 365;
constexpr double kLongestStallSeconds = 3600;

// from_chars stops at the first character that does not fit, so the end check refuses 1.5 and 12x;
// a value too large for 64 bits sets error.
std::int64_t Whole(const std::string& word, const char* what) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value < 0) {
        throw std::runtime_error(std::string(what) + " must be a whole number of 0 or more, not \"" + word + "\"");
    }
    return value;
}

double Amount(const std::string& word, const char* what) {
    double value = -1;
    try {
        value = ParseNumber(word, what);
    } catch (const std::runtime_error&) {
        // The message from ParseNumber is dropped, and -1 sends words that are not numbers to the
        // same error as negative ones.
        value = -1;
    }
    if (value < 0) {
        throw std::runtime_error(std::string(what) + " must be a number of 0 or more, not \"" + word + "\"");
    }
    return value;
}

// The text in what completes "the server cannot ...", so callers start it with a verb.
void Applied(bool applied, const std::string& what) {
    if (!applied) throw std::runtime_error("the server cannot " + what);
}

}  // namespace

void RunServerCommand(const std::vector<std::string>& words, ServerSide& server) {
    if (words.empty()) throw std::runtime_error(kUsage);
    const std::string& verb = words[0];
    const bool oneArgument = words.size() == 2;
    if (verb == "spin" && oneArgument) {
        const auto index = Whole(words[1], "INDEX");
        // The range test comes first, so an index too large for int is never cast or passed on.
        Applied(index <= INT32_MAX && server.SetNextSpin(static_cast<int>(index)),
                "draw spin row " + words[1] + ": there is no such row");
    } else if (verb == "coins" && oneArgument) {
        Applied(server.SetCoins(Whole(words[1], "N")), "set the coins: no player has joined yet");
    } else if (verb == "energy" && oneArgument) {
        const auto energy = Whole(words[1], "N");
        if (energy > INT32_MAX) throw std::runtime_error("N is too large for energy");
        Applied(server.SetEnergy(static_cast<int>(energy)), "set the energy: no player has joined yet");
    } else if (verb == "raid" && oneArgument && (words[1] == "attack" || words[1] == "robbery")) {
        Applied(server.Raid(words[1] == "robbery"), "raid the player: no player has joined yet");
    } else if (verb == "race" && words.size() == 3 && words[1] == "finish") {
        const auto place = Whole(words[2], "PLACE");
        // A place above 8 goes to the server as 0, which also keeps the cast within int: finish 12
        // calls FinishRace(0).
        Applied(server.FinishRace(place > 8 ? 0 : static_cast<int>(place)),
                "finish the race in place " + words[2] + ": no race runs or there is no such place");
    } else if (verb == "friend" && words.size() >= 2) {
        std::string name = words[1];
        // Joins the remaining words with single blanks, so a name of several words needs no
        // quotes.
        for (std::size_t i = 2; i < words.size(); ++i) name += " " + words[i];
        Applied(server.FriendJoins(name), "bring a friend in: no player has joined yet");
    } else if (verb == "tournament" && words.size() == 3 && words[1] == "finish") {
        const auto place = Whole(words[2], "PLACE");
        Applied(server.FinishTournament(place > INT32_MAX ? 0 : static_cast<int>(place)),
                "finish the tournament: no tournament runs");
    } else if (verb == "hours" && oneArgument) {
        const double hours = Amount(words[1], "H");
        if (hours > kLongestWaitHours) throw std::runtime_error("H must be at most a year of hours");
        // Fractions are rounded to whole seconds: 1.5 hours passes 5400. The limit above keeps the
        // product well within range.
        server.PassTime(std::chrono::seconds(std::llround(hours * 3600)));
    } else if (verb == "drop" && words.size() == 1) {
        server.Drop();
    } else if (verb == "stall" && oneArgument) {
        const double seconds = Amount(words[1], "SECONDS");
        if (seconds > kLongestStallSeconds) throw std::runtime_error("SECONDS must be at most an hour");
        server.Stall(std::chrono::milliseconds(std::llround(seconds * 1000)));
    } else if (verb == "down" && words.size() == 1) {
        Applied(server.Down(), "stop: it is not running");
    } else if ((verb == "up" || verb == "restart") && (words.size() == 1 || (oneArgument && words[1] == "new-key"))) {
        // A restart is Down followed by Up, and when Down returns false the exception keeps Up
        // from being called. oneArgument can only mean new-key in this branch, so it serves as the
        // newKey flag.
        if (verb == "restart") Applied(server.Down(), "restart: it is not running");
        Applied(server.Up(oneArgument), "start: it is already running");
    } else if (verb == "content" && words.size() == 4) {
        // There is no result to check here; an exception from EditContent passes straight to the
        // caller. A VALUE with blanks must be quoted to stay one word.
        server.EditContent(words[1], words[2], words[3]);
    } else {
        throw std::runtime_error(kUsage);
    }
}

}  // namespace sr::drive

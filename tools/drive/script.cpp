/*
 * Turns the text of a journey into numbered lines of words, and the words of a play command into a
 * goal. ParseScript cuts the source at newlines and passes each piece through StripComment, Trim
 * and SplitWords, in that order. StripComment and SplitWords each track quotes on their own, so a
 * change to the quoting rules must reach both. Bad input ends in std::runtime_error, except that
 * SplitWords reports through its error parameter and leaves the throwing to its caller.
 */
#include "script.h"

#include <cmath>
#include <stdexcept>

namespace sr::drive {

// inWord is kept apart from word so that "" gives an empty word instead of none. A quote may open
// inside a word: a"b c"d becomes the single word ab cd.
std::vector<std::string> SplitWords(std::string_view line, std::string* error) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                word += line[++i];
            } else if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            quoted = true;
            inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord) words.push_back(std::move(word));
            // The move leaves word in an unspecified state, so it is cleared before reuse.
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (quoted && error) *error = "a quote is not closed";
    if (inWord) words.push_back(std::move(word));
    return words;
}

namespace {

// The comment starts at the first '#' outside double quotes.
std::string_view StripComment(std::string_view line) {
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Steps over the escaped character, so \" does not end the quotes and a later # stays
        // text.
        if (line[i] == '\\' && quoted) {
            ++i;
        } else if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == '#' && !quoted) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Dropping \r lets files with CRLF line ends parse like the others.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::vector<ScriptLine> ParseScript(std::string_view source) {
    std::vector<ScriptLine> lines;
    int number = 0;
    while (!source.empty() || number == 0) {
        // Blank and comment lines count too, so error messages give the line's place in the
        // source.
        ++number;
        const auto end = source.find('\n');
        std::string_view raw = source.substr(0, end);
        source = end == std::string_view::npos ? std::string_view{} : source.substr(end + 1);
        const std::string_view text = Trim(StripComment(raw));
        if (!text.empty()) {
            std::string error;
            ScriptLine line{number, std::string(text), SplitWords(text, &error)};
            if (!error.empty()) throw std::runtime_error("line " + std::to_string(number) + ": " + error);
            lines.push_back(std::move(line));
        }
        if (source.empty()) break;
    }
    return lines;
}

namespace {

constexpr const char* kPlayUsage = "usage: play room N | rooms | promotion | tournament | all [hours H]";
constexpr int kMostRooms = 1000;
constexpr double kMostHours = 24.0 * 30;

}  // namespace

double ParseNumber(const std::string& word, const char* what) {
    std::size_t used = 0;
    double value = NAN;
    try {
        value = std::stod(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    // An empty word passes the length test (0 equals 0), and the NAN left in value rejects it. For
    // 12x, only 2 of 3 characters are used.
    if (used != word.size() || !std::isfinite(value)) {
        throw std::runtime_error(std::string(what) + " must be a number, not \"" + word + "\"");
    }
    return value;
}

PlayGoal ParsePlay(const std::vector<std::string>& words) {
    PlayGoal goal;
    // Counts the words the goal itself takes. In room 3 hours 2 it becomes 2, so the check of the
    // tail expects 4 words with hours at index 2.
    std::size_t used = 1;
    const std::string what = words.empty() ? std::string() : words[0];
    if (what == "room" && words.size() >= 2) {
        const double rooms = ParseNumber(words[1], "N");
        // The range is checked before the cast to int; 2.0 passes as whole, 2.5 does not.
        if (rooms < 1 || rooms > kMostRooms || rooms != std::floor(rooms)) {
            throw std::runtime_error("N must be a whole number of rooms, 1 or more");
        }
        goal.kind = PlayGoal::Kind::Room;
        goal.rooms = static_cast<int>(rooms);
        used = 2;
    } else if (what == "rooms") {
        goal.kind = PlayGoal::Kind::Rooms;
    } else if (what == "promotion") {
        goal.kind = PlayGoal::Kind::Promotion;
    } else if (what == "tournament") {
        goal.kind = PlayGoal::Kind::Tournament;
    } else if (what != "all") {
        throw std::runtime_error(kPlayUsage);
    }
    if (words.size() == used + 2 && words[used] == "hours") {
        goal.hours = ParseNumber(words[used + 1], "H");
        if (goal.hours <= 0 || goal.hours > kMostHours) {
            throw std::runtime_error("H must be more than 0 and at most a month of hours");
        }
    } else if (words.size() != used) {
        throw std::runtime_error(kPlayUsage);
    }
    return goal;
}

}  // namespace sr::drive

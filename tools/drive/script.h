#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sr::drive {

/// One command of a journey: its words as written, and where it stands, for error messages.
struct ScriptLine {
    int number = 0;
    std::string text;                // the line as written, without its comment
    std::vector<std::string> words;  // split at blanks; "double quotes" keep blanks, \" and \\ escape
};

/// Reads a journey: one command a line, `#` starts a comment (outside quotes), blank lines are skipped.
/// Returns the lines, or throws std::runtime_error naming the line of an unclosed quote.
std::vector<ScriptLine> ParseScript(std::string_view source);

/// Splits one line into words as `ParseScript` does; `error` is set for an unclosed quote.
std::vector<std::string> SplitWords(std::string_view line, std::string* error);

/// A number word of a script; throws std::runtime_error naming `what` when the word is not a finite number.
double ParseNumber(const std::string& word, const char* what);

/// Where a player who only taps plays to: a number of rooms built, all of them, a league's promotion, the end of a
/// tournament with a place, or all three; and the hours the server's clock moves on whenever the energy runs out
/// (0: it stays).
struct PlayGoal {
    enum class Kind { Room, Rooms, Promotion, Tournament, All } kind = Kind::All;
    int rooms = 0;
    double hours = 0;
};

/// Reads the words after `play`: `room N | rooms | promotion | tournament | all [hours H]`; throws
/// std::runtime_error with the usage or what is wrong.
PlayGoal ParsePlay(const std::vector<std::string>& words);

}  // namespace sr::drive

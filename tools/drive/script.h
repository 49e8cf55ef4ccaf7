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

}  // namespace sr::drive

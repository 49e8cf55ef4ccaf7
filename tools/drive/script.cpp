#include "script.h"

#include <stdexcept>

namespace sr::drive {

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

}  // namespace sr::drive

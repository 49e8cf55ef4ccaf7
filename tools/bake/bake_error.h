#pragma once

#include <stdexcept>
#include <string>

namespace bake {

/// A fault in one source. Carries the file (and line, when known) so the build log points at what to mend.
class BakeError : public std::runtime_error {
public:
    BakeError(std::string file, std::string message, int line = 0)
        : std::runtime_error(message), _file(std::move(file)), _line(line) {}

    [[nodiscard]] const std::string& File() const { return _file; }
    [[nodiscard]] int Line() const { return _line; }
    /// "file:line: error: message", the form editors and build logs link to.
    [[nodiscard]] std::string Describe() const;

private:
    std::string _file;
    int _line;
};

}  // namespace bake

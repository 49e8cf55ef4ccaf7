#pragma once

#include <string>
#include <vector>

namespace bake {

/// What a helper program printed and how it ended.
struct ProcessResult {
    int exitCode = -1;
    std::string output;  // standard output and error, interleaved
};

/// Runs a program with its arguments directly, without a shell, so no argument is ever read as shell syntax.
ProcessResult RunProcess(const std::vector<std::string>& argv);

}  // namespace bake

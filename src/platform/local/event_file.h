#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "base/json.h"

namespace sr {

/// A local record of what would go to an outside reporting service: one JSON object a line, each with its time
/// ("time", Unix milliseconds) and service. When the file would pass its limit it becomes NAME.1 (replacing the
/// older one) and a new file begins, so the two together never hold more than twice the limit. Main thread only.
class EventFile {
public:
    static constexpr std::uintmax_t kDefaultLimit = std::uintmax_t{512} * 1024;

    /// `name` is the file's name in the stand-ins' folder, "analytics.jsonl".
    explicit EventFile(const std::string& name, std::uintmax_t limitBytes = kDefaultLimit);

    /// Writes `record` (a JSON object) with "time" and "service" put first. A failure is logged once per file.
    void Append(const std::string& service, const Json& record);

    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }
    [[nodiscard]] std::filesystem::path OlderPath() const;

private:
    void Rotate();

    std::filesystem::path _path;
    std::uintmax_t _limit;
    std::uintmax_t _size = 0;
    bool _sizeKnown = false;
    bool _failed = false;
    bool _folderMade = false;
};

}  // namespace sr

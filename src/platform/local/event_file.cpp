#include "platform/local/event_file.h"

#include <fstream>
#include <system_error>

#include "base/clock.h"
#include "base/files.h"
#include "base/log.h"
#include "platform/local/state_file.h"

namespace sr {
namespace {

constexpr std::int64_t kTicksPerMillisecond = 10'000;

}  // namespace

EventFile::EventFile(const std::string& name, std::uintmax_t limitBytes)
    : _path(StateFile::Folder() / name), _limit(limitBytes) {}

std::filesystem::path EventFile::OlderPath() const {
    auto older = _path;
    older += ".1";
    return older;
}

void EventFile::Append(const std::string& service, const Json& record) {
    Json line = Json::object();
    line["time"] = (Clock::UtcNow() - kUnixEpochTicks) / kTicksPerMillisecond;
    line["service"] = service;
    if (record.is_object()) {
        for (const auto& [key, value] : record.items()) line[key] = value;
    }
    std::string text = WriteJson(line) + "\n";
    if (text.size() > _limit) {
        // One record must not break the bound: it is noted, not kept.
        Json note = Json::object();
        note["time"] = line["time"];
        note["service"] = service;
        note["dropped"] = "record too large";
        note["bytes"] = text.size();
        text = WriteJson(note) + "\n";
    }

    if (!_sizeKnown) {
        std::error_code sized;
        auto size = std::filesystem::file_size(_path, sized);
        _size = sized ? 0 : size;
        _sizeKnown = true;
    }
    if (_size > 0 && _size + text.size() > _limit) Rotate();

    if (!_folderMade) {
        auto made = EnsureDataFolder();
        _folderMade = made && MakeFolder(StateFile::Folder(), true);
    }
    std::ofstream out(_path, std::ios::app | std::ios::binary);
    out << text;
    out.flush();
    if (!out) {
        if (!_failed) Log::Warn("services: cannot append to {}", _path.string());
        _failed = true;
        return;
    }
    _failed = false;
    _size += text.size();
}

void EventFile::Rotate() {
    std::error_code moved;
    std::filesystem::rename(_path, OlderPath(), moved);
    if (moved) {
        // Without the rename the file would grow past its bound, so it starts over instead.
        std::filesystem::remove(_path, moved);
    }
    _size = 0;
}

}  // namespace sr

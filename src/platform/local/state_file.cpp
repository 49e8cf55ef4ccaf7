#include "platform/local/state_file.h"

#include <stdexcept>
#include <system_error>

#include "base/files.h"
#include "base/log.h"
#include "base/random.h"

namespace sr {
namespace {

constexpr std::size_t kKeyBytes = 32;

bool EnsureFolder() {
    if (auto made = EnsureDataFolder(); !made) {
        Log::Error("services: {}", made.error);
        return false;
    }
    if (auto made = MakeFolder(StateFile::Folder(), true); !made) {
        Log::Error("services: {}", made.error);
        return false;
    }
    return true;
}

}  // namespace

StateFile::StateFile(const std::string& name, bool durable) : _path(Folder() / name), _durable(durable) {}

std::filesystem::path StateFile::Folder() {
    return DataFolder() / "services";
}

Json StateFile::Load() const {
    std::error_code exists;
    if (!std::filesystem::exists(_path, exists)) return Json::object();
    std::string error;
    auto text = ReadFile(_path, &error);
    if (!text) {
        Log::Warn("services: cannot read {}: {}", _path.string(), error);
        return Json::object();
    }
    auto parsed = ParseJson(*text);
    if (parsed.Ok() && parsed.root->is_object()) return *parsed.root;
    SetAside(parsed.Ok() ? "not a JSON object" : parsed.error);
    return Json::object();
}

void StateFile::SetAside(const std::string& reason) const {
    auto aside = _path;
    aside += ".bad";
    std::error_code moved;
    std::filesystem::rename(_path, aside, moved);
    Log::Warn("services: {} cannot be used ({}); kept as {} and started afresh", _path.string(), reason,
              aside.string());
}

bool StateFile::Save(const Json& state) const {
    if (!EnsureFolder()) return false;
    if (auto written = WriteFileAtomic(_path, WriteJson(state), {.ownerOnly = true, .durable = _durable}); !written) {
        Log::Error("services: {}", written.error);
        return false;
    }
    return true;
}

std::vector<std::uint8_t> StateFile::Key(const std::string& name) {
    const auto path = Folder() / name;
    std::error_code exists;
    if (std::filesystem::exists(path, exists)) {
        std::string error;
        auto text = ReadFile(path, &error);
        if (!text) throw std::runtime_error("cannot read the key " + path.string() + ": " + error);
        auto bytes = Base64UrlDecode(*text);
        if (bytes && bytes->size() == kKeyBytes) return *bytes;
        throw std::runtime_error("the key " + path.string() + " is damaged; remove it to make a new one");
    }
    if (!EnsureFolder()) throw std::runtime_error("cannot make the folder " + Folder().string());
    auto key = SecureRandomBytes(kKeyBytes);
    if (auto written = WriteFileAtomic(path, Base64UrlEncode(key), {.ownerOnly = true}); !written) {
        throw std::runtime_error(written.error);
    }
    return key;
}

}  // namespace sr

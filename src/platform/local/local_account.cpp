#include "platform/local/local_account.h"

#include "base/random.h"

namespace sr {
namespace {

constexpr std::size_t kIdBytes = 8;

}  // namespace

LocalAccount::LocalAccount(const std::string& fileName, std::string prefix)
    : _file(fileName), _prefix(std::move(prefix)), _state(_file.Load()) {
    if (auto id = AsString(&_state["id"]); id && !id->empty()) {
        _id = *id;
    } else {
        _state.erase("id");
    }
}

const std::string& LocalAccount::Id() {
    if (_id.empty()) {
        _id = _prefix + ToHex(SecureRandomBytes(kIdBytes));
        _state["id"] = _id;
        Save();
    }
    return _id;
}

std::string LocalAccount::Name() {
    // A name of the stand-in's own making, so two desktop players tell each other apart.
    return "Sailor " + Id().substr(_prefix.size(), 4);
}

bool LocalAccount::Flag(const std::string& name) const {
    auto flags = _state.find("flags");
    if (flags == _state.end() || !flags->is_object()) return false;
    const Json value = flags->value(name, Json());
    return AsBool(&value).value_or(false);
}

void LocalAccount::SetFlag(const std::string& name, bool on) {
    if (!_state["flags"].is_object()) _state["flags"] = Json::object();
    _state["flags"][name] = on;
    Save();
}

void LocalAccount::Save() {
    (void)_file.Save(_state);
}

}  // namespace sr

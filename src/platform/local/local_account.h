#pragma once

#include <string>

#include "base/json.h"
#include "platform/local/state_file.h"

namespace sr {

/// The player's account with one of the outside sign-in services, as its desktop stand-in keeps it: an id made
/// at first use and a few flags, in a state file of its own, so that signing in again finds the same account.
class LocalAccount {
public:
    /// `fileName` is the state file, `prefix` starts the ids it makes ("social-").
    LocalAccount(const std::string& fileName, std::string prefix);

    /// The account's id, made and saved at first use.
    [[nodiscard]] const std::string& Id();
    /// The name the service shows for the player.
    [[nodiscard]] std::string Name();

    [[nodiscard]] bool Flag(const std::string& name) const;
    void SetFlag(const std::string& name, bool on);

private:
    void Save();

    StateFile _file;
    std::string _prefix;
    Json _state;
    std::string _id;
};

}  // namespace sr

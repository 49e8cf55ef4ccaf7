#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/json.h"

namespace sr {

/// One stand-in's state: a JSON file in the "services" folder of the data folder, readable by its owner only and
/// replaced whole on every write, so a kill at any moment leaves the old state or the new one. A file that cannot
/// be read as a JSON object is logged and set aside as NAME.bad, never overwritten.
class StateFile {
public:
    /// `name` is the file's name, "identity.json". A file that is not `durable` is not flushed to the disk at each
    /// save (see WriteOptions): for state that the game makes anew and saves often.
    explicit StateFile(const std::string& name, bool durable = true);

    /// The saved object; an empty object when there is none or it was unreadable.
    [[nodiscard]] Json Load() const;
    /// Replaces the file; false, with the reason logged, when it cannot.
    bool Save(const Json& state) const;

    /// For a file that reads as JSON but not as the state it should hold: logs `reason` and moves it aside.
    void SetAside(const std::string& reason) const;

    [[nodiscard]] const std::filesystem::path& Path() const { return _path; }

    /// The folder of every stand-in's files.
    [[nodiscard]] static std::filesystem::path Folder();
    /// A 32-byte secret kept in the file `name` of that folder, made at first use. Owner-only. Throws
    /// std::runtime_error when it can be neither read nor made, since nothing can be signed without it.
    [[nodiscard]] static std::vector<std::uint8_t> Key(const std::string& name);

private:
    std::filesystem::path _path;
    bool _durable;
};

}  // namespace sr

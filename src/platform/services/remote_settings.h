#pragma once

#include <string>

namespace sr {

/// Texts that the project can change without a new build ("Settings.EMail"), each with a default in the code.
class RemoteSettings {
public:
    virtual ~RemoteSettings() = default;

    [[nodiscard]] virtual std::string Text(const std::string& key, const std::string& fallback) const = 0;
};

}  // namespace sr

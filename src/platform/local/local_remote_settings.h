#pragma once

#include <map>
#include <string>

#include "platform/services/remote_settings.h"

namespace sr {

/// Remote settings on the desktop: the texts of "services/remote_settings.json" (an object of texts, read once
/// at creation), when a developer put one there; every other key reads its default.
class LocalRemoteSettings final : public RemoteSettings {
public:
    LocalRemoteSettings();

    [[nodiscard]] std::string Text(const std::string& key, const std::string& fallback) const override;

private:
    std::map<std::string, std::string> _texts;
};

}  // namespace sr

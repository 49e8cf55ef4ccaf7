#pragma once

#include <functional>
#include <map>
#include <string>

namespace sr {

/// What a shared link carries and how it is filed by the service.
struct LinkProperties {
    std::string canonicalId;
    std::string title;
    std::string description;
    std::map<std::string, std::string> metadata;
    int indexMode = 0;
    std::string feature;
    std::string channel;
};

/// The link that opened the app: its metadata (empty when the app was not opened from a link), or an error.
struct LinkOpened {
    std::map<std::string, std::string> metadata;
    std::string error;
};

struct LinkResult {
    std::string url;
    std::string error;  // empty on success
    [[nodiscard]] bool Ok() const { return error.empty(); }
};

/// The deep-link service. The start callback may come late, more than once, or never; answers reach the main
/// thread later, never inside the call that asked.
class DeepLinks {
public:
    virtual ~DeepLinks() = default;

    virtual void Start(std::function<void(const LinkOpened&)> opened) = 0;
    /// Offers the link through the share sheet with `message` beside it.
    virtual void ShowShareSheet(const LinkProperties& link, std::string message,
                                std::function<void(const LinkResult&)> done) = 0;
    virtual void ShortLink(const LinkProperties& link, std::function<void(const LinkResult&)> done) = 0;
};

}  // namespace sr

#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "base/observable.h"
#include "engine/render/sprite.h"
#include "session/sailrace_handler.h"

namespace sr {

/// The one provider of player pictures: the built-in avatars ("avatar-1" to "avatar-24"), the captains of the ship's
/// rooms, the default picture ("DefaultIcon") and pictures fetched from the web (links starting with "http"),
/// kept for a while after their last use.
///
/// A link that is neither the default nor a web link is looked up by name among the built-in avatars only: it is
/// never read as a file or another atlas's address, and a name that is not there gives the default picture.
class AvatarManager : public SailraceHandler {
public:
    static constexpr int Max = 24;
    static constexpr const char* DefaultIcon = "DefaultIcon";

    static AvatarManager* Instance;

    /// Set by the scene.
    SpritePtr _default;

    [[nodiscard]] static SpritePtr Default();
    /// "avatar-1" to "avatar-24", in order.
    [[nodiscard]] static std::vector<std::string> GetNames();
    /// The captain of the room at `roomIndex` (0 is the first room): built-in avatar roomIndex + 6.
    [[nodiscard]] static Observable<SpritePtr> RxGetCaptain(int roomIndex);
    /// One picture for the link, then the end. A web picture that cannot be fetched ends in an error.
    [[nodiscard]] static Observable<SpritePtr> RxGet(const std::string& link);
    /// The built-in avatar of that name, or null when there is none; never touches a file.
    [[nodiscard]] static SpritePtr BuiltIn(const std::string& name);
    /// Drops every picture whose time is up.
    void Flush();
    [[nodiscard]] std::size_t CachedCount() const { return _cache.size(); }

protected:
    void Init() override;
    void Destroyed() override;

private:
    struct Entry {
        SpritePtr sprite;
        Seconds keep{0};
        Seconds expires{0};
    };
    SpritePtr Take(const std::string& link);
    void Keep(const std::string& link, SpritePtr sprite, Seconds keep, bool replace);

    std::unordered_map<std::string, Entry> _cache;
};

}  // namespace sr

/*
 * Turns an avatar link into a sprite delivered through an observable: the default icon, a built-in
 * picture from the atlas, or a picture fetched from the web. The current instance holds a cache
 * that both kinds of picture share, and Init starts its regular clean-up. Without an instance
 * pictures are still found and fetched, but none are kept and the default is null.
 */
#include "session/avatar_manager.h"

#include <cctype>
#include <stdexcept>

#include "base/clock.h"
#include "base/log.h"
#include "engine/assets/assets.h"
#include "engine/assets/pixel_decoder.h"
#include "platform/http.h"

namespace sr {

namespace {

constexpr const char* kAtlas = "avatars";
// Counted from the last use, not from the first load.
constexpr Seconds kBuiltInKeep{3600};
constexpr Seconds kWebKeep{60};
constexpr int kFlushFrames = 60;
constexpr int kCaptainOffset = 6;

Http& AvatarHttp() {
    static Http http;
    return http;
}

// Matches "https" too. A built-in name must not begin with "http", or it would be fetched instead
// of looked up.
bool IsWebLink(const std::string& link) {
    return link.rfind("http", 0) == 0;
}

bool IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    for (const char c : name) {
        // The cast matters: isalnum is undefined for negative values, which a plain char can hold
        // for non-ASCII bytes.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    }
    return true;
}

}  // namespace

AvatarManager* AvatarManager::Instance = nullptr;

void AvatarManager::Init() {
    Instance = this;
    EveryFrames(kFlushFrames, [this] { Flush(); });
}

void AvatarManager::Destroyed() {
    // If a newer manager has already taken over Instance, the older one must not clear it on its
    // way out.
    if (Instance == this) Instance = nullptr;
}

SpritePtr AvatarManager::Default() {
    return Instance ? Instance->_default : nullptr;
}

std::vector<std::string> AvatarManager::GetNames() {
    std::vector<std::string> names;
    for (int i = 1; i <= Max; ++i) names.push_back("avatar-" + std::to_string(i));
    return names;
}

Observable<SpritePtr> AvatarManager::RxGetCaptain(int roomIndex) {
    // Captains follow the offset in the same numbering: room 3 gives "avatar-9".
    return RxGet("avatar-" + std::to_string(roomIndex + kCaptainOffset));
}

SpritePtr AvatarManager::BuiltIn(const std::string& name) {
    if (!IsPlainName(name)) return nullptr;
    const auto atlas = Assets::GetAtlas(kAtlas);
    return atlas ? atlas->Find(name) : nullptr;
}

// An entry past its time but not yet flushed is still returned and renewed: with a keep of 60, a
// use at second 50 moves the expiry to 110.
SpritePtr AvatarManager::Take(const std::string& link) {
    const auto it = _cache.find(link);
    if (it == _cache.end()) return nullptr;
    it->second.expires = Clock::UnscaledTime() + it->second.keep;  // the keeping time slides with each use
    return it->second.sprite;
}

void AvatarManager::Keep(const std::string& link, SpritePtr sprite, Seconds keep, bool replace) {
    // Without `replace` an existing entry keeps both its sprite and its expiry.
    if (!replace && _cache.contains(link)) return;
    _cache[link] = {std::move(sprite), keep, Clock::UnscaledTime() + keep};
}

void AvatarManager::Flush() {
    const Seconds now = Clock::UnscaledTime();
    std::erase_if(_cache, [now](const auto& entry) { return entry.second.expires <= now; });
}

Observable<SpritePtr> AvatarManager::RxGet(const std::string& link) {
    if (link == DefaultIcon) return Observable<SpritePtr>::Just(Default());
    if (!IsWebLink(link)) {
        SpritePtr sprite = Instance ? Instance->Take(link) : nullptr;
        if (!sprite) {
            sprite = BuiltIn(link);
            if (!sprite) {
                Log::Warn("avatars: no built-in avatar \"{}\"; the default picture stands in", link);
                return Observable<SpritePtr>::Just(Default());
            }
            if (Instance) Instance->Keep(link, sprite, kBuiltInKeep, true);
        }
        return Observable<SpritePtr>::Just(sprite);
    }
    if (Instance) {
        // The cache is consulted when RxGet is called, not on subscribing, so an observable held
        // for later fetches even if the picture has been cached since.
        if (SpritePtr cached = Instance->Take(link)) return Observable<SpritePtr>::Just(cached);
    }
    // Each subscriber fetches for itself; the first picture to arrive is the one kept.
    return Observable<SpritePtr>([link](Owner& owner, const Observable<SpritePtr>::SinkPtr& sink) {
        AvatarHttp().Get(owner, link, {}, [link, sink](const HttpResponse& answer) {
            if (!answer.Ok()) {
                // A failed download or decoding reaches the subscriber as an error; only an
                // unknown built-in name falls back to the default picture.
                sink->OnError(std::make_exception_ptr(std::runtime_error(answer.error)));
                return;
            }
            std::string error;
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(answer.body.data());
            PixelImage pixels = PixelDecoder::Decode({bytes, answer.body.size()}, error);
            if (!error.empty()) {
                sink->OnError(std::make_exception_ptr(std::runtime_error("the picture cannot be read: " + error)));
                return;
            }
            SpritePtr sprite = Assets::SpriteFromPixels(pixels, link);
            // Instance is read again because the manager may have gone or changed during the
            // download; the subscriber gets the sprite either way.
            if (Instance) Instance->Keep(link, sprite, kWebKeep, false);
            sink->OnNext(sprite);
            sink->OnComplete();
        });
        return Subscription();
    });
}

}  // namespace sr

/*
 * Shows one player's avatar and replaces it when the player or the own avatar changes. LoadAvatar
 * remembers the profile, drops the previous load and subscribes to the new picture; SetSprite ends
 * that subscription once a value arrives. The remembered profile is what late pictures and
 * own-profile updates are checked against.
 */
#include "session/ui_avatar_fb.h"

#include "engine/widgets/image.h"
#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "session/avatar_manager.h"
#include "session/profile_service.h"

namespace sr {

namespace {

constexpr std::size_t kShortestLink = 3;

}  // namespace

void UIAvatarFB::OnCreate() {
    if (!_img) _img = GetNode().Get<Image>();
    ProfileService::Current.Subscribe(*this, [this](const ProfileService::ProfilePtr& own) {
        if (own && _own) {
            LoadAvatar(own);
            return;
        }
        if (!own || !_profile || _profile->Id() != own->Id()) return;
        // Comparing the avatars spares a reload when another part of the own profile changed.
        if (ProfileUtils::Avatar(own.get()) != ProfileUtils::Avatar(_profile.get())) LoadAvatar(own);
    });
}

void UIAvatarFB::LoadAvatar(ProfilePtr profile) {
    if (!AvatarManager::Instance || DestroyPending() || !profile) return;
    // The own profile may be newer than the copy a list or a page carries.
    const auto& own = ProfileService::Current.Get();
    if (own && profile->Id() == own->Id() && profile->Id() == Corvex::Client::Id) profile = own;
    // Remembered before the image checks, so Reactivate can load it later even if nothing can be
    // drawn now.
    _profile = profile;
    const auto link = ProfileUtils::Avatar(profile.get());
    if (!_defaultImage || !_img) return;
    // A link of two characters counts as no picture; one of three is loaded.
    if (!link || link->size() < kShortestLink) {
        _disposable.Dispose();
        _img->SetSprite(_defaultImage);
        return;
    }
    _disposable.Dispose();
    const std::int64_t id = profile->Id();
    _disposable = AvatarManager::RxGet(*link).Subscribe(
        *this,
        [this, id](const SpritePtr& sprite) {
            // A picture that arrives after the view moved to another player is dropped.
            if (_profile && _profile->Id() == id) SetSprite(sprite);
        },
        [](const std::exception_ptr&) {});
}

void UIAvatarFB::SetSprite(SpritePtr sprite) {
    if (_img && sprite) _img->SetSprite(std::move(sprite));
    _disposable.Dispose();
}

void UIAvatarFB::Dispose() {
    _disposable.Dispose();
    if (_img && _defaultImage) _img->SetSprite(_defaultImage);
}

void UIAvatarFB::Reactivate() {
    if (!_profile) return;
    ProfilePtr shown = std::move(_profile);
    _profile.reset();
    LoadAvatar(std::move(shown));
}

SpritePtr UIAvatarFB::CurrentIcon() const {
    return _img ? _img->sprite : nullptr;
}

}  // namespace sr

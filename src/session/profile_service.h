#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/observable.h"
#include "base/reactive.h"
#include "engine/scene/component.h"
#include "net/message_handler.h"
#include "protocol/core.fwd.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

namespace Protocol = Velmora::Protocol;

/// Public player profiles: the player's own one and name, profiles asked for one by one or by page, the
/// profiles of the player's social-network friends after each join, name and avatar changes, and support
/// messages. It also puts the player's name and the current tournament's title into every localized text.
///
/// The own profile is the last profile message (8194) whose id is the player's; it and the name keep their
/// values across drops and change with the next own profile.
class ProfileService : public Corvex::MessageHandler {
public:
    using ProfilePtr = std::shared_ptr<Protocol::Profile>;
    using PagePtr = std::shared_ptr<Protocol::ProfilePage>;

    /// No value before the first own profile.
    static Reactive<ProfilePtr> Current;
    static Reactive<std::string> Name;
    /// Every own profile as it arrives, equal to the last one or not: the login waits on each.
    static Command<ProfilePtr> OnOwnProfile;
    /// Notified on every refill, even an unchanged one.
    static Reactive<PagePtr> Friends;
    static Command<ProfilePtr> OnProfile;
    static Command<PagePtr> OnProfiles;
    static std::int64_t TaskId;

    /// The current tournament's title, set by the tournament feature; empty while there is none.
    static std::function<std::string()> TournamentTitle;

    /// True without an own profile or when its social id is empty.
    [[nodiscard]] static bool IsGuest();
    /// An own profile in the lowest league.
    [[nodiscard]] static bool IsNewbie();

    /// 0 asks for the own profile.
    static void Request(std::int64_t id);
    static void Request(const std::vector<std::int64_t>& ids);
    [[nodiscard]] static Observable<ProfilePtr> RxRequest(std::int64_t id);
    [[nodiscard]] static Observable<PagePtr> RxRequest(const std::vector<std::int64_t>& ids);
    [[nodiscard]] static Observable<PagePtr> RxRequestFriends();
    /// Sends the name unless it is empty or none, and the avatar unless it is none; with neither, answers code 1
    /// and sends nothing.
    [[nodiscard]] static Observable<std::shared_ptr<const Corvex::Protocol::Result>> Change(
        std::optional<std::string> name, std::optional<std::string> avatar);
    static void ContactUs(const std::string& message);

protected:
    void Init() override;
    void OnHandleMessage(int messageId, const Corvex::Bytes& data) override;
    void OnCompleteJoin() override;
};

/// Questions on profiles and raid targets.
class ProfileUtils {
public:
    [[nodiscard]] static bool IsOwner(const Protocol::Profile& profile);
    [[nodiscard]] static bool IsOwner(const Protocol::Target& target);
    [[nodiscard]] static std::int64_t Id(const Protocol::Target& target);
    [[nodiscard]] static bool IsFriend(const Protocol::Profile& profile);
    /// The avatar address when set, else the social-network picture, else none.
    [[nodiscard]] static std::optional<std::string> Avatar(const Protocol::Profile* profile);
    [[nodiscard]] static std::optional<std::string> FbAvatar(const Protocol::Profile* profile);
};

/// Shows one player's profile: follows every profile message for its player id.
class ProfilePresenter : public Component {
public:
    Reactive<std::string> Avatar{std::string()};
    Reactive<std::int64_t> Money{0};
    Reactive<int> Shields{0};
    Command<ProfilePresenter*> OnChanged;
    ProfileService::ProfilePtr Data;

    [[nodiscard]] std::int64_t Id() const { return _id; }
    void SetId(std::int64_t id);
    void Set(const ProfileService::ProfilePtr& profile);

protected:
    void OnCreate() override;

private:
    std::int64_t _id = 0;
};

}  // namespace sr

/*
 * Sends profile requests to the game server and routes its answers through static streams. Each
 * incoming message is parsed once and its object shared: a page goes to OnProfiles, a single
 * profile to OnProfile, and the player's own one first updates Current and Name. The Rx requests
 * wait on those same streams and pick their answer by id, so other listeners see it too. After a
 * join the friends' page is fetched once a social id is known, and session-bound waits are
 * registered with LoginManagerUtil so that a drop ends them.
 */
#include "session/profile_service.h"

#include <algorithm>

#include "base/clock.h"
#include "base/text.h"
#include "config/build/build_config_loader.h"
#include "config/localization.h"
#include "net/messages_util.h"
#include "protocol/core.pb.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "protocol/shared.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"

namespace sr {

using Messages = Velmora::Protocol::Messages;
using ResultPtr = std::shared_ptr<const Corvex::Protocol::Result>;

constexpr const char* kPictureQuery = "/picture?height=256&width=256";
constexpr const char* kDefaultGraphUrl = "http://127.0.0.1:8080/graph/";

Reactive<ProfileService::ProfilePtr> ProfileService::Current;
Reactive<std::string> ProfileService::Name{std::string()};
Command<ProfileService::ProfilePtr> ProfileService::OnOwnProfile;
Reactive<ProfileService::PagePtr> ProfileService::Friends;
Command<ProfileService::ProfilePtr> ProfileService::OnProfile;
Command<ProfileService::PagePtr> ProfileService::OnProfiles;
std::int64_t ProfileService::TaskId = 0;
std::function<std::string()> ProfileService::TournamentTitle;

namespace {

// The view carries its length and copies nothing, so zero bytes inside the body do not cut it
// short.
template <class M>
std::shared_ptr<M> ParseBody(const Corvex::Bytes& data) {
    return M::ParseShared(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

// The search resumes behind the inserted text, so a player named "%username%" is inserted once and
// not expanded forever. The marker must not be empty: it would match at every position and the
// loop would not end.
std::string ReplaceAll(std::string text, std::string_view marker, std::string_view with) {
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + with.size())) {
        text.replace(at, marker.size(), with);
    }
    return text;
}

// Lives until the process exits, so it ends nothing at a drop; waits meant for one session also go
// through AddToDisconnect.
Scope& ServiceScope() {
    static Scope scope;
    return scope;
}

}  // namespace

bool ProfileService::IsGuest() {
    const auto& own = Current.Get();
    return !own || own->SocialId().empty();
}

// Before the first own profile this is false while IsGuest is true.
bool ProfileService::IsNewbie() {
    const auto& own = Current.Get();
    return own && own->League() == Protocol::League::Losers;
}

void ProfileService::Init() {
    // The markers stay in the text while there is no own profile or no title to put in.
    Localization::PrepareExtensions.push_back([](std::string text) {
        if (const auto& own = Current.Get()) text = ReplaceAll(std::move(text), "%username%", own->Name());
        if (TournamentTitle) {
            if (const auto title = TournamentTitle(); !title.empty()) {
                text = ReplaceAll(std::move(text), "%tournament%", title);
            }
        }
        return text;
    });
    // Texts already shown hold the old name, so a new one has the localization announce a change.
    Name.Subscribe(*this, [](const std::string&) { Localization::NotifyChanged(); });
}

void ProfileService::OnHandleMessage(int messageId, const Corvex::Bytes& data) {
    if (messageId == Messages::Profiles) {
        OnProfiles.Execute(ParseBody<Protocol::ProfilePage>(data));
        return;
    }
    if (messageId != Messages::Profile) return;
    auto profile = ParseBody<Protocol::Profile>(data);
    if (profile->Id() == Corvex::Client::Id.load()) {
        // Current must change before Name: setting Name makes texts refresh, and the extension
        // from Init takes the name out of Current. The other way round they would be rebuilt with
        // the old name.
        Current.Set(profile);
        Name.Set(profile->Name());
        OnOwnProfile.Execute(profile);
    }
    // The own profile passes here as well, after the own state is updated, so a listener that
    // reads Current finds the new one.
    OnProfile.Execute(profile);
}

void ProfileService::OnCompleteJoin() {
    auto wait = std::make_shared<Subscription>();
    auto done = std::make_shared<bool>(false);
    Subscription sub = Current.Subscribe(ServiceScope(), [wait, done](const ProfilePtr& own) {
        // A guest's profile leaves the wait open, so linking a social account later in the session
        // still loads the friends. The flag limits this to one request per join.
        if (*done || !own || own->SocialId().empty()) return;
        *done = true;
        wait->Dispose();
        LoginManagerUtil::AddToDisconnect(
            RxRequestFriends().Subscribe(ServiceScope(), [](const PagePtr& page) { Friends.Force(page); }));
    });
    *wait = sub;
    // If the callback already ran inside Subscribe, `wait` was still empty and its Dispose reached
    // nothing, so the subscription is ended here.
    if (*done) {
        sub.Dispose();
    } else {
        LoginManagerUtil::AddToDisconnect(sub);
    }
}

void ProfileService::Request(std::int64_t id) {
    if (id == 0) {
        // The own profile is asked for with the bare message, without an id in it.
        Send(Messages::Profile);
    } else {
        Send(Corvex::MessagesUtil::BuildLong(Messages::Profile, id));
    }
}

void ProfileService::Request(const std::vector<std::int64_t>& ids) {
    Corvex::Protocol::Page page;
    page.SetId(0);
    for (auto id : ids) page.Items().Add(id);
    Send(Messages::Profiles, page);
}

Observable<ProfileService::ProfilePtr> ProfileService::RxRequest(std::int64_t id) {
    Request(id);
    // No answer carries id 0, so the player's real id is awaited: for player 77, RxRequest(0)
    // waits for profile 77. The id is read now, so it must already be known.
    const std::int64_t wanted = id == 0 ? Corvex::Client::Id.load() : id;
    return Observable<ProfilePtr>::From(OnProfile).First(
        [wanted](const ProfilePtr& p) { return p && p->Id() == wanted; });
}

Observable<ProfileService::PagePtr> ProfileService::RxRequest(const std::vector<std::int64_t>& ids) {
    // The number marks the page, and the wait below accepts a page with that number alone, which
    // keeps calls 5 and 6 apart.
    const std::int64_t page = TaskId++;
    Corvex::Protocol::Page request;
    request.SetId(page);
    for (auto id : ids) request.Items().Add(id);
    Send(Messages::Profiles, request);
    return Observable<PagePtr>::From(OnProfiles).First([page](const PagePtr& p) { return p && p->Id() == page; });
}

// Nothing is asked until someone subscribes. Then the friends' social ids are fetched first and
// their profiles second, with the local time at subscription as the page id. `owner` is held by
// reference and must still exist when the ids arrive.
Observable<ProfileService::PagePtr> ProfileService::RxRequestFriends() {
    return Observable<PagePtr>([](Owner& owner, const std::shared_ptr<Sink<PagePtr>>& sink) {
        const std::int64_t task = Clock::LocalNow();
        auto inner = std::make_shared<Subscription>();
        GameManager::RequestFriends(owner, [task, sink, inner, &owner](const std::vector<std::string>& ids) {
            // Without friends nothing is sent; an empty page with the same id completes the
            // stream, so subscribers still get their one answer.
            if (ids.empty()) {
                auto empty = std::make_shared<Protocol::ProfilePage>();
                empty->SetId(task);
                sink->OnNext(empty);
                sink->OnComplete();
                return;
            }
            *inner = Observable<PagePtr>::From(OnProfiles)
                         .First([task](const PagePtr& p) { return p && p->Id() == task; })
                         .Subscribe(owner, [sink](const PagePtr& p) {
                             sink->OnNext(p);
                             sink->OnComplete();
                         });
            // The request leaves after the listener above is in place, so its answer cannot slip
            // by.
            Corvex::Protocol::UniquePage page;
            page.SetId(task);
            for (const auto& id : ids) page.Items().Add()->assign(id);
            Send(Messages::FbProfiles, page);
        });
        // The holder is shared because the inner wait starts later, when the ids are in; disposing
        // reaches whatever it holds by then.
        return Subscription::Make(owner, [inner] { inner->Dispose(); });
    });
}

Observable<ResultPtr> ProfileService::Change(std::optional<std::string> name, std::optional<std::string> avatar) {
    if (!name && !avatar) {
        auto refused = std::make_shared<Corvex::Protocol::Result>();
        refused->SetRequest(Messages::ChangeProfile);
        refused->SetCode(Fail);
        return Observable<ResultPtr>::Just(refused);
    }
    Protocol::ChangeProfile change;
    if (name && !name->empty()) change.SetName(*name);
    // Unlike an empty name, an empty avatar is passed on.
    if (avatar) change.SetAvatar(*avatar);
    Send(Messages::ChangeProfile, change);
    // Matched by request kind alone, so run changes one at a time to tell their answers apart.
    return Observable<ResultPtr>::From(Corvex::Client::RxOnResult).First([](const ResultPtr& r) {
        return r && r->Request() == Messages::ChangeProfile;
    });
}

void ProfileService::ContactUs(const std::string& message) {
    Send(Corvex::MessagesUtil::BuildString(Messages::ContactUs, message));
}

// --- ProfileUtils ------------------------------------------------------------------------------------------------

bool ProfileUtils::IsOwner(const Protocol::Profile& profile) {
    return profile.Id() == Corvex::Client::Id.load();
}

bool ProfileUtils::IsOwner(const Protocol::Target& target) {
    return IsOwner(target.Profile());
}

std::int64_t ProfileUtils::Id(const Protocol::Target& target) {
    return target.Profile().Id();
}

bool ProfileUtils::IsFriend(const Protocol::Profile& profile) {
    const auto& page = ProfileService::Friends.Get();
    // No friends' page has come yet, so nobody counts as a friend.
    if (!page) return false;
    return std::any_of(page->Items().begin(), page->Items().end(),
                       [&](const Protocol::Profile& p) { return p.Id() == profile.Id(); });
}

std::optional<std::string> ProfileUtils::Avatar(const Protocol::Profile* profile) {
    if (!profile) return std::nullopt;
    if (!profile->Avatar().empty()) return profile->Avatar();
    return FbAvatar(profile);
}

std::optional<std::string> ProfileUtils::FbAvatar(const Protocol::Profile* profile) {
    if (!profile || profile->SocialId().empty()) return std::nullopt;
    // The parts are joined as they are, so a configured base must end in a slash.
    return Util::GetGlobal("social.graphUrl", kDefaultGraphUrl) + profile->SocialId() + kPictureQuery;
}

// --- ProfilePresenter --------------------------------------------------------------------------------------------

void ProfilePresenter::OnCreate() {
    ProfileService::OnProfile.Subscribe(*this, [this](const ProfileService::ProfilePtr& p) {
        if (p && p->Id() == _id) Set(p);
    });
    ProfileService::OnProfiles.Subscribe(*this, [this](const ProfileService::PagePtr& page) {
        if (!page) return;
        for (auto& p : page->Items()) {
            if (p.Id() != _id) continue;
            // The item lives inside the page, so its pointer is made together with the page that
            // owns it.
            Set(protocol::Share(page, p));
            return;
        }
    });
}

void ProfilePresenter::SetId(std::int64_t id) {
    // Set before the request, because the subscriptions compare incoming profiles with it. Until
    // the answer arrives, Data still shows the previous player.
    _id = id;
    ProfileService::Request(id == Corvex::Client::Id.load() ? 0 : id);
}

// Needs a profile that is not null. Data goes first and OnChanged last, so its listeners find all
// fields already belonging to the new profile.
void ProfilePresenter::Set(const ProfileService::ProfilePtr& profile) {
    Data = profile;
    Money.Set(profile->Money());
    Avatar.Set(profile->Avatar());
    Shields.Set(profile->Shields());
    OnChanged.Execute(this);
}

}  // namespace sr

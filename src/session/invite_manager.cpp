/*
 * Settles who invited the player, through a race between the deep-link service and a timer, and
 * carries the server messages around invites. AfterStart begins both; the link answer cancels the
 * timer, and either way Sender gets a value that others can wait for. An inviter's id also arms a
 * one-time accept message for the next completed join. The sharing half builds one link for both
 * share paths, carrying the own id that the receiving app reads back.
 */
#include "session/invite_manager.h"

#include <charconv>

#include "base/log.h"
#include "config/m_util.h"
#include "net/client.h"
#include "net/messages_util.h"
#include "platform/services/deep_links.h"
#include "platform/services/social_network.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/services.h"

namespace sr {

constexpr Seconds kStartDelay{0.1};
// How long the deep-link service may take before the app counts as opened without an invite.
constexpr Seconds kAutoStartDelay{3.0};

Reactive<std::int64_t> InviteManager::Sender;
Reactive<std::shared_ptr<Velmora::Protocol::InviteFriends>> InviteManager::Friends;

namespace {

// The own id goes in twice: player 42 gives the canonical id "id42" and the metadata entry
// "sender" = "42". OnInviteLink reads only the metadata entry. Client::Id is read at each call, so
// the link carries the id held at that moment.
LinkProperties InviteLink() {
    const std::string own = std::to_string(Corvex::Client::Id.load());
    LinkProperties link;
    link.canonicalId = "id" + own;
    link.title = MUtil::Tr("Share.Invitefriend");
    link.description = MUtil::Tr("Share.Invitefriend.description");
    link.metadata = {{InviteManager::SenderKey, own}};
    link.indexMode = 1;
    link.feature = "invite";
    link.channel = "facebook";
    return link;
}

}  // namespace

void InviteManager::OnHandleMessage(int messageId, const Corvex::Bytes& data) {
    if (messageId != Velmora::Protocol::Messages::InviteFriends) return;
    auto friends = Velmora::Protocol::InviteFriends::ParseShared(
        std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    // A null list is logged as 0 friends and then not published, so Friends keeps the last good
    // list.
    Log::Info("InviteFriends: {} friends", friends ? friends->Items().size() : 0);
    // Every list counts, an equal one too: it restarts the queue of joined friends.
    if (friends) Friends.Force(friends);
}

void InviteManager::Activate(std::int64_t friendId) {
    Send(Corvex::MessagesUtil::BuildLong(Velmora::Protocol::Messages::InviteActivate, friendId));
}

void InviteManager::Share() {
    auto* links = Services::deepLinks;
    if (!links) return;
    const LinkProperties link = InviteLink();
    links->ShowShareSheet(link, link.title, [](const LinkResult& result) {
        if (result.Ok()) {
            Log::Info("invite shared: {}", result.url);
        } else {
            Log::Error("invite not shared: {}", result.error);
        }
    });
}

void InviteManager::FacebookShare() {
    auto* links = Services::deepLinks;
    if (!links) return;
    links->ShortLink(InviteLink(), [](const LinkResult& result) {
        if (!result.Ok()) {
            Log::Error("invite link not made: {}", result.error);
            return;
        }
        // Looked up only now, because the link arrives later and the service may have changed
        // since the call.
        auto* social = Services::social;
        if (!social) return;
        social->AppRequest(result.url, MUtil::Tr("Share.Invitefriend"), [](const SocialRequestResult& answer) {
            if (answer.error.empty()) {
                Log::Info("invite request: {}", answer.raw);
            } else {
                Log::Error("invite request failed: {}", answer.error);
            }
        });
    });
}

void InviteManager::Init() {
    After("AfterStart", kStartDelay, [this] { AfterStart(); });
}

void InviteManager::AfterStart() {
    if (auto* links = Services::deepLinks) {
        links->Start([alive = AliveFlag(), this](const LinkOpened& opened) {
            if (alive.expired()) return;
            OnInviteLink(opened.metadata, opened.error);
        });
    }
    // If Start answers at once, its Cancel comes before this timer exists; the HasValue test in
    // AutoStart then keeps the decision from being overwritten.
    After("AutoStart", kAutoStartDelay, [this] { AutoStart(); });
}

void InviteManager::AutoStart() {
    if (!Sender.HasValue()) Sender.Set(0);
}

void InviteManager::OnInviteLink(const std::map<std::string, std::string>& metadata, const std::string& error) {
    Cancel("AutoStart");
    if (!error.empty()) {
        Log::Warn("invite link: {}", error);
        Sender.Set(0);
        return;
    }
    const auto found = metadata.find(SenderKey);
    std::int64_t id = 0;
    if (found != metadata.end()) {
        const std::string& text = found->second;
        // The whole text must be a number that fits: "42" gives 42, while "42x", an empty text or
        // an overflowing number gives 0, the same as no invite.
        const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), id);
        if (fault != std::errc() || end != text.data() + text.size()) id = 0;
    }
    if (id == 0) {
        Sender.Set(0);
        return;
    }
    Sender.Set(id);
    AcceptAtNextJoin(id);
}

void InviteManager::AcceptAtNextJoin(std::int64_t sender) {
    auto once = std::make_shared<Subscription>();
    *once = Corvex::Client::RxOnCompleteJoin.Subscribe(*this, [once, sender] {
        once->Dispose();
        Send(Corvex::MessagesUtil::BuildLong(Velmora::Protocol::Messages::InviteAccept, sender));
        Analyst::LogEvent("Friend_joined_activate", Json{{"id", sender}});
    });
}

// An undecided Sender stays without a value here; setting 0 would settle the question before the
// link service or the timer has.
void InviteManager::OnCompleteJoin() {
    if (Sender.HasValue() && Sender.Get() != 0) Sender.Set(0);
}

}  // namespace sr

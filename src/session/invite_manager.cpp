#include "session/invite_manager.h"

#include <charconv>

#include "base/log.h"
#include "net/messages_util.h"
#include "platform/services/deep_links.h"
#include "protocol/message_ids.h"
#include "session/analyst.h"
#include "session/services.h"

namespace sr {

constexpr Seconds kStartDelay{0.1};
// How long the deep-link service may take before the app counts as opened without an invite.
constexpr Seconds kAutoStartDelay{3.0};

Reactive<std::int64_t> InviteManager::Sender;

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

void InviteManager::OnCompleteJoin() {
    if (Sender.HasValue() && Sender.Get() != 0) Sender.Set(0);
}

}  // namespace sr

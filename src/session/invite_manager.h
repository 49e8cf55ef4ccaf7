#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "base/reactive.h"
#include "net/message_handler.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

/// Decides at start whether the app was opened from an invite link, and tells the server that the invite was
/// taken at the next completed join. The sign-in flow waits for the decision to choose between the first-login
/// screen and the welcome window that shows the inviter.
class InviteManager : public Corvex::MessageHandler {
public:
    /// The metadata key of invite links; its value is the inviter's player id in decimal.
    static constexpr const char* SenderKey = "sender";

    /// No value until decided; 0 when the app was not opened by an invite, else the inviter's id. Back to 0 at
    /// the next completed join.
    static Reactive<std::int64_t> Sender;
    /// The invited friends who joined, as the server last listed them; no value before the first list.
    static Reactive<std::shared_ptr<Velmora::Protocol::InviteFriends>> Friends;

    /// Tells the server that the reward for this joined friend is claimed.
    static void Activate(std::int64_t friendId);
    /// The invite link of the own player, shared through the platform's sheet.
    static void Share();
    /// The same link, shortened and sent to friends as a social-network app request.
    static void FacebookShare();

    /// The answer of the deep-link service: the link's metadata, or an error.
    void OnInviteLink(const std::map<std::string, std::string>& metadata, const std::string& error);

protected:
    void Init() override;
    void OnHandleMessage(int messageId, const Corvex::Bytes& data) override;
    void OnCompleteJoin() override;

private:
    void AfterStart();
    void AutoStart();
    void AcceptAtNextJoin(std::int64_t sender);
};

}  // namespace sr

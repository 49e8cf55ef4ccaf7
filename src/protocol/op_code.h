#pragma once

#include <cstdint>

namespace Corvex {

/// The first byte of every frame body: what the rest of the frame is. The game and its server read the same table.
enum class OpCode : std::uint8_t {
    Ping = 0x01,
    Pong = 0x02,
    LoginRequest = 0x10,
    LoginSuccess = 0x11,
    LoginFailure = 0x12,
    SessionMessage = 0x30,
    LogoutRequest = 0x40,
    LogoutSuccess = 0x41,
    ChannelJoin = 0x50,
    ChannelLeave = 0x51,
    ChannelMessage = 0x52,
};

/// Why the server refused a login; any other byte is kept as it came.
enum class LoginFailureReason : std::uint8_t { Unknown = 0, Version = 1, Token = 2 };

}  // namespace Corvex

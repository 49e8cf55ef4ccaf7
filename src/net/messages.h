#pragma once

namespace Corvex {

/// The library's own session message ids; the game's ids are chosen apart from them.
struct Messages {
    static constexpr int Result = 1;
    static constexpr int Join = 2;
    static constexpr int Leave = 3;
    static constexpr int ChannelRoute = 5;
    static constexpr int CompleteJoin = 6;
    static constexpr int Message = 9;
    static constexpr int Profile = 10;
    static constexpr int ProfileDelete = 12;
    static constexpr int GetData = 14;
    static constexpr int SetData = 15;
    static constexpr int Achievements = 16;
    static constexpr int AchievementComplete = 17;
    static constexpr int AchievementUpdate = 18;
    static constexpr int CommonUser = 256;
};

}  // namespace Corvex

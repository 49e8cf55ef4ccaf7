/*
 * Checks which room pictures the completion screen picks; -1 leaves a picture out.
 */
#include "scenes/ship/room_completed.h"

#include <gtest/gtest.h>

namespace sr {
namespace {

TEST(RoomCompletedPictures, ShowThePreviousRoomFromTheThirdOnAndTheNextOnlyWhileOneFollows) {
    using Pictures = UIRoomCompleted::Pictures;
    struct Case {
        int room, rooms;
        Pictures want;
    };
    // Rooms count from 1, pictures from 0: room 3 gives 1, 2 and 3.
    for (const auto& c : {Case{1, 14, {-1, 0, 1}}, Case{2, 14, {-1, 1, 2}}, Case{3, 14, {1, 2, 3}},
                          Case{13, 14, {11, 12, -1}}, Case{0, 14, {-1, 0, 0}}, Case{1, 2, {-1, 0, -1}}}) {
        EXPECT_EQ(UIRoomCompleted::PicturesFor(c.room, c.rooms), c.want) << c.room;
    }
}

}  // namespace
}  // namespace sr

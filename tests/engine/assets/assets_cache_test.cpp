/*
 * Tests the cache's bookkeeping without files or threads. The fixture's loader just stores the
 * callbacks it is given, so a test ends a load by calling done or failed itself, and it moves time
 * by changing now. Listen subscribes under a name and writes each answer to a shared journal,
 * which shows who heard what and in which order.
 */
#include "engine/assets/assets_cache.h"

#include <deque>

#include <gtest/gtest.h>

namespace sr {
namespace {

using namespace std::chrono_literals;

/// A loader whose loads end only when the test says, and a clock that moves only when the test says.
struct Fixture {
    // One load the cache has asked for, held open until a test calls one of its two endings.
    struct Load {
        std::string address;
        std::function<void(const int&)> done;
        std::function<void(const std::string&)> failed;
    };
    std::deque<Load> loads;
    AssetsCache<int>::Clock::time_point now{};
    // Both lambdas reach into the fixture through this, so loads and now are declared before the
    // cache that uses them.
    AssetsCache<int> cache{[this](const std::string& address, Owner&, auto done, auto failed) {
                               loads.push_back({address, std::move(done), std::move(failed)});
                           },
                           [this] { return now; }};
    Scope scope;
    std::vector<std::string> heard;

    // A value is noted as "who=7" and a failure as "who!gone", so one list holds both kinds in
    // order.
    void Listen(const std::string& address, const std::string& who) {
        cache.Get(address).Subscribe(
            scope, [this, who](const int& v) { heard.push_back(who + "=" + std::to_string(v)); },
            [this, who](const std::string& e) { heard.push_back(who + "!" + e); });
    }
};

TEST(AssetsCache, TwoWaitersShareOneLoadAndALoadedEntryAnswersAtOnce) {
    Fixture f;
    f.Listen("a", "first");
    f.Listen("a", "second");
    ASSERT_EQ(f.loads.size(), 1u);
    EXPECT_TRUE(f.heard.empty());
    EXPECT_TRUE(f.cache.ContainsKey("a"));

    // One ending answers both waiters, in the order they subscribed.
    f.loads.front().done(7);
    EXPECT_EQ(f.heard, (std::vector<std::string>{"first=7", "second=7"}));
    f.heard.clear();
    f.Listen("a", "third");
    EXPECT_EQ(f.heard, (std::vector<std::string>{"third=7"}));
    EXPECT_EQ(f.loads.size(), 1u);
}

TEST(AssetsCache, AFailedLoadTellsEveryWaiterAndTheNextGetLoadsAgain) {
    Fixture f;
    f.Listen("a", "first");
    f.Listen("a", "second");
    f.loads.front().failed("gone");
    EXPECT_EQ(f.heard, (std::vector<std::string>{"first!gone", "second!gone"}));
    // The failed entry no longer counts as held, which is why the next Get starts a second load.
    EXPECT_FALSE(f.cache.ContainsKey("a"));

    f.heard.clear();
    f.Listen("a", "retry");
    ASSERT_EQ(f.loads.size(), 2u);
    f.loads.back().done(3);
    EXPECT_EQ(f.heard, (std::vector<std::string>{"first=3", "second=3", "retry=3"}))
        << "streams stay open and hear later loads of their address";
}

TEST(AssetsCache, FlushDropsOnlyWhatHasRunOutAndReadsExtendLife) {
    Fixture f;
    f.cache.ExpirationTime = 60s;
    f.Listen("loading", "x");
    f.Listen("read", "x");
    // Loads are stored in the order asked for, so index 1 is "read"; "loading" stays open on
    // purpose.
    f.loads[1].done(1);
    f.cache.Add("own", 2, 10s);

    // Timeline in seconds: "own" runs out at 10 and "read" at 60. Reading at 40 moves "read" to
    // 100, so the flush at 70 drops "own" alone, and the one at 100 drops "read".
    f.now += 40s;
    f.cache.Get("read");  // extends to now + 60 s
    f.now += 30s;
    f.cache.Flush();
    EXPECT_TRUE(f.cache.ContainsKey("loading")) << "an entry still loading is kept";
    EXPECT_TRUE(f.cache.ContainsKey("read"));
    EXPECT_FALSE(f.cache.ContainsKey("own"));

    f.now += 30s;
    f.cache.Flush();
    EXPECT_FALSE(f.cache.ContainsKey("read")) << "expiry at exactly now counts as run out";
}

TEST(AssetsCache, ALoadEndingAfterTheCacheIsGoneReachesNobody) {
    // Declared outside the block so that the loader's ending outlives the cache.
    std::function<void(const int&)> lateDone;
    Scope scope;
    bool heard = false;
    {
        AssetsCache<int> cache([&](const std::string&, Owner& owner, auto done, auto) {
            // A well-behaved loader drops its ending when the owner it was given ends.
            auto alive = owner.AliveFlag();
            lateDone = [alive, done](const int& v) {
                if (!alive.expired()) done(v);
            };
        });
        cache.Get("a").Subscribe(scope, [&](const int&) { heard = true; });
    }
    // The cache and its owner are gone, so the flag has expired and done, which belongs to the
    // cache, is not called.
    lateDone(1);
    EXPECT_FALSE(heard);
}

}  // namespace
}  // namespace sr

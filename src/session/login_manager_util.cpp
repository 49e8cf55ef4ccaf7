#include "session/login_manager_util.h"

#include <vector>

namespace sr {
namespace {

// Ended subscriptions are swept out once the set grows past this, so a long session does not pile them up.
constexpr std::size_t kSweepAbove = 64;

std::vector<Subscription>& Current() {
    static std::vector<Subscription> set;
    return set;
}

}  // namespace

Subscription LoginManagerUtil::AddToDisconnect(Subscription subscription) {
    auto& set = Current();
    if (set.size() > kSweepAbove) std::erase_if(set, [](const Subscription& s) { return !s.Active(); });
    set.push_back(subscription);
    return subscription;
}

void LoginManagerUtil::DisposeSession() {
    // A disposal may register into the next session; it must land in the new set, not in the one being ended.
    std::vector<Subscription> ending;
    ending.swap(Current());
    for (auto& subscription : ending) subscription.Dispose();
}

}  // namespace sr

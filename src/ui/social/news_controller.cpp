/*
 * Runs the after-login news from the server's list to the closing of the window. CompleteJoin
 * waits for one list, NewsHandler filters it and requests the players' profiles, and Fill builds a
 * row for each item whose profile came back. IsShow is the shared end mark: it turns true when the
 * window has finished closing, or directly in the tutorial, without news or without profiles. Once
 * it is true, later joins and lists are ignored.
 */
#include "ui/social/news_controller.h"

#include <algorithm>

#include "base/clock.h"
#include "config/m_util.h"
#include "config/util_formating.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "session/news_util.h"
#include "session/profile_service.h"
#include "session/ui_avatar_fb.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;

constexpr minutes kJustNow{5};

}  // namespace

// --- NewsItem ----------------------------------------------------------------------------------------------------

NewsItem::Age NewsItem::AgeOf(std::chrono::milliseconds age) {
    // A date slightly ahead of the device clock gives a negative age, which also reads as "now".
    if (age < kJustNow) return {"News.Time.Now", 0};
    // The largest whole unit wins and the rest is cut off: 47 hours give 1 day, 90 minutes give 1
    // hour, 12 minutes stay 12 minutes.
    if (const auto d = std::chrono::duration_cast<days>(age).count(); d > 0) return {"News.Time.Days", d};
    if (const auto h = std::chrono::duration_cast<hours>(age).count(); h > 0) return {"News.Time.Hours", h};
    return {"News.Time.Minutes", std::chrono::duration_cast<minutes>(age).count()};
}

void NewsItem::Init(const Protocol::NewsItem& item, const std::shared_ptr<Protocol::Profile>& profile) {
    if (_name) _name->SetText(ProfileUtils::IsOwner(*profile) ? MUtil::Tr("Sailrace.Race.You") : profile->Name());
    if (_avatar) _avatar->LoadAvatar(profile);
    GetNode().SetActive(true);
    const int type = static_cast<int>(item.Type());
    // The type's value is the index into the icons, so their order in the scene must match it. A
    // type beyond the list leaves every icon hidden.
    for (std::size_t i = 0; i < _icons.size(); ++i) _icons[i]->SetActive(static_cast<int>(i) == type);

    // The clock counts ticks of 100 ns, so 10'000 of them make the millisecond in which the item's
    // date is given.
    const std::int64_t nowMs = (Clock::UtcNow() - kUnixEpochTicks) / 10'000;
    const Age age = AgeOf(std::chrono::milliseconds(nowMs - item.Date()));
    if (_time) _time->SetText(age.key == "News.Time.Now" ? MUtil::Tr(age.key) : MUtil::Tr(age.key, age.count));
    const std::string key = "News.Action." + Protocol::Name(item.Type());
    if (_action) {
        // Only the robbery text is filled with a number, the amount of money.
        _action->SetText(item.Type() == Protocol::NewsType::NtRobbery
                             ? MUtil::Tr(key, UtilFormating::GetMoneyString(item.Value()))
                             : MUtil::Tr(key));
    }
}

// --- NewsController ----------------------------------------------------------------------------------------------

Reactive<bool> NewsController::IsShow{false};

void NewsController::Init() {
    UINavigation::NewsShown = &IsShow;
    if (_content) {
        for (const auto& child : _content->Children()) child->SetActive(false);
    }
    if (_window) {
        // The rows stay until the window has finished closing, so they don't vanish while it is
        // still on screen.
        _window->onOutFinish.Subscribe(*this, [this] {
            Clean();
            IsShow.Set(true);
        });
    }
}

void NewsController::Destroyed() {
    // Cleared only while it still points here, so a signal set by someone else is kept.
    if (UINavigation::NewsShown == &IsShow) UINavigation::NewsShown = nullptr;
}

void NewsController::CompleteJoin() {
    if (IsShow.Get()) return;
    // The wait belongs to this session: a drop ends it, and the next join waits again.
    auto handle = std::make_shared<Subscription>();
    // The news may arrive while Subscribe is still running, when the handle is empty and disposing
    // of it ends nothing. The flag remembers that case for the check at the end, and keeps a
    // second list from being handled.
    auto done = std::make_shared<bool>(false);
    Subscription wait = GameManager::News.Subscribe(*this, [this, handle, done](const auto& news) {
        if (*done) return;
        *done = true;
        handle->Dispose();
        NewsHandler(news);
    });
    *handle = LoginManagerUtil::AddToDisconnect(wait);
    if (*done) handle->Dispose();
}

std::vector<Protocol::NewsItem> NewsController::Shown(const std::vector<Protocol::NewsItem>& news) {
    std::vector<Protocol::NewsItem> shown;
    for (const auto& item : news) {
        if (NewsUtil::IsRevenger(item.Type())) shown.push_back(item);
    }
    // Being stable, the sort keeps items of the same date in the order in which they came.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.Date() > b.Date(); });
    return shown;
}

void NewsController::NewsHandler(const std::vector<Protocol::NewsItem>& news) {
    if (IsShow.Get()) return;
    if (GameManager::InTutorial()) {
        // Whatever waits for the news goes on at once, as no window will open whose closing could
        // release it.
        IsShow.Set(true);
        return;
    }
    // Kept in a member because Fill needs the items when the profiles arrive later.
    _savedNews = Shown(news);
    Clean();
    if (_savedNews.empty()) {
        IsShow.Set(true);
        return;
    }
    std::vector<std::int64_t> ids;
    for (const auto& item : _savedNews) ids.push_back(item.Player());
    auto handle = std::make_shared<Subscription>();
    Subscription wait = ProfileService::RxRequest(ids).Subscribe(*this, [this, handle](const auto& page) {
        handle->Dispose();
        Fill(page);
    });
    *handle = LoginManagerUtil::AddToDisconnect(wait);
}

void NewsController::Fill(const std::shared_ptr<Protocol::ProfilePage>& page) {
    if (!page || page->Items().empty()) {
        IsShow.Set(true);
        return;
    }
    Clean();
    for (const auto& item : _savedNews) {
        const auto& profiles = page->Items();
        const auto found = std::find_if(profiles.begin(), profiles.end(),
                                        [&](const Protocol::Profile& p) { return p.Id() == item.Player(); });
        // An item whose player is not on the page is skipped, and the others still get their rows.
        if (found == profiles.end() || !_content || !_rowTemplate) continue;
        Node& row = _content->Instantiate(_rowTemplate);
        auto* view = row.GetInChildren<NewsItem>(true);
        if (!view) continue;
        _items.push_back(view);
        view->Init(item, std::make_shared<Protocol::Profile>(*found));
    }
    if (_window) _window->Show();
}

void NewsController::Clean() {
    // The nodes are destroyed through the row pointers, so the list is cleared only afterwards.
    for (NewsItem* item : _items) item->GetNode().Destroy();
    _items.clear();
}

}  // namespace sr

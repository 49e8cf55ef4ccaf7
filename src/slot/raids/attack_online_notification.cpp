/*
 * Watches the player's news for raids and tells of a new one with a toast. It waits in two steps,
 * for the preferences and then for the first news, and takes the raids in that first list as
 * already seen. From then on every push is compared with the remembered raids. For an unseen one
 * the raider's profile is requested, and its answer fills the text, renews the remembered list and
 * shows the toast.
 */
#include "slot/raids/attack_online_notification.h"

#include <algorithm>
#include <string>

#include "base/log.h"
#include "config/m_util.h"
#include "config/settings_manager.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "net/storage_handler.h"
#include "platform/services/vibration.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/profile_service.h"
#include "session/services.h"
#include "ui/ui_navigation.h"
#include "ui/ui_utils.h"

namespace sr {

namespace {

constexpr std::chrono::milliseconds kBuzz{400};
// The settings page has no switch of its own for the motor: the effects switch stands for all feedback.
constexpr float kEffectsOn = 0.5f;

void Buzz() {
    if (!Services::vibration) return;
    if (SettingsManager::Instance().SFXVolume() <= kEffectsOn) return;
    Services::vibration->Vibrate(kBuzz);
}

bool IsRaid(const Protocol::NewsItem& item) {
    const auto type = item.Type();
    return type == Protocol::NewsType::NtAttack || type == Protocol::NewsType::NtRobbery ||
           type == Protocol::NewsType::NtDefend;
}

// Builds a new list rather than adding to the old one, so the remembered raids stay as few as
// those in the latest list taken over.
std::vector<Protocol::NewsItem> UpdateOldNews(const std::vector<Protocol::NewsItem>& list) {
    std::vector<Protocol::NewsItem> raids;
    std::copy_if(list.begin(), list.end(), std::back_inserter(raids), IsRaid);
    return raids;
}

}  // namespace

Command<> AttackOnlineNotification::Attacked;

void AttackOnlineNotification::AfterStart() {
    // The news at start-up are the ones the player comes back to, not raids happening now. Both values replay at
    // once when they are there already, so a flag, not the subscription, says the wait is over.
    _prefsWait = Corvex::StorageHandler::Prefs.Subscribe(*this, [this](const std::shared_ptr<Json>& prefs) {
        if (!prefs || _waiting) return;
        // Set before subscribing, because the news may replay inside the call; later changes of
        // the preferences then start no second wait.
        _waiting = true;
        _newsWait = GameManager::News.Subscribe(*this, [this](const std::vector<Protocol::NewsItem>& news) {
            if (_watching) return;
            // An empty first list also ends the wait: nothing is remembered then, and any raid in
            // a later push counts as new.
            _watching = true;
            Watch(news);
        });
    });
}

void AttackOnlineNotification::Watch(const std::vector<Protocol::NewsItem>& first) {
    _oldNews = UpdateOldNews(first);
    // This subscription may replay the very list just stored. Its raids are all found in
    // `_oldNews`, so the replay raises no toast.
    GameManager::News.Subscribe(*this, [this](const std::vector<Protocol::NewsItem>& news) {
        // An empty push leaves the remembered raids as they are; they are not forgotten.
        if (news.empty()) return;
        for (const auto& item : news) {
            // Only raids are remembered, so an item of another kind would be news at every push.
            if (!IsRaid(item)) continue;
            if (std::find(_oldNews.begin(), _oldNews.end(), item) != _oldNews.end()) continue;
            ActivateAttackEffect(news, item);
            Attacked.Execute();
            // One push gives at most one toast: with two unseen raids in it, the one that stands
            // first in the list is told.
            return;
        }
    });
}

void AttackOnlineNotification::ActivateAttackEffect(const std::vector<Protocol::NewsItem>& list,
                                                    const Protocol::NewsItem& item) {
    // The callback has to end its own subscription, whose handle exists only after Subscribe
    // returns; the shared pointer lets it reach the handle then.
    auto once = std::make_shared<Subscription>();
    *once = ProfileService::RxRequest(item.Player())
                .Subscribe(*this, [this, once, list, item](const ProfileService::ProfilePtr& profile) {
                    once->Dispose();
                    const std::string name = profile ? profile->Name() : std::string();
                    // Stays null without a text label or for another kind of item; the log then
                    // says "news" and no analytics event is sent.
                    const char* event = nullptr;
                    if (_eventText) {
                        switch (item.Type()) {
                            case Protocol::NewsType::NtDefend:
                                _eventText->SetText(MUtil::Tr("notification.attack.shielded.cabin", name));
                                event = "defend";
                                break;
                            case Protocol::NewsType::NtRobbery:
                                _eventText->SetText(MUtil::Tr("notification.robbery.text", name, item.Value()));
                                event = "robbery";
                                break;
                            case Protocol::NewsType::NtAttack:
                                _eventText->SetText(MUtil::Tr("notification.attack.success.cabin", name));
                                event = "attack";
                                break;
                            default: break;
                        }
                    }
                    _oldNews = UpdateOldNews(list);
                    Log::Info("raid toast: {} by {}", event ? event : "news", item.Player());
                    // The raid is already remembered at this point, so one that falls in the
                    // tutorial is not told afterwards either.
                    if (GameManager::InTutorial()) return;
                    if (_uiElement) UINavigation::ShowInSailraceButton(*_uiElement);
                    Buzz();
                    if (event) Analyst::LogEvent("push_online", "event", event);
                });
}

void AttackOnlineNotification::Hide() {
    if (_uiElement) _uiElement->Hide();
}

}  // namespace sr

/*
 * Leads a rating from the question to its end: `ShowOnce` finds the live window through
 * `Instance`, `Show` checks and sets the stored flag, and `DoSend` branches on the chosen stars. A
 * high rating opens the store page, while a low one passes its star count to `SendResume`, whose
 * ticks become a mail link opened through `Links::Open`. The two windows share the static
 * `OnClose`, so a screen waiting on it need not know which of them ended the exchange.
 */
#include "ui/social/rate_us_view.h"

#include "config/build/build_config_loader.h"
#include "config/device_prefs.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "net/client.h"
#include "platform/links.h"
#include "platform/services/remote_settings.h"
#include "session/analyst.h"
#include "ui/ui_settings.h"

namespace sr {

namespace {

constexpr const char* kSupport = "support@sailrace.example";
constexpr const char* kMailKey = "Settings.EMail";
constexpr const char* kDefaultSubject = "Sailrace Dash";
constexpr int kStoreRating = 4;
constexpr Color kHidden = Color::Hex(0xffffff, 0);

}  // namespace

// --- UISendEMail -------------------------------------------------------------------------------------------------

std::string UISendEMail::MyEscapeURL(const std::string& text) {
    return UISettings::EscapeURL(text);
}

std::string UISendEMail::MailLink(const std::string& body, const std::string& subject) {
    // The built-in address serves both as the default handed to the remote lookup and as the value
    // used while no remote settings exist.
    const std::string address = UISettings::Remote ? UISettings::Remote->Text(kMailKey, kSupport) : kSupport;
    const std::string title = subject.empty() ? kDefaultSubject : subject;
    // Title and body are escaped separately, because a raw "&" or "?" inside either would be read
    // as part of the link's own syntax.
    return "mailto:" + address + "?subject=" + MyEscapeURL(title) + "&body=" + MyEscapeURL(body);
}

void UISendEMail::SendEmail(const std::string& body, const std::string& subject) {
    Links::Open(MailLink(body, subject));
}

// The switch has no default, so a compiler can warn when a new enumerator lacks a name; a value
// outside the enumeration gives an empty string.
const char* Name(EBadPracticeItem item) {
    switch (item) {
        case EBadPracticeItem::BUGS: return "BUGS";
        case EBadPracticeItem::CHEATERS: return "CHEATERS";
        case EBadPracticeItem::ART: return "ART";
        case EBadPracticeItem::INTERFACE: return "INTERFACE";
        case EBadPracticeItem::OVERGAMEPLAYER: return "OVERGAMEPLAYER";
        case EBadPracticeItem::GAMBLING: return "GAMBLING";
        case EBadPracticeItem::SAILRACE: return "SAILRACE";
        case EBadPracticeItem::BASEBUILDING: return "BASEBUILDING";
    }
    return "";
}

// --- SendResume --------------------------------------------------------------------------------------------------

void SendResume::Show(int rate) {
    _rate = rate;
    if (_element) _element->Show();
    // Only this form's own listeners are replaced: the buttons keep their click and the window's own close.
    _closeListener.Dispose();
    // `Show` may run again on the same form, and without dropping the earlier subscriptions one
    // press would run the handlers twice, turning a tick on and straight off again.
    _sendListener.Dispose();
    for (auto& listener : _tickListeners) listener.Dispose();
    _tickListeners.clear();
    if (CloseButton) {
        _closeListener = CloseButton->AddListener(*this, [this] {
            if (_element) _element->Hide();
            RateUsView::OnClose.Execute();
        });
    }
    // The tick handlers capture each item by reference, so `_items` must not be resized or
    // reassigned while these subscriptions live.
    for (ResumeItem& item : _items) {
        // Ticks from an earlier showing are cleared, so the mail carries just what was chosen this
        // time.
        item.IsTrueForGame = false;
        if (item.IsTrue) item.IsTrue->SetActive(false);
        if (!item.button) continue;
        _tickListeners.push_back(item.button->AddListener(*this, [&item] {
            item.IsTrueForGame = !item.IsTrueForGame;
            if (item.IsTrue) item.IsTrue->SetActive(item.IsTrueForGame);
        }));
    }
    // The stars only display the rating here: a rate of 2 activates indices 0 and 1 and
    // deactivates the rest.
    for (std::size_t i = 0; i < _stars.size(); ++i) _stars[i]->SetActive(static_cast<int>(i) < rate);
    if (Send) {
        _sendListener = Send->AddListener(*this, [this] { DoSend(); });
    }
}

// With BUGS and ART ticked this gives "problems with BUGS ART "; with nothing ticked just the
// opening words remain, and the mail can still be sent.
std::string SendResume::Body() const {
    std::string body = "problems with ";
    for (const ResumeItem& item : _items) {
        if (item.IsTrueForGame) body += std::string(Name(item.BadPracticeType)) + " ";
    }
    return body;
}

void SendResume::DoSend() {
    UISendEMail::SendEmail(Body(), "Sailrace Dash // Rate us // " + std::to_string(Corvex::Client::Id.load()));
    RateUsView::OnClose.Execute();
    if (_element) _element->Hide();
}

// --- RateUsView --------------------------------------------------------------------------------------------------

RateUsView* RateUsView::Instance = nullptr;
Command<> RateUsView::OnClose;

void RateUsView::OnCreate() {
    Instance = this;
    if (_container) _container->Hide(true);
    for (Button* close : _close) close->AddListener(*this, [this] { Hide(); });
    if (_send) _send->AddListener(*this, [this] { DoSend(); });
    // Indices count from 0 and ratings from 1, so the button at index 3 sets a rate of 4, the
    // lowest that leads to the store.
    for (int i = 0; i < kStars; ++i) {
        if (!_stars[i].button) continue;
        _stars[i].button->AddListener(*this, [this, i] { SetRate(i + 1); });
    }
    // Brings the star nodes in line with the initial rating of five, so sending without touching a
    // star counts as five.
    SetRate(kStars);
}

void RateUsView::OnDestroy() {
    // A newer window may already have registered itself, and its pointer must survive the
    // destruction of this one.
    if (Instance == this) Instance = nullptr;
}

// Filled and empty stars swap as a pair: at rate 3, indices 0 to 2 show the filled node over a
// transparent face, and indices 3 and 4 show the white face alone.
void RateUsView::SetRate(int rate) {
    _rate = rate;
    for (int i = 0; i < kStars; ++i) {
        if (_stars[i].Image) _stars[i].Image->SetActive(i < rate);
        if (_stars[i].face) _stars[i].face->color = i < rate ? kHidden : Color::White();
    }
}

void RateUsView::ShowOnce() {
    if (Instance) {
        Instance->Show();
    } else {
        // Without a window nobody could close it, so the event is raised here to let the waiting
        // screen continue.
        OnClose.Execute();
    }
}

void RateUsView::Show() {
    if (DevicePrefs::Has(RatedKey)) {
        OnClose.Execute();
        return;
    }
    // The flag is stored before the window appears, so closing it without rating also counts as
    // having been asked.
    DevicePrefs::SetInt(RatedKey, 1);
    DevicePrefs::Save();
    Analyst::LogEvent("RateUs");
    if (_container) _container->Show();
}

void RateUsView::Hide() {
    if (_container) _container->Hide();
    OnClose.Execute();
}

void RateUsView::DoSend() {
    if (_rate < kStoreRating) {
        if (_sendResume) _sendResume->Show(_rate);
        // The container is hidden directly, since `Hide` would raise `OnClose` while the feedback
        // form is still open; the form raises it when closed or sent.
        if (_container) _container->Hide();
        return;
    }
    Links::Open(Util::StorePage());
    Hide();
}

}  // namespace sr

#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"

namespace sr {

class Button;
class Image;
class Node;
class UIElement;

/// Composes mails to support as mailto links and hands them to the platform's opener.
class UISendEMail {
public:
    static void SendEmail(const std::string& body, const std::string& subject);
    /// The whole link, with the remote address when one is set.
    [[nodiscard]] static std::string MailLink(const std::string& body, const std::string& subject);
    /// Form escaping in UTF-8, blanks as "%20".
    [[nodiscard]] static std::string MyEscapeURL(const std::string& text);
};

/// What a player can tick on the feedback form; the names are what the mail carries.
enum class EBadPracticeItem { BUGS, CHEATERS, ART, INTERFACE, OVERGAMEPLAYER, GAMBLING, SAILRACE, BASEBUILDING };
[[nodiscard]] const char* Name(EBadPracticeItem item);

/// The short feedback form behind a low rating: the player ticks what bothers them and mails it to support.
class SendResume : public Component {
public:
    struct ResumeItem {
        EBadPracticeItem BadPracticeType = EBadPracticeItem::BUGS;
        bool IsTrueForGame = false;
        Button* button = nullptr;
        Node* IsTrue = nullptr;  // the tick
    };

    // Set by the scene.
    std::vector<ResumeItem> _items;
    std::vector<Node*> _stars;
    Button* Send = nullptr;
    Button* CloseButton = nullptr;
    UIElement* _element = nullptr;

    void Show(int rate);
    /// "problems with " and the ticked items' names, each followed by a blank.
    [[nodiscard]] std::string Body() const;
    [[nodiscard]] int Rate() const { return _rate; }

private:
    void DoSend();
    int _rate = 0;
    Subscription _closeListener;
    Subscription _sendListener;
    std::vector<Subscription> _tickListeners;
};

/// Asks for a rating once per installation. Four or five stars lead to the store page, fewer to the feedback
/// form. Every way out raises `OnClose`, which the screens that opened it wait for.
class RateUsView : public Component {
public:
    static constexpr const char* RatedKey = "IsRated";
    static constexpr int kStars = 5;

    static RateUsView* Instance;
    static Command<> OnClose;

    struct Star {
        Node* Image = nullptr;  // the filled star
        Button* button = nullptr;
        sr::Image* face = nullptr;  // the empty star under it
    };

    // Set by the scene.
    std::array<Star, kStars> _stars;
    Button* _send = nullptr;
    std::vector<Button*> _close;
    SendResume* _sendResume = nullptr;
    UIElement* _container = nullptr;

    /// Raises `OnClose` at once when the player has been asked before.
    static void ShowOnce();
    void Show();
    void Hide();
    void SetRate(int rate);
    [[nodiscard]] int Rate() const { return _rate; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void DoSend();
    int _rate = kStars;
};

}  // namespace sr

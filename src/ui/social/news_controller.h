#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/reactive.h"
#include "engine/scene/node.h"
#include "protocol/sailrace.fwd.h"
#include "session/sailrace_handler.h"

namespace sr {

class Label;
class UIAvatarFB;
class UIElement;

/// One row of the news window: who did it, what they did and how long ago.
class NewsItem : public Component {
public:
    // Set by the scene.
    UIAvatarFB* _avatar = nullptr;
    Label* _name = nullptr;
    Label* _action = nullptr;
    Label* _time = nullptr;
    /// One icon per news type, by the type's value.
    std::vector<Node*> _icons;

    /// The text key of an age and the number it is filled with (none for "now").
    struct Age {
        std::string key;
        std::int64_t count = 0;
    };
    [[nodiscard]] static Age AgeOf(std::chrono::milliseconds age);

    void Init(const Velmora::Protocol::NewsItem& item, const std::shared_ptr<Velmora::Protocol::Profile>& profile);
};

/// Shows, once a run and after the login, what other players did to the player while away: attacks, robberies and
/// defended attacks, newest first. The slot machine's popups wait until this is over (`IsShow`).
///
/// A drop before the news list or its profiles arrive leaves the handling open, so the next session handles the
/// news again rather than holding the popups back for the whole run.
class NewsController : public SailraceHandler {
public:
    /// The after-login news are over: the window closed, or there was nothing to show.
    static Reactive<bool> IsShow;

    // Set by the scene.
    Template _rowTemplate;
    Node* _content = nullptr;
    UIElement* _window = nullptr;

    /// News of a known type, newest first; items of an unknown type are left out.
    [[nodiscard]] static std::vector<Velmora::Protocol::NewsItem> Shown(
        const std::vector<Velmora::Protocol::NewsItem>& news);
    void NewsHandler(const std::vector<Velmora::Protocol::NewsItem>& news);
    void Clean();
    [[nodiscard]] std::size_t RowCount() const { return _items.size(); }

protected:
    void Init() override;
    void CompleteJoin() override;
    void Destroyed() override;

private:
    void Fill(const std::shared_ptr<Velmora::Protocol::ProfilePage>& page);

    std::vector<NewsItem*> _items;
    std::vector<Velmora::Protocol::NewsItem> _savedNews;
};

}  // namespace sr

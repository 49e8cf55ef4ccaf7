/*
 * Feeds coin counts to a TournamentWidget and checks when the static flag Blocked goes up. Widget
 * builds the scene and runs a few frames; HandleCoins then takes the counts, the first setting the
 * mark that the next is measured against. Blocked and the profile are shared state, so TearDown
 * puts them back.
 */
#include "race/tournament/tournament_widget.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "race_fixture.h"
#include "session/game_manager.h"

namespace sr::testing {
namespace {

// The widget shows a coin gain, and holds the spin button only while a coin element will take it away.
class TournamentWidgetTest : public RaceTest {
protected:
    TournamentWidget& Widget(bool withCoin) {
        Node& root = LiveRoot();
        if (withCoin) {
            // The coin element is in the scene before the widget is added and the frames run, so
            // it is there from the widget's start.
            auto& coin = root.AddChild("Coin").Add<UIElement>();
            coin.name = "Coin";
            coin.category = "Tournament";
            _coin = &coin;
        }
        auto& widget = root.AddChild("Widget").Add<TournamentWidget>();
        Frames(3);
        return widget;
    }
    void Tutorial(const std::string& step) {
        GameManager::Data = std::make_shared<Velmora::Protocol::GameProfile>();
        GameManager::Data->SetTutorial(step);
    }
    void TearDown() override {
        GameManager::Data.reset();
        TournamentWidget::Blocked.Set(false);
        RaceTest::TearDown();
    }
    UIElement* _coin = nullptr;
};

TEST_F(TournamentWidgetTest, AGainWithACoinToShowHoldsUntilTheCoinHasGone) {
    auto& widget = Widget(true);
    widget.HandleCoins(10);
    EXPECT_FALSE(TournamentWidget::Blocked.Get()) << "the first count after a join is only remembered";
    widget.HandleCoins(8);
    EXPECT_FALSE(TournamentWidget::Blocked.Get()) << "no gain";
    widget.HandleCoins(13);
    EXPECT_TRUE(TournamentWidget::Blocked.Get());
    _coin->Show();
    Run(Seconds{1});
    _coin->Hide();
    Run(Seconds{1});
    EXPECT_FALSE(TournamentWidget::Blocked.Get()) << "the coin has gone";
}

TEST_F(TournamentWidgetTest, NothingHoldsTheSpinWhenTheCoinCannotShow) {
    struct Case {
        bool coin;
        const char* tutorial;
    };
    // Nothing removes the nodes of a round, so the case without a coin has to come first. In both,
    // 1 then 5 is a gain of 4, which would hold the button if the coin could show.
    for (const Case c : {Case{false, ""}, Case{true, "SpinStep"}}) {
        SCOPED_TRACE(c.tutorial);
        Tutorial(c.tutorial);
        auto& widget = Widget(c.coin);
        widget.HandleCoins(1);
        widget.HandleCoins(5);
        EXPECT_FALSE(TournamentWidget::Blocked.Get());
    }
}

}  // namespace
}  // namespace sr::testing

/*
 * Builds the scene that the tutorial tests share: a canvas with a controller on it, the overlay
 * nodes wired into the controller's fields, and helpers for the player's profile, the stored
 * progress and tappable targets. The constructor must finish the wiring before a test gives the
 * controller an order. Profile and prefs live in globals, which Player sets and the destructor
 * clears.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/json.h"
#include "engine/engine_fixture.h"
#include "engine/scene/drawable.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "net/storage_handler.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_targets.h"

namespace sr::testing {

/// A controller on a live canvas with the overlay it drives, a player profile at a given step and the server prefs.
class TutorialTest : public EngineTest {
protected:
    // The root and controller members declared further down are already initialised when this body
    // runs, so the scene can be built on them here.
    TutorialTest() {
        root.SetAnchors({0, 0}, {1, 1});
        root.SetSizeDelta({0, 0});
        Node& layer = Fill(root, "Tutorial");
        controller = &layer.Add<TutorialController>();
        controller->hand = Element(layer, "Hand");
        Node& anchor = Child(layer, "HandAnchor", {10, 10});
        controller->handAnchor = anchor;
        controller->handCanvas = anchor.Add<Canvas>();
        controller->bubbleAnchor = Child(layer, "BubbleAnchor", {10, 10});
        // These two are not assigned to a controller field; Shown finds them by name and category,
        // so both must match exactly.
        Element(layer, "Bubble");
        Element(layer, "Captain");
        controller->tutorialTextWithOk = Child(layer, "WithOk", {10, 10}).Add<Label>();
        controller->tutorialTextWithoutOk = Child(layer, "WithoutOk", {10, 10}).Add<Label>();
        controller->okButton = Child(layer, "Ok", {10, 10});
        Node& block = Fill(layer, "Block");
        block.Add<Image>();
        // The block and the bands cover the screen and would catch taps, so they start inactive
        // and appear only on the controller's order.
        block.SetActive(false);
        controller->tutorialScreenBlock = block;
        // The count comes from the controller's own array, so no band is left unset. Tests
        // recognise a band by the "Shade" prefix of its name.
        for (std::size_t i = 0; i < controller->_shade.size(); ++i) {
            Node& band = Child(layer, "Shade" + std::to_string(i), {10, 10});
            band.Add<Image>();
            band.SetActive(false);
            controller->_shade[i] = band;
        }
        Frames();
    }
    ~TutorialTest() override {
        // Without this, the next test would start with this one's profile and progress.
        GameManager::Data = nullptr;
        Corvex::StorageHandler::Prefs.Set(nullptr);
    }

    /// A profile at `step`; the prefs document holds `introKey` ("" for none at all).
    void Player(const std::string& step, bool mainTutorial, const std::string& introKey = "3") {
        auto profile = std::make_shared<Protocol::GameProfile>();
        profile->set_tutorial(step);
        // Only "Final" counts as out of the tutorial. "MainFinal" still has it set, since the race
        // tutorial follows.
        profile->set_intutorial(step != "Final");
        profile->set_inmaintutorial(mainTutorial);
        GameManager::Data = profile;
        // The default "3" marks the intro as finished, so a test that asks for a later step gets
        // that step. An empty key stores no document at all, which is a different case from a
        // document holding an empty value.
        Corvex::StorageHandler::Prefs.Set(
            introKey.empty() ? nullptr : std::make_shared<Json>(Json{{"IntroKey", introKey}, {"FixEngineKey", "1"}}));
    }

    /// A tappable rectangle registered for the tutorial under `name`.
    Node& Target(const std::string& name, Vec2 position, Vec2 size) {
        Node& node = Child(root, name, size);
        node.SetAnchoredPosition(position);
        node.Add<Image>();
        // Registration is what lets EnableHand and EnableSpace find the node; its name in the
        // scene alone is not enough.
        TutorialTargets::Register(name, node);
        Frames();
        return node;
    }

    [[nodiscard]] bool Shown(const std::string& name) const {
        return UIElements::Current().IsVisible(name, "Tutorial");
    }

    Node& root = LiveRoot("Canvas");
    TutorialController* controller = nullptr;

private:
    // Anchors from corner to corner with no extra size make the node as large as its parent.
    static Node& Fill(Node& parent, const std::string& name) {
        Node& node = parent.AddChild(name);
        node.SetAnchors({0, 0}, {1, 1});
        node.SetSizeDelta({0, 0});
        return node;
    }
    static Node& Child(Node& parent, const std::string& name, Vec2 size) {
        Node& node = parent.AddChild(name);
        node.SetSizeDelta(size);
        return node;
    }
    // Adds the UIElement under the category that Shown looks in.
    static UIElement& Element(Node& parent, const std::string& name) {
        Node& node = Child(parent, name, {10, 10});
        auto& element = node.Add<UIElement>();
        element.name = name;
        element.category = "Tutorial";
        return element;
    }
};

}  // namespace sr::testing

/*
 * Gives screens one set of static helpers that treats an animated UI element and a plain node
 * alike. Calls that take a component resolve its element through one lookup and fall back to
 * switching the node when there is none. The waits by name and category share a second helper,
 * which listens either to one element or to a global animation command. No state is kept here
 * between calls; each subscription is tied to the owner it is given.
 */
#include "ui/ui_utils.h"

#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "net/client.h"

namespace sr {

namespace {

// The component may itself be the element; only otherwise is its node searched. The const_cast
// lets the const IsVisible share this lookup with ShowUi and HideUi, which need a mutable element.
UIElement* ElementOf(const Component& component) {
    if (auto* element = dynamic_cast<const UIElement*>(&component)) return const_cast<UIElement*>(element);
    return component.GetNode().Get<UIElement>();
}

using ElementEvent = Event<> UIElement::*;

Subscription Follow(Owner& owner, std::string name, std::string category, ElementEvent event,
                    Command<UIElement*>& global, std::function<void()> handler) {
    // The choice is made once, at the call, and is not revisited when elements appear later. The
    // strings are only viewed here, so they are still whole when the fallback below moves them
    // into its lambda.
    if (UIElement* element = UIUtils::First(name, category)) {
        return (element->*event).Subscribe(owner, std::move(handler));
    }
    return global.Subscribe(owner, [name = std::move(name), category = std::move(category),
                                    handler = std::move(handler)](UIElement* element) {
        if (element && element->name == name && element->category == category) handler();
    });
}

}  // namespace

UIElement* UIUtils::First(std::string_view name, std::string_view category) {
    return UIElements::Current().First(name, category);
}

bool UIUtils::IsVisible(std::string_view name, std::string_view category) {
    return UIElements::Current().IsVisible(name, category);
}

bool UIUtils::IsVisible(const Component& component) {
    if (UIElement* element = ElementOf(component)) return element->Visible();
    return component.GetNode().ActiveSelf();
}

void UIUtils::ShowUi(Component& component) {
    if (UIElement* element = ElementOf(component)) {
        if (!element->Visible()) element->Show();
        return;
    }
    component.GetNode().SetActive(true);
}

void UIUtils::HideUi(Component& component, std::function<void()> done) {
    UIElement* element = ElementOf(component);
    if (!element) {
        component.GetNode().SetActive(false);
        if (done) done();
        return;
    }
    if (!element->Visible()) {
        if (done) done();
        return;
    }
    if (done) {
        // The handler has to dispose its own subscription, which exists only after Subscribe
        // returns, so both sides reach it through a shared pointer. It is disposed before done
        // runs, so a done that shows and hides the element again is not called a second time.
        auto once = std::make_shared<Subscription>();
        *once = element->onOutFinish.Subscribe(*element, [once, done = std::move(done)] {
            once->Dispose();
            done();
        });
    }
    // Comes after the subscription, so that even a finish raised during this call would be heard.
    element->Hide();
}

void UIUtils::HideUiWhenDisconnect(Component& component) {
    Corvex::Client::RxOnDisconnect.Subscribe(component, [&component] { HideUi(component); });
}

Subscription UIUtils::OnInAnimationsStart(Owner& owner, std::string name, std::string category,
                                          std::function<void()> handler) {
    return Follow(owner, std::move(name), std::move(category), &UIElement::onInStart, UIElement::RxOnInAnimationsStart,
                  std::move(handler));
}

Subscription UIUtils::OnInAnimationsFinish(Owner& owner, std::string name, std::string category,
                                           std::function<void()> handler) {
    return Follow(owner, std::move(name), std::move(category), &UIElement::onInFinish,
                  UIElement::RxOnInAnimationsFinish, std::move(handler));
}

Subscription UIUtils::OnOutAnimationsFinish(Owner& owner, std::string name, std::string category,
                                            std::function<void()> handler) {
    return Follow(owner, std::move(name), std::move(category), &UIElement::onOutFinish,
                  UIElement::RxOnOutAnimationsFinish, std::move(handler));
}

Subscription UIUtils::OnOutAnimationsFinishFirst(Owner& owner, std::string name, std::string category,
                                                 std::function<void()> handler) {
    auto once = std::make_shared<Subscription>();
    *once = OnOutAnimationsFinish(owner, std::move(name), std::move(category), [once, handler = std::move(handler)] {
        once->Dispose();
        handler();
    });
    return *once;
}

Node& UIUtils::Instantiate(Node& container, const std::function<Node&(Node&)>& make, std::size_t index) {
    // Adds at most one row per call: with 2 children, index 1 returns the second, index 2 appends
    // a third, and index 5 also appends just a third. Fill lists from 0 upwards so that the
    // returned row really sits at its index.
    if (container.Children().size() < index + 1) return container.Instantiate(make);
    return *container.Children()[index];
}

void UIUtils::DeactivateChildren(Node& container) {
    for (const auto& child : container.Children()) child->SetActive(false);
}

void UIUtils::Switch(Node& container, std::size_t index) {
    DeactivateChildren(container);
    // An index past the end leaves every child inactive.
    if (index < container.Children().size()) container.Children()[index]->SetActive(true);
}

}  // namespace sr

#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {
class Button;
class IapButton;
class Image;
class Label;
class MChest;
class MShopOffer;
class Node;
class UIElement;
}  // namespace sr

namespace sr::scenes {

/// The shop's tabs. Showing any tab element opens the shop page on it: the other tabs hide and its tab lights up.
class ShopTabs : public Component {
public:
    void Add(UIElement& element, Image& face, Button& button);

protected:
    void OnCreate() override;

private:
    void Choose(const std::string& name);

    struct Tab {
        Ref<UIElement> element;
        Ref<Image> face;
        Ref<Button> button;
    };
    std::vector<Tab> _tabs;
    bool _choosing = false;
};

/// The chest information window: the chest's picture and name and, for each kind of item it may hold, the chance
/// of getting it.
class ChestInfoController : public Component {
public:
    static inline ChestInfoController* Instance = nullptr;

    struct Parameter {
        int _type = 0;  // an item type
        Ref<Node> _parent;
        Ref<Label> _procentText;
    };
    // Set by the scene.
    std::vector<Parameter> _parameters;
    Ref<Label> _name;
    Ref<Image> _image;
    Ref<UIElement> _uiElement;

    static void Show(const std::string& nameKey, const MChest* chest);
    void ShowWindow(const std::string& nameKey, const MChest* chest);

protected:
    void OnCreate() override { Instance = this; }
    void OnDestroy() override;
};

/// The ship comparison: the own ship beside the one for sale, with their speeds and the store button.
class ShopShipPopupView : public Component {
public:
    static inline ShopShipPopupView* Instance = nullptr;

    // Set by the scene.
    Ref<UIElement> _root;
    Ref<Image> MyShipIcon;
    Ref<Image> NextShipIcon;
    Ref<Label> MyShipText;
    Ref<Label> MyShipName;
    Ref<Label> NextShipName;
    Ref<Label> MySpeed;
    Ref<Label> NextShipSpeed;
    Ref<IapButton> Button;

    static void Show(const MShopOffer& offer);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

/// The failure window's support mail.
class PurchaseFailed : public Component {
public:
    Ref<UIElement> _root;
    void SendEmail();
};

void BuildNoMoneyForChest(Node& canvas);
void BuildChestInfo(Node& canvas);
void BuildShipPopup(Node& canvas);
/// The HUD's energy-video and coin-video buttons, each with its window.
void BuildVideoOffers(Node& canvas);

}  // namespace sr::scenes

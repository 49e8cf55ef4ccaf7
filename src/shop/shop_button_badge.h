#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace sr {

class Label;
class Node;

/// The badge on the shop button: one for daily VIP coins that are ready, one for a sale not yet looked at.
class ShopBtnNotification : public Component {
public:
    // Set by the scene.
    Ref<Node> _badge;
    Ref<Label> _text;

    void CheckShopButtonNotification();
    [[nodiscard]] static int Count(bool subscribed, bool dailyReady, bool sale, bool saleWatched);

protected:
    void OnStart() override;
};

}  // namespace sr

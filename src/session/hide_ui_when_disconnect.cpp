/*
 * Subscribes at start to the client's disconnect signal; a node without a UI element is left
 * alone.
 */
#include "session/hide_ui_when_disconnect.h"

#include "engine/ui/ui_element.h"
#include "net/client.h"

namespace sr {

void HideUiWhenDisconnect::OnStart() {
    Corvex::Client::OnDisconnect.Subscribe(*this, [this] {
        if (auto* element = GetNode().Get<UIElement>()) element->Hide();
    });
}

}  // namespace sr

/*
 * Writes the device service's version, prefixed with "VER ", into the label once at start.
 */
#include "ui/dev/ui_version.h"

#include "engine/widgets/label.h"
#include "platform/services/device.h"
#include "session/services.h"

namespace sr {

void UIVersion::OnStart() {
    if (versionText && Services::device) versionText->SetText("VER " + Services::device->AppVersion());
}

}  // namespace sr

#include "scenes/main/live_text.h"

#include "config/label_localizer.h"
#include "config/localization.h"
#include "config/m_util.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"

namespace sr::scenes {

void LiveText::Write() {
    if (label && text) label->SetText(text());
}

void LiveText::OnCreate() {
    Write();
    Localization::OnLanguageChanged.Subscribe(*this, [this] { Write(); });
}

Label& Live(Label& label, std::string key) {
    // The scene's own text until the localizer takes over at start.
    label.SetText(MUtil::Tr(key));
    label.GetNode().Add<LabelLocalizer>().Token = std::move(key);
    return label;
}

}  // namespace sr::scenes

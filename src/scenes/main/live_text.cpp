#include "scenes/main/live_text.h"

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
    auto& live = label.GetNode().Add<LiveText>();
    live.label = &label;
    live.text = [key = std::move(key)] { return MUtil::Tr(key); };
    live.Write();
    return label;
}

}  // namespace sr::scenes

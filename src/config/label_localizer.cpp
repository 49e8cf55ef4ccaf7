#include "config/label_localizer.h"

#include "config/game_model.h"
#include "config/m_util.h"

namespace sr {

namespace {
constexpr int kFormattedValue = 100;
}

void LabelLocalizer::Start() {
    GameModel::Check(*this, [this] { UpdateLabel(); });
    Localization::OnLanguageChanged.Subscribe(*this, [this] { UpdateLabel(); });
}

void LabelLocalizer::UpdateLabel() {
    const std::string text = Text();
    for (const LabelText& label : _labels) {
        if (label) label(text);
    }
}

std::string LabelLocalizer::Text() const {
    return Localization::GetLocalizedString(Token, Section);
}

std::string ValueLabelLocalizer::Text() const {
    return MUtil::Format(Localization::GetLocalizedString(Token, Section), {Value});
}

void FormattedLabelLocalizer::Start() {
    UpdateLable();
    Localization::OnLanguageChanged.Subscribe(*this, [this] { UpdateLable(); });
}

void FormattedLabelLocalizer::UpdateLable() {
    if (!LocalizableLabel) return;
    LocalizableLabel(
        MUtil::Format(Localization::GetLocalizedString(Token, Section), {std::to_string(kFormattedValue)}));
}

}  // namespace sr

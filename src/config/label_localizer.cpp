/*
 * Keeps labels showing localized text by asking `Localization` again whenever the language
 * changes. `LabelLocalizer` also waits for the configuration model, and its virtual `Text` lets
 * the value form change what is written.
 */
#include "config/label_localizer.h"

#include "config/game_model.h"
#include "config/m_util.h"
#include "engine/scene/node.h"
#include "engine/widgets/label.h"

namespace sr {

namespace {
constexpr int kFormattedValue = 100;
}

void LabelLocalizer::OnStart() {
    // With the model already loaded this writes the label at once, inside `OnStart`.
    GameModel::Check(*this, [this] { UpdateLabel(); });
    Localization::OnLanguageChanged.Subscribe(*this, [this] { UpdateLabel(); });
}

void LabelLocalizer::UpdateLabel() {
    if (Label* label = GetNode().Get<Label>()) label->SetText(Text());
}

std::string LabelLocalizer::Text() const {
    return Localization::GetLocalizedString(Token, Section);
}

std::string ValueLabelLocalizer::Text() const {
    // `Value` is read at each update; setting it later shows only after another `UpdateLabel`.
    return MUtil::Format(Localization::GetLocalizedString(Token, Section), {Value});
}

void FormattedLabelLocalizer::OnStart() {
    LocalizableLabel = GetNode().Get<Label>();
    if (!LocalizableLabel) LocalizableLabel = GetNode().GetInChildren<Label>();
    UpdateLable();
    Localization::OnLanguageChanged.Subscribe(*this, [this] { UpdateLable(); });
}

void FormattedLabelLocalizer::UpdateLable() {
    if (!LocalizableLabel) return;
    LocalizableLabel->SetText(
        MUtil::Format(Localization::GetLocalizedString(Token, Section), {std::to_string(kFormattedValue)}));
}

}  // namespace sr

#pragma once

#include <string>

#include "config/localization.h"
#include "engine/scene/component.h"

namespace sr {

class Label;

/// Keeps the label of its node in the current language: writes the token's text once the configuration document
/// has loaded (its overrides take part) and again at every language change. Until then the label keeps the text
/// the scene gave it. Everything it waits for ends with it.
class LabelLocalizer : public Component {
public:
    // Set by the scene.
    std::string Token = "token";
    LangSection Section = LangSection::Sheet1;

    void UpdateLabel();

protected:
    void OnStart() override;
    [[nodiscard]] virtual std::string Text() const;
};

/// The token's text as a format with one value in "{0}".
class ValueLabelLocalizer : public LabelLocalizer {
public:
    std::string Value;

protected:
    [[nodiscard]] std::string Text() const override;
};

/// The token's text as a format with the number 100, written at start without waiting for the document, to the
/// label of its node or of its first child that has one.
class FormattedLabelLocalizer : public Component {
public:
    std::string Token = "token";
    LangSection Section = LangSection::Sheet1;
    Label* LocalizableLabel = nullptr;  // found at start

    void UpdateLable();

protected:
    void OnStart() override;
};

}  // namespace sr

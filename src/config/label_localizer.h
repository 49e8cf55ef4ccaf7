#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/lifetime.h"
#include "config/localization.h"

namespace sr {

/// What a localizer writes to: the text of a label on its object. An object may carry a plain and a rich label.
using LabelText = std::function<void(const std::string&)>;

/// Keeps a label in the current language: writes the token's text once the configuration document has loaded
/// (its overrides take part) and again at every language change. Everything it waits for ends with it.
class LabelLocalizer : public Owner {
public:
    std::string Token = "token";
    LangSection Section = LangSection::Sheet1;
    /// The labels of the object, set by the scene: the rich one first, then the plain one.
    std::vector<LabelText> _labels;

    void Start();
    virtual void UpdateLabel();

protected:
    virtual std::string Text() const;
};

/// The token's text as a format with one value in "{0}".
class ValueLabelLocalizer : public LabelLocalizer {
public:
    std::string Value;

protected:
    std::string Text() const override;
};

/// The token's text as a format with the number 100, written at once without waiting for the document.
class FormattedLabelLocalizer : public Owner {
public:
    std::string Token = "token";
    LangSection Section = LangSection::Sheet1;
    /// The plain label of the object or of its first child that has one; none writes nothing.
    LabelText LocalizableLabel;

    void Start();
    void UpdateLable();
};

}  // namespace sr

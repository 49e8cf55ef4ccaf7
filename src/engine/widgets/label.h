#pragma once

#include <string>

#include "engine/render/text/text_layout.h"
#include "engine/render/text/text_painter.h"
#include "engine/scene/drawable.h"

namespace sr {

class Font;

/// Text on a node's rectangle: wrapped, shrunk to fit when asked, aligned, outlined, plain or rich (see
/// TextStyle). Set again only when its text, style or size change. The font is Open Sans Bold unless set.
class Label : public Drawable {
public:
    void SetText(std::string text);
    [[nodiscard]] const std::string& Text() const { return _text; }

    void SetFont(const Font& font);
    void SetSize(float size);
    void SetAlign(TextAlign align, TextVerticalAlign vertical = TextVerticalAlign::Middle);
    void SetShrinkToFit(bool shrink, float minSize = 26);
    void SetStruckOut(bool struck);
    void SetOutline(TextOutline outline) { _outline = outline; }
    [[nodiscard]] const TextOutline& Outline() const { return _outline; }

    /// The text as set for the node's present size.
    [[nodiscard]] const TextLayout& Layout() const;
    /// The room the text wants: unwrapped width, or with `width` > 0 the height when wrapped to it.
    [[nodiscard]] Vec2 PreferredSize(float width = 0) const;

    void Draw(DrawContext& context, const DrawItem& item) const override;

private:
    [[nodiscard]] TextStyle EffectiveStyle() const;

    std::string _text;
    TextStyle _style;
    TextOutline _outline;
    mutable TextLayout _layout;
    mutable Vec2 _laidOutFor{-1, -1};
    mutable bool _dirty = true;
};

}  // namespace sr

#include "engine/widgets/label.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"
#include "engine/render/text/font.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/node.h"

namespace sr {

namespace {

constexpr float kUnbounded = 1e6f;
// The room an outlined text adds to its spaces, in outline widths: enough that the outlines reaching into a narrow
// space from the words on both its sides stay apart.
constexpr float kOutlineWordGap = 1.5f;

}  // namespace

void Label::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _dirty = true;
}

void Label::SetFont(const Font& font) {
    _style.font = &font;
    _dirty = true;
}

void Label::SetSize(float size) {
    _style.size = size;
    _dirty = true;
}

void Label::SetAlign(TextAlign align, TextVerticalAlign vertical) {
    _style.align = align;
    _style.verticalAlign = vertical;
    _dirty = true;
}

void Label::SetShrinkToFit(bool shrink, float minSize) {
    _style.shrinkToFit = shrink;
    _style.minSize = minSize;
    _dirty = true;
}

void Label::SetStruckOut(bool struck) {
    _style.struckOut = struck;
    _dirty = true;
}

TextStyle Label::EffectiveStyle() const {
    TextStyle style = _style;
    if (style.font == nullptr) style.font = &Fonts::Body();
    style.color = color.WithAlpha(1);
    if (_outline.width > 0 && _outline.color.a > 0) style.wordGap = kOutlineWordGap * _outline.width;
    return style;
}

const TextLayout& Label::Layout() const {
    const Vec2 size = GetNode().Size();
    if (_dirty || size != _laidOutFor) {
        LayOutText(_text, EffectiveStyle(), size, _layout);
        _laidOutFor = size;
        _dirty = false;
    }
    return _layout;
}

Vec2 Label::PreferredSize(float width) const {
    TextStyle style = EffectiveStyle();
    style.shrinkToFit = false;
    style.wrap = width > 0;
    TextLayout layout;
    LayOutText(_text, style, {width > 0 ? width : kUnbounded, kUnbounded}, layout);
    return layout.extent;
}

void Label::Draw(DrawContext& context, const DrawItem& item) const {
    const TextLayout& layout = Layout();
    if (layout.glyphs.empty() && layout.strikes.empty()) return;
    const Rect rect = GetNode().LocalRect();
    // Laid out in a box from (0, 0); the node's rectangle starts at its pivot's offset.
    const glm::mat4 world = glm::translate(DrawContext::ToMatrix(*item.world), glm::vec3(rect.x, rect.y, 0));
    PaintText(context.GetRenderer(), *EffectiveStyle().font, layout, world, _outline, item.alpha);
}

}  // namespace sr

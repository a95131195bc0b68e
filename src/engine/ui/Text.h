#pragma once
// A text label laid out inside the object's rectangle.
//
//   auto& label = obj.AddComponent<Engine::Text>();
//   label.SetText("Level 1");
//   label.SetFontSize(72);
//   label.SetAlignment(Engine::TextAlignment::Center);
//
// Labels let the pointer through to what lies under them (raycastTarget starts off).

#include "engine/ui/Graphic.h"

#include <string>

namespace Engine
{

enum class TextAlignment
{
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight,
};

class Text final : public Graphic
{
public:
    explicit Text(GameObject& gameObject);

    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    /** a font file of data/fonts without extension, e.g. "DejaVuSans-Bold" */
    const std::string& font() const { return _font; }
    void SetFont(std::string font) { _font = std::move(font); }
    /** in canvas units */
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignment alignment() const { return _alignment; }
    void SetAlignment(TextAlignment a) { _alignment = a; }
    /** multiplier of the font's line height */
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s) { _lineSpacing = s; }
    /** a soft dark copy under the text, for legibility on bright backgrounds */
    bool shadow() const { return _shadow; }
    void SetShadow(bool on) { _shadow = on; }

    /** the text's width on one line in canvas units, as the back end measures it (not wrapped, not scaled);
     *  0 when empty */
    float PreferredWidth() const;

    /** adds one text command; an empty text adds nothing */
    void Collect(DrawList& list) const override;

private:
    std::string _text;
    std::string _font = "DejaVuSans-Bold";
    float _fontSize = 48.0f;
    TextAlignment _alignment = TextAlignment::Center;
    float _lineSpacing = 1.0f;
    bool _shadow = false;
};

} // namespace Engine

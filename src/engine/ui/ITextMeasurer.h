#pragma once
// How wide a text is on one line, so a screen can lay texts out beside each other. The window and the
// headless back ends measure with the same fonts, in canvas units at the text's own font size, so a
// layout is the same whatever the window's size or the back end.
//
//   const float width = runtime.textMeasurer().Width("DejaVuSans-Bold", 96.0f, "12");
//   const float same = label.PreferredWidth();   // the label's own font, size and text

#include <string>

namespace Engine
{

class ITextMeasurer
{
public:
    virtual ~ITextMeasurer() = default;

    /** the advance of the text on one line in the named font at that size, in the size's units; 0 for an
     *  empty text; an estimate when the font cannot be had */
    virtual float Width(const std::string& font, float fontSize, const std::string& text) = 0;
};

} // namespace Engine

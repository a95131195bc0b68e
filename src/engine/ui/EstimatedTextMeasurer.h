#pragma once
// A measurer without fonts: every character counts as a fixed share of the font size. It stands in where
// no back end measures (the engine's own tests) and when a font cannot be opened.
//
//   Engine::EstimatedTextMeasurer measurer;
//   measurer.Width("DejaVuSans", 100.0f, "/60");   // 3 characters: 180

#include "engine/ui/ITextMeasurer.h"

namespace Engine
{

class EstimatedTextMeasurer final : public ITextMeasurer
{
public:
    /** the width of one character, as a share of the font size */
    static constexpr float kCharacterShare = 0.6f;

    /** characters (not bytes of UTF-8) times the share of the size; the font is not looked at */
    float Width(const std::string& font, float fontSize, const std::string& text) override;
};

} // namespace Engine

#pragma once
// Texts measured with the fonts the renderer draws them in, at the size the canvas asks for, so the
// window and the headless runs lay a screen out alike at every window size. Each font is opened once from
// <fontFolder>/<name>.ttf and set to the size a text needs; a font that cannot be opened is reported once
// and its texts are estimated.
//
//   Platform::SdlTextMeasurer measurer(data / "fonts");
//   measurer.Width("DejaVuSans-Bold", 96.0f, "12");

#include "engine/ui/EstimatedTextMeasurer.h"
#include "engine/ui/ITextMeasurer.h"
#include "platform/sdl/SdlFontFace.h"

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace Platform
{

class SdlTextMeasurer final : public Engine::ITextMeasurer
{
public:
    explicit SdlTextMeasurer(std::filesystem::path fontFolder);

    /** the width the font gives the text's picture at the size rounded to whole units; a size under one
        unit is 0 */
    float Width(const std::string& font, float fontSize, const std::string& text) override;

private:
    SdlFontFace* Font(const std::string& name, int size);

    std::filesystem::path _fontFolder;
    std::map<std::string, std::unique_ptr<SdlFontFace>> _fonts;
    std::set<std::string> _failed; // reported once each
    Engine::EstimatedTextMeasurer _estimate;
};

} // namespace Platform

#pragma once
// The SDL back ends made behind engine interfaces, so the program's entry point never sees SDL.
//
//   auto audio = Platform::SdlBackEnds::OpenAudio(error);          // null: no device
//   auto pictures = Platform::SdlBackEnds::CreatePictureWriter(sprites, fonts);
//   options.textMeasurer = Platform::SdlBackEnds::CreateTextMeasurer(fonts);

#include "engine/audio/IAudioBackend.h"
#include "engine/ui/ITextMeasurer.h"
#include "platform/IPictureWriter.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Platform
{

class SdlBackEnds
{
public:
    /** the SDL back end on the default device; null and the reason when there is none */
    static std::unique_ptr<Engine::IAudioBackend> OpenAudio(std::string& error);
    /** an off-screen software picture for screenshots with no display */
    static std::unique_ptr<IPictureWriter> CreatePictureWriter(std::filesystem::path spriteFolder,
                                                               std::filesystem::path fontFolder);
    /** texts measured in the shipped fonts, for the window and the headless runs alike */
    static std::unique_ptr<Engine::ITextMeasurer> CreateTextMeasurer(std::filesystem::path fontFolder);
};

} // namespace Platform

/*
 * Hands out the SDL audio back end, the software picture and the text measurer as owning pointers
 * to interfaces, so the caller needs no SDL type; each call makes a new object, and a failed audio
 * open gives null.
 */
#include "platform/sdl/SdlBackEnds.h"

#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlSoftwareTarget.h"
#include "platform/sdl/SdlTextMeasurer.h"

namespace Platform
{

std::unique_ptr<Engine::IAudioBackend> SdlBackEnds::OpenAudio(std::string& error)
{
    return SdlAudioBackend::Open(error);
}

std::unique_ptr<IPictureWriter> SdlBackEnds::CreatePictureWriter(std::filesystem::path spriteFolder,
                                                                 std::filesystem::path fontFolder)
{
    return std::make_unique<SdlSoftwareTarget>(std::move(spriteFolder), std::move(fontFolder));
}

std::unique_ptr<Engine::ITextMeasurer> SdlBackEnds::CreateTextMeasurer(std::filesystem::path fontFolder)
{
    return std::make_unique<SdlTextMeasurer>(std::move(fontFolder));
}

} // namespace Platform

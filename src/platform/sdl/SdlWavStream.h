#pragma once
// A long PCM WAV file (the music) read a piece at a time and handed out as 16-bit samples in the
// device's layout, so a minute of music never sits decoded in memory. The header's chunks are walked
// in any order, an odd-sized chunk keeps its pad byte, and a data size past the end of the file (a
// file cut short, or one written as a stream) is cut to what the file holds.
//
//   auto music = SdlWavStream::Open("assets/sounds/BackgroundMusic.wav", 44100, 1, error);
//   music->Read(samples, 2048, true);   // loops at the end

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Platform
{

class SdlWavStream
{
public:
    /** null and the problem when the file is no PCM WAV or cannot be converted */
    static std::unique_ptr<SdlWavStream> Open(const std::string& path, int frequency, int channels,
                                              std::string& error);
    /** takes the open file, read from dataStart on, and the converter to the device's layout */
    SdlWavStream(SDL_RWops* file, Sint64 dataStart, Sint64 dataBytes, int frameBytes,
                 SDL_AudioStream* convert, double seconds);
    ~SdlWavStream();
    SdlWavStream(const SdlWavStream&) = delete;
    SdlWavStream& operator=(const SdlWavStream&) = delete;

    /** the length of the sound */
    double seconds() const { return _seconds; }
    /** back to the first sample */
    void Rewind();
    /** up to count samples into out; fewer only at the end of a sound that does not loop */
    std::size_t Read(Sint16* out, std::size_t count, bool loop);

private:
    /** feeds the converter one piece of the file; false at the end of the data */
    bool Feed();

    SDL_RWops* _file;
    Sint64 _dataStart;
    Sint64 _dataBytes;
    Sint64 _read = 0;
    int _frameBytes;
    SDL_AudioStream* _convert;
    double _seconds;
    std::vector<Uint8> _piece;
};

} // namespace Platform

/*
 * Writes small sound files into a temporary folder and opens them as streams at 8000 samples a
 * second in mono. Readable layouts must give the right length and number of samples, whatever the
 * layout in the file. Empty, cut short, foreign and missing files must give no stream and an error
 * text.
 */
#include "platform/sdl/SdlWavStream.h"

#include "support/TempFolder.h"
#include "support/WavFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Platform::SdlWavStream;

TEST(SdlWavStreamTest, ReadsEveryLayoutTheToolsWriteAndRefusesWhatIsNoPcmWav)
{
    Support::TempFolder folder;
    struct Case
    {
        const char* name;
        Support::WavFile wav;
        std::size_t samples; // at 8000 a second, mono
    };
    const Case cases[] = {
        {"mono", {.sampleRate = 8000, .channels = 1, .seconds = 0.5}, 4000},
        {"stereo, 8-bit", {.sampleRate = 8000, .channels = 2, .bitsPerSample = 8, .seconds = 0.5}, 4000},
        {"an odd chunk first", {.sampleRate = 8000, .channels = 1, .seconds = 0.5, .extraChunk = true}, 4000},
        {"a data size past the end",
         {.sampleRate = 8000, .channels = 1, .seconds = 0.5, .declaredDataSize = 0xFFFFFFF0u},
         4000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto path = folder.path() / "sound.wav";
        c.wav.Write(path);
        std::string error;
        auto stream = SdlWavStream::Open(path.string(), 8000, 1, error);
        ASSERT_TRUE(stream) << error;
        EXPECT_NEAR(stream->seconds(), 0.5, 1e-3);
        // Room for more than twice the expected samples, so a stream that ran past its end would
        // show in the count.
        std::vector<Sint16> out(10000);
        EXPECT_NEAR(static_cast<double>(stream->Read(out.data(), out.size(), false)),
                    static_cast<double>(c.samples), 16.0);
    }
    // The length of 12 is given because the bytes contain zeros, at which a plain literal would
    // end. That case is a RIFF header with no chunks after it.
    for (const std::string& bytes :
         {std::string(), std::string("RIFF\x04\0\0\0WAVE", 12), std::string("not a sound at all, just text")})
    {
        const auto path = folder.Write("bad.wav", bytes);
        std::string error;
        EXPECT_FALSE(SdlWavStream::Open(path.string(), 8000, 1, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(SdlWavStream::Open((folder.path() / "missing.wav").string(), 8000, 1, error));
    EXPECT_FALSE(error.empty());
}

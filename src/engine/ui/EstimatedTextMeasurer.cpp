#include "engine/ui/EstimatedTextMeasurer.h"

namespace Engine
{

float EstimatedTextMeasurer::Width(const std::string& /*font*/, float fontSize, const std::string& text)
{
    int characters = 0;
    for (const char byte : text)
    {
        // Continuation bytes of UTF-8 (10xxxxxx) belong to the character before them.
        if ((static_cast<unsigned char>(byte) & 0xC0u) != 0x80u)
        {
            ++characters;
        }
    }
    return static_cast<float>(characters) * kCharacterShare * fontSize;
}

} // namespace Engine

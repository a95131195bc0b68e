#include "services/OutsideText.h"

namespace Services
{

std::string OutsideText::Cut(const std::string& text)
{
    if (text.size() <= kLongest)
    {
        return text;
    }
    std::size_t cut = kLongest;
    // Never in the middle of a UTF-8 character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
    {
        --cut;
    }
    return text.substr(0, cut) + "...";
}

} // namespace Services

/*
 * Upper-cases UTF-8 text without locale or library tables. Upper walks the bytes, decodes one- and
 * two-byte sequences, maps each code point with UpperOf and encodes it again with Append. Bytes
 * that form no such sequence pass through unchanged, so malformed input cannot stop the walk.
 */
#include "services/TextCase.h"

namespace Localization
{

namespace
{

char32_t UpperOf(char32_t c)
{
    if (c >= U'a' && c <= U'z')
    {
        return c - 0x20;
    }
    // In these blocks the small letters lie 0x20 above their capitals. 0xF7 is the division sign,
    // and 0x3C2 would land on the unassigned 0x3A2, so both are left out.
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) ||
        (c >= 0x430 && c <= 0x44F))
    {
        return c - 0x20;
    }
    if (c == 0xFF)
    {
        return 0x178;
    }
    if (c == 0x3C2) // final sigma
    {
        return 0x3A3;
    }
    if (c >= 0x450 && c <= 0x45F)
    {
        return c - 0x50;
    }
    // Latin Extended-A and the Cyrillic extensions pair each capital with the small letter after it,
    // except three runs where the capital comes second.
    const bool oddSmall = (c >= 0x100 && c <= 0x137 && c != 0x131) || (c >= 0x14A && c <= 0x177) ||
                          (c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) ||
                          (c >= 0x4D0 && c <= 0x52F);
    // Odd code points are the small ones here: 0x101 becomes 0x100, while 0x100 is already a
    // capital and stays.
    if (oddSmall && c % 2 == 1)
    {
        return c - 1;
    }
    const bool evenSmall =
        (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E) || (c >= 0x4C1 && c <= 0x4CE);
    if (evenSmall && c % 2 == 0)
    {
        return c - 1;
    }
    return c;
}

void Append(std::string& out, char32_t c)
{
    if (c < 0x80)
    {
        out += static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string TextCase::Upper(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[at]);
        // Only one- and two-byte sequences hold letters this changes; the rest is copied byte by byte.
        if (lead < 0x80)
        {
            Append(out, UpperOf(lead));
            ++at;
            continue;
        }
        // The lead must be 110xxxxx and the next byte 10xxxxxx. 0xC0 and 0xC1 are excluded because
        // they only start overlong forms of ASCII. The length test comes first, so a lead byte at
        // the very end is not read past.
        if ((lead & 0xE0) == 0xC0 && lead >= 0xC2 && at + 1 < text.size() &&
            (static_cast<unsigned char>(text[at + 1]) & 0xC0) == 0x80)
        {
            // Five bits of the lead and six of the next byte: D1 85 gives 0x445, which UpperOf
            // turns into 0x425, written back as D0 A5.
            const char32_t c =
                (static_cast<char32_t>(lead & 0x1F) << 6) | (static_cast<unsigned char>(text[at + 1]) & 0x3F);
            Append(out, UpperOf(c));
            at += 2;
            continue;
        }
        out += text[at];
        ++at;
    }
    return out;
}

} // namespace Localization

/*
 * Replaces numbered placeholders in one pass from left to right. Inserted values are not scanned
 * again, so a value containing "{1}" appears literally.
 */
#include "services/TextFormat.h"

namespace Localization
{

std::string TextFormat::Fill(std::string_view text, const std::vector<std::string>& values)
{
    std::string filled;
    filled.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        if (text[i] == '{')
        {
            const std::size_t close = text.find('}', i + 1);
            // Allows one or two digits between the braces: "{}" and "{100}" stay as text.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 3)
            {
                const std::string_view digits = text.substr(i + 1, close - i - 1);
                std::size_t index = 0;
                bool isIndex = true;
                for (const char c : digits)
                {
                    isIndex = isIndex && c >= '0' && c <= '9';
                    index = index * 10 + static_cast<std::size_t>(c - '0');
                }
                if (isIndex && index < values.size())
                {
                    filled += values[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        // Only this one character is copied before the scan goes on, so in "{{0}" the first brace
        // stays and the "{0}" after it is still filled.
        filled += text[i];
        ++i;
    }
    return filled;
}

} // namespace Localization

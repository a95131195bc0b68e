/*
 * Edits one line of text and keeps the event system's focused field in step with its own flags.
 * Typing and Backspace build a candidate string and pass it to SetText, which filters it, updates
 * the label and raises onValueChanged. Focus selects the whole text, and the next accepted edit
 * uses up that selection.
 */
#include "engine/ui/InputField.h"

#include "engine/Runtime.h"
#include "engine/ui/Text.h"

#include <utility>

namespace Engine
{

namespace
{

bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Cuts to at most limit characters (code points), never inside one.
std::string Truncate(const std::string& text, int limit)
{
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (!IsContinuationByte(text[i]))
        {
            // Stops at the lead byte of the first character over the limit, so the previous
            // character keeps its continuation bytes.
            if (count == limit)
            {
                return text.substr(0, i);
            }
            ++count;
        }
    }
    return text;
}

} // namespace

std::string InputField::Filter(const std::string& text) const
{
    std::string out;
    if (_contentType == ContentType::IntegerNumber)
    {
        for (const char c : text)
        {
            // A minus counts as leading while nothing has been kept yet, so "a-5" becomes "-5" and
            // "5-3" becomes "53".
            if ((c >= '0' && c <= '9') || (c == '-' && out.empty()))
            {
                out += c;
            }
        }
    }
    else
    {
        for (const char c : text)
        {
            if (c != '\n' && c != '\r')
            {
                out += c; // one line only
            }
        }
    }
    // The limit applies after filtering, so refused characters don't use it up; zero or less means
    // no limit.
    return _characterLimit > 0 ? Truncate(out, _characterLimit) : out;
}

void InputField::SetText(const std::string& text)
{
    std::string filtered = Filter(text);
    // Compares the filtered text, so input that filters down to the current text raises no event.
    if (filtered == _text)
    {
        return;
    }
    _text = std::move(filtered);
    Refresh();
    onValueChanged.Raise(_text);
}

void InputField::Focus()
{
    if (!isActiveAndEnabled())
    {
        return;
    }
    EventSystem& events = runtime().eventSystem();
    if (events.focusedField() != nullptr && events.focusedField() != this)
    {
        // The other field's onEndEdit handlers run before this field takes focus.
        events.focusedField()->Unfocus();
    }
    _focused = true;
    _selected = true;
    events.SetFocusedField(this);
}

void InputField::Unfocus()
{
    if (!_focused)
    {
        return;
    }
    // The state is cleared before onEndEdit, so a handler that calls Unfocus again returns at the
    // check above.
    _focused = false;
    _selected = false;
    if (runtime().eventSystem().focusedField() == this)
    {
        runtime().eventSystem().SetFocusedField(nullptr);
    }
    onEndEdit.Raise(_text);
}

void InputField::TypeText(const std::string& typed)
{
    // Input with no usable character returns here, before the selection is spent.
    if (!_focused || Filter(typed).empty())
    {
        return;
    }
    const bool replace = std::exchange(_selected, false);
    // The joined text is filtered again: "12" plus "-" passes the check above but ends as "12".
    SetText(replace ? typed : _text + typed);
}

void InputField::Backspace()
{
    if (!_focused || _text.empty())
    {
        return;
    }
    if (std::exchange(_selected, false))
    {
        SetText({});
        return;
    }
    std::string text = _text;
    // Strips continuation bytes first, then the lead byte below: a two-byte character takes one
    // pass here and one final pop.
    while (!text.empty() && IsContinuationByte(text.back()))
    {
        text.pop_back();
    }
    if (!text.empty())
    {
        text.pop_back();
    }
    SetText(text);
}

void InputField::OnPointerClick(const PointerEventData& /*data*/)
{
    Focus();
}

void InputField::OnDisable()
{
    // A hidden field stops taking keys; editing is over without a commit.
    _focused = false;
    _selected = false;
    if (runtime().eventSystem().focusedField() == this)
    {
        runtime().eventSystem().SetFocusedField(nullptr);
    }
}

void InputField::Refresh()
{
    if (_label != nullptr)
    {
        _label->SetText(_text);
    }
}

} // namespace Engine

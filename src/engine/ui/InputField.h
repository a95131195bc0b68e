#pragma once
// A one-line text input. A click focuses it and selects its whole text, so the first typed text
// replaces it (and a Backspace clears it); later typing goes on at the end.
// With ContentType::IntegerNumber only digits (and a leading minus) are accepted.

#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine
{

class Text;

class InputField final : public Component, public IPointerClickHandler
{
public:
    enum class ContentType
    {
        Standard,
        IntegerNumber,
    };

    using Component::Component;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    /** sets the text, filtered by the content type, and raises onValueChanged */
    void SetText(const std::string& text);
    ContentType contentType() const { return _contentType; }
    void SetContentType(ContentType type) { _contentType = type; }
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    /** the label that shows the text */
    void SetTextComponent(Text* text)
    {
        _label = text;
        Refresh();
    }

    bool isFocused() const { return _focused; }
    /** takes the typed text from now on, the whole text selected, ending the edit of another focused field;
     *  ignored while inactive */
    void Focus();
    /** ends editing and raises onEndEdit */
    void Unfocus();
    /** typed characters while focused: they replace a selected text, else go at the end; characters the
     *  content type refuses leave the text as it is */
    void TypeText(const std::string& typed);
    /** removes the last character (a whole UTF-8 sequence), or the selected text, while focused; nothing on
     *  an empty text */
    void Backspace();

    /** a click focuses the field */
    void OnPointerClick(const PointerEventData& data) override;
    /** a hidden field loses the focus without raising onEndEdit */
    void OnDisable() override;

private:
    std::string Filter(const std::string& text) const;
    void Refresh();

    std::string _text;
    ContentType _contentType = ContentType::Standard;
    int _characterLimit = 0;
    Text* _label = nullptr;
    bool _focused = false;
    // Set by Focus: the whole text is selected until the next edit.
    bool _selected = false;
};

} // namespace Engine

/*
 * Measures a label and turns it into a draw command, both from the same string, font and size.
 */
#include "engine/ui/Text.h"

#include "engine/Runtime.h"
#include "engine/render/DrawList.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/detail/WorldScale.h"

namespace Engine
{

Text::Text(GameObject& gameObject) : Graphic(gameObject)
{
    // Labels sit on buttons and balls; they must not take the pointer from them.
    SetRaycastTarget(false);
}

float Text::PreferredWidth() const
{
    return _text.empty() ? 0.0f : runtime().textMeasurer().Width(_font, _fontSize, _text);
}

void Text::Collect(DrawList& list) const
{
    if (_text.empty())
    {
        return;
    }
    const RectTransform& rect = rectTransform();
    DrawCommand command;
    command.kind = DrawCommand::Kind::Text;
    rect.GetWorldCorners(command.corners);
    command.color = color();
    // Text and font go by pointer, so the label must stay alive and unmoved while the command is
    // in use.
    command.text = &_text;
    command.font = &_font;
    // The corners are in world space, so the size must match: 48 under a uniform scale of 2 gives
    // 96.
    command.fontSize = _fontSize * detail::WorldScale(rect.LocalToWorld());
    command.alignment = _alignment;
    command.lineSpacing = _lineSpacing;
    command.shadow = _shadow;
    list.Add(command);
}

} // namespace Engine

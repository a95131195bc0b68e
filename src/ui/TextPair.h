#pragma once
// A big number and the smaller part after it ("7" and "/60") read as one group: laid out from their
// measured widths so the pair is centred on their parent's middle whatever the numbers. Call it after
// either text changes; only the texts' x moves, their heights and bottoms stay as built.
//
//   level.SetText("7"); count.SetText("/60");
//   UISystem::TextPair::Center(level, count);

namespace Engine
{
class Text;
}

namespace UISystem
{

class TextPair
{
public:
    /** the space between the two texts, in canvas units */
    static constexpr float kGap = 2.0f;

    /** places the first text's letters just left of the second's, the group centred on the x of the parent's
     *  middle; both texts must have the same parent, anchored at its middle */
    static void Center(Engine::Text& first, Engine::Text& second);
};

} // namespace UISystem

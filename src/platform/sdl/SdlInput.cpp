/*
 * Sorts SDL events into pointer, key and text entries for the engine's queue. Handle is the way
 * in: mouse positions go through FromWindowPoint, finger positions through FromTouch and key codes
 * through ToKey. The finger being followed is remembered from its down event to its up event, so
 * Handle must see both. It returns true only when it has queued something.
 */
#include "platform/sdl/SdlInput.h"

#include "platform/sdl/SdlWindow.h"

namespace Platform
{

namespace
{

// Leaves key untouched when it returns false. Android's back button counts as Escape, and the
// keypad's Enter as the main one.
bool ToKey(SDL_Keycode code, Engine::Key& key)
{
    switch (code)
    {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        key = Engine::Key::Escape;
        return true;
    case SDLK_F11:
        key = Engine::Key::F11;
        return true;
    case SDLK_F12:
        key = Engine::Key::F12;
        return true;
    case SDLK_m:
        key = Engine::Key::M;
        return true;
    case SDLK_b:
        key = Engine::Key::B;
        return true;
    case SDLK_BACKSPACE:
        key = Engine::Key::Backspace;
        return true;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        key = Engine::Key::Enter;
        return true;
    default:
        return false;
    }
}

} // namespace

SdlInput::SdlInput(Engine::Input& input, const SdlWindow& window) : _input(input), _window(window) {}

// Mouse events count in window points, which can be larger than pixels on a high-density display.
// With 800x600 points over 1600x1200 pixels the scale is 2, so (100, 50) becomes (200, 1200 - 100)
// = (200, 1100). Both sizes are asked for on every call, so a resize is followed.
Engine::Vector2 SdlInput::FromWindowPoint(float x, float y) const
{
    int pointWidth = 0;
    int pointHeight = 0;
    int pixelWidth = 0;
    int pixelHeight = 0;
    _window.PointSize(pointWidth, pointHeight);
    _window.PixelSize(pixelWidth, pixelHeight);
    // A window with no width or height in points keeps scale 1 instead of dividing by zero.
    const float sx = pointWidth > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(pointWidth) : 1.0f;
    const float sy =
        pointHeight > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(pointHeight) : 1.0f;
    return {x * sx, static_cast<float>(pixelHeight) - y * sy};
}

// SDL gives finger positions as fractions of the window from its top left, so no point scale is
// needed: (0.25, 0.25) in 1600x1200 pixels becomes (400, 900).
Engine::Vector2 SdlInput::FromTouch(float x, float y) const
{
    int pixelWidth = 0;
    int pixelHeight = 0;
    _window.PixelSize(pixelWidth, pixelHeight);
    return {x * static_cast<float>(pixelWidth), (1.0f - y) * static_cast<float>(pixelHeight)};
}

bool SdlInput::Handle(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        {
            return false;
        }
        if (event.type == SDL_MOUSEBUTTONDOWN)
        {
            _input.QueuePointerDown(
                FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        else
        {
            _input.QueuePointerUp(
                FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
        {
            return false;
        }
        // Moves are queued whether or not a button is held.
        _input.QueuePointerMove(
            FromWindowPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return true;
    case SDL_FINGERDOWN:
        // A second finger is ignored while the first is down, and stays ignored after the first
        // lifts, until it touches again.
        if (_fingerDown)
        {
            return false;
        }
        _fingerDown = true;
        _finger = event.tfinger.fingerId;
        _input.QueuePointerDown(FromTouch(event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_FINGERMOTION:
        if (!_fingerDown || event.tfinger.fingerId != _finger)
        {
            return false;
        }
        _input.QueuePointerMove(FromTouch(event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_FINGERUP:
        // Another finger lifting must not end the followed one's press.
        if (!_fingerDown || event.tfinger.fingerId != _finger)
        {
            return false;
        }
        _fingerDown = false;
        _input.QueuePointerUp(FromTouch(event.tfinger.x, event.tfinger.y));
        return true;
    case SDL_KEYDOWN:
    {
        Engine::Key key = Engine::Key::Other;
        // Only Backspace repeats while held: a held Escape must not close every popup.
        if (!ToKey(event.key.keysym.sym, key) || (event.key.repeat != 0 && key != Engine::Key::Backspace))
        {
            return false;
        }
        _input.QueueKey(key);
        return true;
    }
    case SDL_TEXTINPUT:
        _input.QueueText(event.text.text);
        return true;
    default:
        return false;
    }
}

} // namespace Platform

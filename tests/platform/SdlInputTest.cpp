/*
 * Feeds hand-made SDL events to SdlInput and checks which of them reach the engine's input queue,
 * and in what form. Handle tells whether it took an event, and Frame then collects what was
 * queued. Positions must arrive in pixels with y counted from the bottom, whether they come from
 * the mouse in window coordinates or from a finger as fractions of the window. One SdlInput lives
 * through a whole test, because which finger is the pointer is remembered between events.
 */
#include "platform/sdl/SdlInput.h"

#include "WindowFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using Engine::InputEvent;

class SdlInputTest : public Support::WindowFixture
{
protected:
    // SDL_Event is a union in which motion and button events lay out their fields differently, so
    // the type decides which member is filled. For a motion event the button argument is ignored.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
    {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION)
        {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.which = which;
        }
        else
        {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
            event.button.which = which;
        }
        return event;
    }

    // SDL gives finger positions as fractions from 0 to 1, with y running down from the top, not
    // as pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    static SDL_Event KeyDown(SDL_Keycode key, bool repeat = false)
    {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        event.key.repeat = repeat ? 1 : 0;
        return event;
    }

    // Starts a new engine frame, which makes the events queued so far readable, and returns them
    // as a copy. Handle must therefore be called first.
    std::vector<InputEvent> Frame()
    {
        runtime.input().BeginFrame();
        return runtime.input().FrameEvents();
    }

    // Built on first use, since the window is dereferenced here and must exist by then. Later
    // calls return the same object with its pointer state.
    Platform::SdlInput& input()
    {
        if (!_input)
        {
            _input = std::make_unique<Platform::SdlInput>(runtime.input(), *window);
        }
        return *_input;
    }

private:
    // Declared in the derived class, so it is destroyed before the base members runtime and window
    // that it was built from.
    std::unique_ptr<Platform::SdlInput> _input;
};

} // namespace

TEST_F(SdlInputTest, MousePositionsBecomePixelsWithYUp)
{
    int width = 0;
    int height = 0;
    window->PixelSize(width, height);
    EXPECT_TRUE(input().Handle(Mouse(SDL_MOUSEBUTTONDOWN, 0, 0)));
    EXPECT_TRUE(input().Handle(Mouse(SDL_MOUSEMOTION, 100, 900)));
    // The bottom right corner of a window of 540 x 960. With as many pixels, the three positions
    // become (0, 960), (100, 60) and (540, 0).
    EXPECT_TRUE(input().Handle(Mouse(SDL_MOUSEBUTTONUP, 540, 960)));
    const auto events = Frame();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    EXPECT_EQ(events[0].position, Engine::Vector2(0.0f, static_cast<float>(height)));
    EXPECT_EQ(events[1].kind, InputEvent::Kind::PointerMove);
    EXPECT_EQ(events[1].position, Engine::Vector2(100.0f, static_cast<float>(height) - 900.0f));
    EXPECT_EQ(events[2].kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(events[2].position, Engine::Vector2(static_cast<float>(width), 0.0f));
}

TEST_F(SdlInputTest, OtherButtonsAndMouseEventsMadeFromTouchesAreIgnored)
{
    EXPECT_FALSE(input().Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)));
    // SDL can produce a mouse event for a touch as well; taking both would make two presses of one
    // tap.
    EXPECT_FALSE(input().Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(input().Handle(Mouse(SDL_MOUSEMOTION, 10, 10, 0, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(Frame().empty());
}

TEST_F(SdlInputTest, TheFirstFingerIsThePointerAndOthersAreIgnored)
{
    int width = 0;
    int height = 0;
    window->PixelSize(width, height);
    EXPECT_TRUE(input().Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)));
    // Finger 8 stays ignored through its whole touch while 7 is down. Only a new press after 7 has
    // lifted makes it the pointer, so the seven events leave four in the queue.
    EXPECT_FALSE(input().Handle(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f)));
    EXPECT_FALSE(input().Handle(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f)));
    EXPECT_TRUE(input().Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f)));
    EXPECT_FALSE(input().Handle(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f)));
    EXPECT_TRUE(input().Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f)));
    EXPECT_TRUE(input().Handle(Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f))) << "a new touch after the first ended";
    const auto events = Frame();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    // A quarter of the way down from the top is three quarters of the way up: 720 of 960 pixels.
    EXPECT_EQ(events[0].position, Engine::Vector2(width * 0.5f, height * 0.75f));
    EXPECT_EQ(events[1].kind, InputEvent::Kind::PointerMove);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::PointerUp);
    EXPECT_EQ(events[3].position, Engine::Vector2(0.0f, 0.0f));
}

TEST_F(SdlInputTest, GameKeysAndTextAreQueued)
{
    struct Case
    {
        SDL_Keycode key;
        bool repeat;
        bool queued;
        Engine::Key as;
    };
    // Holding Backspace goes on producing events, while a repeated Escape is dropped. Where queued
    // is false, the key in the last column is not compared.
    const std::vector<Case> cases{
        {SDLK_ESCAPE, false, true, Engine::Key::Escape},
        {SDLK_F11, false, true, Engine::Key::F11},
        {SDLK_m, false, true, Engine::Key::M},
        {SDLK_b, false, true, Engine::Key::B},
        {SDLK_BACKSPACE, false, true, Engine::Key::Backspace},
        {SDLK_RETURN, false, true, Engine::Key::Enter},
        {SDLK_KP_ENTER, false, true, Engine::Key::Enter},
        {SDLK_BACKSPACE, true, true, Engine::Key::Backspace},
        {SDLK_ESCAPE, true, false, Engine::Key::Other},
        {SDLK_x, false, false, Engine::Key::Other},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(SDL_GetKeyName(c.key)) + (c.repeat ? " repeated" : ""));
        EXPECT_EQ(input().Handle(KeyDown(c.key, c.repeat)), c.queued);
        // Taking a frame for every case keeps the events of one key out of the count of the next.
        const auto events = Frame();
        ASSERT_EQ(events.size(), c.queued ? 1u : 0u);
        if (c.queued)
        {
            EXPECT_EQ(events[0].kind, InputEvent::Kind::KeyDown);
            EXPECT_EQ(events[0].key, c.as);
        }
    }
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::strcpy(text.text.text, "42");
    EXPECT_TRUE(input().Handle(text));
    const auto events = Frame();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Text);
    EXPECT_EQ(events[0].text, "42");
}

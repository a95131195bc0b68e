#include "platform/sdl/SdlApp.h"

#include <SDL.h>

#include <stdlib.h>

#include <filesystem>
#include <system_error>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Platform
{

namespace
{

#if defined(__unix__)
/** whether D-Bus would find the user's session bus: named in the environment or at its usual place */
bool HasSessionBus()
{
    if (getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr)
    {
        return true;
    }
    const char* runtime = getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtime != nullptr && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}
#endif

} // namespace

SdlApp::SdlApp(Mode mode)
{
#if defined(__GLIBC__)
    // A fixed threshold keeps large blocks (decoded pictures, sounds) in their own mappings, given back
    // when freed; glibc would otherwise raise it after the first such free and keep them in the heap.
    // One arena: the audio thread's few allocations need no arena of their own.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 1);
#endif
#if defined(__unix__)
    if (mode == Mode::Windowed)
    {
        // The game reads keys, never typed text: an empty compose table spares Xlib parsing the locale's
        // (thousands of lines, about a tenth of the time to the first picture). A player's own setting
        // stands.
        setenv("XCOMPOSEFILE", "/dev/null", 0);
    }
#endif
    // Smooth scaling for sprites and the cached circle; set before any texture exists.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Uint32 flags = mode == Mode::Windowed ? (SDL_INIT_VIDEO | SDL_INIT_AUDIO | SDL_INIT_EVENTS) : 0;
#if defined(__unix__)
    // With no session bus, D-Bus would fork and run dbus-launch for SDL (its screensaver and input-method
    // calls) before the first picture, and leave a bus behind; a new bus reaches no screensaver and the
    // game types no text. SDL is told there is none while it starts and does not look again; programs
    // the game opens later (a link) see the environment as it was.
    const bool hideBus = mode == Mode::Windowed && !HasSessionBus();
    if (hideBus)
    {
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    }
    const int started = SDL_Init(flags);
    if (hideBus)
    {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
#else
    const int started = SDL_Init(flags);
#endif
    if (started != 0)
    {
        _error = std::string("SDL could not start: ") + SDL_GetError();
        return;
    }
    _sdl = true;
}

SdlApp::~SdlApp()
{
    if (_sdl)
    {
        SDL_Quit();
    }
}

std::filesystem::path SdlApp::UserDataFolder()
{
    char* path = SDL_GetPrefPath("", "linkfall");
    if (path == nullptr)
    {
        return {};
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

std::filesystem::path SdlApp::ProgramFolder()
{
    char* path = SDL_GetBasePath();
    if (path == nullptr)
    {
        return {};
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

} // namespace Platform

#pragma once
// SDL for the life of the program. A windowed run asks for video, audio and events; a headless run for
// none of them (software drawing needs no video driver, fonts are read without SDL).
//
//   Platform::SdlApp app(Platform::SdlApp::Mode::Windowed);
//   if (!app.ok()) { std::cerr << app.error(); }

#include <filesystem>
#include <string>

namespace Platform
{

class SdlApp
{
public:
    enum class Mode
    {
        Windowed,
        Headless,
    };

    explicit SdlApp(Mode mode);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    /** false when a library could not start; error() says which */
    bool ok() const { return _error.empty(); }
    /** what failed to start; empty when ok() */
    const std::string& error() const { return _error; }

    /** the per-user folder for saves and preferences; empty when the system gives none */
    static std::filesystem::path UserDataFolder();
    /** the folder the running program was started from; empty when the system does not say */
    static std::filesystem::path ProgramFolder();

private:
    std::string _error;
    bool _sdl = false;
};

} // namespace Platform

#pragma once
// The diagnostics overlay: a panel whose text keeps the newest kKeptLines lines logged during the run (a
// long session must not grow it for ever); each line also goes to the engine log. F12 shows and hides the
// panel; it shows the newest lines that fit its text widget, scrolled to the end.
//
//   auto& debug = overlay.AddComponent<Services::CustomDebugManager>();
//   debug.SetWidgets(panel, text);   // optional: without widgets the lines are only kept and logged
//   Services::CustomDebugManager::Instance()->Log("--------->ads InitAds");

#include "engine/scene/Component.h"

#include <cstddef>
#include <string>

namespace Engine
{
class GameObject;
class Text;
} // namespace Engine

namespace Services
{

class CustomDebugManager final : public Engine::Component
{
public:
    /** the lines the text keeps; an older one goes when a new one comes (the panel shows far fewer) */
    static constexpr std::size_t kKeptLines = 500;

    /** becomes the process-wide instance (a later one replaces an earlier one) and survives scene loads */
    explicit CustomDebugManager(Engine::GameObject& gameObject);
    ~CustomDebugManager() override;

    /** the live instance, null when none; every read writes one engine log line naming it */
    static CustomDebugManager* Instance();

    /** the panel shown or hidden as a whole (it starts as it is, active or not), and the text widget that
     *  shows the lines; either may be null */
    void SetWidgets(Engine::GameObject* content, Engine::Text* text);
    /** writes the line to the engine log and appends it with a line break to the overlay's text, dropping
     *  the oldest line once the text holds kKeptLines */
    void Log(const std::string& line);
    /** shows the panel with the whole text kept so far */
    void Show();
    /** hides the panel; the text is kept */
    void Hide();
    /** hides a shown panel, shows a hidden one */
    void Toggle();
    /** F12 toggles the panel */
    void Update() override;

    /** the newest lines logged, at most kKeptLines, each followed by a line break */
    const std::string& text() const { return _lines; }
    /** whether the panel is shown; false while there is no panel */
    bool shown() const { return _shown; }
    /** what the text widget shows: the newest whole lines that fit it, at most the whole text */
    std::string VisibleText() const;
    /** how the instance reads in the engine log */
    std::string Description() const;

private:
    void RefreshText();

    static CustomDebugManager* _instance;

    Engine::GameObject* _content = nullptr;
    Engine::Text* _text = nullptr;
    std::string _lines;
    // The line breaks in _lines.
    std::size_t _lineCount = 0;
    bool _shown = false;
};

} // namespace Services

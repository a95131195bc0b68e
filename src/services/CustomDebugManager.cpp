#include "services/CustomDebugManager.h"

#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Services
{

namespace
{

// The game's fonts take about 1.17 em a line and at most about 0.7 em a character on average over a
// line of words: the estimate errs towards fewer lines, so the text never runs out of its box.
constexpr float kLineHeight = 1.17f;
constexpr float kCharacterWidth = 0.7f;

std::size_t CodePoints(std::string_view text)
{
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; }));
}

} // namespace

CustomDebugManager* CustomDebugManager::_instance = nullptr;

CustomDebugManager::CustomDebugManager(Engine::GameObject& gameObject) : Component(gameObject)
{
    gameObject.DontDestroyOnLoad();
    _instance = this;
}

CustomDebugManager::~CustomDebugManager()
{
    // A destroyed overlay must not stay reachable through Instance.
    if (_instance == this)
    {
        _instance = nullptr;
    }
}

CustomDebugManager* CustomDebugManager::Instance()
{
    Engine::Log::Info("_instance = {0}", _instance != nullptr ? _instance->Description() : std::string());
    return _instance;
}

void CustomDebugManager::SetWidgets(Engine::GameObject* content, Engine::Text* text)
{
    _content = content;
    _text = text;
    if (_content != nullptr)
    {
        _shown = _content->activeSelf();
    }
    RefreshText();
}

void CustomDebugManager::Log(const std::string& line)
{
    Engine::Log::Info("{0}", line);
    _lines += line;
    _lines += '\n';
    // A line given with breaks of its own counts as the lines it shows.
    _lineCount += static_cast<std::size_t>(std::count(line.begin(), line.end(), '\n')) + 1;
    if (_lineCount > kKeptLines)
    {
        std::size_t cut = 0;
        for (; _lineCount > kKeptLines; --_lineCount)
        {
            cut = _lines.find('\n', cut) + 1;
        }
        _lines.erase(0, cut);
    }
    RefreshText();
}

void CustomDebugManager::Show()
{
    _shown = true;
    if (_content != nullptr)
    {
        _content->SetActive(true);
    }
    RefreshText();
}

void CustomDebugManager::Hide()
{
    _shown = false;
    if (_content != nullptr)
    {
        _content->SetActive(false);
    }
}

void CustomDebugManager::Toggle()
{
    if (_shown)
    {
        Hide();
    }
    else
    {
        Show();
    }
}

void CustomDebugManager::Update()
{
    if (runtime().input().GetKeyDown(Engine::Key::F12))
    {
        Toggle();
    }
}

std::string CustomDebugManager::VisibleText() const
{
    if (_text == nullptr)
    {
        return _lines;
    }
    const float fontSize = std::max(_text->fontSize(), 1.0f);
    const Engine::Vector2 size = _text->rectTransform().Size();
    // The break after the last line leaves one empty row at the bottom.
    const auto rows = static_cast<std::size_t>(
        std::max(0.0f, std::floor(size.y / (fontSize * _text->lineSpacing() * kLineHeight)) - 1.0f));
    const auto perRow =
        static_cast<std::size_t>(std::max(1.0f, std::floor(size.x / (fontSize * kCharacterWidth))));
    std::size_t used = 0;
    // The kept tail starts at a line's beginning; _lines is empty or ends with a break.
    std::size_t start = _lines.size();
    while (start > 0)
    {
        const std::size_t end = start - 1; // the break after the line before the tail
        const std::size_t previous = end == 0 ? std::string::npos : _lines.rfind('\n', end - 1);
        const std::size_t begin = previous == std::string::npos ? 0 : previous + 1;
        const std::size_t length = CodePoints(std::string_view(_lines).substr(begin, end - begin));
        used += std::max<std::size_t>(1, (length + perRow - 1) / perRow);
        if (used > rows)
        {
            break;
        }
        start = begin;
    }
    return _lines.substr(start);
}

void CustomDebugManager::RefreshText()
{
    // A hidden panel's text is brought up to date when it is shown again.
    if (_text != nullptr && (_shown || _content == nullptr))
    {
        _text->SetText(VisibleText());
    }
}

std::string CustomDebugManager::Description() const
{
    return gameObject().name() + " (CustomDebugManager)";
}

} // namespace Services

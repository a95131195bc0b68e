#include "services/CustomDebugManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Services
{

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
    if (_text != nullptr)
    {
        _text->SetText(_lines);
    }
}

void CustomDebugManager::Log(const std::string& line)
{
    Engine::Log::Info("{0}", line);
    _lines += line;
    _lines += '\n';
    if (_text != nullptr)
    {
        _text->SetText(_lines);
    }
}

void CustomDebugManager::Show()
{
    _shown = true;
    if (_content != nullptr)
    {
        _content->SetActive(true);
    }
}

void CustomDebugManager::Hide()
{
    _shown = false;
    if (_content != nullptr)
    {
        _content->SetActive(false);
    }
}

std::string CustomDebugManager::Description() const
{
    return gameObject().name() + " (CustomDebugManager)";
}

} // namespace Services

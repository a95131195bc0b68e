#include "ui/QAPopUp.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "ui/PresentController.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace UISystem
{

namespace
{

// The field's whole number; none for an empty field or a lone minus sign, which the integer check admits.
std::optional<std::int32_t> Number(const std::string& text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, code] = std::from_chars(text.data(), end, value);
    if (code != std::errc{} || ptr != end)
    {
        return std::nullopt;
    }
    return value;
}

void SetShown(Engine::Component& component, bool shown)
{
    component.gameObject().SetActive(shown);
}

} // namespace

QAPopUp::QAPopUp(Engine::GameObject& gameObject, Parts parts) : BasePresenter(gameObject), _parts(parts) {}

void QAPopUp::Setup(PresentController& controller)
{
    BasePresenter::Setup(controller);
    // Set-up runs at every show: each handler replaces the one heard before.
    Engine::InputField& field = _parts.m_LvlInputField;
    field.SetContentType(Engine::InputField::ContentType::IntegerNumber);
    field.SetCharacterLimit(kFieldCharacters);
    _onInput = field.onValueChanged.Subscribe([this](const std::string& input) { ValidateLvlInput(input); });
    _onQAMode =
        _parts.m_QAModeToggle.onValueChanged.Subscribe([this](bool isActive) { OnQAActive(isActive); });
    _onPlay = _parts.m_PlayLvlButton.onClick.Subscribe([this] { PlayLevel(); });
    _onClose = _parts.m_CloseButton.onClick.Subscribe(
        [this]
        {
            if (PresentController* stack = this->controller())
            {
                stack->Close(TypeName(), {});
            }
        });
}

void QAPopUp::Show(const CustomPresenterData* data, std::function<void()> onOpened)
{
    if (const auto* record = dynamic_cast<const QAPopUpData*>(data))
    {
        _data = *record;
    }
    BasePresenter::Show(data, std::move(onOpened));
}

void QAPopUp::OnQAActive(bool isActive)
{
    SetShown(_parts.m_TwoTargetToggle, isActive);
    _parts.m_BG.SetActive(isActive);
    SetShown(_parts.m_LvlInputField, isActive);
    SetShown(_parts.m_PlayLvlButton, isActive);
}

void QAPopUp::ValidateLvlInput(const std::string& input)
{
    std::int32_t value = 1;
    if (const std::optional<std::int32_t> typed = Number(input))
    {
        value = std::clamp(*typed, 1, kMaxLevel);
    }
    // The same text again raises no change, which ends the chain of change events.
    _parts.m_LvlInputField.SetText(std::to_string(value));
}

void QAPopUp::PlayLevel()
{
    std::int32_t n = 1;
    if (!_parts.m_LvlInputField.text().empty())
    {
        n = std::min(Number(_parts.m_LvlInputField.text()).value_or(1), kMaxLevel);
    }
    const std::int32_t index = n > 0 ? n - 1 : 0;
    if (_data.onPlayButton)
    {
        // A copy: the callback may show the picker again with a new record.
        const auto onPlay = _data.onPlayButton;
        onPlay(index);
    }
    _parts.m_QAModeToggle.SetIsOn(false);
    _parts.m_TwoTargetToggle.SetIsOn(false);
    OnQAActive(false);
}

bool QAPopUp::IsQAMode() const
{
    return _parts.m_QAModeToggle.isOn();
}

bool QAPopUp::IsTwoTarget() const
{
    return _parts.m_TwoTargetToggle.isOn();
}

std::int32_t QAPopUp::QALevel() const
{
    const std::optional<std::int32_t> typed = Number(_parts.m_LvlInputField.text());
    if (!typed || *typed <= 0)
    {
        return 0;
    }
    return std::min(*typed, kMaxLevel) - 1;
}

} // namespace UISystem

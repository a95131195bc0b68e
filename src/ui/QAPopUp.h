#pragma once
// The test level picker, shown at start-up in a testing build. Switching test mode on reveals a second
// switch, a level field (1-based, 1..1000) and a play button; play hands the chosen level index to the
// record's onPlayButton, then switches test mode off again.
//
//   auto data = std::make_shared<UISystem::QAPopUpData>();
//   data->onPlayButton = [&](std::int32_t id) { if (picker->IsQAMode()) { Jump(id); } };
//   picker = popUps.Show<UISystem::QAPopUp>(data, {}, true);

#include "engine/core/Event.h"
#include "ui/BasePresenter.h"
#include "ui/QAPopUpData.h"

#include <cstdint>
#include <string>

namespace Engine
{
class Button;
class GameObject;
class InputField;
class Toggle;
} // namespace Engine

namespace UISystem
{

class QAPopUp final : public BasePresenter
{
public:
    static constexpr std::int32_t kMaxLevel = 1000;
    static constexpr int kFieldCharacters = 4;

    /** the picker's controls, made by its template before the picker's component */
    struct Parts
    {
        Engine::Toggle& m_QAModeToggle;
        /** the background of the controls test mode reveals */
        Engine::GameObject& m_BG;
        /** read through IsTwoTarget; nothing in the game acts on it */
        Engine::Toggle& m_TwoTargetToggle;
        /** the level number, 1-based */
        Engine::InputField& m_LvlInputField;
        Engine::Button& m_PlayLvlButton;
        /** closes the picker without playing */
        Engine::Button& m_CloseButton;
    };

    QAPopUp(Engine::GameObject& gameObject, Parts parts);

    const Parts& parts() const { return _parts; }

    /** the presenter set-up; then the field takes whole numbers of at most four characters, and the
     *  field, the test mode switch and the play button are heard */
    void Setup(PresentController& controller) override;
    /** takes a QAPopUpData (any other record keeps the last one), then opens */
    void Show(const CustomPresenterData* data, std::function<void()> onOpened) override;

    /** shows or hides the second switch, the controls' background, the level field and the play button */
    void OnQAActive(bool isActive);
    /** sets the field to what was typed, held in 1..1000; empty, or a lone minus sign, shows 1 */
    void ValidateLvlInput(const std::string& input);
    /** a press on play: onPlayButton with the field's level index, then both switches off and the
     *  controls hidden; IsQAMode still reads on inside the callback */
    void PlayLevel();

    bool IsQAMode() const;
    bool IsTwoTarget() const;
    /** the level index the field stands for: 0 for an empty field or 0 and below, at most 999 */
    std::int32_t QALevel() const;
    /** the record of the last show */
    const QAPopUpData& data() const { return _data; }

private:
    Parts _parts;
    QAPopUpData _data;
    Engine::ScopedConnection _onInput;
    Engine::ScopedConnection _onQAMode;
    Engine::ScopedConnection _onPlay;
    Engine::ScopedConnection _onClose;
};

} // namespace UISystem

#pragma once
// The screen around the board: level number, the mode's info panel, the bomb button with its count,
// replay, rewards and the settings strip. The gameplay controller shows it at every level start and
// refreshes it while the level is played:
//
//   auto data = std::make_shared<UISystem::GameViewData>();
//   data->gameData = record; data->currentLevel = id + 1; data->levelsCount = count;
//   auto* view = ui.viewController().Show<UISystem::GameView>(data, {}, false);
//   view->UpdateLevelInfo();
//   view->UpdateBombs(bombs);

#include "base/IInjectable.h"
#include "board/Tutorial.h"
#include "engine/core/Event.h"
#include "ui/BasePresenter.h"
#include "ui/GameViewData.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Engine
{
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace Engine

namespace Managers
{
class GridManager;
}

namespace Services
{
class SFXConfig;
}

namespace UISystem
{

class AbstractGameInfoPanel;
class SettingsSubView;

class GameView final : public BasePresenter, public Services::IInjectable
{
public:
    static constexpr const char* kNoPanelError = "GameView: no info panel for game type {0}";
    /** one pulse of the armed bomb, in seconds */
    static constexpr float kArmedPulsePeriod = 0.6f;
    static constexpr float kArmedPulseScale = 0.08f;
    /** the hand appears this long after the instruction, once the layout has settled */
    static constexpr float kHandDelay = 0.05f;
    /** seconds of one round of the hand (per point when it blinks) */
    static constexpr float kHandDuration = 3.0f;
    /** where the fingertip touches the bomb button: fractions of its size from its centre */
    static constexpr float kBombPointRight = 0.2f;
    static constexpr float kBombPointUp = 0.25f;

    /** the screen's widgets and components, made by its template before the screen's component */
    struct Parts
    {
        /** the top strip; the tutorial hides it */
        Engine::GameObject& m_TopPanel;
        /** the settings strip's area with the settings button; the tutorial locks the button */
        Engine::GameObject& m_SettingsPanel;
        Engine::Button& m_ReplayButton;
        Engine::Button& m_BombButton;
        /** the tutorial locks it */
        Engine::Button& m_ShowRewardsButton;
        /** carries "BombActivation"; Update draws what it means */
        Engine::Animator& m_BombAnimator;
        /** the bomb picture that pulses while armed, and the glow behind it */
        Engine::RectTransform& m_BombIcon;
        Engine::Image& m_BombGlow;
        Engine::Text& m_BombButtonText;
        Engine::Text& m_CurrentLvlText;
        /** "/" and the number of levels */
        Engine::Text& m_LevelsCountText;
        /** one panel per game type */
        std::vector<std::reference_wrapper<AbstractGameInfoPanel>> gameInfoPanels;
        Engine::Image& m_TutorialPanel;
        Engine::GameObject& m_TutorialHand;
        Engine::Text& m_TutorialText;
        SettingsSubView& m_SettingsView;
        /** runs while a bomb is armed; without it arming is silent */
        Services::SFXConfig* m_BombSound = nullptr;
    };

    GameView(Engine::GameObject& gameObject, Parts parts);

    /** the animator's id of the parameter "BombActivation" */
    static int BombActivation();

    const Parts& parts() const { return _parts; }

    /** the panel chosen at the last show; null when none matched */
    AbstractGameInfoPanel* currentGameInfoPanel = nullptr;
    /** bomb armed, as the button shows it; a new show does not clear it */
    bool isBombActivated = false;

    /** wires the bomb, replay and rewards buttons, once */
    void Awake() override;
    /** nothing to take from the registry: the bombs count and the save record come with the shown data */
    void Inject() override;
    /** the presenter set-up, then the settings strip's */
    void Setup(PresentController& controller) override;
    /** takes a GameViewData (another record keeps the last one), shows the level number and activates the
     *  mode's panel; a game type without a panel logs an error and shows none */
    void Show(const CustomPresenterData* data, std::function<void()> onOpened) override;
    /** the bomb count in decimal */
    void UpdateBombs(std::int32_t amount);
    /** refreshes the current panel; nothing without one */
    void UpdateLevelInfo();
    /** refreshes the clock when the time panel is current; the argument is not used */
    void UpdateGameTimer(float time);
    /** flips the armed look and starts or stops the bomb sound */
    void UseBomb();
    /** a bomb went off: the armed look goes and the bomb sound stops */
    void BombUsed();
    /** what a press of the bomb button does: the record's callback, then the armed look when bombs remain */
    void OnBombButton();
    /** the B key: a press of the bomb button, only while the button can be pressed by a finger */
    void OnBombKey();

    /** shows the step's instruction tinted with its colour in place of the top strip, locks the rewards and
     *  settings buttons (in place, dimmed, closing the strip) and starts the hand shortly after; a step
     * without a text key shows nothing */
    void OnShowTutorial(const Model::Tutorial& tutorial, const Managers::GridManager* gridManager);
    /** stops and hides the hand and the instruction and gives the top strip and the buttons back, but for the
     *  buttons a lesson holds; harmless when no step is shown */
    void OnTutorialStepCompleted(const Model::Tutorial& tutorial);
    /** a lesson keeps the rewards and settings buttons locked between its steps too, so the bar does not
     *  change from step to step; letting go unlocks them unless a step is shown. A new show lets go. */
    void HoldLessonButtons(bool held);
    /** whether the rewards and settings buttons are locked now */
    bool areLessonButtonsLocked() const { return _buttonsLocked; }
    /** the instruction panel says why the shown step is not done yet (the hand keeps going); the step's
     *  own text comes back when it is shown again; nothing while no step with a text is shown */
    void ShowTutorialHint(const std::string& text);
    /** the step whose instruction is shown, with its hand animation state; empty when none is */
    const std::optional<Model::Tutorial>& shownTutorial() const { return _tutorial; }

    /** draws the armed bomb: a pulse and a glow while "BombActivation" is set */
    void Update() override;

    /** the record of the last show; empty before */
    const std::optional<GameViewData>& data() const { return _data; }

private:
    void ShowBombSound(bool play) const;
    void SetBombButtonReacts(bool reacts);
    void ShowTutorialHand(const Managers::GridManager* gridManager);
    void LockBarButtons(bool locked);

    Parts _parts;
    std::optional<GameViewData> _data;
    std::optional<Model::Tutorial> _tutorial;
    /** the bomb count's colour while the tutorial greys it */
    std::optional<Engine::Color> _bombTextColor;
    bool _wired = false;
    // Set by HoldLessonButtons; cleared at a new show.
    bool _lessonHoldsButtons = false;
    bool _buttonsLocked = false;
    // The instruction is looked up, not set by a text localizer: it follows a change of language here.
    Engine::ScopedConnection _languageChanged;
    double _armedSince = 0.0;
    bool _drawnArmed = false;
};

} // namespace UISystem

#pragma once
// Runs the level being played. The application root sets it up once and asks for the first level;
// the result popups create the next one:
//
//   auto& controller = managers.AddComponent<GameplayController>(balls, levels, ui);
//   controller.m_GridManager = &grid;  controller.m_LvlConfigs = configs;  controller.sfxPlayer = &player;
//   controller.Setup(gameManager);     // bombs, board, modes; the root as its IGameFlow
//   controller.StartGame();            // CreatGame for the root's CurrentLvlId()

#include "base/IInjectionObject.h"
#include "board/LevelConfig.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "play/IGameFlow.h"
#include "play/LessonFlow.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Services
{
class SFXPlayer;
}

namespace Managers
{
class BallsManager;
class GridManager;
class LevelManager;
class UIManager;
} // namespace Managers

namespace UISystem
{
class GameView;
class QAPopUp;
} // namespace UISystem

namespace Gameplay
{

class AbstractGame;
class BallController;
class ClassicGame;
class ColorGame;
class TimeGame;

/** Runs the level being played: builds it, relays the board's moves to the mode, keeps the player's
 *  bombs, shows the game screen and reacts to a win or a loss with sounds and popups. */
class GameplayController final : public Engine::Component, public Services::IInjectionObject
{
public:
    static constexpr const char* kCreateGameLine = "<color=green>Create Game</color>";
    static constexpr const char* kCreatedLine = "___CreatGame";
    static constexpr const char* kNoLevelError =
        "GameplayController: level {0} has no record and no mode was played before; the board has no rules";
    static constexpr const char* kTutorialCompleteLine = LessonFlow::kTutorialCompleteLine;
    static constexpr const char* kNotSetUpError = "GameplayController: {0} before Setup; nothing is done";
    static constexpr const char* kPastLastTestLevelLine =
        "GameplayController: test level {0} is past the last level; level {1} is played";

    /** the board, the level list and the interface belong to the scene and outlive the controller */
    GameplayController(Engine::GameObject& gameObject, Managers::BallsManager& ballsManager,
                       Managers::LevelManager& levels, Managers::UIManager& ui);
    ~GameplayController() override;

    /** raised after each finished move and when a level is lost */
    Engine::Event<> OnMoveComplete;
    /** raised when a level has been built and its mode started, each time CreatGame runs */
    Engine::Event<> OnLevelStarted;

    // Set when the scene is built, before Setup; any may be absent (a board without sounds or lessons).
    Managers::GridManager* m_GridManager = nullptr;
    /** the special levels' fixed balls and tutorials */
    std::vector<Model::LevelConfig> m_LvlConfigs;
    /** Setup shows the test level picker */
    bool isTesting = false;
    Services::SFXPlayer* sfxPlayer = nullptr;

    /** once at start-up: bombs from the save record, the board set up and heard, the test level picker when
     *  testing, the three modes */
    void Setup(IGameFlow& flow);
    /** creates the current level */
    void StartGame();
    /** creates the current level again */
    void ReplayLevel();
    /** builds and starts the current level: mode record, fresh board, game screen, level options, mode */
    void CreatGame();
    /** the mode's record for the current level id; without a record the previous mode and record stay */
    void LoadLvl();
    /** whether a configuration belongs to that level id */
    bool IsSpecialLvl(std::int32_t id) const;
    /** the first configuration of that level id; null when there is none */
    const Model::LevelConfig* GetLvlById(std::int32_t id) const;
    /** applies fixed balls and starts a tutorial the player has not completed; null does nothing */
    void SetLevelOptions(const Model::LevelConfig* config);

    /** a collected chain, in selection order: counted by the mode; an empty list counts nothing */
    void OnBallsCollect(const std::vector<BallController*>& balls);
    /** a column of the board settled after a move; may come several times per move */
    void CompleteMove();
    /** the level is won; only the first win or loss of a level is acted on */
    void CompleteLevel();
    /** the level is lost; only the first win or loss of a level is acted on */
    void LoseLevel();
    /** arms or disarms the bomb on the board; with no bombs nothing happens */
    void UseBomb();
    /** a bomb was spent: one bomb less, copied into the save record; with none left nothing happens */
    void OnBombUsed();
    /** adds bombs, copied into the save record and written to disk at once */
    void AddBombs(std::int32_t count);
    /** forwards the time challenge's seconds left to the game screen */
    void UpdateTimer(float time);

    /** shows the current tutorial step (the lesson flow's) */
    void SetupTutorialStep() { _lesson.SetupStep(); }
    /** the board says the current tutorial step is done (the lesson flow's) */
    void CompleteTutorialStep() { _lesson.CompleteStep(); }
    /** the tutorial is done (the lesson flow's) */
    void CompleteTutorial() { _lesson.Complete(); }
    /** the bomb is disarmed on the board and on the screen; nothing when it is not armed */
    void DisarmBomb();
    /** the goal card of the current level's mode, when the player has never seen it: at a level's start,
     *  or once the lesson that explained the level ends; never over a level's end or a lesson's step */
    void OfferGoalCard();

    std::int32_t CurrentBombsCount() const { return _currentBombsCount; }
    std::int32_t TutorialIndex() const { return _lesson.Index(); }
    void SetTutorialIndex(std::int32_t index) { _lesson.SetIndex(index); }
    bool isInLevelEndMode() const { return _isInLevelEndMode; }
    /** the stars the level being played earns if won now, by its thresholds and what is left */
    std::int32_t StarsEarned() const;
    /** whether the player can play the board now: no popup over it and the app in the foreground; the
     *  time challenge's clock runs only then */
    bool IsBoardPlayable() const;
    /** remembers whether the app is in the background */
    void OnApplicationPause(bool paused) override;
    /** the mode of the level being played; null before the first level with a record */
    AbstractGame* CurrentGame() const { return _currentGame; }
    /** the configuration applied to the current level, or null */
    const Model::LevelConfig* lvlConfig() const { return _lesson.Config(); }
    /** the current level id, from the root; 0 before Setup */
    std::int32_t CurrentLvlId() const;
    /** the save record; null before Setup and until the root has loaded it */
    Model::DataSave* Record() const;
    /** the game screen shown last; null before the first level */
    UISystem::GameView* gameView() const { return _gameView; }
    /** the test level picker opened by Setup; null when not testing */
    UISystem::QAPopUp* qa() const { return _qa; }

private:
    /** writes the preferences once the frame under way is drawn */
    Engine::Routine SavePreferencesAfterFrame();
    void SetBombs(std::int32_t count);
    void SaveRecord() const;
    /** false, with an error line, when Setup has not given the root yet */
    bool IsSetUp(const char* operation) const;
    void HearMode(AbstractGame& mode);
    void ShowTestLevelPicker();
    /** the picker's play: while its test mode is on, the chosen level (at most the last) is played */
    void PlayTestLevel(std::int32_t id);

    Managers::BallsManager& m_BallsManager;
    Managers::LevelManager& levelManager;
    Managers::UIManager& uiManager;
    /** the root above; set by Setup, which every level step needs first */
    IGameFlow* gameFlow = nullptr;
    UISystem::GameView* _gameView = nullptr;
    UISystem::QAPopUp* _qa = nullptr;
    std::unique_ptr<ClassicGame> m_ClassicGame;
    std::unique_ptr<TimeGame> m_TimeGame;
    std::unique_ptr<ColorGame> m_ColorGame;
    AbstractGame* _currentGame = nullptr;
    std::int32_t _currentBombsCount = 0;
    bool _isInLevelEndMode = false;
    /** set while the app is in the background */
    bool _isInBackground = false;
    LessonFlow _lesson;
    std::vector<Engine::ScopedConnection> _boardConnections;
    std::vector<Engine::ScopedConnection> _modeConnections;
    /** the popups' records name it: a popup that outlives this object calls it no more */
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Gameplay

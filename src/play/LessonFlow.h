#pragma once
// The lesson of a tutorial level, step by step. The gameplay controller owns it and forwards to it:
//
//   lesson.Take(&config);   // the configuration of the level being created
//   lesson.Start();         // from step 0 unless the save record holds the lesson as done
//   lesson.CompleteStep();  // the board says the shown step is done; the next follows once it settles
//   lesson.End();           // the level is left: nothing of its lesson reaches the next one
//   lesson.RefuseChain(4, false);  // a chain of the step came short: the panel says why, then the step again

#include "board/LevelConfig.h"
#include "engine/routines/Routine.h"

#include <cstdint>
#include <optional>

namespace Managers
{
class BallsManager;
}

namespace Gameplay
{

class GameplayController;

/** Shows a tutorial level's steps one after the other and records the lesson once its last step is done. */
class LessonFlow
{
public:
    static constexpr const char* kTutorialCompleteLine = "{0} : Tutorial was complete!";
    /** the hint's text: "Connect all {0} balls!" */
    static constexpr const char* kShortChainKey = "tutorial_hint_all";
    /** the hint's text when the chain was long enough but its loop stayed open */
    static constexpr const char* kOpenLoopKey = "tutorial_hint_loop";
    /** how long the hint stays before the step is shown again */
    static constexpr float kHintSeconds = 2.0f;

    /** the controller hosts the wait between steps and gives the game screen, grid, bombs, level id and
     *  save record */
    LessonFlow(GameplayController& controller, Managers::BallsManager& board);
    LessonFlow(const LessonFlow&) = delete;
    LessonFlow& operator=(const LessonFlow&) = delete;

    /** the configuration applied to the current level; null forgets it, on the board too */
    void Take(const Model::LevelConfig* config);
    /** step 0; a tutorial the player has not done dims the board and shows its first step */
    void Start();
    /** shows the current step: only its balls are playable, with the step's kind */
    void SetupStep();
    /** the board says the current step is done: the next one follows once the board settles; nothing while
     *  no lesson of this flow runs */
    void CompleteStep();
    /** the lesson is done: recorded in the save record, every ball playable again */
    void Complete();
    /** the lesson of the level being left stops: its pending step, overlay and configuration go; a last step
     *  already done still records the lesson */
    void End();

    /** the board refused a release in the current step: the instruction says why (asked: the balls of the
     *  step's chain; longEnough: a loop step's chain had them all but was never closed), then the step is
     *  shown again; nothing while no step is shown */
    void RefuseChain(std::int32_t asked, bool longEnough);

    /** the save record holds the current level's lesson as done */
    bool IsDone() const;
    /** a lesson of the current level is being taught: its steps explain the level */
    bool IsTeaching() const;
    const Model::LevelConfig* Config() const { return _config ? &*_config : nullptr; }
    std::int32_t Index() const { return _index; }
    void SetIndex(std::int32_t index) { _index = index; }

private:
    Engine::Routine WaitForCompleteStep();
    Engine::Routine ShowStepAgain();
    void StopHint();
    /** the bar's rewards and settings buttons stay locked from the first step to the lesson's end */
    void HoldButtons(bool held);
    static const Model::BallConfig* StepKind(const Model::Tutorial& step);

    GameplayController& controller;
    Managers::BallsManager& board;
    std::optional<Model::LevelConfig> _config;
    std::int32_t _index = 0;
    /** a step is done and the next one waits for the board to settle */
    bool _isStepPending = false;
    Engine::RoutineHandle _wait;
    Engine::RoutineHandle _hint;
};

} // namespace Gameplay

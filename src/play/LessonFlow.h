#pragma once
// The lesson of a tutorial level, step by step. The gameplay controller owns it and forwards to it:
//
//   lesson.Take(&config);   // the configuration of the level being created
//   lesson.Start();         // from step 0 unless the save record holds the lesson as done
//   lesson.CompleteStep();  // the board says the shown step is done; the next follows once it settles
//   lesson.End();           // the level is left: nothing of its lesson reaches the next one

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

    /** the save record holds the current level's lesson as done */
    bool IsDone() const;
    const Model::LevelConfig* Config() const { return _config ? &*_config : nullptr; }
    std::int32_t Index() const { return _index; }
    void SetIndex(std::int32_t index) { _index = index; }

private:
    Engine::Routine WaitForCompleteStep();
    static const Model::BallConfig* StepKind(const Model::Tutorial& step);

    GameplayController& controller;
    Managers::BallsManager& board;
    std::optional<Model::LevelConfig> _config;
    std::int32_t _index = 0;
    /** a step is done and the next one waits for the board to settle */
    bool _isStepPending = false;
    Engine::RoutineHandle _wait;
};

} // namespace Gameplay

#include "play/LessonFlow.h"

#include "board/BallsGenerator.h"
#include "board/BallsManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "play/GameplayController.h"
#include "services/TextFormat.h"
#include "ui/GameView.h"
#include "ui/TutorialTexts.h"

#include <string>

namespace Gameplay
{

LessonFlow::LessonFlow(GameplayController& controller, Managers::BallsManager& board)
    : controller(controller), board(board)
{
}

void LessonFlow::Take(const Model::LevelConfig* config)
{
    if (config == nullptr)
    {
        board.RemoveLvlConfig();
        _config.reset();
        return;
    }
    _config = *config;
}

void LessonFlow::Start()
{
    _index = 0;
    if (_config && _config->IsTutorial() && !_config->TutorialBalls().empty() && !IsDone())
    {
        board.SetAllBallsInteraction(false);
        HoldButtons(true);
        SetupStep();
    }
}

void LessonFlow::SetupStep()
{
    if (!_config)
    {
        return;
    }
    const auto& steps = _config->TutorialBalls();
    if (_index < 0 || static_cast<std::size_t>(_index) >= steps.size())
    {
        return;
    }
    const Model::Tutorial& step = steps[static_cast<std::size_t>(_index)];
    if (step.UsingBomb() && controller.CurrentBombsCount() <= 0 && !board.IsBombSelected())
    {
        // A bomb step cannot be done without a bomb, and its lesson hides the rewards button: the lesson
        // counts as done and the board is played as usual.
        Complete();
        return;
    }
    if (!step.UsingBomb())
    {
        // A bomb armed before a chain step would take its first touch.
        controller.DisarmBomb();
    }
    board.SetAllBallsInteraction(false);
    const Model::BallConfig* kind = StepKind(step);
    if (kind != nullptr)
    {
        for (const auto& position : step.BallsPos())
        {
            board.SetBallInteraction(position.x, position.y, true);
            board.SetBallConfig(position.x, position.y, *kind);
        }
    }
    const auto next = static_cast<std::size_t>(_index) + 1;
    if (step.UsingBomb() && step.BallsPos().empty() && next < steps.size())
    {
        // The ball the next step blasts is laid out now, so the hand has somewhere to go.
        const Model::Tutorial& nextStep = steps[next];
        if (const Model::BallConfig* nextKind = StepKind(nextStep))
        {
            for (const auto& position : nextStep.BallsPos())
            {
                board.SetBallConfig(position.x, position.y, *nextKind);
                board.SetBallInteraction(position.x, position.y, false);
            }
        }
    }
    if (UISystem::GameView* view = controller.gameView())
    {
        Model::Tutorial shown = step;
        if (kind != nullptr)
        {
            shown.SetupColor(kind->BallData().Color());
            shown.SetupType(kind->BallData().Type());
        }
        view->OnShowTutorial(shown, controller.m_GridManager);
    }
}

const Model::BallConfig* LessonFlow::StepKind(const Model::Tutorial& step)
{
    if (!step.RandomColor())
    {
        return &step.Ball();
    }
    if (step.Balls().empty())
    {
        return nullptr;
    }
    return &step.Balls()[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(step.Balls().size())))];
}

void LessonFlow::CompleteStep()
{
    // Only a lesson this flow started moves on; a board told about steps by others is left alone.
    if (!_config || !_config->IsTutorial())
    {
        return;
    }
    const auto& steps = _config->TutorialBalls();
    UISystem::GameView* view = controller.gameView();
    if (view != nullptr && _index >= 0 && static_cast<std::size_t>(_index) < steps.size())
    {
        view->OnTutorialStepCompleted(steps[static_cast<std::size_t>(_index)]);
    }
    StopHint();
    if (_wait.IsSet())
    {
        controller.StopCoroutine(_wait);
    }
    _isStepPending = true;
    _wait = controller.StartCoroutine(WaitForCompleteStep());
}

Engine::Routine LessonFlow::WaitForCompleteStep()
{
    while (board.Generator() != nullptr && board.Generator()->IsAnimating())
    {
        co_await Engine::NextFrame{};
    }
    _isStepPending = false;
    ++_index;
    if (_config && static_cast<std::size_t>(_index) < _config->TutorialBalls().size())
    {
        SetupStep();
    }
    else
    {
        Complete();
    }
    if (!_config)
    {
        // The lesson ended and its level plays on: now the level's own goal can be told.
        controller.OfferGoalCard();
    }
}

void LessonFlow::RefuseChain(std::int32_t asked, bool longEnough)
{
    UISystem::GameView* view = controller.gameView();
    if (!IsTeaching() || _isStepPending || view == nullptr || !view->shownTutorial().has_value())
    {
        return;
    }
    const std::string text = Localization::TutorialTexts::Text(longEnough ? kOpenLoopKey : kShortChainKey,
                                                               view->shownTutorial()->BallsType);
    view->ShowTutorialHint(Localization::TextFormat::Fill(text, {std::to_string(asked)}));
    StopHint();
    _hint = controller.StartCoroutine(ShowStepAgain());
}

Engine::Routine LessonFlow::ShowStepAgain()
{
    co_await Engine::WaitForSeconds{kHintSeconds};
    _hint = {};
    UISystem::GameView* view = controller.gameView();
    if (view != nullptr && view->shownTutorial().has_value())
    {
        // The same step, its kind kept: the instruction and the hand start over.
        const Model::Tutorial shown = *view->shownTutorial();
        view->OnShowTutorial(shown, controller.m_GridManager);
    }
}

void LessonFlow::StopHint()
{
    if (_hint.IsSet())
    {
        controller.StopCoroutine(_hint);
        _hint = {};
    }
}

void LessonFlow::Complete()
{
    _isStepPending = false;
    if (Model::DataSave* record = controller.Record())
    {
        // Under the lesson's own level: the level on screen may already be another one.
        record->AddCompletedTutorial(_config ? _config->LvlId() : controller.CurrentLvlId());
    }
    if (_config)
    {
        Engine::Log::Info(kTutorialCompleteLine, _config->LvlId());
    }
    _config.reset();
    board.RemoveLvlConfig();
    board.SetAllBallsInteraction(true);
    HoldButtons(false);
}

void LessonFlow::End()
{
    StopHint();
    if (_wait.IsSet())
    {
        controller.StopCoroutine(_wait);
        _wait = {};
    }
    if (_config && _config->IsTutorial() && _isStepPending &&
        static_cast<std::size_t>(_index) + 1 >= _config->TutorialBalls().size())
    {
        // The move that did the last step also ended the level: the player has done the whole lesson.
        Complete();
    }
    _isStepPending = false;
    UISystem::GameView* view = controller.gameView();
    if (view != nullptr && view->shownTutorial().has_value())
    {
        view->OnTutorialStepCompleted(*view->shownTutorial());
    }
    _config.reset();
    _index = 0;
    board.RemoveLvlConfig();
    HoldButtons(false);
}

void LessonFlow::HoldButtons(bool held)
{
    if (UISystem::GameView* view = controller.gameView())
    {
        view->HoldLessonButtons(held);
    }
}

bool LessonFlow::IsTeaching() const
{
    return _config && _config->IsTutorial() && !_config->TutorialBalls().empty() && !IsDone();
}

bool LessonFlow::IsDone() const
{
    const Model::DataSave* record = controller.Record();
    return record != nullptr && record->ContainsCompletedTutorial(controller.CurrentLvlId());
}

} // namespace Gameplay

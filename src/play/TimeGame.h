#pragma once
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "play/AbstractGame.h"

#include <memory>

namespace Gameplay
{

class GameplayController;

/** A time limit to collect a number of balls; the timer routine runs on the controller. */
class TimeGame final : public AbstractGame
{
public:
    /** the controller hosts the timer's routine and tells when the board can be played; it outlives this */
    explicit TimeGame(GameplayController& controller)
        : AbstractGame(Model::GameType::TimeChallenge), controller(controller)
    {
    }
    ~TimeGame() override;

    /** seconds left: the full time at the start, then after every frame, then 0 once at expiry */
    Engine::Event<float> OnTimerUpdate;

    /** takes a TimeGameData with nothing collected yet; other kinds are dropped */
    void LoadData(std::unique_ptr<Model::CustomGameData> data) override;
    /** replaces a running timer with a new one of gameTime seconds; without a TimeGameData nothing starts.
     *  The clock stands still in every frame in which the controller's board cannot be played (a popup
     *  over it, the app in the background) */
    void StartGame() override;
    /** the balls counted; no move counter; null for another kind of record */
    Model::CustomGameData* CollectBalls(const Model::CustomCollectionData* data) override;
    /** wins when the target is reached; the end of a move never loses */
    void CompleteMove() override;
    /** stops the timer; the record goes */
    void CompleteGame() override;
    /** the number of balls */
    std::unique_ptr<Model::CustomCollectionData>
    CollectionOf(const std::vector<BallController*>& balls) const override;
    /** whole seconds left, rounded up as the panel shows them */
    std::int32_t Left() const override;
    /** balls collected against the target */
    Progress Reached() const override;

    /** whether a timer routine runs */
    bool IsTimerRunning() const;

private:
    void StopTimer();
    /** the record's seconds left, which the time panel shows */
    void SetCurrentTime(float seconds) const;
    Engine::Routine Timer(float seconds, std::shared_ptr<bool> running);

    GameplayController& controller;
    Engine::RoutineHandle timer;
    /** true while the current timer may go on; shared with its routine */
    std::shared_ptr<bool> _timerRunning;
};

} // namespace Gameplay

#pragma once
#include "play/AbstractGame.h"

namespace Gameplay
{

/** A number of moves to collect a number of balls. */
class ClassicGame final : public AbstractGame
{
public:
    ClassicGame() : AbstractGame(Model::GameType::Classic) {}

    /** remembers the controller */
    /** takes a ClassicGameData with nothing collected yet; other kinds are dropped */
    void LoadData(std::unique_ptr<Model::CustomGameData> data) override;
    /** nothing to start */
    void StartGame() override;
    /** one move less, the balls counted; null for another kind of record */
    Model::CustomGameData* CollectBalls(const Model::CustomCollectionData* data) override;
    /** wins when the target is reached (before the loss test), loses when no move is left; nothing while
     *  nothing was collected */
    void CompleteMove() override;
    /** the record goes, so later calls of the same move decide nothing */
    void CompleteGame() override;
    /** the number of balls */
    std::unique_ptr<Model::CustomCollectionData>
    CollectionOf(const std::vector<BallController*>& balls) const override;
    /** moves left */
    std::int32_t Left() const override;
    /** balls collected against the target */
    Progress Reached() const override;
};

} // namespace Gameplay

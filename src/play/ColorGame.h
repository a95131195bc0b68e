#pragma once
#include "play/AbstractGame.h"

namespace Gameplay
{

/** A number of moves to collect given numbers of balls of given colours. */
class ColorGame final : public AbstractGame
{
public:
    ColorGame() : AbstractGame(Model::GameType::ColorChallenge) {}

    /** remembers the controller */
    /** takes a ColorGameData; what is left to collect starts as the level's targets; other kinds are
     *  dropped */
    void LoadData(std::unique_ptr<Model::CustomGameData> data) override;
    /** nothing to start */
    void StartGame() override;
    /** one move less; each target colour collected goes down, never below 0; other colours are dropped;
     *  null for another kind of record */
    Model::CustomGameData* CollectBalls(const Model::CustomCollectionData* data) override;
    /** wins when no colour is left to collect (also with no targets), loses when a colour is left and no
     *  move is */
    void CompleteMove() override;
    /** the record goes */
    void CompleteGame() override;
    /** the first ball's colour with the number of balls */
    std::unique_ptr<Model::CustomCollectionData>
    CollectionOf(const std::vector<BallController*>& balls) const override;
    /** moves left */
    std::int32_t Left() const override;
    /** balls of the asked colours collected, each colour counted up to its target */
    Progress Reached() const override;
};

} // namespace Gameplay

#pragma once
// The rule object of the level being played. The gameplay controller owns and drives it:
//
//   game.LoadData(std::make_unique<Model::ClassicGameData>(...));   // per level
//   game.StartGame();
//   game.CollectBalls(&collection);                  // zero or one per move
//   game.CompleteMove();                             // once per settled column
//   game.CompleteGame();                             // after a win
//
// Each mode takes only its own kinds of record; another kind (or none) is ignored.

#include "engine/core/Event.h"
#include "levels/CustomCollectionData.h"
#include "levels/CustomGameData.h"
#include "levels/GameType.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Gameplay
{

class BallController;

class AbstractGame
{
public:
    virtual ~AbstractGame() = default;
    AbstractGame(const AbstractGame&) = delete;
    AbstractGame& operator=(const AbstractGame&) = delete;

    /** the level is won */
    Engine::Event<> OnGameComplete;
    /** the level is lost */
    Engine::Event<> OnGameLost;

    /** the kind of level this mode plays */
    Model::GameType Type() const { return type; }
    /** the current level's record; null before a level loads and after a win */
    const Model::CustomGameData* GameData() const { return _gameData.get(); }
    /** the same record, shared, so a screen can keep showing the final counters after a win drops it */
    std::shared_ptr<const Model::CustomGameData> SharedGameData() const { return _gameData; }

    /** takes the level's record; a record of another kind is dropped and changes nothing */
    virtual void LoadData(std::unique_ptr<Model::CustomGameData> data) = 0;
    /** the level begins */
    virtual void StartGame() = 0;
    /** counts one move's balls; null (nothing counted) for another kind of record or without a level */
    virtual Model::CustomGameData* CollectBalls(const Model::CustomCollectionData* data) = 0;
    /** decides win or loss on the current counters; called once per settled column */
    virtual void CompleteMove() = 0;
    /** the level was won: the record goes */
    virtual void CompleteGame() = 0;
    /** the record this mode counts for a collected chain, given in selection order and never empty */
    virtual std::unique_ptr<Model::CustomCollectionData>
    CollectionOf(const std::vector<BallController*>& balls) const = 0;
    /** what the level still allows: moves left, or whole seconds left rounded up; 0 without a level */
    virtual std::int32_t Left() const = 0;

    /** how far the level came: balls counted so far against the balls it asks for */
    struct Progress
    {
        std::int32_t reached = 0;
        std::int32_t target = 0;
    };
    /** the counters as they stand; zeros without a level */
    virtual Progress Reached() const = 0;

protected:
    explicit AbstractGame(Model::GameType type) : type(type) {}

    /** raises OnGameComplete */
    void Complete() { OnGameComplete.Raise(); }
    /** raises OnGameLost */
    void Lose() { OnGameLost.Raise(); }

    /** the mode's own kind of record, or null */
    template <typename T> T* DataAs() const { return dynamic_cast<T*>(_gameData.get()); }
    void SetGameData(std::unique_ptr<Model::CustomGameData> data) { _gameData = std::move(data); }

private:
    Model::GameType type;
    std::shared_ptr<Model::CustomGameData> _gameData;
};

} // namespace Gameplay

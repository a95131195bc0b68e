#pragma once
#include "board/BallType.h"
#include "engine/core/Event.h"

#include <optional>
#include <vector>

namespace Gameplay
{

class BallController;

/** Decides what a touched ball does to the selection: start, extend, step back, close a loop, or nothing. */
class BallsSelector
{
public:
    BallsSelector() = default;

    /** a ball was added to the selection, or started it */
    Engine::Event<BallController*> OnBallSelected;
    /** the player closed a loop onto a ball of the selection */
    Engine::Event<BallController*> OnChainComplete;
    /** the selection is about to lose its last ball */
    Engine::Event<BallController*> OnBallDeselect;

    bool IsFirstSelected() const { return _isFirstSelected; }
    /** a copy of the selection in order; nothing before the first selection ever started */
    std::optional<std::vector<BallController*>> SelectedBalls() const;
    /** the number of selected balls, 0 when there is no selection */
    int SelectedCount() const { return selectedBalls ? static_cast<int>(selectedBalls->size()) : 0; }

    /** true with no selection; otherwise only for an orthogonal neighbour of the last ball (never the last)
     */
    bool IsCanSelect(const BallController& ball) const;
    /** starts a selection holding only this ball */
    void BeginSelection(BallController* ball);
    /** applies a touch the adjacency rule allowed; see the rules in the .cpp */
    void Select(BallController* ball);
    /** ends the selection with an empty list; raises nothing */
    void Complete();

private:
    bool Contains(const BallController* ball) const;

    bool _isFirstSelected = false;
    Model::BallType startBallType = Model::BallType::Red;
    // Null until the first selection starts or is completed.
    std::optional<std::vector<BallController*>> selectedBalls;
};

} // namespace Gameplay

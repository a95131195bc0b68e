/*
 * Holds the chain of touched balls in order and decides what the next touch does to it.
 * IsCanSelect answers the neighbour question without changing anything; Select does not repeat
 * that check, so it counts on a caller that asked first. Changes made by a touch go out as events,
 * while Complete ends the chain silently.
 */
#include "board/BallsSelector.h"

#include "board/BallController.h"

#include <algorithm>
#include <cstdlib>

namespace Gameplay
{

std::optional<std::vector<BallController*>> BallsSelector::SelectedBalls() const
{
    return selectedBalls;
}

bool BallsSelector::IsCanSelect(const BallController& ball) const
{
    if (!_isFirstSelected || !selectedBalls || selectedBalls->empty())
    {
        return true;
    }
    const BallController* last = selectedBalls->back();
    if (last == &ball)
    {
        return false;
    }
    const Model::BallData a = ball.BallData();
    const Model::BallData b = last->BallData();
    const int rows = std::abs(a.Row() - b.Row());
    const int columns = std::abs(a.Column() - b.Column());
    // Cells (2,3) and (2,4) differ by 0 rows and 1 column and pass; (2,3) and (3,4) are diagonal
    // and fail both halves.
    return (a.Column() == b.Column() && rows == 1) || (a.Row() == b.Row() && columns == 1);
}

void BallsSelector::BeginSelection(BallController* ball)
{
    _isFirstSelected = true;
    selectedBalls.emplace();
    selectedBalls->push_back(ball);
    OnBallSelected.Raise(ball);
    startBallType = ball->BallData().Type();
}

void BallsSelector::Select(BallController* ball)
{
    if (!_isFirstSelected || !selectedBalls || selectedBalls->empty())
    {
        BeginSelection(ball);
        return;
    }
    auto& list = *selectedBalls;
    if (ball->BallData().Type() == startBallType)
    {
        const std::size_t n = list.size();
        // A loop closes onto a ball at least two steps back; on a grid that needs four balls.
        if (n >= 4 && Contains(ball) && ball != list[n - 1] && ball != list[n - 2])
        {
            // The list is left as it was, so the closing ball does not appear in it twice.
            OnChainComplete.Raise(ball);
            return;
        }
        if (Contains(ball))
        {
            // For an adjacent touch this is the ball before the last. With A, B, C selected,
            // touching B raises the event with B while C is still listed, then C is removed.
            OnBallDeselect.Raise(ball);
            if (!list.empty())
            {
                list.pop_back();
            }
            return;
        }
        list.push_back(ball);
        OnBallSelected.Raise(ball);
        return;
    }
    if (list.size() == 1)
    {
        // A single ball of another kind is swapped for the touched one.
        OnBallDeselect.Raise(ball);
        BeginSelection(ball);
    }
}

void BallsSelector::Complete()
{
    _isFirstSelected = false;
    selectedBalls.emplace();
}

bool BallsSelector::Contains(const BallController* ball) const
{
    return selectedBalls &&
           std::find(selectedBalls->begin(), selectedBalls->end(), ball) != selectedBalls->end();
}

} // namespace Gameplay

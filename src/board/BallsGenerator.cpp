#include "board/BallsGenerator.h"

#include "board/BallController.h"
#include "board/GridManager.h"
#include "board/PoolManager.h"
#include "engine/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "services/Yielders.h"

#include <algorithm>

namespace Gameplay
{

BallsGenerator::BallsGenerator(std::vector<Model::BallConfig> ballConfigs,
                               Model::BallConfig specialBallConfig, Managers::GridManager& gridManager,
                               Managers::PoolManager& poolManager, Engine::Component& behaviour)
    : ballConfigs(std::move(ballConfigs)), specialBallConfig(std::move(specialBallConfig)),
      gridManager(gridManager), poolManager(poolManager), behaviour(behaviour)
{
    SetIsAnimating(false);
    EnsureTable();
}

BallsGenerator::~BallsGenerator()
{
    // The routines live in the host's scheduler; they must not outlive the state they use.
    for (Engine::RoutineHandle& handle : _refills)
    {
        behaviour.StopCoroutine(handle);
    }
}

std::int32_t BallsGenerator::RowCount() const
{
    return gridManager.RowCount();
}

std::int32_t BallsGenerator::ColumnCount() const
{
    return gridManager.ColumnCount();
}

bool BallsGenerator::InGrid(std::int32_t row, std::int32_t column) const
{
    return row >= 0 && column >= 0 && static_cast<std::size_t>(row) < _grid.size() &&
           static_cast<std::size_t>(column) < _grid[static_cast<std::size_t>(row)].size();
}

BallController* BallsGenerator::GetBall(std::int32_t row, std::int32_t column) const
{
    return InGrid(row, column) ? _grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]
                               : nullptr;
}

void BallsGenerator::SetIsAnimating(bool value)
{
    isAnimating = value;
    if (value)
    {
        OnFillAnimationBegin.Raise();
    }
    else
    {
        OnFillAnimationEnd.Raise();
    }
}

void BallsGenerator::EnsureTable()
{
    const auto rows = static_cast<std::size_t>(std::max(RowCount(), 0));
    const auto columns = static_cast<std::size_t>(std::max(ColumnCount(), 0));
    if (_grid.empty())
    {
        _grid.assign(rows, std::vector<BallController*>(columns, nullptr));
    }
    if (_flat.empty())
    {
        _flat.assign(rows * columns, nullptr);
    }
}

void BallsGenerator::RebuildFlat()
{
    const std::int32_t columns = ColumnCount();
    for (std::int32_t row = 0; row < RowCount(); ++row)
    {
        for (std::int32_t column = 0; column < columns; ++column)
        {
            const auto index = static_cast<std::size_t>(row * columns + column);
            if (index < _flat.size())
            {
                _flat[index] = GetBall(row, column);
            }
        }
    }
}

BallController* BallsGenerator::TakeBall()
{
    auto* pool = poolManager.Ball();
    BallController* ball = pool != nullptr ? pool->GetInstance() : nullptr;
    if (ball == nullptr)
    {
        Engine::Log::Error("The ball pool gave no ball");
        return nullptr;
    }
    ball->gameObject().SetActive(true);
    return ball;
}

Model::BallData BallsGenerator::RandomBallData(std::int32_t row, std::int32_t column) const
{
    const int index = Engine::Random::Range(0, static_cast<int>(ballConfigs.size()));
    Model::BallData data =
        ballConfigs.empty() ? Model::BallData{} : ballConfigs[static_cast<std::size_t>(index)].BallData();
    data.SetupGridPos(row, column);
    return data;
}

void BallsGenerator::PlaceNewBall(BallController& ball, std::int32_t row, std::int32_t column,
                                  bool keepAtAnchor)
{
    ball.Setup(RandomBallData(row, column));
    if (keepAtAnchor)
    {
        ball.Rect().SetAnchoredPosition({0.0f, 0.0f});
    }
    ball.Rect().SetParent(gridManager.GetPointRect(row, column), false);
}

void BallsGenerator::Generate()
{
    EnsureTable();
    for (std::int32_t row = 0; row < RowCount(); ++row)
    {
        for (std::int32_t column = 0; column < ColumnCount(); ++column)
        {
            BallController* ball = TakeBall();
            if (ball == nullptr)
            {
                continue;
            }
            PlaceNewBall(*ball, row, column, true);
            SetCell(row, column, ball);
        }
    }
    MakeBallsChain(6);
    RebuildFlat();
}

void BallsGenerator::MakeBallsChain(int minLenght)
{
    const std::int32_t rows = RowCount();
    const std::int32_t columns = ColumnCount();
    const int configIndex = Engine::Random::Range(0, static_cast<int>(ballConfigs.size()));
    std::int32_t r = Engine::Random::Range(0, rows);
    std::int32_t c = Engine::Random::Range(0, columns);
    const int a = Engine::Random::Range(0, 2);
    const int b = Engine::Random::Range(0, 2);
    const int d = Engine::Random::Range(0, 2);
    std::int32_t dr = 2 * a - 1;
    std::int32_t dc = 2 * b - 1;
    bool vertical = d == 0;
    if (ballConfigs.empty())
    {
        return;
    }
    const Model::BallConfig& config = ballConfigs[static_cast<std::size_t>(configIndex)];

    auto horizontalEdgeTurn = [&]
    {
        if (r + 1 < rows)
        {
            r += 1;
            dr = 1;
        }
        else if (r - 1 >= 0)
        {
            r -= 1;
            dr = -1;
        }
        vertical = true;
    };

    for (int step = 0; step < minLenght; ++step)
    {
        if (BallController* ball = GetBall(r, c))
        {
            Model::BallData data = config.BallData();
            data.SetupGridPos(r, c);
            ball->Setup(data);
        }
        if (vertical)
        {
            if (r >= 1 && r <= rows - 2)
            {
                r += dr;
            }
            else if (columns == 1)
            {
                horizontalEdgeTurn();
            }
            else if (c + 1 < columns)
            {
                c += 1;
                dc = 1;
                vertical = false;
            }
            else if (c - 1 >= 0)
            {
                c -= 1;
                dc = -1;
                vertical = false;
            }
        }
        else if (c >= 1 && c <= columns - 2)
        {
            c += dc;
        }
        else
        {
            horizontalEdgeTurn();
        }
    }
}

BallsGenerator::Chain BallsGenerator::FindChainAt(std::int32_t row, std::int32_t column) const
{
    Chain chain;
    BallController* current = GetBall(row, column);
    if (current == nullptr)
    {
        return chain;
    }
    chain.push_back(current);
    for (;;)
    {
        const Model::BallType type = current->BallData().Type();
        if (row + 1 < RowCount())
        {
            BallController* above = GetBall(row + 1, column);
            if (above != nullptr && above->BallData().Type() == type)
            {
                chain.push_back(above);
                current = above;
                ++row;
                continue;
            }
        }
        if (column + 1 >= ColumnCount())
        {
            break;
        }
        BallController* next = GetBall(row, column + 1);
        if (next == nullptr || next->BallData().Type() != type)
        {
            break;
        }
        chain.push_back(next);
        current = next;
        ++column;
    }
    if (chain.size() < 2)
    {
        chain.clear();
    }
    return chain;
}

BallsGenerator::Chain BallsGenerator::FindLongestChain() const
{
    Chain best;
    for (std::int32_t row = 0; row < RowCount(); ++row)
    {
        for (std::int32_t column = 0; column < ColumnCount(); ++column)
        {
            Chain found = FindChainAt(row, column);
            if (found.empty())
            {
                continue;
            }
            if (best.empty() || found.size() > best.size())
            {
                best = std::move(found);
            }
        }
    }
    return CompleteChain(std::move(best));
}

bool BallsGenerator::IsInChain(const Chain& chain, const BallController* ball) const
{
    return std::find(chain.begin(), chain.end(), ball) != chain.end();
}

BallsGenerator::Chain BallsGenerator::CompleteChain(Chain chain) const
{
    if (chain.empty())
    {
        return chain;
    }
    const Model::BallData last = chain.back()->BallData();
    std::int32_t row = last.Row();
    std::int32_t column = last.Column();
    const Model::BallType type = last.Type();
    static constexpr std::int32_t kSteps[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (;;)
    {
        bool extended = false;
        for (const auto& step : kSteps)
        {
            BallController* next = GetBall(row + step[0], column + step[1]);
            if (next != nullptr && next->BallData().Type() == type && !IsInChain(chain, next))
            {
                chain.push_back(next);
                row += step[0];
                column += step[1];
                extended = true;
                break;
            }
        }
        if (!extended)
        {
            return chain;
        }
    }
}

void BallsGenerator::RemoveBall(std::int32_t row, std::int32_t column)
{
    SetCell(row, column, nullptr);
}

void BallsGenerator::SetCell(std::int32_t row, std::int32_t column, BallController* ball)
{
    if (InGrid(row, column))
    {
        _grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = ball;
    }
}

void BallsGenerator::DestroyBallAt(std::int32_t row, std::int32_t column)
{
    BallController* ball = GetBall(row, column);
    if (ball == nullptr)
    {
        return;
    }
    ball->Consume(poolManager);
    RemoveBall(row, column);
}

void BallsGenerator::ClearAllBalls()
{
    for (std::int32_t row = 0; row < static_cast<std::int32_t>(_grid.size()); ++row)
    {
        for (std::int32_t column = 0;
             column < static_cast<std::int32_t>(_grid[static_cast<std::size_t>(row)].size()); ++column)
        {
            if (BallController* ball = GetBall(row, column))
            {
                ball->Consume(poolManager);
            }
        }
    }
    _grid.clear();
    _flat.clear();
}

void BallsGenerator::FillBoard()
{
    std::erase_if(_refills, [this](const Engine::RoutineHandle& handle)
                  { return !behaviour.runtime().scheduler().IsRunning(handle); });
    for (std::int32_t column = 0; column < ColumnCount(); ++column)
    {
        for (std::int32_t row = 0; row < RowCount(); ++row)
        {
            if (GetBall(row, column) == nullptr)
            {
                _refills.push_back(behaviour.StartCoroutine(RepositionDown(row, column)));
                break;
            }
        }
    }
}

BallsGenerator::Chain BallsGenerator::GetSpecialBallsAtBottom() const
{
    Chain specials;
    const Model::BallType special = specialBallConfig.BallData().Type();
    for (std::int32_t column = 0; column < ColumnCount(); ++column)
    {
        BallController* ball = GetBall(0, column);
        if (ball != nullptr && ball->BallData().Type() == special)
        {
            specials.push_back(ball);
        }
    }
    return specials;
}

void BallsGenerator::StopRefills()
{
    for (Engine::RoutineHandle& handle : _refills)
    {
        behaviour.StopCoroutine(handle);
    }
    _refills.clear();
    isAnimating = false;
    auto& tweens = behaviour.runtime().tweens();
    for (const auto& row : _grid)
    {
        for (BallController* ball : row)
        {
            if (ball == nullptr)
            {
                continue;
            }
            tweens.Kill(ball->gameObject());
            ball->Rect().SetAnchoredPosition({0.0f, 0.0f});
            ball->Rect().SetLocalScale({1.0f, 1.0f});
        }
    }
}

void BallsGenerator::StartFall(BallController& ball, const std::shared_ptr<bool>& landed)
{
    auto& tweens = behaviour.runtime().tweens();
    Engine::RectTransform* rect = &ball.Rect();
    tweens.AnchorPosY(*rect, 0.0f, kFallDuration)
        .OnComplete(
            [&tweens, rect, landed]
            {
                tweens.AnchorPosY(*rect, kBounceHeight, kBounceUpDuration)
                    .OnComplete(
                        [&tweens, rect, landed]
                        {
                            *landed = true;
                            tweens.AnchorPosY(*rect, 0.0f, kBounceDownDuration);
                        });
            });
}

Engine::Routine BallsGenerator::RepositionDown(std::int32_t row, std::int32_t column)
{
    RefillGuard guard(_runningRefills);
    auto landed = std::make_shared<bool>(false);
    SetIsAnimating(true);

    const std::int32_t rows = RowCount();
    std::int32_t emptyCount = 0;
    for (std::int32_t r = row; r < rows; ++r)
    {
        if (GetBall(r, column) == nullptr)
        {
            ++emptyCount;
        }
    }

    bool moved = false;
    for (std::int32_t r = row; r < rows; ++r)
    {
        std::int32_t source = r;
        while (source < rows && GetBall(source, column) == nullptr)
        {
            ++source;
        }
        if (source >= rows || source == r)
        {
            continue;
        }
        BallController* ball = GetBall(source, column);
        SetCell(r, column, ball);
        Model::BallData data = ball->BallData();
        data.SetupGridPos(r, column);
        ball->Setup(data);
        ball->Rect().SetParent(gridManager.GetPointRect(r, column), true);
        StartFall(*ball, landed);
        SetCell(source, column, nullptr);
        moved = true;
    }
    if (moved)
    {
        while (!*landed)
        {
            co_await Services::Yielders::EndOfFrame();
        }
    }
    *landed = false;
    co_await Services::Yielders::EndOfFrame();

    bool dropped = false;
    for (std::int32_t k = 0; k < emptyCount; ++k)
    {
        const std::int32_t t = rows - emptyCount + k;
        BallController* ball = TakeBall();
        if (ball == nullptr)
        {
            continue;
        }
        dropped = true;
        PlaceNewBall(*ball, t, column, false);
        // New balls drop in from t ball-heights above their cell.
        ball->Rect().SetAnchoredPosition({0.0f, ball->Rect().Size().y * static_cast<float>(t)});
        StartFall(*ball, landed);
        SetCell(t, column, ball);
    }
    RebuildFlat();
    while (dropped && !*landed)
    {
        co_await Services::Yielders::EndOfFrame();
    }
    co_await Services::Yielders::Get(kSpecialCheckDelay);

    const Chain specials = GetSpecialBallsAtBottom();
    if (specials.empty())
    {
        SetIsAnimating(false);
        co_return;
    }
    for (BallController* special : specials)
    {
        OnSpecialBallCollectd.Raise(special);
        const Model::BallData data = special->BallData();
        DestroyBallAt(data.Row(), data.Column());
    }
    FillBoard();
}

} // namespace Gameplay

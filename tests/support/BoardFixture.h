#pragma once
// A whole board on a headless engine, set up the way the game does it: registry, a stand-in for the
// application root, gameplay controller, and the board built from settings. Touches go through the
// real input system.
//
//   class BombTest : public BoardFixture {};
//   TEST_F(BombTest, BlastsTheTappedBall)
//   {
//       BuildBoard();
//       Paint({"RRRRRR", ...});       // top row first
//       Press(0, 0); Move(0, 1); Release();
//       RunUntilRest();
//   }

#include "base/Injector.h"
#include "board/BallConfigLoader.h"
#include "board/BallController.h"
#include "board/BallsGenerator.h"
#include "board/BallsManager.h"
#include "board/BoardBuilder.h"
#include "board/BoardSettings.h"
#include "board/GridManager.h"
#include "board/PoolManager.h"
#include "engine/core/Random.h"
#include "engine/scene/RectTransform.h"
#include "levels/LevelManager.h"
#include "play/GameplayController.h"
#include "services/SFXConfig.h"
#include "support/GameFlowStandIn.h"
#include "support/RuntimeFixture.h"
#include "ui/UIManager.h"

#include <memory>
#include <string>
#include <vector>

class BoardFixture : public Support::RuntimeFixture
{
protected:
    static constexpr int kConnectionSounds = 10;

    void BuildBoard(Model::BoardSettings settings = {},
                    Model::BallConfigSet kinds = Model::BallConfigLoader::Defaults())
    {
        Engine::Random::Seed(7);
        balls = std::move(kinds);
        // Sounds without a player write a line naming themselves, so a test can hear which one played.
        for (int i = 0; i < kConnectionSounds; ++i)
        {
            sounds.push_back(std::make_unique<Services::SFXConfig>(
                "Connect" + std::to_string(i), Services::SoundType::BallConnect_1, nullptr, "Effects"));
            boardSounds.connection.push_back(sounds.back().get());
        }
        sounds.push_back(std::make_unique<Services::SFXConfig>("Chain", Services::SoundType::ChainConnected,
                                                               nullptr, "Effects"));
        boardSounds.chainConnected = sounds.back().get();
        sounds.push_back(std::make_unique<Services::SFXConfig>("Bomb", Services::SoundType::BombSound,
                                                               nullptr, "Effects"));
        boardSounds.bomb = sounds.back().get();

        auto& game = MakeObject("Game");
        flow = std::make_unique<Support::GameFlowStandIn>(persistentPath);
        auto& area = MakeObject("BoardArea");
        area.rectTransform().SetCentered({600.0f, 700.0f});
        board = Managers::BoardBuilder::Build(runtime, area, settings, balls, boardSounds);
        // No level list and an interface never set up: the board is played without rules or screens.
        auto& levels = game.AddComponent<Managers::LevelManager>();
        auto& ui = game.AddComponent<Managers::UIManager>();
        controller = &game.AddComponent<Gameplay::GameplayController>(*board.balls, levels, ui);
        injector.AddInjectionObject(*controller);
        for (auto* service : board.Services())
        {
            injector.AddInjectionObject(service);
        }
        controller->Setup(*flow);
        controller->StartGame();
    }

    Gameplay::BallsGenerator& generator() { return *board.balls->Generator(); }
    Gameplay::BallController* Ball(int row, int column) { return generator().GetBall(row, column); }
    Model::BallType Kind(int row, int column) { return Ball(row, column)->BallData().Type(); }
    int Rows() { return board.grid->RowCount(); }
    int Columns() { return board.grid->ColumnCount(); }

    const Model::BallConfig& ConfigOf(Model::BallType type)
    {
        if (type == Model::BallType::Special)
        {
            return balls.special;
        }
        for (const auto& config : balls.ordinary)
        {
            if (config.BallData().Type() == type)
            {
                return config;
            }
        }
        return balls.ordinary.front();
    }

    /** rows of letters R B G Y P S from the top row down; rows not given keep their balls */
    void Paint(const std::vector<std::string>& topFirst)
    {
        const int rows = static_cast<int>(topFirst.size());
        for (int i = 0; i < rows; ++i)
        {
            const int row = Rows() - 1 - i;
            for (int column = 0; column < static_cast<int>(topFirst[static_cast<std::size_t>(i)].size());
                 ++column)
            {
                board.balls->SetBallConfig(
                    row, column,
                    ConfigOf(
                        KindOf(topFirst[static_cast<std::size_t>(i)][static_cast<std::size_t>(column)])));
            }
        }
    }

    static Model::BallType KindOf(char letter)
    {
        switch (letter)
        {
        case 'B':
            return Model::BallType::Blue;
        case 'G':
            return Model::BallType::Green;
        case 'Y':
            return Model::BallType::Yellow;
        case 'P':
            return Model::BallType::Purple;
        case 'S':
            return Model::BallType::Special;
        default:
            return Model::BallType::Red;
        }
    }

    /** a board where no two neighbours share a kind */
    void PaintNoChains()
    {
        static const char kCycle[] = "RBGYP";
        for (int row = 0; row < Rows(); ++row)
        {
            for (int column = 0; column < Columns(); ++column)
            {
                board.balls->SetBallConfig(row, column, ConfigOf(KindOf(kCycle[(row * 2 + column) % 5])));
            }
        }
    }

    Engine::Vector2 CellPosition(int row, int column)
    {
        return board.grid->GetPointRect(row, column)->WorldPosition();
    }

    void Press(int row, int column)
    {
        _pointer = CellPosition(row, column);
        runtime.input().QueuePointerDown(_pointer);
        _dragging = false;
        Frames(1);
    }

    void Move(int row, int column)
    {
        const Engine::Vector2 target = CellPosition(row, column);
        if (!_dragging)
        {
            // A finger starts its drag on the ball it pressed before it reaches the next one.
            const Engine::Vector2 step = target - _pointer;
            const float length = step.Length();
            if (length > 0.0f)
            {
                runtime.input().QueuePointerMove(_pointer + step * (kDragStart / length));
                Frames(1);
            }
            _dragging = true;
        }
        _pointer = target;
        runtime.input().QueuePointerMove(_pointer);
        Frames(1);
    }

    /** one pointer event straight onto the cell, as a quick finger gives */
    void Step(int row, int column)
    {
        _pointer = CellPosition(row, column);
        _dragging = true;
        runtime.input().QueuePointerMove(_pointer);
        Frames(1);
    }

    void Release()
    {
        runtime.input().QueuePointerUp(_pointer);
        Frames(1);
    }

    void Chain(const std::vector<std::pair<int, int>>& cells)
    {
        Press(cells.front().first, cells.front().second);
        for (std::size_t i = 1; i < cells.size(); ++i)
        {
            Move(cells[i].first, cells[i].second);
        }
        Release();
    }

    void Tap(int row, int column)
    {
        Press(row, column);
        Release();
    }

    /** runs frames until no refill routine runs; false when that takes longer than the limit */
    bool RunUntilRest(double limitSeconds = 5.0)
    {
        for (int frame = 0; frame < static_cast<int>(limitSeconds * 120.0); ++frame)
        {
            if (!generator().IsRefilling())
            {
                return true;
            }
            Frames(1);
        }
        return !generator().IsRefilling();
    }

    /** every cell holds an active ball that knows its cell and sits on it */
    bool IsFullAndAtRest()
    {
        if (generator().IsRefilling())
        {
            return false;
        }
        for (int row = 0; row < Rows(); ++row)
        {
            for (int column = 0; column < Columns(); ++column)
            {
                const auto* ball = Ball(row, column);
                if (ball == nullptr || !ball->gameObject().activeInHierarchy() ||
                    ball->BallData().Row() != row || ball->BallData().Column() != column ||
                    ball->Rect().parent() != board.grid->GetPointRect(row, column) ||
                    ball->Rect().anchoredPosition() != Engine::Vector2{0.0f, 0.0f})
                {
                    return false;
                }
            }
        }
        return true;
    }

    std::vector<std::unique_ptr<Services::SFXConfig>> sounds;
    Managers::BoardSounds boardSounds;
    Model::BallConfigSet balls;
    Services::Injector injector;
    Managers::Board board;
    std::unique_ptr<Support::GameFlowStandIn> flow;
    Gameplay::GameplayController* controller = nullptr;

private:
    static constexpr float kDragStart = 12.0f;
    Engine::Vector2 _pointer;
    bool _dragging = false;
};

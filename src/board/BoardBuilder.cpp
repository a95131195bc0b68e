/*
 * Builds the whole board under a parent object: cell backgrounds, grid points, effect layers,
 * chain line and counter, then the components that run them. Sizes come first, since the cell size
 * derived from the root's rectangle sets every later position and the size of the balls. The
 * layers are created from back to front, so their order decides what covers what. BallsManager is
 * added last because its Authored values point at the pieces made before it.
 */
#include "board/BoardBuilder.h"

#include "board/BallController.h"
#include "board/BallSymbols.h"
#include "board/BallsManager.h"
#include "board/BombBlast.h"
#include "board/BurstPool.h"
#include "board/GridManager.h"
#include "board/InteractiveBall.h"
#include "board/PoolManager.h"
#include "engine/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

namespace Managers
{

namespace
{
constexpr Engine::Color kCellColor{1.0f, 1.0f, 1.0f, 0.10f};
constexpr Engine::Color kVeilColor{0.05f, 0.06f, 0.12f, 0.62f};

// A child stretched over its parent, so positions measured from the centre mean the same place in
// each layer made this way.
Engine::GameObject& MakeLayer(Engine::Runtime& runtime, const char* name, Engine::GameObject& parent)
{
    auto& layer = Engine::GameObject::Create(runtime, name, &parent);
    layer.rectTransform().Stretch();
    return layer;
}
} // namespace

// Plain pointers to components that live on the board's root; the list owns none of them.
std::vector<Services::IInjectionObject*> Board::Services() const
{
    return {grid, pool, balls};
}

Engine::Prefab BoardBuilder::MakeBallPrefab(float size)
{
    return Engine::Prefab(
        "Ball",
        [size](Engine::Runtime& runtime, Engine::GameObject* parent) -> Engine::GameObject&
        {
            auto& ball = Engine::GameObject::Create(runtime, "Ball", parent);
            ball.rectTransform().SetCentered({size, size});
            auto& image = ball.AddComponent<Engine::Image>();
            image.SetSprite("ball");
            image.SetPreserveAspect(true);

            // Active balls show nothing extra; a ball marked not active is dimmed by a
            // veil.
            auto& activeOverlay = Engine::GameObject::Create(runtime, "InactiveOverlay", &ball);
            activeOverlay.rectTransform().Stretch();
            auto& veil = Engine::GameObject::Create(runtime, "NonInactiveOverlay", &ball);
            veil.rectTransform().Stretch();
            auto& veilImage = veil.AddComponent<Engine::Image>();
            veilImage.SetSprite("ball");
            veilImage.SetColor(kVeilColor);
            // The veil, the glow and the symbol all give up raycasts, so none of them can take a
            // touch meant for the ball beneath.
            veilImage.SetRaycastTarget(false);
            veil.SetActive(false);

            // The selection ring sits just outside the ball and stays inside its cell.
            auto& glow = Engine::GameObject::Create(runtime, "Glow", &ball);
            glow.rectTransform().SetCentered({size * kGlowFill, size * kGlowFill});
            auto& glowImage = glow.AddComponent<Engine::Image>();
            glowImage.SetSprite("ball_glow");
            glowImage.SetPreserveAspect(true);
            glowImage.SetRaycastTarget(false);
            glow.SetActive(false);

            // The shape of the ball's colour, under the veil so a dimmed ball dims it too.
            auto& symbol = Engine::GameObject::Create(runtime, "Symbol", &ball);
            symbol.rectTransform().SetCentered({size * kSymbolFill, size * kSymbolFill});
            auto& symbolImage = symbol.AddComponent<Engine::Image>();
            symbolImage.SetPreserveAspect(true);
            symbolImage.SetRaycastTarget(false);
            // Created last, the symbol would otherwise be drawn over the veil and the glow; index
            // 0 moves it behind both.
            symbol.SetSiblingIndex(0);

            ball.AddComponent<Gameplay::InteractiveBall>();
            // The controller comes last because it takes the parts built above. The two overlays
            // have the same type, so swapping them would still compile and would exchange the
            // active and dimmed looks.
            ball.AddComponent<Gameplay::BallController>(image, activeOverlay, veil, glowImage, symbolImage);
            return ball;
        });
}

Board BoardBuilder::Build(Engine::Runtime& runtime, Engine::GameObject& parent,
                          const Model::BoardSettings& settings, const Model::BallConfigSet& balls,
                          const BoardSounds& sounds)
{
    // Settings outside the allowed range are pulled to its nearest end. Use these two counts
    // below, not those in settings, or the cells, the points and GridManager would disagree about
    // the board's size.
    const std::int32_t rows = std::clamp(settings.rowCount, Model::BoardSettings::kMinBoardSize,
                                         Model::BoardSettings::kMaxBoardSize);
    const std::int32_t columns = std::clamp(settings.columnCount, Model::BoardSettings::kMinBoardSize,
                                            Model::BoardSettings::kMaxBoardSize);

    Board board;
    auto& root = Engine::GameObject::Create(runtime, "Board", &parent);
    root.rectTransform().Stretch();
    board.root = &root;

    // The root has to be stretched before its size is read, as the cell size depends on it.
    const Engine::Vector2 area = root.rectTransform().Size();
    // Cells are square, so the tighter direction wins: an area of 900 by 1000 with 6 columns and 8
    // rows allows 150 across but 125 down, giving 125. The floor of 1 keeps the size positive when
    // the area is empty.
    const float cell =
        std::max(1.0f, std::min(area.x / static_cast<float>(columns), area.y / static_cast<float>(rows)));
    // Offsets from the board's centre. With 5 columns and a cell of 100, column 0 lies at (0 - 2)
    // * 100 = -200 and column 4 at 200; with 4 rows, row 0 lies at -150. Row 0 has the lowest y.
    auto cellCentre = [&](std::int32_t row, std::int32_t column)
    {
        return Engine::Vector2{(static_cast<float>(column) - static_cast<float>(columns - 1) * 0.5f) * cell,
                               (static_cast<float>(row) - static_cast<float>(rows - 1) * 0.5f) * cell};
    };

    auto& cells = MakeLayer(runtime, "Cells", root);
    for (std::int32_t row = 0; row < rows; ++row)
    {
        for (std::int32_t column = 0; column < columns; ++column)
        {
            auto& background = Engine::GameObject::Create(
                runtime, "Cell " + std::to_string(row) + " " + std::to_string(column), &cells);
            background.rectTransform().SetCentered({cell * kCellFill, cell * kCellFill});
            background.rectTransform().SetAnchoredPosition(cellCentre(row, column));
            auto& image = background.AddComponent<Engine::Image>();
            image.SetSprite("cell");
            image.SetColor(kCellColor);
            image.SetRaycastTarget(false);
        }
    }

    // The balls show only inside the grid and a rim around it (room for a bounce and the selection glow),
    // so a new ball slides in from behind the board's top edge instead of over what lies above the board.
    auto& pointsLayer = Engine::GameObject::Create(runtime, "GridPoints", &root);
    const float rim = cell * kClipRim;
    // Six columns of 125 make 750 plus a rim on each side, cut to the board's own width if that is
    // smaller. The layer is centred like the root, so cellCentre gives the same places here as for
    // the backgrounds.
    pointsLayer.rectTransform().SetCentered(
        {std::min(area.x, static_cast<float>(columns) * cell + 2.0f * rim),
         std::min(area.y, static_cast<float>(rows) * cell + 2.0f * rim)});
    pointsLayer.AddComponent<Engine::RectClip>();
    // The points are stored row by row: with 6 columns, row 2 column 3 is at index 2 * 6 + 3 = 15.
    // GridManager receives this list with the two counts, so the order of the loops matters.
    std::vector<Engine::RectTransform*> points;
    points.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (std::int32_t row = 0; row < rows; ++row)
    {
        for (std::int32_t column = 0; column < columns; ++column)
        {
            auto& point = Engine::GameObject::Create(
                runtime, "Point " + std::to_string(row) + " " + std::to_string(column), &pointsLayer);
            point.rectTransform().SetCentered({cell, cell});
            point.rectTransform().SetAnchoredPosition(cellCentre(row, column));
            points.push_back(&point.rectTransform());
        }
    }

    // Bursts of collected balls play over the balls; the chain line is drawn over everything, in the board
    // rectangle's space, and lets the balls show through.
    // A bomb's flash and shock ring lie over the bursts, so the flash outshines the blasted ball's own.
    auto& effectsLayer = MakeLayer(runtime, "Effects", root);
    auto& blastLayer = MakeLayer(runtime, "Blast", root);
    auto& effects = effectsLayer.AddComponent<Gameplay::BurstPool>();
    board.effects = &effects;
    // The blast is handed the burst pool, which therefore has to exist first.
    board.blast = &blastLayer.AddComponent<Gameplay::BombBlast>(effects);
    auto& lineObject = MakeLayer(runtime, "Line", root);
    auto& line = lineObject.AddComponent<Engine::LineRenderer>();
    line.SetThickness(kLineThickness);
    line.SetColor(Engine::Color::White().WithAlpha(kLineAlpha));
    line.SetRaycastTarget(false);
    board.line = &line;

    // The chain's length by the finger, over the line.
    auto& counterObject = Engine::GameObject::Create(runtime, "ChainCounter", &root);
    counterObject.rectTransform().SetCentered({kCounterSize, kCounterSize * 0.7f});
    auto& counter = counterObject.AddComponent<Engine::Text>();
    counter.SetFont("DejaVuSans-Bold");
    counter.SetFontSize(kCounterSize * 0.55f);
    counter.SetShadow(true);
    // The counter travels with the finger, so it must not catch the touches that draw the chain.
    counter.SetRaycastTarget(false);
    // It starts hidden, as no chain exists yet.
    counterObject.SetActive(false);

    board.symbols = &root.AddComponent<Gameplay::BallSymbols>();
    // The list is moved into GridManager and must not be used after this line.
    board.grid = &root.AddComponent<GridManager>(std::move(points), rows, columns);
    PoolManager::Settings poolSettings{settings.poolType, settings.capacity, settings.expandable};
    // The ball size is fixed from the cell size here, so balls the pool makes later fit the same
    // cells. A board of another cell size needs a new prefab.
    board.pool = &root.AddComponent<PoolManager>(MakeBallPrefab(cell * kBallFill), poolSettings);

    // The configurations are copied in, while the line, effects, counter, pool and grid are passed
    // as pointers to objects under the same root.
    BallsManager::Authored authored;
    authored.m_BallConfigs = balls.ordinary;
    authored.m_SpecialBallConfig = balls.special;
    authored.m_LineRenderer = &line;
    authored.m_Bursts = &effects;
    authored.m_Blast = board.blast;
    authored.m_Symbols = board.symbols;
    authored.m_ChainCounter = &counter;
    authored.m_GridTransform = &root.rectTransform();
    authored.m_FirstChainAnimationTime = settings.firstChainAnimationTime;
    authored.m_SecondChainAnimationTime = settings.secondChainAnimationTime;
    authored.m_BombUsedSfx = sounds.bomb;
    authored.m_ConnectionSFX = sounds.connection;
    authored.m_ChainConnectSFX = sounds.chainConnected;
    authored.m_Pool = board.pool;
    authored.m_Grid = board.grid;
    board.balls = &root.AddComponent<BallsManager>(std::move(authored));
    // The result only points into the object tree. Setup has not been called on the manager, so it
    // has no generator yet and the board holds no balls.
    return board;
}

} // namespace Managers

// The shipped ball colours stay apart for players with the three common colour-vision deficiencies.
// Each colour is simulated with the full-severity matrices of Machado, Oliveira and Fernandes (2009),
// applied to linear sRGB, and compared in CIELAB (D65) by the plain Euclidean distance (CIE76 ΔE).

#include "board/BallConfigLoader.h"
#include "board/BallSymbols.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{

using Matrix = std::array<std::array<double, 3>, 3>;
using Lab = std::array<double, 3>;

// One way of seeing. Row i of the matrix gives output channel i as a weighted sum of linear red,
// green and blue.
struct Vision
{
    const char* name;
    Matrix matrix;
};

// The first matrix is the identity, so ordinary sight passes through the same code as the
// deficiencies and needs no special case.
const std::array<Vision, 4> kVisions{{
    {"typical", {{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

// The smallest distance the shipped colours keep under every vision above.
constexpr double kMinimumDeltaE = 30.0;

// Undoes the sRGB transfer curve for a channel in 0..1: a straight line near black, a power curve
// above it. For example 0.5 becomes about 0.214.
double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// Goes from sRGB to linear light, through the vision matrix, to XYZ and then to CIELAB. The order
// matters, because the matrices hold only for linear values. Alpha plays no part.
Lab Simulated(const Engine::Color& color, const Matrix& m)
{
    const std::array<double, 3> rgb{Linear(color.r), Linear(color.g), Linear(color.b)};
    std::array<double, 3> seen{};
    for (std::size_t i = 0; i < 3; ++i)
    {
        // The matrices can leave the displayable range. Under protanopia pure green gives a red of
        // 1.052583, which is cut to 1, and pure blue gives -0.204868, which is cut to 0.
        seen[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0, 1.0);
    }
    const double x = 0.4124564 * seen[0] + 0.3575761 * seen[1] + 0.1804375 * seen[2];
    const double y = 0.2126729 * seen[0] + 0.7151522 * seen[1] + 0.0721750 * seen[2];
    const double z = 0.0193339 * seen[0] + 0.1191920 * seen[1] + 0.9503041 * seen[2];
    const auto f = [](double t)
    {
        constexpr double d = 6.0 / 29.0;
        // Below (6/29)^3, about 0.0089, a straight line replaces the cube root, whose slope grows
        // without bound near 0. Both branches give 6/29 at the joint.
        return t > d * d * d ? std::cbrt(t) : t / (3.0 * d * d) + 4.0 / 29.0;
    };
    // Dividing by the D65 white point makes white neutral: its x is 0.4124564 + 0.3575761 +
    // 0.1804375 = 0.95047, so the ratio is 1, and likewise for y and z. That gives a lightness of
    // 100 and zero for the other two.
    const double fx = f(x / 0.95047);
    const double fy = f(y / 1.0);
    const double fz = f(z / 1.08883);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE(const Lab& a, const Lab& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

// The start value is far above a real colour distance, so the first pair measured replaces it.
// With fewer than two balls it stays, and the text stays empty.
struct ClosestPair
{
    double deltaE = 1e9;
    std::string what;
};

ClosestPair Closest(const std::vector<Model::BallConfig>& balls)
{
    ClosestPair closest;
    for (const Vision& vision : kVisions)
    {
        for (std::size_t i = 0; i < balls.size(); ++i)
        {
            // Starting at i + 1 skips a ball against itself, which would give 0, and counts each
            // pair once. Five balls make 10 pairs, or 40 distances over the four visions.
            for (std::size_t j = i + 1; j < balls.size(); ++j)
            {
                const double d = DeltaE(Simulated(balls[i].BallData().Color(), vision.matrix),
                                        Simulated(balls[j].BallData().Color(), vision.matrix));
                if (d < closest.deltaE)
                {
                    // Keeps the names along with the distance, so that a failing check says which
                    // two colours clash and under which vision.
                    closest = {d, balls[i].name() + " and " + balls[j].name() + " under " + vision.name};
                }
            }
        }
    }
    return closest;
}

TEST(BallPalette, TheShippedAndTheBuiltInColoursStayApartUnderEachColourVisionDeficiency)
{
    // The built-in balls stand in when the file gives none, so they are held to the same limit as
    // the shipped ones.
    for (const auto& [name, set] :
         {std::pair{"Balls.json",
                    Model::BallConfigLoader::Load(std::filesystem::path(LINKFALL_DATA_DIR) / "Balls.json")},
          std::pair{"built-in", Model::BallConfigLoader::Defaults()}})
    {
        // Has to come first: a set with too few balls would leave the huge start distance in place
        // and pass the check below.
        ASSERT_EQ(set.ordinary.size(), 5u) << name;
        const ClosestPair closest = Closest(set.ordinary);
        EXPECT_GE(closest.deltaE, kMinimumDeltaE) << name << ": " << closest.what;
    }
}

// A control for the measure itself: a palette known to be poor must come out far below the limit
// of 30, with the right pair named.
TEST(BallPalette, TheMeasureFindsTheBlueAndPurpleThatLookedAlikeBefore)
{
    // The earlier palette: under deuteranopia its blue and purple were about ΔE 6 apart.
    auto ball = [](const char* name, int r, int g, int b)
    {
        // The type is Red for each ball because the measure reads only the colour and the name.
        Model::BallData data(Model::BallType::Red, "ball", Engine::Color::Rgb(r, g, b),
                             Engine::Color::Rgb(r, g, b), 1, 0, 0);
        return Model::BallConfig(name, data);
    };
    const ClosestPair closest =
        Closest({ball("RedBall", 0xEF, 0x4B, 0x5C), ball("BlueBall", 0x3F, 0x8E, 0xF0),
                 ball("GreenBall", 0x43, 0xC4, 0x6E), ball("YellowBall", 0xF9, 0xC2, 0x3C),
                 ball("PurpleBall", 0xA3, 0x5F, 0xE0)});
    EXPECT_NEAR(closest.deltaE, 6.4, 0.5);
    EXPECT_EQ(closest.what, "BlueBall and PurpleBall under deuteranopia");
}

TEST(BallPalette, EveryOrdinaryColourHasAShapeOfItsOwnAndTheSpecialBallNone)
{
    std::set<std::string> sprites;
    for (Model::BallType type : {Model::BallType::Red, Model::BallType::Blue, Model::BallType::Green,
                                 Model::BallType::Yellow, Model::BallType::Purple})
    {
        const std::string sprite(Gameplay::BallSymbols::SpriteOf(type));
        EXPECT_FALSE(sprite.empty());
        // The set drops duplicates, so two kinds sharing a sprite would leave fewer than five
        // entries.
        sprites.insert(sprite);
    }
    EXPECT_EQ(sprites.size(), 5u);
    EXPECT_TRUE(Gameplay::BallSymbols::SpriteOf(Model::BallType::Special).empty());
}

} // namespace

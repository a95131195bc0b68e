#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

#include <vector>

namespace Engine
{
class Image;
class Text;
} // namespace Engine

namespace Gameplay
{

class BallController;
class CollectBurst;

/** Keeps the bursts of collected balls as children of its object, reusing the ones that finished: a disc
 *  that grows while it fades, sparks in the ball's colour that fly out, and the "+N" a chain scores. */
class BurstPool final : public Engine::Component
{
public:
    static constexpr int kSparksPerBall = 6;
    static constexpr float kSparkDuration = 0.4f;
    /** a spark's size and how far it flies, against the ball's size */
    static constexpr float kSparkSize = 0.2f;
    static constexpr float kSparkTravel = 0.95f;
    /** a bomb's blast throws more sparks, farther and for longer; every other one white-hot */
    static constexpr int kBlastSparks = 16;
    static constexpr float kBlastSparkDuration = 0.55f;
    static constexpr float kBlastSparkTravel = 2.4f;
    static constexpr float kBlastSparkSize = 0.3f;
    static constexpr Engine::Color kWhiteHot{1.0f, 0.93f, 0.72f, 1.0f};
    static constexpr float kScoreRise = 130.0f;
    static constexpr float kScoreDuration = 0.8f;
    static constexpr float kScoreFontSize = 84.0f;

    using Component::Component;

    /** plays a burst and its sparks where the ball is, in its colour and size; makes new pieces only when
        all play */
    void PlayAt(const BallController& ball);
    /** plays a burst at a world point */
    void Play(Engine::Vector2 worldPosition, Engine::Vector2 size, Engine::Color color);

    /** a blast's sparks from a world point: the ball's colour and white-hot, scattered in distance */
    void PlayBlastSparks(Engine::Vector2 worldPosition, float ballSize, Engine::Color color);

    /** "+count" rises from a world point and fades */
    void PlayScore(Engine::Vector2 worldPosition, int count);

    /** the bursts made so far, playing or idle */
    const std::vector<CollectBurst*>& Bursts() const { return _bursts; }
    /** the sparks made so far; a spark flies while its object is active */
    const std::vector<Engine::Image*>& Sparks() const { return _sparks; }
    /** the score labels made so far; a label rises while its object is active */
    const std::vector<Engine::Text*>& Scores() const { return _scores; }

private:
    CollectBurst& Take();
    Engine::Image& TakeSpark();
    Engine::Text& TakeScore();
    struct SparkRing
    {
        int count = kSparksPerBall;
        float travel = kSparkTravel; // against the ball's size
        float duration = kSparkDuration;
        float size = kSparkSize; // against the ball's size
        bool scattered = false;  // three distances instead of two
        Engine::Color second;    // every other spark's colour
    };
    void PlaySparks(Engine::Vector2 worldPosition, float ballSize, Engine::Color color, float firstAngle,
                    const SparkRing& ring);

    // Owned by the scene as children of this object.
    std::vector<CollectBurst*> _bursts;
    std::vector<Engine::Image*> _sparks;
    std::vector<Engine::Text*> _scores;
};

} // namespace Gameplay

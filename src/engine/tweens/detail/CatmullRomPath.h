#pragma once
// A Catmull-Rom curve through a list of points, walked at constant speed.
//
//   CatmullRomPath path({start, a, b});
//   Vector2 halfway = path.At(0.5f);   // half of the curve's length from start

#include "engine/core/Vector2.h"

#include <vector>

namespace Engine::detail
{

class CatmullRomPath
{
public:
    /** samples per segment when measuring the curve's length */
    static constexpr int kResolution = 10;

    CatmullRomPath() = default;
    /** the curve passes through every point in order; the ends are repeated as outer controls */
    explicit CatmullRomPath(std::vector<Vector2> points);

    /** the point at this fraction of the length; exactly the first and last points at 0 and 1 */
    Vector2 At(float fraction) const;
    float Length() const { return _lengths.empty() ? 0.0f : _lengths.back(); }

private:
    Vector2 OnSegment(int segment, float t) const;

    std::vector<Vector2> _points;
    std::vector<float> _lengths; // cumulative length at each sample, kResolution per segment
};

} // namespace Engine::detail

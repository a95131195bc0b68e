/*
 * Measures a spline once, then answers position queries by distance travelled along it. The
 * constructor samples each segment and stores running lengths. At turns a fraction into a wanted
 * length, finds the samples around it and hands a segment and local parameter to OnSegment, which
 * evaluates the cubic.
 */
#include "engine/tweens/detail/CatmullRomPath.h"

#include <algorithm>

namespace Engine::detail
{

CatmullRomPath::CatmullRomPath(std::vector<Vector2> points) : _points(std::move(points))
{
    const int segments = static_cast<int>(_points.size()) - 1;
    // Fewer than two points leave _lengths empty, which At checks before it searches the table.
    if (segments < 1)
    {
        return;
    }
    _lengths.reserve(static_cast<std::size_t>(segments) * static_cast<std::size_t>(kResolution) + 1);
    _lengths.push_back(0.0f);
    Vector2 previous = _points.front();
    for (int s = 0; s < segments; ++s)
    {
        for (int i = 1; i <= kResolution; ++i)
        {
            const Vector2 p = OnSegment(s, static_cast<float>(i) / kResolution);
            _lengths.push_back(_lengths.back() + (p - previous).Length());
            previous = p;
        }
    }
}

Vector2 CatmullRomPath::At(float fraction) const
{
    if (_points.empty())
    {
        return {};
    }
    // Written as a negated comparison so that NaN also lands here, along with zero and negatives.
    if (!(fraction > 0.0f) || _lengths.empty())
    {
        return _points.front();
    }
    if (fraction >= 1.0f || Length() <= 0.0f)
    {
        return _points.back();
    }
    const float wanted = fraction * Length();
    const auto upper = std::upper_bound(_lengths.begin(), _lengths.end(), wanted);
    // Takes the last sample not beyond the wanted length; the upper clamp keeps sample + 1 inside
    // the table.
    const int sample =
        std::clamp(static_cast<int>(upper - _lengths.begin()) - 1, 0, static_cast<int>(_lengths.size()) - 2);
    const float from = _lengths[static_cast<std::size_t>(sample)];
    const float span = _lengths[static_cast<std::size_t>(sample) + 1] - from;
    const float within = span > 0.0f ? (wanted - from) / span : 0.0f;
    const int segment = sample / kResolution;
    // With 10 samples per segment, sample 13 and within 0.5 give segment 1 and t = 0.35.
    const float t = (static_cast<float>(sample % kResolution) + within) / kResolution;
    return OnSegment(segment, t);
}

Vector2 CatmullRomPath::OnSegment(int segment, float t) const
{
    const int last = static_cast<int>(_points.size()) - 1;
    // Clamping repeats the end points where a neighbour is absent.
    const auto point = [&](int i) { return _points[static_cast<std::size_t>(std::clamp(i, 0, last))]; };
    const Vector2 p0 = point(segment - 1);
    const Vector2 p1 = point(segment);
    const Vector2 p2 = point(segment + 1);
    const Vector2 p3 = point(segment + 2);
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

} // namespace Engine::detail

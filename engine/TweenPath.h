#pragma once

#include "core/Math.h"

#include <vector>

namespace tessivo {

enum class PathType { Linear, CatmullRom };

// A path through a list of points, walked by arc length: Evaluate(0.5) is half
// way along the path's length, not half way through its points, so an effect
// flies at an even pace whatever the spacing of its points. Each curved
// segment is sampled `resolution` times to measure it.
class TweenPath {
public:
    TweenPath() = default;
    TweenPath(std::vector<Vec3> points, PathType type, int resolution = 10);

    Vec3 Evaluate(float fraction) const;
    float Length() const { return m_length; }
    std::size_t PointCount() const { return m_points.size(); }
    const Vec3& Point(std::size_t i) const { return m_points[i]; }
    // The fraction of the length at which the path passes point i.
    float FractionAt(std::size_t i) const;

private:
    Vec3 AtParameter(std::size_t segment, float u) const;

    std::vector<Vec3> m_points;
    PathType m_type = PathType::Linear;
    int m_resolution = 1;
    // Arc length at each sample; sample k lies at segment k / m_resolution.
    std::vector<float> m_sampleLength;
    float m_length = 0;
};

} // namespace tessivo

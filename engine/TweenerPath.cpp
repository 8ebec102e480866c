#include "engine/TweenerPath.h"

#include <utility>

namespace tessivo {

PathTweener::PathTweener(TweenGetter<Vec3> get, TweenSetter<Vec3> set, std::vector<Vec3> waypoints, PathType type, int resolution)
    : m_get(std::move(get)), m_set(std::move(set)), m_waypoints(std::move(waypoints)), m_type(type), m_resolution(resolution)
{
}

void PathTweener::Begin()
{
    std::vector<Vec3> points;
    points.reserve(m_waypoints.size() + 1);
    if (m_get)
        points.push_back(m_get());
    points.insert(points.end(), m_waypoints.begin(), m_waypoints.end());
    m_path = TweenPath(std::move(points), m_type, m_resolution);
}

void PathTweener::Apply(float progress)
{
    // A path has no meaning beyond its ends, so an overshooting ease holds there.
    if (m_set && m_path.PointCount() > 0)
        m_set(m_path.Evaluate(progress));
}

} // namespace tessivo

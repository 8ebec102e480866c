/*
 * Turns a list of points into a path that can be walked by distance. The constructor adds up the
 * straight steps between samples into a table of running lengths, and lookups search that table to
 * turn a share of the length back into a segment and a parameter on it. Both sides rely on point i
 * sitting at table index i * m_resolution.
 */
#include "engine/TweenPath.h"

#include <algorithm>

namespace tessivo {

TweenPath::TweenPath(std::vector<Vec3> points, PathType type, int resolution)
    : m_type(type)
    , m_resolution(type == PathType::Linear ? 1 : std::max(1, resolution))
{
    // A repeated point would give a zero-length segment and a kinked tangent.
    for (const Vec3& p : points)
        if (m_points.empty() || !(m_points.back() == p))
            m_points.push_back(p);
    // The table stays empty here and the length 0; Evaluate and FractionAt both return before
    // indexing it.
    if (m_points.size() < 2)
        return;

    const std::size_t segments = m_points.size() - 1;
    m_sampleLength.reserve(segments * m_resolution + 1);
    m_sampleLength.push_back(0);
    Vec3 previous = m_points.front();
    for (std::size_t s = 0; s < segments; ++s) {
        for (int k = 1; k <= m_resolution; ++k) {
            const Vec3 p = k == m_resolution ? m_points[s + 1] : AtParameter(s, static_cast<float>(k) / m_resolution);
            m_length += Vec3::Distance(previous, p);
            m_sampleLength.push_back(m_length);
            previous = p;
        }
    }
}

Vec3 TweenPath::AtParameter(std::size_t segment, float u) const
{
    const Vec3& p1 = m_points[segment];
    const Vec3& p2 = m_points[segment + 1];
    if (m_type == PathType::Linear)
        return Vec3::Lerp(p1, p2, u);
    // The ends are mirrored so the curve leaves the first point heading for the second.
    const Vec3 p0 = segment > 0 ? m_points[segment - 1] : p1 * 2 - p2;
    const Vec3 p3 = segment + 2 < m_points.size() ? m_points[segment + 2] : p2 * 2 - p1;
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

Vec3 TweenPath::Evaluate(float fraction) const
{
    if (m_points.empty())
        return {};
    if (m_points.size() == 1 || fraction <= 0)
        return m_points.front();
    if (fraction >= 1)
        return m_points.back();

    const float target = fraction * m_length;
    const auto it = std::upper_bound(m_sampleLength.begin(), m_sampleLength.end(), target);
    // The table starts at 0 and target is not negative, so the search lands on index 1 or later
    // and sample - 1 is valid.
    const std::size_t sample = std::min<std::size_t>(it - m_sampleLength.begin(), m_sampleLength.size() - 1);
    const float before = m_sampleLength[sample - 1];
    const float span = m_sampleLength[sample] - before;
    const float within = span > 0 ? (target - before) / span : 0;
    // With a resolution of 10, sample 14 and within 0.5 give 1.35: segment 1 at parameter 0.35.
    const float position = (static_cast<float>(sample - 1) + within) / m_resolution;
    const std::size_t segment = std::min<std::size_t>(static_cast<std::size_t>(position), m_points.size() - 2);
    return AtParameter(segment, position - static_cast<float>(segment));
}

float TweenPath::FractionAt(std::size_t i) const
{
    // Without a length to divide by, the first point counts as the start and the others as the
    // end.
    if (m_length <= 0 || i >= m_points.size())
        return i == 0 ? 0.f : 1.f;
    return m_sampleLength[i * m_resolution] / m_length;
}

} // namespace tessivo

#pragma once

#include "engine/TweenPath.h"
#include "engine/TweenerValue.h"

#include <vector>

namespace tessivo {

// Moves a point along a path that starts wherever the target is when the
// tween starts and then runs through the given waypoints.
class PathTweener final : public Tweener {
public:
    PathTweener(TweenGetter<Vec3> get, TweenSetter<Vec3> set, std::vector<Vec3> waypoints, PathType type, int resolution);

    void Begin() override;
    void Apply(float progress) override;
    float Distance() const override { return m_path.Length(); }

private:
    TweenGetter<Vec3> m_get;
    TweenSetter<Vec3> m_set;
    std::vector<Vec3> m_waypoints;
    PathType m_type;
    int m_resolution;
    TweenPath m_path;
};

} // namespace tessivo

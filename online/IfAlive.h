#pragma once

#include <memory>
#include <utility>

namespace tessivo {

// A completion that does nothing once its owner is gone: the owner keeps the
// token, a late answer finds it expired.
template <typename F>
auto IfAlive(const std::shared_ptr<bool>& alive, F f)
{
    return [alive = std::weak_ptr<bool>(alive), f = std::move(f)](auto&&... args) mutable {
        if (!alive.expired())
            f(std::forward<decltype(args)>(args)...);
    };
}

} // namespace tessivo

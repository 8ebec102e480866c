#pragma once

#include "core/Locator.h"
#include "engine/Component.h"
#include "engine/Property.h"

#include <cstdint>

namespace tessivo {

// The loading veil over everything while a screen builds itself: the home
// screen puts it up while it starts and when it hands over to a game, and the
// game screen lifts it once its board and tray are made. A screen that never
// lifts it does not leave the player behind it: it goes by itself after
// longestShown seconds.
class LoadingContent final : public Component {
public:
    static LoadingContent* Instance() { return Locator::Find<LoadingContent>(); }
    // Nothing happens without a veil.
    static void SetShown(bool shown);
    bool Shown() const;

    float longestShown = 3;

    static const PropertyTable& Properties();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::uint64_t m_dumpId = 0;
};

} // namespace tessivo

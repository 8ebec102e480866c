#pragma once

#include "core/Event.h"

namespace tessivo {

// What the customise shop tells the screens that show its items: the player
// picked another theme, block skin or avatar. Raised once the choice is
// stored, so a listener reads the new current item.
class CustomizeShopEvents {
    static inline Event<> s_themeChanged;
    static inline Event<> s_blockChanged;
    static inline Event<> s_avatarChanged;

public:
    static inline Sink<> OnThemeChanged { s_themeChanged };
    static inline Sink<> OnBlockChanged { s_blockChanged };
    static inline Sink<> OnAvatarChanged { s_avatarChanged };

    static void ThemeChanged() { s_themeChanged.Invoke(); }
    static void BlockChanged() { s_blockChanged.Invoke(); }
    static void AvatarChanged() { s_avatarChanged.Invoke(); }
};

} // namespace tessivo

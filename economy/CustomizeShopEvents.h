#pragma once

#include "core/Event.h"

namespace tessivo {

// What the customise shop tells the screens that show its items: the player
// picked another block skin or another avatar.
class CustomizeShopEvents {
    static inline Event<> s_blockChanged;
    static inline Event<> s_avatarChanged;

public:
    static inline Sink<> OnBlockChanged { s_blockChanged };
    static inline Sink<> OnAvatarChanged { s_avatarChanged };

    // The shop raises these once the choice is stored.
    static void BlockChanged() { s_blockChanged.Invoke(); }
    static void AvatarChanged() { s_avatarChanged.Invoke(); }
};

} // namespace tessivo

#pragma once

#include "engine/Link.h"
#include "engine/ui/Text.h"
#include "profile/Achievements.h"
#include "profile/scene/OneAtATimeToast.h"

namespace tessivo {

// The toast that tells a tier of an achievement was reached and can be collected.
class AchievementNotification final : public OneAtATimeToast<AchievementNotification> {
public:
    void Show(const Achievements& reached);

    static const PropertyTable& Properties();

private:
    Link<Text> m_titelText;
    Link<Text> m_disText;
};

} // namespace tessivo

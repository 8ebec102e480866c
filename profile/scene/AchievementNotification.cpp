/*
 * Fills the toast's two labels by text id, one fixed headline and the title of the achievement
 * passed in, through links the property table binds by name.
 */
#include "profile/scene/AchievementNotification.h"

#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"

namespace tessivo {

void AchievementNotification::Show(const Achievements& reached)
{
    LocalizationExtention::setTextWithID(m_titelText.Get(Owner()), "txtAchievementReached");
    // The title is a text id, not ready display text.
    LocalizationExtention::setTextWithID(m_disText.Get(Owner()), reached.title);
}

const PropertyTable& AchievementNotification::Properties()
{
    using P = PropertyOf<AchievementNotification>;
    static const PropertyTable table {
        PanelProperty(),
        P::Path("titelText", &AchievementNotification::m_titelText),
        P::Path("disText", &AchievementNotification::m_disText),
    };
    return table;
}

} // namespace tessivo

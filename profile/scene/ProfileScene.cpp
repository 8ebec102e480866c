/*
 * Brings the profile into the engine in two independent steps: component types are registered
 * under names, and managers are created as live objects in a given scene. The managers are added
 * by type and are not registered by name here.
 */
#include "profile/scene/ProfileScene.h"

#include "engine/ComponentRegistry.h"
#include "engine/Scene.h"
#include "profile/scene/AchievementCollectVideo.h"
#include "profile/scene/AchievementNotification.h"
#include "profile/scene/AchievementRow.h"
#include "profile/scene/AchievementScreen.h"
#include "profile/scene/EditProfilePopup.h"
#include "profile/scene/LevelModeunlockNotification.h"
#include "profile/scene/ProfileUpdatedNotification.h"
#include "profile/scene/SaveRetry.h"
#include "profile/scene/SessionManager.h"
#include "profile/scene/SetAvatarImage.h"
#include "profile/scene/UserDataManager.h"

namespace tessivo {

void RegisterProfileComponents()
{
    // Each name is the key its type is looked up by, so renaming a class must leave the string
    // alone.
    ComponentRegistry::Register<AchievementCollectVideo>("AchievementCollectVideo");
    ComponentRegistry::Register<AchievementNotification>("AchievementNotification");
    ComponentRegistry::Register<AchievementRow>("AchievementRow");
    ComponentRegistry::Register<AchievementScreen>("AchievementScreen");
    ComponentRegistry::Register<EditProfilePopup>("EditProfilePopup");
    ComponentRegistry::Register<LevelModeunlockNotification>("LevelModeunlockNotification");
    ComponentRegistry::Register<ProfileUpdatedNotification>("ProfileUpdatedNotification");
    ComponentRegistry::Register<SetAvatarImage>("SetAvatarImage");
}

void CreateProfileManagers(Scene& scene)
{
    // Each manager gets an object of its own. UserDataManager hears sessions through a static
    // event of SessionManager, so it needs no pointer to this object.
    scene.CreateObject("SessionManager")->AddComponent<SessionManager>();
    scene.CreateObject("UserDataManager")->AddComponent<UserDataManager>();
    scene.CreateObject("SaveRetry")->AddComponent<SaveRetry>();
}

} // namespace tessivo

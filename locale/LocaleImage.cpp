/*
 * Keeps the Image on the same object in step with the language. Awake finds the Image, OnEnable
 * subscribes and draws, and OnDisable ends the subscription.
 */
#include "locale/LocaleImage.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "locale/LocaleManager.h"

namespace tessivo {

const PropertyTable& LocaleImage::Properties()
{
    using P = PropertyOf<LocaleImage>;
    static const PropertyTable table { P::Field("imageID", &LocaleImage::imageID), P::Field("loadFolderName", &LocaleImage::loadFolderName),
        P::Field("doOverrideNativeSize", &LocaleImage::doOverrideNativeSize) };
    return table;
}

void LocaleImage::Awake() { thisImage = Owner().GetComponent<Image>(); }

void LocaleImage::OnEnable()
{
    m_changed = Connection(LocaleManager::OnLocaleChangedEvent, [this](const Locale&) { Render(); });
    // Catches up with a change made while this was disabled. Without a manager, the first draw
    // waits for the event.
    if (LocaleManager::Instance())
        Render();
}

void LocaleImage::OnDisable() { m_changed.Reset(); }

void LocaleImage::Render()
{
    LocaleManager* manager = LocaleManager::Instance();
    if (!manager || imageID.empty())
        return;
    const std::string sprite = manager->GetSpriteFromID(loadFolderName, imageID);
    if (sprite.empty() || !thisImage)
        return; // keeps its picture
    thisImage->SetSprite(sprite);
    // Comes after the new sprite is set, because the native size depends on it.
    if (doOverrideNativeSize)
        thisImage->SetNativeSize();
}

} // namespace tessivo

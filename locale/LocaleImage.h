#pragma once

#include "core/Event.h"
#include "engine/Component.h"
#include "engine/Property.h"

#include <string>

namespace tessivo {

class Image;

// A picture that changes with the language: the sprite folder/imageID_CODE of
// the current language, when the game has one.
class LocaleImage : public Component {
public:
    static const PropertyTable& Properties();

    std::string imageID;
    std::string loadFolderName;
    bool doOverrideNativeSize = false;
    Image* thisImage = nullptr;

    void Render();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Connection m_changed;
};

} // namespace tessivo

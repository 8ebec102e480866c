#pragma once

#include "core/WallClock.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Property.h"
#include "engine/Scene.h"

#include <string>

namespace tessivo {

struct clsNotificationData {
    std::string title, data;
};

// The desktop store's toast: its document and when it would fire. This build
// shows no toasts, so nothing goes further and clearing has nothing to clear.
class NotificationHelper_WSA final : public Component {
public:
    static NotificationHelper_WSA* Instance() { return Locator::Find<NotificationHelper_WSA>(); }
    struct Toast {
        std::string document;
        WallClock::TimePoint fireTime;
    };

    // The texts and the image name are the document's values, escaped as such:
    // a quote or a "<" in them stays text. fireTimeArg is not read.
    Toast SetNotification(const std::string& mTitle, const std::string& mText, const std::string& mIntentData,
                          const std::string& imageName, int mFireTimeToAddInMinutes, int fireTimeArg = 0);
    void ClearAlNotifications() {}
    void RemoveAllScheduledNotifications() {}

    static std::string ToastDocument(const std::string& title, const std::string& text, const std::string& launch,
                                     const std::string& imageName);

    static const PropertyTable& Properties();

protected:
    void Awake() override { ProvideOnce<NotificationHelper_WSA>(); }
};

} // namespace tessivo

/*
 * Turns a required version text into a plain number and starts the store's update flow when that
 * number differs from the stored one; the desktop's store link only logs the request.
 */
#include "services/InAppUpdateController.h"

#include "core/Locator.h"
#include "core/Log.h"
#include "core/Settings.h"
#include "core/Version.h"

#include <charconv>

namespace tessivo {

namespace {

class DesktopStoreUpdate final : public StoreUpdateLink {
public:
    bool IsAvailable() const override { return false; }
    void StartUpdateFlow() override { Log::Info("in-app update: no store on this device, nothing to start"); }
};

} // namespace

StoreUpdateLink& StoreUpdateLink::Fallback()
{
    static DesktopStoreUpdate desktop;
    return desktop;
}

void InAppUpdateController::SetGameUpdatePreference(const std::string& retrievedVersion)
{
    if (retrievedVersion.empty())
        return;
    if (!Version::Parse(retrievedVersion)) {
        Log::Warning("forced update: \"", retrievedVersion, "\" is not a version; ignored");
        return;
    }
    // Stored as the version's digits run together, as earlier releases kept it.
    std::string digits;
    for (char c : retrievedVersion)
        if (c >= '0' && c <= '9')
            digits += c;
    int number = 0;
    // "1.4.2" gives 142. Digits too many for an int make from_chars fail, and the check below then
    // leaves the settings untouched.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc() || end != digits.data() + digits.size() || number == 0)
        return;
    Settings& settings = Locator::Get<Settings>();
    // Once a number is stored, asking for it again starts no second flow.
    if (number != settings.GetInt("ForceUpdateVersion")) {
        settings.SetInt("ForceUpdateNativeShown", 0);
        Locator::Get<StoreUpdateLink>().StartUpdateFlow();
    }
    settings.SetInt("ForceUpdateVersion", number);
}

} // namespace tessivo

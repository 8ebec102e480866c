/*
 * Brackets a rate-us popup's time on screen: OnEnable raises the keeper's flag before calling
 * Opened, and OnDisable lowers it and has the popup Record its answer.
 */
#include "shell/RateUsScreen.h"

#include "core/Locator.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "profile/UserProfile.h"
#include "shell/RateUs_Manage.h"

namespace tessivo {

RateUsScreen::RateUsScreen()
{
    // State is pure virtual here, so the constructor only hands over a lambda; it must not be
    // called until the derived popup is built.
    ReportState([this] { return State(); });
}

void RateUsScreen::OnEnable()
{
    ScreenBase::OnEnable();
    if (RateUs_Manage* keeper = RateUs_Manage::Instance()) {
        keeper->ShowInDump();
        keeper->isRateUsScreen = true;
    }
    Opened();
}

void RateUsScreen::OnDisable()
{
    ScreenBase::OnDisable();
    // The keeper made when this opened; gone only as the app ends, when nothing is made again.
    RateUs_Manage* keeper = Locator::Find<RateUs_Manage>();
    // A keeper being destroyed is left alone, and the answer goes unrecorded.
    if (keeper && !keeper->IsDestroying()) {
        keeper->isRateUsScreen = false;
        Record(*keeper);
    }
}

void RateUsScreen::Rate()
{
    if (UserProfile* profile = UserProfile::Instance()) {
        profile->RateUsCountOnLevelComplete = 0;
        profile->OnRateus();
    }
}

void RateUsScreen::AddNoThanks()
{
    Settings& stored = Locator::Get<Settings>();
    stored.Set(setting::PressedNoThanks, stored.Get(setting::PressedNoThanks) + 1);
}

} // namespace tessivo

#pragma once

#include "core/SettingKeys.h"

#include <map>
#include <optional>
#include <string>

namespace tessivo {

class Resources;

// What the screen stack and the back key do differently for a screen, read
// from data/screens.xml (its comment says what each rule means). A screen
// that is not listed follows none of them, so a new ordinary screen is just
// its template.
struct ScreenRule {
    enum class Flow { None, Game, GameOver, Episodes };
    enum class BackKey { Back, Ignored, Opens };

    std::string role;
    bool staysAtBottom = false;
    bool keepsTaps = false;
    bool overlay = false;
    bool releasesResources = false;
    bool backVeto = false;
    std::optional<SettingKey<int>> backAllowedBySetting;
    Flow flow = Flow::None;
    std::string backOpens;
    BackKey backKey = BackKey::Back;
    std::string backKeyOpens;
    bool closeHidesBelow = false;
};

class ScreenRules {
public:
    // The table of the resources; a missing or broken one is logged and leaves no rules.
    static ScreenRules Load(Resources& resources);
    static ScreenRules FromXml(const std::string& xml, const std::string& sourceName);

    const ScreenRule& For(const std::string& screenName) const;
    // The screen listed with the role ("Menu", "Shop"); empty when none is.
    std::string WithRole(const std::string& role) const;

private:
    std::map<std::string, ScreenRule> m_rules;
};

} // namespace tessivo

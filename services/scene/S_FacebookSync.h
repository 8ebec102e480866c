#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "engine/Routine.h"
#include "shell/ScreenBase.h"

namespace tessivo {

class Text;

// The wait for the account's sync: it looks whether the sync has finished at
// once and 5, 10 and 15 s after opening, and closes then, or after 120 s at
// the latest; it only ever closes itself.
class S_FacebookSync final : public ScreenBase {
public:
    static constexpr double kChecks[] = { 0, 5, 10, 15 };
    static constexpr double kLongest = 120;

    S_FacebookSync();

    static const PropertyTable& Properties();

protected:
    void Start() override;

private:
    Routine Watch();
    void CloseIfOnTop();
    Link<Text> txtMessage;
    int m_checks = 0;
};

} // namespace tessivo

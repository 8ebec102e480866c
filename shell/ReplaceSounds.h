#pragma once

#include "engine/Link.h"
#include "engine/Property.h"
#include "shell/ScreenBase.h"

namespace tessivo {

class Button;
class Text;

// The debug screen "ReplaceSound": a start button and the replacement run's
// progress, line by line.
class ReplaceSounds final : public ScreenBase {
public:
    ReplaceSounds();

    void StartReplace() { Run("StartReplace"); }
    void OnClose();

    static const PropertyTable& Properties();

protected:
    void OnEnable() override;

private:
    Link<Text> m_replaceText;
    Link<Button> m_replaceButton;
    Link<Button> m_close;
};

} // namespace tessivo

/*
 * Counts taps on a button while enabled, showing the count in a label and playing a sound, and
 * offers a dump of the taps and both boxes' contacts. The click handler and the dump entry both
 * capture this, so OnDisable has to undo what OnEnable set up.
 */
#include "shell/SampleScreen.h"

#include "core/Locator.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "locale/LocalizationExtention.h"
#include "platform/audio/AudioDevice.h"
#include "platform/driver/DumpRegistry.h"
#include "shell/SampleBox.h"

namespace tessivo {

void SampleScreen::OnEnable()
{
    if (Button* button = m_countButton.Get(Owner()))
        m_connections.Add(button->OnClick, [this] { OnCountTapped(); });
    m_dumpId = DumpRegistry::Add(Owner().Name(), [this] {
        // The link is resolved each time the dump is taken, and a box that is not found is
        // reported as null.
        auto contacts = [this](Link<SampleBox>& link) {
            SampleBox* box = link.Get(Owner());
            return box ? nlohmann::json { { "begin", box->begins }, { "end", box->ends } } : nlohmann::json();
        };
        return nlohmann::json { { "taps", m_taps }, { "dragBox", contacts(m_dragBox) }, { "targetBox", contacts(m_targetBox) } };
    });
}

void SampleScreen::OnDisable()
{
    m_connections.Clear();
    DumpRegistry::Remove(m_dumpId);
}

void SampleScreen::OnCountTapped()
{
    // Not reset on enable, so the count goes on after the screen was disabled.
    ++m_taps;
    LocalizationExtention::setTextWithkey(m_label.Get(Owner()), "txtTaps", std::to_string(m_taps), "###");
    Locator::Get<AudioDevice>().PlayOneShot("tap");
}

const PropertyTable& SampleScreen::Properties()
{
    using P = PropertyOf<SampleScreen>;
    static const PropertyTable table {
        P::Path("countButton", &SampleScreen::m_countButton),
        P::Path("label", &SampleScreen::m_label),
        P::Path("dragBox", &SampleScreen::m_dragBox),
        P::Path("targetBox", &SampleScreen::m_targetBox),
    };
    return table;
}

} // namespace tessivo

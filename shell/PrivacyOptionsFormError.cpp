/*
 * Puts FailError on the label at start and registers the close action and the state report.
 */
#include "shell/PrivacyOptionsFormError.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "shell/ButtonPair.h"

namespace tessivo {

PrivacyOptionsFormError::PrivacyOptionsFormError()
{
    Action("OnCloseButton", ButtonPair::CloseTop);
    // The label is looked up at each report, so message is its text at that moment, or empty when
    // the link finds no label.
    ReportState([this] {
        const Text* shown = TextMessage.Get(Owner());
        return nlohmann::json { { "FailError", FailError }, { "message", shown ? shown->GetText() : std::string() } };
    });
}

void PrivacyOptionsFormError::Start()
{
    // Copied once: a FailError set later reaches the report but not the label.
    if (Text* text = TextMessage.Get(Owner()))
        text->SetText(FailError);
}

const PropertyTable& PrivacyOptionsFormError::Properties()
{
    using P = PropertyOf<PrivacyOptionsFormError>;
    using E = PrivacyOptionsFormError;
    static const PropertyTable table {
        P::Field("FailError", &E::FailError),
        P::Path("TextMessage", &E::TextMessage),
    };
    return table;
}

} // namespace tessivo

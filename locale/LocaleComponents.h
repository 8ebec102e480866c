#pragma once

namespace tessivo {

// Makes the localisation's components known to templates (LocaleText_uGUI
// with its txtID, Locale_FormattedText, LocaleImage
// and ManageFontType), and the text meshes with theirs.
void RegisterLocaleComponents();

} // namespace tessivo

/*
 * Registers component classes under the names that templates use for them. Each string equals its
 * class name, so after renaming a class the old string has to stay or the templates that hold it
 * have to change.
 */
#include "locale/LocaleComponents.h"

#include "engine/ComponentRegistry.h"
#include "engine/TextMesh.h"
#include "locale/LocaleImage.h"
#include "locale/LocaleText_uGUI.h"
#include "locale/Locale_FormattedText.h"
#include "locale/ManageFontType.h"
#include "locale/mesh/LocaleText_Orbrin.h"

namespace tessivo {

void RegisterLocaleComponents()
{
    ComponentRegistry::Register<LocaleText_uGUI>("LocaleText_uGUI");
    ComponentRegistry::Register<Locale_FormattedText>("Locale_FormattedText");
    ComponentRegistry::Register<LocaleImage>("LocaleImage");
    ComponentRegistry::Register<ManageFontType>("ManageFontType");
    ComponentRegistry::Register<TextMesh>("TextMesh");
    ComponentRegistry::Register<LocaleText_Orbrin>("LocaleText_Orbrin");
}

} // namespace tessivo

/*
 * Checks how a system locale is turned into the game's language name and its short code.
 */
#include "core/DesktopAppServices.h"

#include <gtest/gtest.h>

namespace tessivo::test {
namespace {

TEST(DeviceLanguageTest, LocaleToLanguageNameAndCode)
{
    // Name and code are looked up separately: Hindi has a code but no name. For Chinese the script
    // or region picks the name, so zh_TW is traditional and zh_CN simplified, while the code stays
    // zh. "C" and an empty locale fall back to English with an empty code.
    struct Case {
        const char* locale;
        const char* name;
        const char* code;
    } cases[] = {
        { "de_DE.UTF-8", "German", "de" },
        { "pt_BR", "Portuguese", "pt" },
        { "zh_CN.UTF-8", "ChineseSimplified", "zh" },
        { "zh-Hant-HK", "ChineseTraditional", "zh" },
        { "zh_TW", "ChineseTraditional", "zh" },
        { "nb_NO", "Norwegian", "nb" },
        { "sr_RS@latin", "SerboCroatian", "sr" },
        { "fi", "Finnish", "fi" },
        { "id_ID", "Indonesian", "in" }, // the codes our language list uses
        { "hi_IN", "Unknown", "hin" },
        { "ar_SA.UTF-8", "Arabic", "ar" },
        { "el_GR", "Greek", "el" },
        { "C", "English", "" },
        { "", "English", "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopAppServices::LanguageName(c.locale), c.name) << c.locale;
        EXPECT_EQ(DesktopAppServices::LanguageCode(c.locale), c.code) << c.locale;
    }
}

} // namespace
} // namespace tessivo::test

/*
 * Answers for the desktop where data lives, which language the player uses and how a link is
 * opened. The constructor settles the data folder, and the temporary folder hangs below it. For
 * the language, PreferredLocale picks a locale from the environment, Split cuts it into parts, and
 * LanguageName or LanguageCode maps those parts; nothing is cached, so each question reads the
 * environment again.
 */
#include "core/DesktopAppServices.h"

#include "core/Files.h"
#include "core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <thread>

// POSIX has the program declare this itself. OpenURL hands it on so that the child gets the game's
// environment.
extern char** environ;

namespace tessivo {

namespace {
// An empty part was not given. The script keeps the case it was written in, so it is compared
// exactly.
struct LocaleParts {
    std::string language; // lower case, "de"
    std::string script;   // "Hant", when given
    std::string region;   // upper case, "DE"
};

// "de_DE.UTF-8@euro", "zh-Hant-TW", "pt_BR" -> its parts; "C" and "POSIX" name no language.
LocaleParts Split(const std::string& locale)
{
    LocaleParts parts;
    // Cuts off encoding and modifier: "de_DE.UTF-8@euro" becomes "de_DE". With neither present,
    // find_first_of gives npos and the whole text stays.
    const std::string base = locale.substr(0, locale.find_first_of(".@"));
    if (base.empty() || base == "C" || base == "POSIX")
        return parts;
    std::size_t start = 0;
    // For "pt_BR" the fields start at 0 and 3; the last one ends at size 5, which moves start to 6
    // and ends the loop. A trailing separator, as in "pt_", gives an empty field that is ignored.
    for (int field = 0; start <= base.size(); ++field) {
        const std::size_t end = std::min(base.find_first_of("_-", start), base.size());
        std::string part = base.substr(start, end - start);
        if (field == 0) {
            // The cast matters: tolower is undefined for negative char values.
            for (char& c : part)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            parts.language = part;
        } else if (part.size() == 4) {
            // After the language, length alone tells a script from a region: in "zh-Hant-TW",
            // "Hant" has four characters and "TW" has two.
            parts.script = part;
        } else if (!part.empty()) {
            for (char& c : part)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            parts.region = part;
        }
        start = end + 1;
    }
    return parts;
}
} // namespace

std::string DesktopAppServices::LanguageName(const std::string& locale)
{
    const LocaleParts parts = Split(locale);
    if (parts.language.empty())
        return "English";
    if (parts.language == "zh") {
        // Chinese has one code but two names, so it is settled before the table. "zh_TW" is
        // traditional by region alone; "zh_CN" and plain "zh" are simplified.
        const bool traditional = parts.script == "Hant" || parts.region == "TW" || parts.region == "HK" || parts.region == "MO";
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    // The names a device reports; languages without one here are "Unknown".
    static const struct {
        // Lower case, to match what Split returns. Several codes may share a name, such as "he"
        // and "iw" for Hebrew.
        const char* code;
        const char* name;
    } names[] = { { "af", "Afrikaans" }, { "ar", "Arabic" }, { "be", "Belarusian" }, { "bg", "Bulgarian" }, { "bs", "SerboCroatian" },
        { "ca", "Catalan" }, { "cs", "Czech" }, { "da", "Danish" }, { "de", "German" }, { "el", "Greek" }, { "en", "English" },
        { "es", "Spanish" }, { "et", "Estonian" }, { "eu", "Basque" }, { "fi", "Finnish" }, { "fo", "Faroese" }, { "fr", "French" },
        { "he", "Hebrew" }, { "hr", "SerboCroatian" }, { "hu", "Hungarian" }, { "id", "Indonesian" }, { "in", "Indonesian" },
        { "is", "Icelandic" }, { "it", "Italian" }, { "iw", "Hebrew" }, { "ja", "Japanese" }, { "ko", "Korean" }, { "lt", "Lithuanian" },
        { "lv", "Latvian" }, { "ms", "Malay" }, { "nb", "Norwegian" }, { "nl", "Dutch" }, { "nn", "Norwegian" }, { "no", "Norwegian" },
        { "pl", "Polish" }, { "pt", "Portuguese" }, { "ro", "Romanian" }, { "ru", "Russian" }, { "sk", "Slovak" }, { "sl", "Slovenian" },
        { "sr", "SerboCroatian" }, { "sv", "Swedish" }, { "th", "Thai" }, { "tr", "Turkish" }, { "uk", "Ukrainian" }, { "vi", "Vietnamese" } };
    for (auto& n : names)
        if (parts.language == n.code)
            return n.name;
    return "Unknown";
}

std::string DesktopAppServices::LanguageCode(const std::string& locale)
{
    // Our language list writes Indonesian with its older code and Hindi with its three letters.
    const std::string language = Split(locale).language;
    // Region and script are dropped, so "id_ID" gives "in" and "pt_BR" gives "pt". A locale that
    // names no language gives an empty code, where LanguageName says "English".
    if (language == "id")
        return "in";
    if (language == "hi")
        return "hin";
    return language;
}

AppServices& AppServices::Fallback()
{
    // Built on the first call, which also makes the default data folders on disk.
    static DesktopAppServices fallback;
    return fallback;
}

std::string DesktopAppServices::DefaultDataDir()
{
    // The first variable that is set and not empty wins. This one is used as it stands, while the
    // next two get a subfolder; the last resort is relative to the current directory.
    if (const char* dir = std::getenv("TESSIVO_DATA_DIR"); dir && *dir)
        return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/tessivo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/tessivo";
    return ".tessivo";
}

// The temporary path is built from m_dataDir, not from the parameter, which may have been moved
// from by then. This relies on m_dataDir being declared before m_tempDir.
DesktopAppServices::DesktopAppServices(std::string dataDir)
    : m_dataDir(dataDir.empty() ? DefaultDataDir() : std::move(dataDir))
    , m_tempDir(m_dataDir + "/tmp")
{
    Files::MakeDirectories(m_dataDir);
    Files::MakeDirectories(m_tempDir);
}

// The machine's product name where its firmware tells it, else its architecture.
std::string AppServices::DeviceModel() const
{
    std::string model = Files::Read("/sys/class/dmi/id/product_name").value_or("");
    // The firmware file ends in a newline; a name of nothing but white space becomes empty and
    // falls through to the architecture.
    while (!model.empty() && std::isspace(static_cast<unsigned char>(model.back())))
        model.pop_back();
    if (!model.empty())
        return model;
    utsname names {};
    return ::uname(&names) == 0 ? names.machine : "unknown";
}

std::string AppServices::OperatingSystem() const
{
    utsname names {};
    if (::uname(&names) != 0)
        return "unknown";
    return std::string(names.sysname) + " " + names.release;
}

std::string DesktopAppServices::Version() const { return "1.0.0"; }
std::string DesktopAppServices::Identifier() const { return "com.tessivo.game"; }

std::string DesktopAppServices::PreferredLocale() const
{
    // The usual POSIX precedence: LC_ALL overrides the others. An empty variable is passed over,
    // but "C" is a value and stops the search, even when LANG names a language.
    for (const char* var : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if (const char* v = std::getenv(var); v && *v)
            return v;
    return {};
}

std::string DesktopAppServices::SystemLanguage() const { return LanguageName(PreferredLocale()); }
std::string DesktopAppServices::DeviceSelectedLanguage() const { return LanguageCode(PreferredLocale()); }

bool DesktopAppServices::IsWebLink(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

void DesktopAppServices::OpenURL(const std::string& url)
{
    // Only web links leave the game; the URL is passed as one argument, never through a shell.
    if (!IsWebLink(url)) {
        Log::Info("not opening ", url, " on the desktop");
        return;
    }
    pid_t pid = 0;
    const char* argv[] = { "xdg-open", url.c_str(), nullptr };
    // Looks for xdg-open on PATH and returns an error number, 0 meaning the child was started, not
    // that a page was shown.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0) {
        Log::Info("opened ", url);
        // The child must be waited for or it stays a zombie. A detached thread does it so that the
        // game does not block, with pid copied because this function returns first.
        std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    } else
        Log::Warning("could not open ", url);
}

} // namespace tessivo

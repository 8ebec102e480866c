#include "core/DesktopAppServices.h"

#include "core/Files.h"
#include "core/Log.h"

#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace tessivo {

namespace {
std::string LanguageFromLocale(std::string locale)
{
    // "de_DE.UTF-8" -> "de"; the language list maps codes to names.
    static const struct {
        const char* code;
        const char* name;
    } names[] = { { "en", "English" }, { "de", "German" }, { "fr", "French" }, { "es", "Spanish" }, { "it", "Italian" },
        { "pt", "Portuguese" }, { "ru", "Russian" }, { "ja", "Japanese" }, { "ko", "Korean" }, { "zh", "Chinese" },
        { "ar", "Arabic" }, { "hi", "Hindi" }, { "th", "Thai" }, { "tr", "Turkish" }, { "nl", "Dutch" },
        { "pl", "Polish" }, { "id", "Indonesian" }, { "vi", "Vietnamese" } };
    const std::string code = locale.substr(0, locale.find_first_of("_.@"));
    for (auto& n : names)
        if (code == n.code)
            return n.name;
    return "English";
}
} // namespace

AppServices& AppServices::Fallback()
{
    static DesktopAppServices fallback;
    return fallback;
}

std::string DesktopAppServices::DefaultDataDir()
{
    if (const char* dir = std::getenv("TESSIVO_DATA_DIR"); dir && *dir)
        return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/tessivo";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/tessivo";
    return ".tessivo";
}

DesktopAppServices::DesktopAppServices(std::string dataDir)
    : m_dataDir(dataDir.empty() ? DefaultDataDir() : std::move(dataDir))
    , m_tempDir(m_dataDir + "/tmp")
{
    Files::MakeDirectories(m_dataDir);
    Files::MakeDirectories(m_tempDir);
}

std::string DesktopAppServices::Version() const { return "1.0.0"; }
std::string DesktopAppServices::Identifier() const { return "com.tessivo.game"; }

std::string DesktopAppServices::SystemLanguage() const
{
    for (const char* var : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if (const char* v = std::getenv(var); v && *v && std::string(v) != "C" && std::string(v) != "POSIX")
            return LanguageFromLocale(v);
    return "English";
}

void DesktopAppServices::OpenURL(const std::string& url)
{
    // Only web links leave the game; the URL is passed as one argument, never through a shell.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Info("not opening ", url, " on the desktop");
        return;
    }
    pid_t pid = 0;
    const char* argv[] = { "xdg-open", url.c_str(), nullptr };
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0) {
        Log::Info("opened ", url);
        std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    } else
        Log::Warning("could not open ", url);
}

} // namespace tessivo

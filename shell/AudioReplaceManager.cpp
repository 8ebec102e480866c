/*
 * Fetches a mapping and WAV files from a server folder and registers them with the audio device
 * under built-in clip names. StartProcess drives a run: ParseAudioDetails fills the mapping,
 * StartDownload picks files from the listing, and DownloadAudio stores and registers each. Files
 * gather in a staging folder that becomes the cache only after a complete run; otherwise
 * CheckForOldData loads the old cache again. The two dictionaries are shared by these routines, so
 * a new run stops the earlier ones first.
 */
#include "shell/AudioReplaceManager.h"

#include "core/AppServices.h"
#include "core/Config.h"
#include "core/Files.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/HttpTransport.h"
#include "platform/audio/AudioDevice.h"
#include "profile/XMLParser.h"

#include <pugixml.hpp>

#include <filesystem>
#include <future>
#include <regex>
#include <system_error>

namespace tessivo {

#ifdef TESSIVO_DEV_SOUNDS
const bool AudioReplaceManager::kDevelopmentBuild = true;
#else
const bool AudioReplaceManager::kDevelopmentBuild = false;
#endif

namespace {

constexpr const char* kStaging = "/Sounds.download";
constexpr const char* kMapping = "AudioDetails.xml";

// Cuts one ending, in lower case only: "tap.wav" gives "tap", while "tap.WAV" stays whole.
std::string WithoutWav(std::string name)
{
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".wav") == 0)
        name.resize(name.size() - 4);
    return name;
}

// The meeting point of a request's callback and the routine that polls `done`.
struct Fetch {
    bool done = false;
    HttpResponse response;
    bool Ok() const { return response.Completed() && response.status == 200; }
    std::string Error() const
    {
        // The transport's own error comes first, then status 0 as no answer, then the code, such
        // as "HTTP 404".
        return !response.error.empty() ? response.error
            : response.status == 0     ? std::string("no answer")
                                       : "HTTP " + std::to_string(response.status);
    }
};

// One GET on the shared transport; the answer comes back on the main thread.
// The routines wait on it through a plain pointer: GCC 12 destroys a
// temporary of a co_await expression twice, so nothing there may own.
std::shared_ptr<Fetch> Get(const std::string& url)
{
    // The callback holds a share too, so an answer that arrives after its routine was stopped
    // still has somewhere to go.
    auto fetch = std::make_shared<Fetch>();
    HttpRequest request;
    request.url = url;
    request.allowPlainHttp = true; // a test server in the developers' own network
    request.timeoutMs = 20000;
    HttpTransport::Shared().Send(std::move(request), [fetch](HttpResponse response) {
        fetch->response = std::move(response);
        fetch->done = true;
    });
    return fetch;
}

} // namespace

// What one replacement run found: whether it got everything it went for.
// Routines it awaits take it by reference: texts passed by value into an
// awaited routine do not survive its suspension with every compiler we build on.
struct AudioReplaceManager::Run {
    std::string folderUrl;
    std::string soundName; // the file being fetched
    // True only once the mapping has parsed and been written to staging.
    bool mappingFetched = false;
    bool listingRead = false;
    // Files that could not be fetched, written or loaded; one is enough to keep the old set.
    int failures = 0;
};

bool AudioReplaceManager::IsPlainWavName(const std::string& name)
{
    // More than four characters are needed, so a bare ".wav" fails. A zero byte is refused because
    // it would end the path early wherever it is read as a C string.
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".wav") == 0 && name.find('/') == std::string::npos
        && name.find('\\') == std::string::npos && name.find("..") == std::string::npos
        && name.find('\0') == std::string::npos;
}

void AudioReplaceManager::Awake()
{
    ProvideOnce<AudioReplaceManager>();
    // An instance already being destroyed must not become the registry the players look up.
    if (!IsDestroying())
        Locator::ProvideFirst<AudioReplacements>(this);
    // An address set before Awake wins over the configured one.
    if (Soundpath.empty())
        Soundpath = Locator::Get<Config>().Get(kServerKey, kServerDefault);
}

void AudioReplaceManager::OnDestroy() { Locator::Withdraw<AudioReplacements>(this); }

void AudioReplaceManager::OnEnable()
{
    const std::string folder = std::string(kProductName) + "/";
    // The ending is tested first so that repeated enables add the folder once: "base" becomes
    // "base/" plus the product folder, and the next enable leaves it alone.
    if (Soundpath.size() < folder.size() || Soundpath.compare(Soundpath.size() - folder.size(), folder.size(), folder) != 0) {
        if (!Soundpath.empty() && Soundpath.back() != '/')
            Soundpath += '/';
        Soundpath += folder;
    }
    if (developmentBuild)
        StartRoutine("CheckForOldData", CheckForOldData());
}

std::string AudioReplaceManager::FolderPath(const char* folder) const
{
    return Locator::Get<AppServices>().PersistentDataPath() + folder;
}

bool AudioReplaceManager::FileExist(const std::string& fileName) const
{
    return IsPlainWavName(fileName + (fileName.ends_with(".wav") ? "" : ".wav")) || fileName == kMapping
        ? Files::Exists(FolderPath(kFolder) + "/" + fileName)
        : false;
}

// A reload awaited inside StartProcess counts as well, since StartProcess is still running then.
bool AudioReplaceManager::Busy() const { return IsRoutineRunning("StartProcess") || IsRoutineRunning("CheckForOldData"); }

std::string AudioReplaceManager::ReplacementFor(const std::string& clip) const
{
    auto it = dict_downloadedFiles.find(clip);
    return it == dict_downloadedFiles.end() ? std::string() : it->second;
}

void AudioReplaceManager::StartReplacingAudio()
{
    // Both routines fill the same dictionaries, so neither may still run when a new one starts.
    StopRoutine("CheckForOldData");
    StopRoutine("StartProcess");
    StartRoutine("StartProcess", StartProcess());
}

void AudioReplaceManager::Status(const std::string& line, bool replace)
{
    if (Text* text = replaced_Text.Get())
        text->SetText(replace ? line : text->GetText() + line);
}

void AudioReplaceManager::SetButton(bool interactable)
{
    if (Button* button = replaceAudioButton.Get())
        button->SetInteractable(interactable);
}

void AudioReplaceManager::FillMapping(const pugi::xml_document& document)
{
    for (pugi::xml_node audio : document.document_element().children("audio")) {
        const std::string tag = audio.attribute("tag").value();
        bool known = false;
        // A linear search keeps the vector in document order and lets the first entry win. Entries
        // from an earlier call win too, so callers that want a fresh mapping clear the vector
        // first.
        for (const auto& [key, value] : dict_audioToReplace)
            known = known || key == tag;
        if (!known)
            dict_audioToReplace.emplace_back(tag, audio.attribute("audioToReplace").value());
    }
}

// The result points into dict_audioToReplace and is valid only until that vector changes. If two
// tags name the same file, the first one gets it.
const std::string* AudioReplaceManager::TagOf(const std::string& baseName) const
{
    for (const auto& [key, value] : dict_audioToReplace)
        if (value == baseName)
            return &key;
    return nullptr;
}

bool AudioReplaceManager::Register(const std::string& tag, const std::string& path)
{
    // A name of its own per load: the device keeps a name's first bytes.
    const std::string name = "replaced/" + std::to_string(++m_registered) + "/" + tag;
    // A failed load adds no entry, so the built-in clip keeps playing; its number is simply used
    // up.
    if (!Locator::Get<AudioDevice>().LoadClip(name, path))
        return false;
    dict_downloadedFiles.emplace(tag, name);
    return true;
}

// Registers one cached file. False covers a refused name, a missing file, a name without a tag, a
// tag already served and a failed load.
bool AudioReplaceManager::DownloadAudioFromDataPath(const std::string& folder, std::string fileName)
{
    if (fileName.find(".wav") == std::string::npos)
        fileName += ".wav";
    // The mapping comes from the server too: its names stay inside the folder.
    if (!IsPlainWavName(fileName)) {
        Log::Warning("sounds: skipping the cached name ", fileName, ": not a plain .wav name");
        return false;
    }
    const std::string path = folder + "/" + fileName;
    if (!Files::Exists(path))
        return false;
    // The lookup is by base name, so "tap.wav" matches a mapping value of "tap".
    const std::string* tag = TagOf(WithoutWav(fileName));
    if (!tag || dict_downloadedFiles.count(*tag))
        return false;
    return Register(*tag, path);
}

Routine AudioReplaceManager::CheckForOldData()
{
    const std::string folder = FolderPath(kFolder);
    Files::MakeDirectories(folder);
    const auto text = Files::Read(folder + "/" + kMapping);
    // No cached mapping means there is nothing to restore, since files are registered only through
    // it.
    if (!text)
        co_return;
    auto parsed = std::make_shared<std::future<XMLParser::Document>>(XMLParser::ParseAsync(*text));
    // A wait of zero seconds only asks whether the parse is finished, so the main thread never
    // blocks on it.
    co_await Wait::Until([future = parsed.get()] { return future->wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    audioDetails = parsed->get();
    if (audioDetails)
        FillMapping(*audioDetails);
    for (const auto& [tag, file] : std::vector(dict_audioToReplace))
        DownloadAudioFromDataPath(folder, file);
}

Routine AudioReplaceManager::StartProcess()
{
    SetButton(false);
    // Lives in this routine's frame, which outlasts the awaited routines that hold it by
    // reference.
    Run run;
    co_await ParseAudioDetails(run);
    run.folderUrl = Soundpath;
    // A mapping held from earlier is enough to try the download, but the swap below still needs a
    // freshly fetched one.
    if (run.mappingFetched || audioDetails)
        co_await StartDownload(run);

    const std::string cache = FolderPath(kFolder), staging = FolderPath(kStaging);
    std::error_code error;
    // Listed names without a tag, refused names and mapped files absent from the page do not count
    // as failures.
    if (run.mappingFetched && run.listingRead && run.failures == 0) {
        // Everything came: the new set replaces the old one whole.
        std::filesystem::remove_all(cache, error);
        // The old folder has to be gone first, as a rename cannot replace a directory that still
        // has files. The dictionary holds device names, not paths, so its entries stay right after
        // the move.
        std::filesystem::rename(staging, cache, error);
        if (error)
            Log::Warning("sounds: could not put the new sounds in place: ", error.message());
    } else {
        // Something was missing: the sounds of the last complete run stay, on disk and in play.
        std::filesystem::remove_all(staging, error);
        Status("\nThe earlier sounds are kept.");
        // Both must be empty before the reload: existing entries win, so leftovers of the failed
        // run would shut out the cached files.
        dict_audioToReplace.clear();
        dict_downloadedFiles.clear();
        co_await CheckForOldData();
    }
    SetButton(true);
}

Routine AudioReplaceManager::ParseAudioDetails(Run& run)
{
    dict_audioToReplace.clear();
    dict_downloadedFiles.clear(); // every replacement so far goes: the built-in clips play until their files come again
    Status("Getting the Audio file ... ", true);
    const std::string staging = FolderPath(kStaging);
    std::error_code error;
    // A stopped run may have left files here, which would otherwise move into the cache with the
    // new set.
    std::filesystem::remove_all(staging, error);
    co_await Wait::EndOfFrame();
    Files::MakeDirectories(staging);

    auto fetch = Get(Soundpath + kMapping);
    co_await Wait::Until([answer = fetch.get()] { return answer->done; });
    if (fetch->Ok()) {
        auto parsed = std::make_shared<std::future<XMLParser::Document>>(XMLParser::ParseAsync(fetch->response.body));
        co_await Wait::Until([future = parsed.get()] { return future->wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        // An empty result leaves audioDetails as it was, so a bad answer does not lose the mapping
        // already held.
        if (auto document = parsed->get()) {
            audioDetails = document;
            // The mapping is stored beside the files, so that the next start can restore them
            // without the server.
            run.mappingFetched = Files::WriteAtomically(staging + "/" + kMapping, fetch->response.body);
        } else
            Log::Warning("sounds: the mapping from ", Soundpath, " does not parse");
    } else
        Log::Info("sounds: no mapping at ", Soundpath, ": ", fetch->Error());

    if (!audioDetails) {
        Status("Audio file not found ... ", true);
        co_return;
    }
    // An empty mapping is not a failure. StartDownload still reads the listing but finds no tags,
    // and if the mapping was fetched the empty set then replaces the cache.
    if (audioDetails->document_element().children("audio").begin() == audioDetails->document_element().children("audio").end()) {
        Status("No sounds available at this moment ... ", true);
        co_return;
    }
    Status("Replaced sounds are : ", true);
    FillMapping(*audioDetails);
}

Routine AudioReplaceManager::StartDownload(Run& run)
{
    const std::string& url = run.folderUrl;
    auto page = Get(url);
    co_await Wait::Until([answer = page.get()] { return answer->done; });
    if (!page->Ok()) {
        Log::Info("sounds: no listing at ", url, ": ", page->Error());
        co_return;
    }
    // Set for a page without links too; only a page that could not be fetched leaves it false.
    run.listingRead = true;
    // A link in single quotes, or any text in double quotes (which is how a double-quoted link is found).
    static const std::regex links(R"re(<a [^>]*href=(?:'(.*?)')|(?:"(.*?)"))re", std::regex::icase);
    std::vector<std::string> matches;
    const std::string& body = page->response.body;
    // The whole match is kept, quotes included: "tap.wav" arrives with its double quotes, and the
    // loop below strips them before the lookup.
    for (std::sregex_iterator it(body.begin(), body.end(), links), end; it != end; ++it)
        matches.push_back(it->str());
    co_await Wait::NextFrame();
    for (const std::string& match : matches) {
        if (match.find(".wav") == std::string::npos)
            continue;
        std::string& soundName = run.soundName;
        soundName.clear();
        for (char c : match)
            if (c != '"')
                soundName += c;
        // Comes before the name check, so pages full of unrelated files cause no refusal messages.
        if (!TagOf(WithoutWav(soundName)))
            continue;
        if (!IsPlainWavName(soundName)) {
            // Named by the server, written into our folder: nothing that climbs out of it.
            Status("\nrefused " + soundName);
            Log::Warning("sounds: refusing the file name ", soundName, " from ", url);
            continue;
        }
        // Files come one at a time, because the name travels in the shared run.soundName.
        co_await DownloadAudio(run);
    }
}

Routine AudioReplaceManager::DownloadAudio(Run& run)
{
    const std::string soundName = run.soundName;
    auto fetch = Get(run.folderUrl + soundName);
    co_await Wait::Until([answer = fetch.get()] { return answer->done; });
    if (!fetch->Ok()) {
        Status("\n" + fetch->Error() + " error " + soundName);
        ++run.failures;
        co_return;
    }
    const std::string file = FolderPath(kStaging) + "/" + soundName;
    // Written before it is registered, because the device loads the clip from this path.
    if (!Files::WriteAtomically(file, fetch->response.body)) {
        Status("\ncannot write " + soundName + " error " + soundName);
        ++run.failures;
        co_return;
    }
    const std::string base = WithoutWav(soundName);
    const std::string* tag = TagOf(base);
    // A file listed twice is fetched and written again but registered once, and that is no
    // failure.
    if (!tag || dict_downloadedFiles.count(*tag))
        co_return;
    const std::string key = *tag;
    if (!Register(key, file)) {
        Status("\nnot a WAV file error " + soundName);
        ++run.failures;
        co_return;
    }
    // For tag "tap" and file "drum.wav" this adds the line "tap-->drum".
    Status("\n" + WithoutWav(key) + "-->" + base);
}

} // namespace tessivo

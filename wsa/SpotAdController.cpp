/*
 * Keeps a catalogue of games to advertise, with their icons and banners, fetched from storage and
 * cached on disk. Start reads the stamps and the bundled list; a load then waits for a session
 * count, compares the server's stamp with the cached one and goes through ReadSpotAdDataCSV and
 * CSVReading to AfterRead, which runs the image passes one after another. An image that arrives or
 * is already cached goes to Counted, whose completeness check fills the display lists and raises
 * s_spotAdStart. Delayed calls and replies share the m_alive flag and do nothing after
 * destruction.
 */
#include "wsa/SpotAdController.h"

#include "core/AppServices.h"
#include "core/Files.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/Settings.h"
#include "online/AWSManager.h"
#include "platform/pictures/DecodePicture.h"
#include "profile/DataEncryptor.h"
#include "profile/links/SessionLink.h"
#include "services/IpAddressManager.h"
#include "services/RemoteConfig.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>

namespace tessivo {

using namespace SpotAdCsv;

namespace {

Settings& Stored() { return Locator::Get<Settings>(); }

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

void AddOnce(std::vector<std::string>& names, const std::string& name)
{
    if (!Contains(names, name))
        names.push_back(name);
}

SpotAdUpdateTime* StampOf(std::vector<SpotAdUpdateTime>& stamps, const std::string& gameId)
{
    auto it = std::find_if(stamps.begin(), stamps.end(), [&](const SpotAdUpdateTime& s) { return s.GameId == gameId; });
    return it == stamps.end() ? nullptr : &*it;
}

// A parse that fails gives 0.
int ParseInt(const std::string& text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "3" gives 3, while "3a", " 3" and an empty text give 0.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace

// The state of one pass over a priority list. It is shared with the delayed call so that next
// keeps its position across a wait; done starts the following pass.
struct SpotAdController::Pass {
    Kind kind;
    std::vector<std::string> entries;
    std::size_t next = 0;
    std::function<void()> done;
};

SpotAdController::SpotAdController(std::string resourceCsv, std::string windowsAppId, DelayedCall after)
    : WindowsAppId(std::move(windowsAppId)), m_resourceCsv(std::move(resourceCsv)), m_after(std::move(after))
{
    if (!s_instance)
        s_instance = this;
}

// Clears the flag that delayed calls and gateway replies test before they touch the object.
// s_instance is released only by the controller that holds it.
SpotAdController::~SpotAdController()
{
    *m_alive = false;
    if (s_instance == this)
        s_instance = nullptr;
}

void SpotAdController::Later(double seconds, std::function<void()> call)
{
    m_after(seconds, [alive = std::weak_ptr<bool>(m_alive), call = std::move(call)] {
        if (auto live = alive.lock(); live && *live)
            call();
    });
}

std::string SpotAdController::Path(const std::string& relative) const
{
    return Locator::Get<AppServices>().PersistentDataPath() + relative;
}

std::string SpotAdController::CachePath(Kind kind, const std::string& name) const
{
    return Path(std::string(kind == Kind::Icon ? "/SpotAdData/Icon/" : "/SpotAdData/Banner/") + name);
}

int SpotAdController::SessionCount() const
{
    auto* sessions = Locator::Find<SessionLink>();
    return sessions ? sessions->currentSessionCount() : 0;
}

// Either condition is enough: with the default threshold of 3, session 3 passes, and session 2
// passes only if MoreGamesOpen is 1.
bool SpotAdController::Engaged() const
{
    return Stored().GetInt("MoreGamesOpen", 0) == 1 || SessionCount() >= Stored().GetInt("SpotAd_Download_Start_SessionCount", 3);
}

std::string SpotAdController::Bucket() const
{
    auto* users = IpAddressManager::Instance();
    return users && users->gameUserType == GameUser::Local ? "spotaddata" : "spotadlive";
}

// ---- start and load -------------------------------------------------------

void SpotAdController::Start()
{
    packageName = Locator::Get<AppServices>().Identifier();
    Settings& stored = Stored();
    // Runs once per stored settings: without the cached stamp, the next LoadSpotAdData compares
    // the server's stamp with the default one.
    if (stored.GetInt("SpotAdDataReset", 0) == 0) {
        stored.Delete("SpotAdDataUpdateDate");
        stored.SetInt("SpotAdDataReset", 1);
    }
    iconStamps.clear();
    bannerStamps.clear();
    DownloadedIconList.clear();
    DownloadedIconList_Child.clear();
    DownloadedBannerList.clear();
    ReadStampFile(kIconStampFile, iconStamps);
    ReadStampFile(kBannerStampFile, bannerStamps);
    Later(0, [this] { CSVReading_Offline(m_resourceCsv); });
    if (stored.GetInt("GDPRPopup", 0) == 1 && Engaged())
        LoadSpotAd();
    if (stored.GetInt("KidsIconDownloade", 0) == 0 && stored.GetString("MoreGames_LastSelectedTab", "Parent") == "Parent")
        Later(0.3, [this] { ShowButtonCall(); });
}

void SpotAdController::LoadSpotAd() { WaitForSessionThenLoad(); }

// Asks again through a zero-delay call until a session link exists and counts at least one
// session. The conditions are tested after the wait because LoadSpotAd can be called without the
// test in Start, and the settings can change meanwhile.
void SpotAdController::WaitForSessionThenLoad()
{
    if (!Locator::Find<SessionLink>() || SessionCount() == 0)
        return Later(0, [this] { WaitForSessionThenLoad(); });
    if (Stored().GetInt("GDPRPopup", 0) != 1 || !Engaged())
        return;
    isSpotAdAvailable = false;
    Later(0.5, [this] { LoadSpotAdData(); });
    RemoveAds = Stored().GetInt("removeAds", 0) != 0;
}

void SpotAdController::ShowButtonCall()
{
    isSpotAdShow = true;
    s_spotAdStart.Invoke();
}

void SpotAdController::LoadSpotAdData()
{
    const std::string server = Trim(Stored().GetString("SpotAdDataUpdate", kDefaultServerStamp));
    const std::string cached = Trim(Stored().GetString("SpotAdDataUpdateDate", kDefaultCacheStamp));
    // DownloadCsv does not move the cached stamp; CheckAllIconAndBannerDownloaded does, once
    // enough images are in. A run that ends before that finds the stamps still different and
    // fetches the catalogue again.
    RequiredToDownload = server != cached;
    if (RequiredToDownload)
        DownloadCsv();
    else
        ReadSpotAdDataCSV();
}

// Reads the cached catalogue and falls back to a fetch when the file is absent or unreadable.
// DownloadCsv comes back here after enciphering what it got, so fetched text takes the deciphered
// path and does not lead to another fetch.
void SpotAdController::ReadSpotAdDataCSV()
{
    const std::string path = Path(kCsvFile);
    std::optional<std::string> file = Files::Read(path);
    if (!file)
        return DownloadCsv();
    bool deciphered = false;
    std::string plain = Decipher(*file, &deciphered);
    if (!deciphered && !HasRow(plain)) {
        // Neither our cipher nor a catalogue: a damaged file would otherwise stand until the server stamp changes.
        Log::Warning("spot ads: the cached catalogue is unreadable; fetching it again");
        Files::Remove(path);
        return DownloadCsv();
    }
    if (!deciphered)
        WriteEnciphered(path, plain); // an old plain-text cache
    CSVReading(plain);
}

void SpotAdController::DownloadCsv()
{
    Fetch("SpotAdCsv", "SpotAd_GameDetails.csv", [this](const GetObjectResult& result) {
        const std::string path = Path(kCsvFile);
        if (!WriteEnciphered(path, result.body))
            return;
        ReadSpotAdDataCSV();
    });
}

// Requests one object and calls arrived only on status 1 with a result. After a failure, or
// without a gateway, arrived is not called and nothing is retried here, so a missing image waits
// for a later pass.
void SpotAdController::Fetch(const std::string& folder, const std::string& file, std::function<void(const GetObjectResult&)> arrived)
{
    auto* gateway = AWSManager::Instance();
    if (!gateway)
        return;
    Log::Info("spot ads: requesting ", folder, "/", file);
    gateway->DownSpotAdLoadDataFromS3(Bucket(), folder, file,
                                      [alive = std::weak_ptr<bool>(m_alive), arrived = std::move(arrived), folder, file](
                                          int status, const GetObjectResult* result) {
        auto live = alive.lock();
        if (!live || !*live)
            return;
        if (status != 1 || !result) {
            Log::Info("spot ads: ", folder, "/", file, " did not arrive", result ? ": " + result->error + result->errorCode : "");
            return;
        }
        arrived(*result);
    });
}

// ---- the readers ----------------------------------------------------------

const SpotAdDetails* SpotAdController::Find(const std::vector<SpotAdDetails>& list, const std::string& gameId) const
{
    auto it = std::find_if(list.begin(), list.end(), [&](const SpotAdDetails& d) { return d.GameId == gameId; });
    return it == list.end() ? nullptr : &*it;
}

// Rebuilds SpotAdDataList from the server catalogue. The row with this app's own package name
// supplies both priority lists and ReferalShuffix; it is read before the filters, so it counts
// even if the row itself is then left out. Of rows with the same GameId the first one kept stands,
// and a row needs GOOGLE in its platform text to be kept.
void SpotAdController::CSVReading(const std::string& text)
{
    SpotAdDataList.clear();
    for (SpotAdDetails& row : Read(text, Format::Server)) {
        const bool known = Find(SpotAdDataList, *row.GameId) != nullptr;
        if (!IsBlank(row.PackageName) && row.PackageName == packageName) {
            PriorityDataParent = row.GameDispalyPriorityParent.value_or("");
            PriorityDataChild = row.GameDispalyPriorityChild.value_or("");
            ReferalShuffix = row.ReferalShuffix;
        }
        if (known || IsBlank(row.Plateform) || row.Plateform->find("GOOGLE") == std::string::npos)
            continue;
        // Its names become request keys and cache paths.
        if (!IsPlainFileName(row.IconName) || !IsPlainFileName(row.BannerName)) {
            Log::Warning("spot ads: game ", *row.GameId, " names its images \"", row.IconName.value_or(""), "\" and \"",
                         row.BannerName.value_or(""), "\"; left out");
            continue;
        }
        SpotAdDataList.push_back(std::move(row));
    }
    // Drops priority entries that no kept row answers, since each would raise the totals in
    // CheckAllIconAndBannerDownloaded without an image to match. If only A and C are listed,
    // "A;B;C" becomes "A;C". The parent list also loses this app's own entry, matched by package
    // name or WindowAppId.
    auto rebuild = [&](std::string& priority, bool parent) {
        if (Trim(priority).empty())
            return;
        std::vector<std::string> kept;
        for (const std::string& entry : Split(priority, ';')) {
            const bool shown = std::any_of(SpotAdDataList.begin(), SpotAdDataList.end(), [&](const SpotAdDetails& d) {
                return Upper(*d.GameId) == entry && (!parent || (d.PackageName != packageName && d.WindowAppId != WindowsAppId));
            });
            if (shown)
                kept.push_back(entry);
        }
        priority = Join(kept, ';');
    };
    rebuild(PriorityDataParent, true);
    rebuild(PriorityDataChild, false);
    AfterRead();
}

// Fills SpotAdDataList_Local from the bundled text once per object. Each row overwrites
// ReferalShuffix, even one that is then skipped, so the last row's value stands until the server
// catalogue supplies another.
void SpotAdController::CSVReading_Offline(const std::string& text)
{
    if (m_offlineRead)
        return;
    m_offlineRead = true;
    if (packageName.empty())
        packageName = Locator::Get<AppServices>().Identifier();
    for (SpotAdDetails& row : Read(text, Format::Resource)) {
        ReferalShuffix = row.ReferalShuffix;
        if (Find(SpotAdDataList_Local, *row.GameId) || IsBlank(row.Plateform) || row.Plateform->find("GOOGLE") == std::string::npos ||
            row.PackageName == packageName || row.WindowAppId == WindowsAppId)
            continue;
        SpotAdDataList_Local.push_back(std::move(row));
    }
}

// ---- the passes -----------------------------------------------------------

void SpotAdController::AfterRead()
{
    Settings& stored = Stored();
    // Runs once per stored settings and gives each game without a stamp the catalogue's date, so
    // that an image already cached for a dated game counts as current and is not requested again.
    if (stored.GetInt("DateAndTimePatch", 0) == 0) {
        if (!SpotAdDataList.empty()) {
            for (const SpotAdDetails& d : SpotAdDataList) {
                for (auto* stamps : { &iconStamps, &bannerStamps })
                    if (!StampOf(*stamps, *d.GameId))
                        stamps->push_back({ *d.GameId, d.UpdateDateAndTime.value_or("") });
            }
            SaveStamps();
        }
        stored.SetInt("DateAndTimePatch", 1);
    }
    if (!Engaged())
        return;
    // The kids icons go first and need no further condition. The other three passes also need
    // remote config and the session threshold: a player engaged only through MoreGamesOpen, at
    // session 1 of 3, gets just the kids icons.
    std::vector<std::pair<Kind, std::string>> passes { { Kind::Icon, PriorityDataChild } };
    const int threshold = stored.GetInt("SpotAd_Download_Start_SessionCount", 3);
    if (Locator::Find<RemoteConfig>() && SessionCount() >= threshold) {
        passes.push_back({ Kind::Icon, PriorityDataParent });
        passes.push_back({ Kind::Banner, PriorityDataParent });
        passes.push_back({ Kind::Banner, PriorityDataChild });
    }
    RunPasses(std::move(passes));
}

// Runs the passes in order: the first is taken off the list, and its done call carries the
// remainder into the next RunPasses, which stops on an empty list.
void SpotAdController::RunPasses(std::vector<std::pair<Kind, std::string>> passes)
{
    if (passes.empty())
        return;
    auto pass = std::make_shared<Pass>();
    pass->kind = passes.front().first;
    pass->entries = Split(passes.front().second, ';');
    passes.erase(passes.begin());
    pass->done = [this, rest = std::move(passes)]() mutable { RunPasses(std::move(rest)); };
    RunPass(std::move(pass));
}

// Entries that need a request wait 2 s at every even position; the pass does
// not wait for what it requested.
void SpotAdController::RunPass(std::shared_ptr<Pass> pass)
{
    while (pass->next < pass->entries.size()) {
        // Moved on before any return, so the delayed call resumes with the following entry. If
        // four entries all need a request, 0 goes out after 2 s with 1 right behind it, and 2
        // after 4 s with 3 behind it.
        const std::size_t i = pass->next++;
        const SpotAdDetails* game = Find(SpotAdDataList, Trim(pass->entries[i]));
        if (!game)
            continue;
        const bool icon = pass->kind == Kind::Icon;
        // A copy, because the catalogue may be read again during the wait and game would then
        // point into a cleared list. Both names are present, as CSVReading keeps only rows with
        // plain file names.
        const std::string name = icon ? *game->IconName : *game->BannerName;
        const SpotAdUpdateTime* stamp = StampOf(icon ? iconStamps : bannerStamps, *game->GameId);
        const std::string stored = stamp ? stamp->UpdateDateAndTime : "";
        // An icon without a stored stamp or a catalogue date counts as changed each time, and its
        // dates are compared trimmed. A banner compares the raw texts, so no stamp and an empty
        // date count as unchanged.
        bool changed;
        if (icon)
            changed = Trim(stored).empty() || IsBlank(game->UpdateDateAndTime) || Trim(stored) != Trim(*game->UpdateDateAndTime);
        else
            changed = !game->UpdateDateAndTime || stored != *game->UpdateDateAndTime;
        if (Files::Exists(CachePath(pass->kind, name)) && !changed) {
            Step(pass->kind, name, false);
            continue;
        }
        if (i % 2 == 0) {
            return Later(2, [this, pass, name] {
                Step(pass->kind, name, true);
                RunPass(pass);
            });
        }
        Step(pass->kind, name, true);
    }
    pass->done();
}

void SpotAdController::Step(Kind kind, const std::string& name, bool changed)
{
    if (!changed && Files::Exists(CachePath(kind, name)))
        return Counted(kind, name);
    const bool icon = kind == Kind::Icon;
    Fetch(icon ? "SpotAdIcons" : "SpotAdBannerGoogle", name, [this, kind, name, icon](const GetObjectResult& result) {
        // Tested before the write, so a reply that is not a picture does not replace an image
        // already in the cache.
        if (!DecodeImage(result.body)) {
            Log::Warning("spot ads: ", name, " is not an image; not kept");
            return;
        }
        // The cache holds the bytes in reverse order and LoadCached turns them back, so the two
        // must change together.
        std::string reversed(result.body.rbegin(), result.body.rend());
        const std::string path = CachePath(kind, name);
        Files::MakeDirectories(path.substr(0, path.rfind('/')));
        if (!Files::WriteAtomically(path, reversed)) {
            Log::Warning("spot ads: cannot write ", path);
            return;
        }
        // Looked up on arrival because the catalogue may have been read again since the request.
        // The stamp is set only after a successful write, so a failed one leaves the old stamp;
        // SaveStamps later takes it to disk.
        auto it = std::find_if(SpotAdDataList.begin(), SpotAdDataList.end(),
                               [&](const SpotAdDetails& d) { return (icon ? d.IconName : d.BannerName) == name; });
        if (it != SpotAdDataList.end()) {
            auto& stamps = icon ? iconStamps : bannerStamps;
            const std::string value = it->UpdateDateAndTime.value_or("");
            if (SpotAdUpdateTime* stamp = StampOf(stamps, *it->GameId))
                stamp->UpdateDateAndTime = value;
            else
                stamps.push_back({ *it->GameId, value });
        }
        Counted(kind, name);
    });
}

void SpotAdController::Counted(Kind kind, const std::string& name)
{
    if (kind == Kind::Banner) {
        AddOnce(DownloadedBannerList, name);
    } else {
        AddOnce(DownloadedIconList, name);
        const bool kids = std::any_of(SpotAdDataList.begin(), SpotAdDataList.end(),
                                      [&](const SpotAdDetails& d) { return d.IconName == name && d.IsKids(); });
        if (kids)
            AddOnce(DownloadedIconList_Child, name);
    }
    CheckAllIconAndBannerDownloaded();
}

// ---- completeness and the display lists -----------------------------------

void SpotAdController::CheckAllIconAndBannerDownloaded()
{
    // An empty list counts one entry, so an empty kids list keeps the totals short for good.
    const std::size_t p = Split(PriorityDataParent, ';').size();
    const std::size_t c = Split(PriorityDataChild, ';').size();
    Settings& stored = Stored();
    const std::string serverStamp = stored.GetString("SpotAdDataUpdate", kDefaultServerStamp);
    // This can hold at later counts too, so s_spotAdStart may be raised repeatedly; IschildFill
    // keeps ChildFill from running each time.
    if (DownloadedIconList_Child.size() == c) {
        ChildFill();
        isSpotAdShow = true;
        IsKidsIconDownloaded = true;
        s_spotAdStart.Invoke();
        stored.SetInt("KidsIconDownloade", 1);
        // The stamp moves on with the kids icons alone. The next load then reads the cached
        // catalogue instead of fetching it, but still reaches AfterRead, so outstanding images are
        // requested all the same.
        stored.SetString("SpotAdDataUpdateDate", serverStamp);
    }
    // Three parent and two kids entries need five different icons and five different banners.
    if (p + c == DownloadedIconList.size() && p + c == DownloadedBannerList.size()) {
        stored.SetString("SpotAdDataUpdateDate", serverStamp);
        if (!IsListFill) {
            ParentFill();
            RequiredToDownloadLandscapeIcon = stored.GetString("SpotAdLandscapeLastUpdateDate", kDefaultCacheStamp) != serverStamp;
        }
        isSpotAdAvailable = true;
        isSpotAdShow = true;
        s_spotAdStart.Invoke();
    }
}

// Copies the kids games in priority order, leaving out this app and games already listed. Being
// copies, they outlast the next clearing of SpotAdDataList.
void SpotAdController::ChildFill()
{
    if (IschildFill)
        return;
    IschildFill = true;
    for (const std::string& entry : Split(PriorityDataChild, ';')) {
        auto it = std::find_if(SpotAdDataList.begin(), SpotAdDataList.end(),
                               [&](const SpotAdDetails& d) { return d.GameId == entry && d.PackageName != packageName; });
        if (it != SpotAdDataList.end() && !Find(ChildGameList, *it->GameId))
            ChildGameList.push_back(*it);
    }
}

void SpotAdController::ParentFill()
{
    IsListFill = true;
    for (const std::string& entry : Split(PriorityDataParent, ';')) {
        auto it = std::find_if(SpotAdDataList.begin(), SpotAdDataList.end(),
                               [&](const SpotAdDetails& d) { return d.GameId == entry && d.PackageName != packageName; });
        if (it != SpotAdDataList.end())
            ParentGameList.push_back(*it);
    }
    IschildFill = false; // the child loop runs again and adds only what is missing
    ChildFill();
}

// ---- store links ----------------------------------------------------------

std::string SpotAdController::StoreUrl(const SpotAdDetails& game, const SpotAdDetails::Field& referral)
{
    // %3D and %26 are the encoded = and &, which keep both utm fields inside the single referrer
    // value.
    return "market://details?id=" + game.PackageName.value_or("") + "&referrer=utm_source%3DSA%26utm_campaign%3D" + referral.value_or("");
}

void SpotAdController::RedirectToStore(const std::string& gameId) const
{
    if (const SpotAdDetails* game = gameId.empty() ? nullptr : Find(SpotAdDataList, gameId))
        Locator::Get<AppServices>().OpenURL(StoreUrl(*game, ReferalShuffix));
}

void SpotAdController::RedirectToStore_Offlie(const std::string& gameId) const
{
    if (const SpotAdDetails* game = gameId.empty() ? nullptr : Find(SpotAdDataList_Local, gameId))
        Locator::Get<AppServices>().OpenURL(StoreUrl(*game, ReferalShuffix));
}

// ---- the popup type --------------------------------------------------------

int SpotAdController::PopupType(const std::string& value, const std::string& rootName)
{
    if (value.empty())
        return 0;
    const std::size_t semicolon = value.find(';');
    // Without a semicolon only a single character counts: "3" gives 3, but "12" gives 0.
    if (semicolon == std::string::npos)
        return value.size() == 1 && !Trim(value).empty() ? ParseInt(Trim(value)) : 0;
    const std::string first = value.substr(0, semicolon);
    const std::string root = Upper(Trim(rootName));
    int type = 0;
    bool matched = false;
    // Entries have the form name_number, and the name is compared without case or outer spaces.
    // For the root "Home", "Home_2,Shop_1;x" gives 2; if several entries match, the last one with
    // a number wins.
    for (const std::string& entry : Split(first, ',')) {
        if (Trim(entry).empty())
            continue;
        std::vector<std::string> pieces = Split(entry, '_');
        if (pieces.size() < 2 || Upper(Trim(pieces[0])) != root)
            continue;
        matched = true;
        if (!pieces[1].empty())
            type = ParseInt(pieces[1]);
    }
    // With no entry for this root, the whole first part is tried as a number: "4;x" gives 4, while
    // "Shop_1;x" gives 0 for the root "Home".
    if (!matched && !first.empty())
        type = ParseInt(first);
    return type;
}

// ---- stamps, pause and the cache texts -------------------------------------

std::string SpotAdController::Decipher(const std::string& text, bool* deciphered)
{
    std::optional<std::string> plain = DataEncryptor::Decrypt(text);
    if (deciphered) // a text that is not Base64 comes back as it was
        *deciphered = plain && *plain != text;
    return plain ? *plain : text;
}

bool SpotAdController::WriteEnciphered(const std::string& path, const std::string& plain)
{
    std::optional<std::string> cipher = DataEncryptor::Encrypt(plain);
    if (!cipher)
        return false;
    Files::MakeDirectories(path.substr(0, path.rfind('/')));
    if (Files::WriteAtomically(path, *cipher))
        return true;
    Log::Warning("spot ads: cannot write ", path);
    return false;
}

void SpotAdController::ReadStampFile(const char* file, std::vector<SpotAdUpdateTime>& into)
{
    const std::string path = Path(file);
    std::optional<std::string> text = Files::Read(path);
    if (!text)
        return;
    const std::string plain = Decipher(*text);
    // Written back so that a plain-text stamp file is enciphered from now on.
    WriteEnciphered(path, plain);
    into = ReadStamps(plain);
}

void SpotAdController::SaveStamps() const
{
    WriteEnciphered(Path(kIconStampFile), WriteStamps(iconStamps));
    WriteEnciphered(Path(kBannerStampFile), WriteStamps(bannerStamps));
}

void SpotAdController::CallFromPause(bool isPaused)
{
    if (isPaused)
        SaveStamps();
}

// Leaving the app once can bring both a pause and a loss of focus. The flag lets only the first of
// them save, and coming back arms it again.
void SpotAdController::OnApplicationPause(bool paused)
{
    if (!paused) {
        m_pauseSaved = false;
        return;
    }
    if (!m_pauseSaved) {
        m_pauseSaved = true;
        CallFromPause(true);
    }
}

void SpotAdController::OnApplicationFocus(bool hasFocus) { OnApplicationPause(!hasFocus); }

// ---- the getters -----------------------------------------------------------

SpotAdController::Image DecodeImage(const std::string& bytes)
{
    return DecodePicture(bytes);
}

SpotAdController::Image SpotAdController::LoadCached(const std::string& folder, const std::string& name) const
{
    // The name is joined into a path, so anything but a plain file name gives null before the disk
    // is read.
    if (!IsPlainFileName(name))
        return nullptr;
    std::optional<std::string> bytes = Files::Read(Path("/SpotAdData/" + folder + "/" + name));
    if (!bytes)
        return nullptr;
    return DecodeImage(std::string(bytes->rbegin(), bytes->rend()));
}

SpotAdController::Image SpotAdController::LoadSpotAdIcon(const std::string& iconName) const { return LoadCached("Icon", iconName); }
SpotAdController::Image SpotAdController::LoadSpotAdBanner(const std::string& bannerName) const { return LoadCached("Banner", bannerName); }

SpotAdController::Image SpotAdController::LoadSpotAdLandScapeIcon(const std::string& iconName) const
{
    std::string name = iconName;
    // Landscape icons are looked up as JPEG files: "a.png" becomes "a.jpg", and a name without
    // ".png" stays as it is.
    if (const std::size_t at = name.find(".png"); at != std::string::npos)
        name.replace(at, 4, ".jpg");
    return LoadCached("LandscapeIcon", name);
}

SpotAdController::Image SpotAdController::LoadSpotAdRoundIcon(const std::string& iconName) const
{
    // Reads the same file as LoadSpotAdIcon, but gives null until the completeness check has set
    // isSpotAdAvailable.
    return isSpotAdAvailable ? LoadCached("Icon", iconName) : nullptr;
}

// Cuts at the first dot, so "tile.png" gives "Icons/tile"; a name without a dot is kept whole.
std::string SpotAdController::ResourceIconName(const std::string& iconName) { return "Icons/" + iconName.substr(0, iconName.find('.')); }

} // namespace tessivo

/*
 * Fetches, caches and applies the data of a remotely configured sale. LoadDynamicSale compares the
 * local and server stamps and either downloads the design CSV or reads the cached one. CSVReading
 * stores the selected row's window and archive name, then starts the texts and, inside the window,
 * the artwork. Both branches end in AllFilesAndCsvLoaded, which goes on only when both are ready
 * and then asks SingleDaySaleController to check for the sale. Delayed and network callbacks test
 * m_alive first, since they can arrive after the controller is gone.
 */
#include "economy/scene/SpecialsaleController.h"

#include "core/AppServices.h"
#include "core/Config.h"
#include "core/Files.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "economy/scene/SingleDaySaleController.h"
#include "engine/GameObject.h"
#include "locale/LocaleManager.h"
#include "online/AWSManager.h"
#include "online/AwsRest.h"
#include "profile/DataEncryptor.h"
#include "services/IpAddressManager.h"
#include "wsa/SpotAdController.h"

#include <filesystem>

namespace tessivo {

using DynamicSaleCsv::Trim;

namespace {

Settings& Stored() { return Locator::Get<Settings>(); }

// Both sides are trimmed, so stray whitespace around a stamp does not cause a new download.
bool StampsEqual(const SettingKey<std::string>& local, const SettingKey<std::string>& server)
{
    return Trim(Stored().Get(local)) == Trim(Stored().Get(server));
}

// A cached text: none when it does not decipher (a text that is not Base64 comes back as it was).
std::optional<std::string> Deciphered(const std::string& text)
{
    std::optional<std::string> plain = DataEncryptor::Decrypt(text);
    // An unchanged text means nothing was deciphered, so it counts as a failure and ReadCache can
    // test it as a plain file.
    if (!plain || *plain == text)
        return std::nullopt;
    return plain;
}

// The text of downloaded bytes: UTF-8 unless a byte-order mark says otherwise.
std::string TextOf(const std::string& bytes)
{
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0)
        return bytes.substr(3);
    // The mark also gives the byte order: after FF FE the low byte of each pair comes first, after
    // FE FF the high byte.
    const bool le = bytes.rfind("\xFF\xFE", 0) == 0, be = bytes.rfind("\xFE\xFF", 0) == 0;
    if (!le && !be)
        return bytes;
    std::string out;
    // Starts behind the two-byte mark; an odd byte at the end has no partner and is dropped.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto hi = static_cast<unsigned char>(bytes[i + (le ? 1 : 0)]), lo = static_cast<unsigned char>(bytes[i + (le ? 0 : 1)]);
        const unsigned code = hi << 8 | lo;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            // Two bytes carry 5 and 6 bits: 0xE9 becomes C3 A9.
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// The word may stand anywhere in the field, so quotes or spaces around it do no harm.
bool SaleDesignDifferent(const std::string& flag) { return flag.find("true") != std::string::npos || flag.find("TRUE") != std::string::npos; }

} // namespace

// ---- the host -------------------------------------------------------------

void SpecialsaleHost::Awake()
{
    if (SpecialsaleController::Instance())
        return Owner().Destroy(); // the first one serves the run
    // The controller has no timer of its own; its delayed calls run through this host's Invoke.
    m_controller = std::make_unique<SpecialsaleController>([this](double seconds, std::function<void()> call) {
        Invoke("SpecialsaleController", seconds, std::move(call));
    });
}

std::string SaleLocalizationAnswer(const std::string& saleName, bool onlyEN)
{
    const SpecialsaleController* sale = SpecialsaleController::Instance();
    return sale ? sale->SaleLocalizationAnswer(saleName, onlyEN) : std::string();
}

// ---- the controller --------------------------------------------------------

SpecialsaleController::SpecialsaleController(DelayedCall after) : m_after(std::move(after))
{
    Locator::ProvideFirst<SpecialsaleController>(this);
}

// Callbacks hold only a weak pointer to the flag. Clearing it stops those that arrive later, even
// if something still shares ownership of the flag at that moment.
SpecialsaleController::~SpecialsaleController()
{
    *m_alive = false;
    Locator::Withdraw<SpecialsaleController>(this);
}

// Runs the call after the delay unless the controller has been destroyed by then, so calls may
// capture this.
void SpecialsaleController::Later(double seconds, std::function<void()> call)
{
    m_after(seconds, [alive = std::weak_ptr<bool>(m_alive), call = std::move(call)] {
        if (auto live = alive.lock(); live && *live)
            call();
    });
}

std::string SpecialsaleController::Path(const std::string& relative) const { return Locator::Get<AppServices>().PersistentDataPath() + relative; }

std::string SpecialsaleController::Bucket() const
{
    const IpAddressManager* users = IpAddressManager::Instance();
    // Only a user known to be Local reads the first bucket; with no address manager the second one
    // is used.
    return users && users->gameUserType == GameUser::Local ? "dynamicsale" : "lvdynamicsale";
}

SaleArchiveLimits SpecialsaleController::Limits() const
{
    SaleArchiveLimits limits;
    if (const Config* config = Locator::Find<Config>()) {
        // The built-in limits serve as fallbacks, so a setting absent from the configuration
        // changes nothing.
        limits.maxEntries = static_cast<std::size_t>(config->GetInt("sale_archive_max_entries", static_cast<int>(limits.maxEntries)));
        limits.maxTotalBytes = static_cast<std::uint64_t>(config->GetInt("sale_archive_max_bytes", static_cast<int>(limits.maxTotalBytes)));
    }
    return limits;
}

std::optional<SaleWindow> SpecialsaleController::StoredWindow()
{
    const Settings& stored = Stored();
    // Both dates must be stored before there is a window; until then the result is empty and no
    // warning is logged.
    if (!stored.Has(setting::StartDate) || !stored.Has(setting::EndDate))
        return std::nullopt;
    const std::string start = stored.Get(setting::StartDate), end = stored.Get(setting::EndDate);
    std::optional<SaleWindow> window = ParseSaleWindow(start, end);
    static std::string told;
    // Refreshes ask for the window repeatedly, so a bad pair of dates is reported once and again
    // only after the pair changes.
    if (!window && told != start + "|" + end) {
        told = start + "|" + end;
        Log::Warning("dynamic sale: the window ", start, " to ", end, " is not two dates; no sale runs");
    }
    return window;
}

void SpecialsaleController::LoadDynamicSale()
{
    // Differing stamps mean the server has newer data. The stored window is not consulted then,
    // because the new file brings its own dates.
    if (!StampsEqual(setting::DynamicSaleDataUpdateDate, setting::DynamicSaleDataUpdate2)) {
        Stored().Delete(setting::SaleAutoLaunch);
        DownloadDynamicSaleDataCSV();
        return;
    }
    const std::optional<SaleWindow> window = StoredWindow();
    if (!window)
        return;
    const auto now = SaleNow();
    // Also true before the start, so the design row and texts are ready early. CSVReading fetches
    // the artwork only inside the window.
    if (now < window->end)
        ReadDynamicSaleDataCSV();
    // Before the start and after the end the artwork folder is removed; only a running sale keeps
    // it.
    if (window->Running(now))
        return;
    std::error_code ec;
    // The error code overloads keep a failed file operation from throwing; what could not be
    // deleted is tried again at the next refresh outside the window.
    if (std::filesystem::exists(Path(kAssetFolder), ec))
        std::filesystem::remove_all(Path(kAssetFolder), ec);
    Log::Info("<b> SALE NOT STARTED ELSE SALE ENDED </b>");
}

// Requests one file from the user's bucket and passes its bytes to arrived. That callback runs
// only on success: with no gateway, after a failure or once the controller is gone, it is not
// called, so callers must not depend on it.
void SpecialsaleController::Fetch(const std::string& folder, const std::string& file, bool logFailure,
                                  std::function<void(const std::string&)> arrived)
{
    AWSManager* gateway = AWSManager::Instance();
    if (!gateway)
        return;
    Log::Info("dynamic sale: requesting ", folder, "/", file);
    gateway->DownLoadDataFromS3(Bucket(), folder, file,
                                [alive = std::weak_ptr<bool>(m_alive), arrived = std::move(arrived), file, logFailure](int status,
                                                                                                                       const GetObjectResult* result) {
        auto live = alive.lock();
        // Must come before arrived, whose callers capture the controller.
        if (!live || !*live)
            return;
        if (status == 1 && result) {
            arrived(result->body);
            return;
        }
        if (result && logFailure)
            Log::Warning("Errro in download./..==Purpose====", result->error, result->errorCode, "====", file);
    });
}

// ---- the design file --------------------------------------------------------

bool SpecialsaleController::SaveCsv(const std::string& file, const std::string& bytes)
{
    // Written once, enciphered, through a temporary file: never a plain copy on the disk, never half a file.
    std::optional<std::string> cipher = DataEncryptor::Encrypt(TextOf(bytes));
    const std::string path = Path(kCsvFolder + file);
    // The folder has to exist before the write. On failure false is returned, and the callers then
    // skip reading the cache.
    Files::MakeDirectories(Path(kCsvFolder));
    if (!cipher || !Files::WriteAtomically(path, *cipher)) {
        Log::Warning("dynamic sale: cannot write ", path);
        return false;
    }
    return true;
}

// Returns the cached CSV as plain text. An empty result means the file is absent or was unreadable
// and has been removed; both callers answer it with a new download. The hasRow test tells a usable
// plain CSV from damaged data.
std::optional<std::string> SpecialsaleController::ReadCache(const std::string& file, bool (*hasRow)(std::string_view))
{
    const std::string path = Path(kCsvFolder + file);
    std::optional<std::string> text = Files::Read(path);
    if (!text)
        return std::nullopt;
    if (std::optional<std::string> plain = Deciphered(*text))
        return plain;
    if (hasRow(*text))
        return text; // an older plain cache still reads
    Log::Warning("dynamic sale: the cached ", file, " is unreadable; fetching it again");
    Files::Remove(path);
    return std::nullopt;
}

void SpecialsaleController::DownloadDynamicSaleDataCSV()
{
    // Reading goes through the saved file, so a fresh download and a later start take the same
    // path.
    Fetch("Csv3", CsvName, true, [this](const std::string& bytes) {
        if (SaveCsv(CsvName, bytes))
            ReadDynamicSaleDataCSV();
    });
}

void SpecialsaleController::ReadDynamicSaleDataCSV()
{
    std::optional<std::string> text = ReadCache(CsvName, DynamicSaleCsv::HasDesignRow);
    if (!text)
        return DownloadDynamicSaleDataCSV();
    Log::Info("### ## CSV String: ", *text);
    CSVReading(*text);
}

void SpecialsaleController::CSVReading(const std::string& text)
{
    // The list holds at most one row, the one selected for this platform; other methods rely on
    // its front element.
    DynamicSaleDataList.clear();
    std::optional<DynamicSaleDetails> row = DynamicSaleCsv::SelectRow(text, Platform);
    if (row) {
        DynamicSaleDataList.push_back(*row);
        ZipName = row->ZipName();
        _isSaleDesignDifferent = row->SaleDesignDifferent();
    }
    Log::Info("### ## DYnamic Sale: ", DynamicSaleDataList.size());
    // With no matching row the stored dates, stamps and archive name stay as they were, and
    // neither texts nor artwork are requested.
    if (!row)
        return;
    Settings& stored = Stored();
    stored.BeginBatch();
    stored.Set(setting::ZipName, ZipName);
    stored.Set(setting::StartDate, row->StartDate());
    stored.Set(setting::EndDate, row->EndDate());
    const std::string server = stored.Get(setting::DynamicSaleDataUpdate2);
    // Taking over the server's stamp makes the two equal, so the next LoadDynamicSale reads the
    // cache. From then on only OnlyCsvUpdated records that the artwork is still the old one.
    if (stored.Find(setting::DynamicSaleDataUpdateDate).value_or("") != server) {
        stored.Set(setting::DynamicSaleDataUpdateDate, server);
        stored.Set(setting::OnlyCsvUpdated, 1); // the new data's archive is still to come
    }
    stored.EndBatch();
    // Must follow the filling of DynamicSaleDataList, because the texts are picked by that row's
    // sale name.
    LoadDynamicSaleLocalization();
    // Read back from the settings, so the dates just stored above are the ones tested.
    const std::optional<SaleWindow> window = StoredWindow();
    if (window && window->Running(SaleNow())) {
        Log::Info("DownloadZip Called");
        DownloadZip(ZipName);
    }
}

// ---- the artwork -------------------------------------------------------------

void SpecialsaleController::DownloadZip(const std::string& name)
{
    const std::string trimmed = Trim(name);
    const bool known = std::any_of(DynamicSaleDataList.begin(), DynamicSaleDataList.end(),
                                   [&](const DynamicSaleDetails& row) { return row.ZipName() == trimmed; });
    // A name that is not in the current design row is ignored.
    if (!known)
        return;
    std::error_code ec;
    // The folder on disk is reused only when all three tests hold. Equal stamps and an existing
    // folder are not enough: after a new CSV both can be true while the folder still holds the
    // previous artwork, which the flag reveals.
    if (StampsEqual(setting::DynamicSaleDataUpdateDate, setting::DynamicSaleDataUpdate2)
        && std::filesystem::is_directory(Path(std::string(kAssetFolder) + "/" + trimmed), ec) && !Stored().Has(setting::OnlyCsvUpdated)) {
        isZipLoaded = true;
        AllFilesAndCsvLoaded();
        return;
    }
    // Handed to the host's Invoke rather than run within this call; the name is captured by value
    // because it is used later.
    Later(0, [this, name] { DownloadZipFile(name); });
}

void SpecialsaleController::DownloadZipFile(const std::string& name)
{
    // The design row may have been replaced since the call was scheduled, so the name is checked
    // against it again.
    if (DynamicSaleDataList.empty() || DynamicSaleDataList.front().ZipName() != name)
        return;
    // A sale with its own design for this game has a folder under GameName; otherwise the archive
    // shared in Common is fetched.
    const std::string folder = SaleDesignDifferent(_isSaleDesignDifferent) ? "DynamicSaledata3/" + GameName : "DynamicSaledata3/Common";
    Fetch(folder, name + ".zip", true, [this](const std::string& bytes) { DownloadIconResponse(bytes); });
}

void SpecialsaleController::DownloadIconResponse(const std::string& bytes)
{
    Files::MakeDirectories(Path(kAssetFolder));
    const SaleArchiveResult result = InstallSaleArchive(bytes, Path(kAssetFolder), Limits());
    // Skipped entries are reported whether or not the archive as a whole was installed.
    for (const std::string& skipped : result.skipped)
        Log::Warning("dynamic sale: archive entry skipped: ", skipped);
    if (!result.installed) {
        // OnlyCsvUpdated stays, so the next refresh in the window fetches the archive again.
        Log::Warning("dynamic sale: the archive ", ZipName, " was not installed: ", result.error);
        return;
    }
    Settings& stored = Stored();
    // Cleared only after a successful install; clearing it earlier would let DownloadZip accept
    // the old folder after a failure.
    stored.Delete(setting::OnlyCsvUpdated);
    isZipLoaded = true;
    const std::string server = stored.Get(setting::DynamicSaleDataUpdate2);
    if (stored.Get(setting::DynamicSaleDataUpdateDate) != server)
        stored.Set(setting::DynamicSaleDataUpdateDate, server);
    AllFilesAndCsvLoaded();
}

// ---- the texts --------------------------------------------------------------

void SpecialsaleController::LoadDynamicSaleLocalization()
{
    // The texts have stamps of their own, so they can be renewed without a new design file, and
    // the other way round.
    if (StampsEqual(setting::DynamicSaleLocalizationUpdateDate, setting::DynamicSaleLocalizationUpdate2))
        ReadDynamicSaleLocalizationDataCSV();
    else
        DownloadDynamicSaleLocalizationCSV();
}

void SpecialsaleController::DownloadDynamicSaleLocalizationCSV()
{
    // The false keeps a failed request for the texts out of the log, unlike those for the design
    // file and the archive.
    Fetch("Csv3", kTextCsv, false, [this](const std::string& bytes) {
        if (SaveCsv(kTextCsv, bytes))
            ReadDynamicSaleLocalizationDataCSV();
    });
}

void SpecialsaleController::ReadDynamicSaleLocalizationDataCSV()
{
    std::optional<std::string> text = ReadCache(kTextCsv, DynamicSaleCsv::HasTextRow);
    if (!text)
        return DownloadDynamicSaleLocalizationCSV();
    LocalizationCSVReading(*text);
}

void SpecialsaleController::LocalizationCSVReading(const std::string& text)
{
    if (!DynamicSaleLocalizationDataList.empty())
        return; // the texts load once a run
    const std::string saleName = DynamicSaleDataList.empty() ? std::string() : DynamicSaleDataList.front().SaleName();
    // Keeps the texts that belong to the selected sale, which is why the design row has to be read
    // first.
    DynamicSaleLocalizationDataList = DynamicSaleCsv::ReadTexts(text, saleName);
    isCsvLoaded = true;
    AllFilesAndCsvLoaded();
    // The stamp is taken over only after the texts were read, so a failed download leaves it
    // differing and the next load tries again.
    Stored().Set(setting::DynamicSaleLocalizationUpdateDate, Stored().Get(setting::DynamicSaleLocalizationUpdate2));
}

// Called by both the artwork and the text branch, which may finish in either order; the first to
// finish stops at the check and the second goes through.
void SpecialsaleController::AllFilesAndCsvLoaded()
{
    Log::Info("isZipLoaded ", isZipLoaded ? "True" : "False", "  && isCsvLoaded ", isCsvLoaded ? "True" : "False");
    if (!isZipLoaded || !isCsvLoaded)
        return;
    isAllFilesFilled = true;
    Log::Info("AllFilesAndCsvLoaded :: True");
    // The sale check runs a second later through the host, not inside the loading callback.
    Later(1, [this] { DelayCallSingleDaySale(); });
}

void SpecialsaleController::DelayCallSingleDaySale()
{
    SingleDaySaleController* sale = SingleDaySaleController::Instance();
    // More than one refresh can lead here, so a sale that is already available is not checked
    // again.
    if (sale && !sale->isSingleDaySaleAvailable())
        sale->CheckforSingleDaySale(false);
}

// ---- the lookups --------------------------------------------------------------

SpecialsaleController::Image SpecialsaleController::LoadDynamicSaleIcons(const std::string& IconName) const
{
    // The name becomes part of a file path, so it has to pass the plain-name check before it is
    // used.
    if (ZipName.empty() || !DynamicSaleCsv::IsPlainName(IconName))
        return nullptr;
    std::optional<std::string> bytes = Files::Read(Path(std::string(kAssetFolder) + "/" + ZipName + "/" + IconName + ".png"));
    if (!bytes)
        return nullptr;
    // The image files lie on disk with their bytes in reverse order, so they are turned round
    // before decoding: stored 3 2 1 is decoded as 1 2 3.
    return DecodeImage(std::string(bytes->rbegin(), bytes->rend()));
}

std::string SpecialsaleController::SaleLocalizationAnswer(const std::string& saleName, bool onlyEN) const
{
    const LocaleManager* texts = LocaleManager::Instance();
    // The qualified name selects the free function; unqualified, the lookup would find this
    // method. Without a locale manager the language is "EN".
    return tessivo::SaleLocalizationAnswer(DynamicSaleLocalizationDataList, saleName, onlyEN, texts ? texts->currentLocale.languageLocale : "EN");
}

// Downloads through the AwsRest client instead of the gateway used by Fetch, and reports failures
// as well: status 1 with the bytes, or 0. If there is no client, the callback is not called at
// all.
void SpecialsaleController::DownLoadDataFromS3_WSA(const std::string& BucketName, const std::string& FolderInBucket, const std::string& FileName,
                                                   WsaDownload S3DownloadStatus)
{
    AwsRest* client = AwsRest::Instance();
    if (!client) {
        Log::Warning("special sale: no cloud client; ", FileName, " is not downloaded");
        return;
    }
    AwsRest& rest = *client;
    // The request is made inside the environment callback, so it waits until that setup calls
    // back. Names and the callback are captured by value because this method may have returned by
    // then.
    rest.SetUpEnvironment([&rest, alive = std::weak_ptr<bool>(m_alive), bucket = BucketName + "/" + FolderInBucket, FileName,
                           done = std::move(S3DownloadStatus)] {
        rest.GetS3Object(bucket, FileName, true, std::string("us-west-2"),
                         [alive, done](bool ok, std::optional<std::string> bytes, std::string) {
            // An empty callback is allowed, and nothing is reported once the controller is gone.
            if (auto live = alive.lock(); live && *live && done)
                done(ok ? 1 : 0, bytes.value_or(""));
        });
    });
}

} // namespace tessivo

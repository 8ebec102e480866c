#pragma once

#include "economy/DynamicSaleData.h"
#include "economy/SaleArchive.h"
#include "economy/SaleDate.h"
#include "engine/Component.h"
#include "services/ServiceTimer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace tessivo {

struct GetObjectResult;

// The server-driven sale: a design row chosen from a CSV in the object store,
// its texts in every language from a second CSV, and an archive of artwork
// and a theme sound; all cached under the private data folder so that later
// starts need no network while the server's stamps stay the same. Nothing in
// the game calls LoadDynamicSale, so as shipped it stays idle.
//
// Main thread only; delays go through the delayed call its owner hands over.
class SpecialsaleController {
public:
    using Image = std::shared_ptr<SDL_Surface>;
    using WsaDownload = std::function<void(int status, std::string bytes)>;

    explicit SpecialsaleController(DelayedCall after);
    ~SpecialsaleController();
    SpecialsaleController(const SpecialsaleController&) = delete;
    SpecialsaleController& operator=(const SpecialsaleController&) = delete;

    static SpecialsaleController* Instance() { return Locator::Find<SpecialsaleController>(); }

    // The refresh: the design file when the server's stamp changed, else the cache, and what follows from it.
    void LoadDynamicSale();
    // A picture of the installed artwork by name, decoded to 32-bit RGBA; none when missing.
    Image LoadDynamicSaleIcons(const std::string& IconName) const;
    std::string SaleLocalizationAnswer(const std::string& saleName, bool onlyEN) const;
    // The same download through the signed request client, once it has its credentials; nothing calls it.
    void DownLoadDataFromS3_WSA(const std::string& BucketName, const std::string& FolderInBucket, const std::string& FileName,
                                WsaDownload S3DownloadStatus);

    std::string GameName = "Tessivo";
    std::string CsvName = "Tessivo_DynamicSale_Details.csv";
    std::string Platform = "Google";
    std::vector<DynamicSaleDetails> DynamicSaleDataList;
    std::vector<DynamicSaleLocalizationDetails> DynamicSaleLocalizationDataList;
    std::string ZipName;
    std::string _isSaleDesignDifferent;
    bool isCsvLoaded = false, isZipLoaded = false, isAllFilesFilled = false;

    static constexpr const char* kTextCsv = "DynamicSaleLocalization_Details.csv";
    static constexpr const char* kCsvFolder = "/DynamicSaledata/CSV/";
    static constexpr const char* kAssetFolder = "/DynamicSaledata/SaleAsset";

    // The window the stored "StartDate" and "EndDate" name; none when either is
    // missing or is not a real date (logged once a run).
    static std::optional<SaleWindow> StoredWindow();

private:
    void DownloadDynamicSaleDataCSV();
    void ReadDynamicSaleDataCSV();
    void CSVReading(const std::string& text);
    void DownloadZip(const std::string& name);
    void DownloadZipFile(const std::string& name);
    void DownloadIconResponse(const std::string& bytes);
    void LoadDynamicSaleLocalization();
    void DownloadDynamicSaleLocalizationCSV();
    void ReadDynamicSaleLocalizationDataCSV();
    void LocalizationCSVReading(const std::string& text);
    void AllFilesAndCsvLoaded();
    void DelayCallSingleDaySale();

    // The cached CSV's plain text, or none when it is missing, or neither deciphers
    // nor holds a row (then it is deleted, so the caller fetches it again).
    std::optional<std::string> ReadCache(const std::string& file, bool (*hasRow)(std::string_view));
    bool SaveCsv(const std::string& file, const std::string& bytes);
    void Fetch(const std::string& folder, const std::string& file, bool logFailure, std::function<void(const std::string&)> arrived);
    std::string Bucket() const;
    std::string Path(const std::string& relative) const;
    SaleArchiveLimits Limits() const;
    void Later(double seconds, std::function<void()> call);

    DelayedCall m_after;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The main scene's holder of the controller: its delays are this object's delayed calls.
class SpecialsaleHost final : public Component {
public:
    SpecialsaleController* Controller() const { return m_controller.get(); }

protected:
    void Awake() override;
    void OnDestroy() override { m_controller.reset(); }

private:
    std::unique_ptr<SpecialsaleController> m_controller;
};

// The text of a sale key in the player's language, from the running dynamic sale; empty without one.
std::string SaleLocalizationAnswer(const std::string& saleName, bool onlyEN);

} // namespace tessivo

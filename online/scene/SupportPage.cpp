// The cloud manager's two services that nothing in the game starts: the
// support page's web form and the share-banner download.
#include "online/scene/DataBaseManager.h"

#include "core/AppServices.h"
#include "core/Config.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "online/AWSManager.h"
#include "online/HttpTransport.h"
#include "online/IfAlive.h"
#include "online/SigV4.h"
#include "profile/UserProfile.h"

#include <string_view>

namespace tessivo {

namespace {

// Joins the pairs as name=value with & between them, so a=1 and b=2 become a=1&b=2. Names and
// values are encoded before joining, which keeps a & or = typed by the player from being read as a
// separator.
std::string Form(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string body;
    for (const auto& [name, value] : fields)
        body += (body.empty() ? "" : "&") + SigV4::Encode(name) + "=" + SigV4::Encode(value);
    return body;
}

} // namespace

// The page's form has no field for the address or the query type, so both travel inside the
// comment, split by " ## ". Text containing that mark is not escaped.
void DataBaseManager::SubmitUserQuery(const std::string& email, const std::string& queryType, const std::string& comment)
{
    SendComment(email + " ## " + queryType + " ## " + comment, 0);
}

void DataBaseManager::SendComment(const std::string& Comment, int)
{
    std::string server = Locator::Get<Config>().Get(kSupportServerKey, kSupportServerDefault);
    // The page path is appended below, so trailing slashes go first: "host//" becomes "host". The
    // empty check keeps back() off an empty string, and an empty setting is then refused by the
    // scheme test.
    while (!server.empty() && server.back() == '/')
        server.pop_back();
    // The prefixes are compared case-sensitively, so the setting must spell its scheme in lower
    // case.
    const bool plain = server.starts_with("http://") && PlainHttpAllowed(server);
    if (!plain && !server.starts_with("https://")) {
        Log::Warning("support page not sent: ", kSupportServerKey, " must be an https address (plain http only on this machine)");
        return;
    }
    const AppServices& app = Locator::Get<AppServices>();
    // Without a profile the platform field is still sent, with an empty value, whereas
    // SupportRecord drops it.
    UserProfile* profile = UserProfile::Instance();
    HttpRequest request;
    request.method = "POST";
    request.url = server + kSupportPagePath;
    request.allowPlainHttp = plain;
    request.maxBodyBytes = kSupportAnswerBytes; // the answer is only looked at for its status
    request.timeoutMs = kSupportPageTimeoutMs;
    request.headers = { { "Content-Type", "application/x-www-form-urlencoded" } };
    // Here a single purchase already counts as paying: a stored total of 1 sends "1", while
    // SupportRecord writes "0" for it.
    request.body = Form({
        { "AppVersion", app.Version() },
        { "OS", app.OperatingSystem() },
        { "platform", profile ? profile->PlatForm : std::string() },
        { "Model", app.DeviceModel() },
        { "isPaying", Locator::Get<Settings>().Get(setting::TotalInApps) != 0 ? "1" : "0" },
        { "Comment", Comment },
        { "appname", AWSManager::GameName },
    });
    // The handler captures nothing, so it may run after the manager is gone. The caller is not
    // told the outcome.
    HttpTransport::Shared().Send(std::move(request), [](const HttpResponse& response) {
        if (!response.Completed())
            Log::Info("support page: no answer (", response.error, ")");
    });
}

void DataBaseManager::GetConstantVariableForNativeShareBanner()
{
    // The manager comes in as a parameter because a capture would die with the temporary lambda
    // while the routine still waits. The downloaded setting is read after the wait, so a change
    // made meanwhile counts.
    StartRoutine("GetConstantVariableForNativeShareBanner", [](DataBaseManager& self) -> Routine {
        co_await Wait::Until([&self] { return self.isNativeShareBannerConstantFetched; });
        if (Locator::Get<Settings>().Get(setting::IsBannerImageDownloaded) == 0)
            self.DownLoadNativeShareBanners();
    }(*this));
}

void DataBaseManager::DownLoadNativeShareBanners()
{
    AWSManager* cloud = AWSManager::Instance();
    if (!cloud)
        return;
    // The setting holds the number of the last banner fetched, so 0 asks for Banner_1.jpg and 3
    // for Banner_4.jpg.
    const std::string file = "Banner_" + std::to_string(Locator::Get<Settings>().Get(setting::CurrentlyDownloadedNativeShareBanner) + 1) + ".jpg";
    const std::string bucket = Locator::Get<Config>().Get(kShareBannerBucketKey, kShareBannerBucketDefault);
    // IfAlive ties the answer to m_alive because the handler uses this. The file name is captured
    // by value, since the local is gone by then.
    cloud->DownLoadDataFromS3(bucket, "NativeShareBanners", file, IfAlive(m_alive, [this, file](int status, const GetObjectResult* result) {
        // Stays unset when a successful answer has an empty body, which the next step treats as
        // nothing received.
        std::optional<std::string> bytes;
        if (status == 1 && result && !result->body.empty())
            bytes = result->body;
        AfterDownloadNativeShareBanner(status, bytes, file);
    }));
}

void DataBaseManager::AfterDownloadNativeShareBanner(int status, const std::optional<std::string>& data, const std::string& fileName)
{
    if (status != 1) {
        Log::Error("Errro in download./..==Purpose====", fileName);
        return;
    }
    if (!data)
        return;
    // Reached only with status 1 and data. Any other outcome leaves the number as it was, so the
    // next download asks for the same banner again.
    Settings& settings = Locator::Get<Settings>();
    settings.Set(setting::CurrentlyDownloadedNativeShareBanner, settings.Get(setting::CurrentlyDownloadedNativeShareBanner) + 1);
}

} // namespace tessivo

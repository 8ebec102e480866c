/*
 * Builds the tuned values from three layers: built-in defaults, the enciphered cache file, and the
 * values of the last successful fetch. FetchDataAsync asks the source or reuses a recent fetch; a
 * success runs through Activate and FetchAllKeys to UpdateJsonFile, which lays m_active over the
 * file's record, writes it back, replaces m_data and raises the update event. A throttled, failed
 * or pending fetch leaves the values in use as they were.
 */
#include "services/RemoteConfigController.h"

#include "core/Files.h"
#include "core/Locator.h"
#include "core/Log.h"
#include "core/SettingKeys.h"
#include "core/Settings.h"
#include "profile/DataEncryptor.h"

namespace tessivo {

namespace {
// Never fetched: the power shop's offers stay as built.
bool Fetched(const std::string& key) { return key != "rotatepower_coin_shopvalue" && key != "bombpower_coin_shopvalue"; }
} // namespace

RemoteConfigController::RemoteConfigController(Settings& stored, std::string folder, RemoteConfigSource* source, DelayedCall after,
                                               std::function<double()> now)
    : m_stored(stored), m_folder(std::move(folder)), m_source(source), m_after(std::move(after)), m_now(std::move(now))
{
    Locator::ProvideFirst<RemoteConfig>(this);
    m_data = RemoteConfigData::BuiltIn();
    // m_data holds built-in values until the first UpdateJsonFile, so the flag stored by an
    // earlier run is laid over them now.
    m_data.nativereview_google_enabled = m_stored.Find(setting::PpNativereviewGoogleEnabled).value_or(m_data.nativereview_google_enabled);
    // The weak pointer expires with this object, so a late timer does not touch it.
    m_after(1.0, [this, alive = std::weak_ptr<bool>(m_alive)] {
        if (!alive.expired())
            UpdateJsonFile();
    });
}

RemoteConfigController::~RemoteConfigController()
{
    *m_alive = false;
    Locator::Withdraw<RemoteConfig>(this);
}

void RemoteConfigController::FetchDataAsync()
{
    // Only a success sets lastFetchAt, so a failed fetch does not start the waiting time.
    if (lastFetchAt && m_now() - *lastFetchAt < kFetchCacheSeconds) {
        RemoteFetch cached;
        cached.status = RemoteFetch::Status::Success;
        cached.values = m_fetched;
        Log::Info("remote values: fetched ", static_cast<int>(m_now() - *lastFetchAt), " s ago; answered from that fetch");
        Activate(std::move(cached.values));
        return;
    }
    if (!m_source)
        return;
    std::weak_ptr<bool> alive = m_alive;
    if (m_source->Fetch([this, alive](RemoteFetch fetch) {
            if (!alive.expired())
                FetchComplete(std::move(fetch));
        }))
        ++requests;
}

void RemoteConfigController::FetchComplete(RemoteFetch fetch)
{
    using S = RemoteFetch::Status;
    switch (fetch.status) {
    case S::Success: {
        Log::Info("remote values: fetch completed successfully");
        lastFetchAt = m_now();
        // Copied before the move below, since a call within the cache time answers from m_fetched.
        m_fetched = fetch.values;
        Activate(std::move(fetch.values));
        break;
    }
    case S::Throttled:
        Log::Warning("remote values: fetch throttled until ", fetch.throttledUntil.empty() ? "later" : fetch.throttledUntil);
        lastOutcome = "throttled";
        break;
    case S::Failure:
        if (!fetch.reason.empty())
            Log::Warning("remote values: fetch failed: ", fetch.reason);
        lastOutcome = "failed";
        break;
    case S::Pending:
        Log::Info("remote values: the latest fetch is still pending");
        lastOutcome = "pending";
        break;
    }
}

void RemoteConfigController::Activate(std::map<std::string, nlohmann::json> values)
{
    m_active = std::move(values);
    // Dereferences lastFetchAt, so it must be set before Activate is called; both callers see to
    // that.
    Log::Info("remote values: loaded and ready (last fetch at ", *lastFetchAt, " s)");
    lastOutcome = "success";
    FetchAllKeys();
}

void RemoteConfigController::FetchAllKeys()
{
    remoteConfigKeys.clear();
    for (const auto& [key, value] : m_active)
        remoteConfigKeys.push_back(key);
    UpdateJsonFile();
}

std::string RemoteConfigController::GetStringValue(const std::string& key, const std::string& fallback) const
{
    auto it = m_active.find(key);
    if (it == m_active.end())
        return fallback;
    // A string comes back without quotes, other types as their JSON text, such as "5" for 5 or
    // "true" for true.
    return it->second.is_string() ? it->second.get<std::string>() : it->second.dump();
}

long long RemoteConfigController::GetLongValue(const std::string& key, long long fallback) const
{
    auto it = m_active.find(key);
    // Only JSON integers count: 3.5 or the text "3" gives the fallback.
    return it != m_active.end() && it->second.is_number_integer() ? it->second.get<long long>() : fallback;
}

void RemoteConfigController::UpdateJsonFile()
{
    // Starting from the file rather than from m_data keeps what earlier runs fetched for keys the
    // active set lacks.
    RemoteConfigData record = ReadRemoteConfigDataFromJson();
    for (const std::string& key : RemoteConfigData::Keys())
        if (Fetched(key))
            if (auto it = m_active.find(key); it != m_active.end())
                record.Apply(key, it->second);
    // A failed write is only logged; the new record is used for this run all the same.
    WriteRemoteConfigInJson(record.ToJson());
    m_data = record;
    m_stored.BeginBatch();
    m_stored.Set(setting::PpNativereviewGoogleEnabled, m_data.nativereview_google_enabled);
    m_stored.Set(setting::EAPInAppUpdateSessionCount, m_data.eap_inappudpate_sessioncount);
    m_stored.Set(setting::SpotAdDownloadStartSessionCount, m_data.SpotAd_Download_Start_SessionCount);
    m_stored.EndBatch();
    // Raised last, so a listener finds m_data and the settings already up to date.
    s_updated.Invoke();
}

bool RemoteConfigController::WriteRemoteConfigInJson(const std::string& DataToWrite)
{
    if (DataToWrite.empty())
        return false;
    const auto enciphered = DataEncryptor::Encrypt(DataToWrite);
    if (!enciphered || !Files::WriteAtomically(CachePath(), *enciphered)) {
        Log::Error("remote values: cannot write ", CachePath());
        return false;
    }
    return true;
}

RemoteConfigData RemoteConfigController::ReadRemoteConfigDataFromJson()
{
    RemoteConfigData record = RemoteConfigData::BuiltIn(); // a key the file lacks keeps its default
    const std::string path = CachePath();
    const auto bytes = Files::Read(path);
    // A file that cannot be read, as on a first run, gives the defaults without an error.
    if (!bytes)
        return record;
    const auto plain = DataEncryptor::Decrypt(*bytes);
    if (!plain || !record.ReadJson(*plain)) {
        Log::Error("remote values: ", path, " is damaged; set aside as ", path, ".damaged and rebuilt");
        // Moved rather than overwritten, so the damaged bytes are kept when UpdateJsonFile writes
        // a new file.
        Files::MoveAside(path, path + ".damaged");
        // A fresh record, as a failed ReadJson may have filled part of the other one.
        return RemoteConfigData::BuiltIn();
    }
    return record;
}

} // namespace tessivo

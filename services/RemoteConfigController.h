#pragma once

#include "core/Event.h"
#include "services/RemoteConfig.h"
#include "services/RemoteConfigSource.h"
#include "services/ServiceTimer.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessivo {

class Settings;

// The remotely tuned values of the run. From start until 1 s after it they are
// the built-in ones; then those of the enciphered cache (the last fetched
// values); after each fetch that succeeds, the fetched ones, which the cache
// keeps for the next run. Fetches start once the outside services have (after
// consent) and at each new session; one within 10 minutes of the last success
// is answered from what that one brought, without a request.
class RemoteConfigController final : public RemoteConfig {
    static inline Event<> s_updated;

public:
    static constexpr const char* kCacheName = "/RemoteConfigData.json";
    static constexpr double kFetchCacheSeconds = 10 * 60;

    // folder: the private data folder; now: seconds of the run, for the fetch cache.
    RemoteConfigController(Settings& stored, std::string folder, RemoteConfigSource* source, DelayedCall after,
                           std::function<double()> now);
    ~RemoteConfigController() override;

    // After each refresh of the values: the home screen shows its board unlock again.
    static inline Sink<> OnRemoteConfigUpdated { s_updated };

    const RemoteConfigData& remoteConfigData() const override { return m_data; }
    void FetchDataAsync() override;
    void FetchComplete(RemoteFetch fetch);
    void FetchAllKeys();
    void UpdateJsonFile();

    std::string GetStringValue(const std::string& key, const std::string& fallback) const;
    long long GetLongValue(const std::string& key, long long fallback) const;

    // The cache's operations: written once, enciphered, atomically; one that
    // cannot be read back is set aside (".damaged") and rebuilt from the defaults.
    std::string CachePath() const { return m_folder + kCacheName; }
    bool WriteRemoteConfigInJson(const std::string& DataToWrite);
    RemoteConfigData ReadRemoteConfigDataFromJson();

    std::vector<std::string> remoteConfigKeys;
    std::optional<double> lastFetchAt; // the last success, in the run's seconds
    int requests = 0;                  // fetches that reached the source
    std::string lastOutcome;           // for the dump

private:
    void Activate(std::map<std::string, nlohmann::json> values);

    Settings& m_stored;
    std::string m_folder;
    RemoteConfigSource* m_source;
    DelayedCall m_after;
    std::function<double()> m_now;
    RemoteConfigData m_data;
    std::map<std::string, nlohmann::json> m_active;  // the activated values
    std::map<std::string, nlohmann::json> m_fetched; // what the last success brought
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tessivo

#pragma once

#include "core/Event.h"
#include "core/SettingKey.h"

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace tessivo {

// Stored settings: small int, float and string values by key, kept in one file
// of the private data folder and rewritten whole (atomically) after each change.
// A key holds one type; reading it as another type gives the default, and a
// missing key is told apart from a stored 0 by Has().
class Settings {
    static inline Event<> s_saveFailed; // raised here only

public:
    // A write failed (a full disk) after the last one that worked; the values stay in memory.
    static inline Sink<> OnSaveFailedEvent { s_saveFailed };

    Settings() = default; // in memory only
    explicit Settings(std::string filePath);

    // Every key comes from the table in core/SettingKeys.h.
    template <typename T>
    T Get(const SettingKey<T>& key) const
    {
        auto value = Find(key);
        return value ? *value : key.fallback;
    }
    // The stored value; none while the key is missing or holds another type.
    template <typename T>
    std::optional<T> Find(const SettingKey<T>& key) const
    {
        auto it = m_values.find(key.name);
        if (it == m_values.end())
            return std::nullopt;
        auto v = std::get_if<T>(&it->second);
        return v ? std::optional<T>(*v) : std::nullopt;
    }
    template <typename T>
    void Set(const SettingKey<T>& key, const std::type_identity_t<T>& value) { Store(key.name, Value(value)); }

    template <typename T>
    bool Has(const SettingKey<T>& key) const { return m_values.count(key.name) != 0; }
    template <typename T>
    void Delete(const SettingKey<T>& key) { Erase(key.name); }
    void DeleteAll();

    // Batch changes: writes happen once when the outermost batch ends.
    void BeginBatch() { ++m_batch; }
    void EndBatch();

    const std::string& FilePath() const { return m_path; }
    // Writes the file again when its last write failed; true when it is up to date.
    bool RetrySave();
    bool Unsaved() const { return m_unsaved; }

    // In-memory settings, for whoever does not provide the app's.
    static Settings& Fallback();

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void Store(const std::string& name, Value value);
    void Erase(const std::string& name);
    void Changed();
    void Save();

    std::string m_path;
    std::map<std::string, Value> m_values;
    int m_batch = 0;
    bool m_dirty = false;
    bool m_unsaved = false;
};

} // namespace tessivo

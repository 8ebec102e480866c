#pragma once

#include "core/Event.h"

#include <map>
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

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool Has(const std::string& key) const { return m_values.count(key) != 0; }
    void Delete(const std::string& key);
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
    void Changed();
    void Save();

    std::string m_path;
    std::map<std::string, Value> m_values;
    int m_batch = 0;
    bool m_dirty = false;
    bool m_unsaved = false;
};

} // namespace tessivo

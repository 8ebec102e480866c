/*
 * Loads typed values from a JSON file into one map and writes the whole map back when a value
 * changes. Set, Delete and DeleteAll end in Changed, which saves at once or, inside a batch, marks
 * the map dirty so that EndBatch saves it. A failed write leaves m_unsaved set, and the map holds
 * the current values until a later Save succeeds.
 */
#include "core/Settings.h"

#include "core/Files.h"
#include "core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace tessivo {

namespace {
// Built without a path, so Save returns early and these values last only as long as the process.
Settings g_fallback;
} // namespace

Settings::Settings(std::string filePath)
    : m_path(std::move(filePath))
{
    Load();
}

void Settings::Load()
{
    auto text = Files::Read(m_path);
    if (!text)
        return;
    // With exceptions turned off, bad JSON gives a discarded value, which is no object, so the
    // next test covers both broken syntax and a wrong root.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) {
        // Keep the unreadable file for a look later; start from no settings.
        Log::Error("stored settings at ", m_path, " are unreadable; kept as ", m_path, ".corrupt");
        Files::MoveAside(m_path, m_path + ".corrupt");
        return;
    }
    // A missing or mistyped section is skipped alone and the others still load. The sections share
    // m_values, so a key found in two of them keeps the one read last.
    auto read = [&](const char* section, auto apply) {
        auto it = doc.find(section);
        if (it == doc.end() || !it->is_object())
            return;
        for (auto& [key, value] : it->items())
            apply(key, value);
    };
    read("int", [&](const std::string& key, const nlohmann::json& v) {
        if (!v.is_number_integer())
            return;
        // A hand-edited value past the int range takes the nearest end of it.
        constexpr std::int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
        // Converting a huge unsigned value straight to int64 could turn it negative and clamp it
        // to the wrong end. 18446744073709551615 becomes 2147483648 here, is clamped to
        // 2147483647, and the difference triggers the log line.
        const bool huge = v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(high);
        const std::int64_t wide = huge ? high + 1 : v.get<std::int64_t>();
        const std::int64_t clamped = std::clamp(wide, low, high);
        if (clamped != wide)
            Log::Error("stored setting ", key, " is out of range; read as ", clamped);
        m_values[key] = static_cast<int>(clamped);
    });
    read("float", [&](const std::string& key, const nlohmann::json& v) {
        if (v.is_number())
            m_values[key] = v.get<float>();
    });
    read("string", [&](const std::string& key, const nlohmann::json& v) {
        if (v.is_string())
            m_values[key] = v.get<std::string>();
    });
}

void Settings::Save()
{
    // m_unsaved stays false without a path, so RetrySave reports true for in-memory settings.
    if (m_path.empty())
        return;
    nlohmann::json doc = { { "int", nlohmann::json::object() }, { "float", nlohmann::json::object() }, { "string", nlohmann::json::object() } };
    for (const auto& [key, value] : m_values) {
        // The section records the type: a float 1.0 goes under "float" and so comes back as a
        // float, not an int.
        if (auto i = std::get_if<int>(&value))
            doc["int"][key] = *i;
        else if (auto f = std::get_if<float>(&value))
            doc["float"][key] = *f;
        else
            doc["string"][key] = std::get<std::string>(value);
    }
    if (Files::WriteAtomically(m_path, doc.dump(1))) {
        m_unsaved = false;
        return;
    }
    // Kept in memory: the next change, or RetrySave, writes it all.
    if (!m_unsaved)
        s_saveFailed.Invoke();
    // Set after the test above, so a run of failed writes raises the event once, until a write
    // succeeds again.
    m_unsaved = true;
}

bool Settings::RetrySave()
{
    if (m_unsaved)
        Save();
    return !m_unsaved;
}

void Settings::Changed()
{
    if (m_batch > 0) {
        m_dirty = true;
        return;
    }
    Save();
}

void Settings::EndBatch()
{
    // An EndBatch without a BeginBatch is ignored, and a batch that changed nothing writes
    // nothing. With two nested batches, only the second EndBatch brings the count to 0 and saves.
    if (m_batch > 0 && --m_batch == 0 && m_dirty) {
        m_dirty = false;
        Save();
    }
}

void Settings::Store(const std::string& name, Value value)
{
    auto it = m_values.find(name);
    // Variants are equal only when type and value both match, so storing an int 1 over a float 1.0
    // still counts as a change.
    if (it != m_values.end() && it->second == value)
        return;
    m_values[name] = std::move(value);
    Changed();
}

void Settings::Erase(const std::string& name)
{
    if (m_values.erase(name))
        Changed();
}

void Settings::DeleteAll()
{
    // Unlike Erase, this reports a change even when the map was already empty.
    m_values.clear();
    Changed();
}

Settings& Settings::Fallback() { return g_fallback; }

} // namespace tessivo

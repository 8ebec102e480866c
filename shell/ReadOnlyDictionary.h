/*
 * Wraps a map by const reference and forwards lookups, copies and iteration to it, while the
 * mutating calls just hand back a ReadOnlyException. Nothing is thrown here: a refusal is a return
 * value, so a caller has to look at it to notice. No entries are copied on construction, so the
 * wrapped map must outlive the view, and the pointers and iterators given out last only as long as
 * that map keeps them valid.
 */
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace tessivo {

// The answer of a refused change.
struct ReadOnlyException {
    static constexpr const char* Message = "This dictionary is read-only";
    std::string message = Message;
};

// A read-only view over another dictionary: every query is answered by the
// wrapped one (changes made to it elsewhere show through), every change is
// refused with ReadOnlyException and leaves it untouched.
template <typename Map>
class ReadOnlyDictionary {
public:
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;
    using Pair = typename Map::value_type;

    explicit ReadOnlyDictionary(const Map& dictionary) : m_dictionary(dictionary) {}

    // Keyed read: none for a missing key.
    const Value* operator[](const Key& key) const
    {
        // A find is needed, because operator[] of a standard map inserts a missing key and cannot
        // be called on a const map.
        auto it = m_dictionary.find(key);
        return it == m_dictionary.end() ? nullptr : &it->second;
    }
    bool ContainsKey(const Key& key) const { return m_dictionary.find(key) != m_dictionary.end(); }
    bool TryGetValue(const Key& key, Value& value) const
    {
        auto it = m_dictionary.find(key);
        if (it == m_dictionary.end())
            return false;
        // Assigned only on a hit, so after false the caller's value is unchanged.
        value = it->second;
        return true;
    }
    bool Contains(const std::pair<Key, Value>& pair) const
    {
        auto it = m_dictionary.find(pair.first);
        return it != m_dictionary.end() && it->second == pair.second;
    }
    std::vector<Key> Keys() const
    {
        std::vector<Key> keys;
        for (auto& [k, v] : m_dictionary)
            keys.push_back(k);
        return keys;
    }
    std::vector<Value> Values() const
    {
        std::vector<Value> values;
        for (auto& [k, v] : m_dictionary)
            values.push_back(v);
        return values;
    }
    void CopyTo(std::vector<std::pair<Key, Value>>& array, std::size_t arrayIndex) const
    {
        // The array grows when it is too short but is not cut when longer: with 3 entries and
        // arrayIndex 2, a size of 4 becomes 5 and slots 2 to 4 are overwritten.
        if (array.size() < arrayIndex + m_dictionary.size())
            array.resize(arrayIndex + m_dictionary.size());
        for (auto& [k, v] : m_dictionary)
            array[arrayIndex++] = { k, v };
    }
    std::size_t Count() const { return m_dictionary.size(); }
    static constexpr bool IsReadOnly() { return true; }

    auto begin() const { return m_dictionary.begin(); }
    auto end() const { return m_dictionary.end(); }

    ReadOnlyException Add(const Key&, const Value&) const { return {}; }
    ReadOnlyException Add(const std::pair<Key, Value>&) const { return {}; }
    ReadOnlyException Set(const Key&, const Value&) const { return {}; }
    ReadOnlyException Remove(const Key&) const { return {}; }
    ReadOnlyException Remove(const std::pair<Key, Value>&) const { return {}; }
    ReadOnlyException Clear() const { return {}; }

private:
    const Map& m_dictionary;
};

} // namespace tessivo

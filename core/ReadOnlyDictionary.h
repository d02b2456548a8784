#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "engine/Log.h"

// A read-only view of a map; the map must outlive the view. Writing operations change nothing: each
// logs the error "This dictionary is read-only" and returns false.
template <class TKey, class TValue, class Map = std::map<TKey, TValue>>
class ReadOnlyDictionary {
public:
    using const_iterator = typename Map::const_iterator;

    explicit ReadOnlyDictionary(const Map& dictionary) : _dictionary(&dictionary) {}

    bool ContainsKey(const TKey& key) const { return _dictionary->find(key) != _dictionary->end(); }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = _dictionary->find(key);
        if (it == _dictionary->end()) return false;
        value = it->second;
        return true;
    }
    // The value under key, or nullptr.
    const TValue* Find(const TKey& key) const {
        auto it = _dictionary->find(key);
        return it == _dictionary->end() ? nullptr : &it->second;
    }
    // A missing key reads as a default value rather than failing.
    const TValue& operator[](const TKey& key) const {
        static const TValue none{};
        const TValue* v = Find(key);
        return v ? *v : none;
    }
    std::vector<TKey> Keys() const {
        std::vector<TKey> out;
        out.reserve(_dictionary->size());
        for (const auto& kv : *_dictionary) out.push_back(kv.first);
        return out;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> out;
        out.reserve(_dictionary->size());
        for (const auto& kv : *_dictionary) out.push_back(kv.second);
        return out;
    }
    std::size_t Count() const { return _dictionary->size(); }
    bool Contains(const std::pair<TKey, TValue>& item) const {
        auto it = _dictionary->find(item.first);
        return it != _dictionary->end() && it->second == item.second;
    }
    // Copies every entry into array from arrayIndex on; false, copying nothing, when they do not fit.
    bool CopyTo(std::span<std::pair<TKey, TValue>> array, std::size_t arrayIndex) const {
        if (arrayIndex > array.size() || array.size() - arrayIndex < _dictionary->size()) return false;
        for (const auto& kv : *_dictionary) array[arrayIndex++] = {kv.first, kv.second};
        return true;
    }
    const_iterator begin() const { return _dictionary->begin(); }
    const_iterator end() const { return _dictionary->end(); }

    bool IsReadOnly() const { return true; }

    bool Add(const TKey&, const TValue&) { return Refuse(); }
    bool Add(const std::pair<TKey, TValue>&) { return Refuse(); }
    bool Remove(const TKey&) { return Refuse(); }
    bool Remove(const std::pair<TKey, TValue>&) { return Refuse(); }
    bool Set(const TKey&, const TValue&) { return Refuse(); }
    bool Clear() { return Refuse(); }

    static constexpr const char* kReadOnlyError = "This dictionary is read-only";

private:
    static bool Refuse() {
        engine::Log::Error(kReadOnlyError);
        return false;
    }

    const Map* _dictionary;
};

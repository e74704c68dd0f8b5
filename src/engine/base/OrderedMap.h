#pragma once

#include <fmt/core.h>

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

/// A map that keeps insertion order. Lookups are linear, which suits the small tables of a game.
/// There is no `operator[]`: reading a missing key throws, it never inserts.
template <class Key, class Value>
class OrderedMap {
public:
    using value_type = std::pair<Key, Value>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> pairs) {
        for (const auto& [key, value] : pairs)
            Set(key, value);
    }

    /// Null when absent. Adding or removing entries invalidates the pointer.
    const Value* Find(const Key& key) const {
        for (const auto& entry : entries)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }
    Value* Find(const Key& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    const Value& At(const Key& key) const {
        if (const Value* value = Find(key))
            return *value;
        if constexpr (fmt::is_formattable<Key>::value)
            throw std::out_of_range(fmt::format("The key '{}' is not in the map", key));
        else
            throw std::out_of_range("The key is not in the map");
    }
    Value& At(const Key& key) { return const_cast<Value&>(std::as_const(*this).At(key)); }

    Value GetOr(const Key& key, Value fallback) const {
        const Value* value = Find(key);
        return value ? *value : std::move(fallback);
    }
    bool Contains(const Key& key) const { return Find(key) != nullptr; }

    /// Replaces in place, or appends.
    Value& Set(const Key& key, Value value) {
        if (Value* existing = Find(key))
            return *existing = std::move(value);
        return entries.emplace_back(key, std::move(value)).second;
    }

    /// The entry of `key`, appended with a default value if it was absent.
    Value& GetOrAdd(const Key& key) {
        Value* existing = Find(key);
        return existing ? *existing : entries.emplace_back(key, Value()).second;
    }

    bool Remove(const Key& key) {
        return std::erase_if(entries, [&](const value_type& entry) { return entry.first == key; }) > 0;
    }

    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& entry : entries)
            keys.push_back(entry.first);
        return keys;
    }

    void clear() { entries.clear(); }
    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

    /// Equal maps have the same order, too.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries == b.entries; }

private:
    std::vector<value_type> entries;
};

#pragma once
// A dictionary keyed by two keys: a dictionary from the first key to an inner dictionary from the second key
// to the value. It owns the inner dictionaries.

#include <unordered_map>

template <class TKey1, class TKey2, class TValue>
class MultiKeyDictionary : public std::unordered_map<TKey1, std::unordered_map<TKey2, TValue>> {
public:
    using Inner = std::unordered_map<TKey2, TValue>;

    // The inner dictionary of `key`; a new first key gets an empty one first, so reading never fails.
    Inner& operator[](const TKey1& key) { return this->try_emplace(key).first->second; }

    bool ContainsKey(const TKey1& key) const { return this->find(key) != this->end(); }
    // Never adds an inner dictionary.
    bool ContainsKey(const TKey1& key1, const TKey2& key2) const {
        auto inner = this->find(key1);
        return inner != this->end() && inner->second.find(key2) != inner->second.end();
    }
};

#pragma once
// Reads one content asset (or one nested record) from its JSON object. Content carries no defaults
// in code: a missing or wrongly typed field is an error that names the file, the asset and the field;
// Optional* reads say explicitly which fields may be absent. References to other assets are
// resolved by name after every asset of every file exists.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/content/content_asset.h"

class ContentDatabase;

struct ContentError {
    std::string file;
    std::string field;  // asset name and field path: "Egg.tipsAmount"
    std::string rule;

    std::string ToString() const { return file + ": " + field + ": " + rule; }
};

class ContentReader {
public:
    ContentReader(ContentDatabase& database, const nlohmann::json& object, std::string file, std::string path);

    bool Has(const char* key) const;

    void Field(const char* key, int& out);
    void Field(const char* key, float& out);
    void Field(const char* key, double& out);
    void Field(const char* key, bool& out);
    void Field(const char* key, std::string& out);
    void Field(const char* key, std::vector<int>& out);
    void Field(const char* key, std::vector<float>& out);
    void Field(const char* key, std::vector<bool>& out);
    void Field(const char* key, std::vector<std::string>& out);
    // Enumerations are written by member name in the files; `names` lists them in value order.
    void Enum(const char* key, int& out, const std::vector<std::string>& names);
    void EnumList(const char* key, std::vector<int>& out, const std::vector<std::string>& names);
    template <class E>
    void Enum(const char* key, E& out, const std::vector<std::string>& names) {
        int v = static_cast<int>(out);
        Enum(key, v, names);
        out = static_cast<E>(v);
    }

    // Absent keys leave `out` as it is.
    template <class T>
    void Optional(const char* key, T& out) {
        if (Has(key)) Field(key, out);
    }

    // A reference by asset name; null in the file (or absent, for OptionalRef) means none.
    template <class T>
    void Ref(const char* key, T*& out) {
        RefImpl(key, false, [&out](ContentAsset* a) { return Assign(out, a); });
    }
    template <class T>
    void OptionalRef(const char* key, T*& out) {
        RefImpl(key, true, [&out](ContentAsset* a) { return Assign(out, a); });
    }
    template <class T>
    void RefList(const char* key, std::vector<T*>& out) {
        RefListImpl(
            key, [&out](size_t count) { out.assign(count, nullptr); },
            [&out](size_t i, ContentAsset* a) { return Assign(out[i], a); });
    }

    // Nested records: an object, or an array of objects read one by one.
    void Object(const char* key, const std::function<void(ContentReader&)>& read);
    void Array(const char* key, const std::function<void(ContentReader&)>& readEach);
    void OptionalArray(const char* key, const std::function<void(ContentReader&)>& readEach);
    // An array of records read in place: the vector is sized first, so references read into an
    // element stay valid (a record read into a local and then moved would leave its links dangling).
    template <class T>
    void List(const char* key, std::vector<T>& out, const std::function<void(ContentReader&, T&)>& readEach) {
        out.assign(ArraySize(key), T{});
        size_t i = 0;
        Array(key, [&](ContentReader& r) {
            if (i < out.size()) readEach(r, out[i]);
            ++i;
        });
    }

    void Fail(const std::string& field, const std::string& rule);
    const std::string& Path() const { return path; }
    const nlohmann::json& Json() const { return object; }

private:
    template <class T>
    static bool Assign(T*& out, ContentAsset* a) {
        if (!a) {
            out = nullptr;
            return true;
        }
        out = dynamic_cast<T*>(a);
        return out != nullptr;
    }
    void RefImpl(const char* key, bool optional, std::function<bool(ContentAsset*)> assign);
    void RefListImpl(const char* key, std::function<void(size_t)> resize,
                     std::function<bool(size_t, ContentAsset*)> assign);
    const nlohmann::json* Get(const char* key, const char* expected);
    size_t ArraySize(const char* key) const;
    // Fails on the first number of the list outside the field's bound.
    void CheckEachInBound(const char* key, const nlohmann::json& values);

    ContentDatabase& database;
    const nlohmann::json& object;
    std::string file;
    std::string path;
};

// Constraint checks after linking; each failure becomes a ContentError of the asset's file.
class ContentChecker {
public:
    ContentChecker(const ContentDatabase& database, const ContentAsset& asset, std::vector<ContentError>& errors)
        : database(database), asset(asset), errors(errors) {}
    // Records an error unless `ok`; returns `ok`.
    bool Require(bool ok, const std::string& field, const std::string& rule);
    // The same with the words made only when the check fails: every level's checks run at each start.
    template <std::invocable Rule>
    bool Require(bool ok, const std::string& field, const Rule& rule) {
        return ok || Require(false, field, std::string(rule()));
    }
    template <std::invocable Field, std::invocable Rule>
    bool Require(bool ok, const Field& field, const Rule& rule) {
        return ok || Require(false, std::string(field()), std::string(rule()));
    }
    // The whole content, for rules that compare assets.
    const ContentDatabase& Database() const { return database; }

private:
    const ContentDatabase& database;
    const ContentAsset& asset;
    std::vector<ContentError>& errors;
};

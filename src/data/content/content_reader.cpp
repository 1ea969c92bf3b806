/*
 * Turns JSON values into asset fields: each read looks its key up, tests the type and holds
 * numbers to the bound of their key. Failures do not throw; they are appended to the database's
 * error list with the path built so far, and reading goes on, so one load can report many
 * mistakes. A reference may name an asset that is not read yet, so it is queued in the database as
 * a link whose callback writes the pointer later. Nested records get a reader of their own with a
 * longer path, and ContentChecker reports broken rules in the same error form.
 */
#include "data/content/content_reader.h"

#include <nlohmann/json.hpp>

#include "data/content/content_bounds.h"
#include "data/content/content_database.h"

using nlohmann::json;

namespace {
// Every number the content gives must be inside its field's bound (1e308 as a float is infinite: refused too).
bool InBound(const char* key, double value) {
    return ContentBounds::For(key).Holds(value);
}
}  // namespace

// The JSON object is held by reference, so the parsed document must outlive the reader.
ContentReader::ContentReader(ContentDatabase& database, const json& object, std::string file, std::string path)
    : database(database), object(object), file(std::move(file)), path(std::move(path)) {}

bool ContentReader::Has(const char* key) const {
    return object.is_object() && object.contains(key);
}

void ContentReader::Fail(const std::string& field, const std::string& rule) {
    database.errors.push_back({file, path + "." + field, rule});
}

// Reports an absent key itself and returns null, so callers just leave without a second error. A
// key written as null is present: it comes back as a JSON null and then fails the caller's type
// test, except in RefImpl.
const json* ContentReader::Get(const char* key, const char* expected) {
    if (!object.is_object() || !object.contains(key)) {
        Fail(key, std::string("missing (") + expected + ")");
        return nullptr;
    }
    return &object.at(key);
}

void ContentReader::Field(const char* key, int& out) {
    const json* v = Get(key, "integer");
    if (!v) return;
    // The range is tested in 64 bits before narrowing: 3000000000 is refused instead of wrapping.
    // A number written as 3.0 is a JSON float and is refused too.
    if (!v->is_number_integer() || v->get<int64_t>() < INT32_MIN || v->get<int64_t>() > INT32_MAX) {
        Fail(key, "must be a 32-bit integer");
        return;
    }
    if (!InBound(key, v->get<double>())) return Fail(key, ContentBounds::For(key).Refusal(v->get<double>()));
    out = v->get<int>();
}

void ContentReader::Field(const char* key, float& out) {
    const json* v = Get(key, "number");
    if (!v) return;
    if (!v->is_number()) return Fail(key, "must be a number");
    // The bound is tested on the float that will be stored, while the message gets the double as
    // written in the file.
    if (!InBound(key, v->get<float>())) return Fail(key, ContentBounds::For(key).Refusal(v->get<double>()));
    out = v->get<float>();
}

void ContentReader::Field(const char* key, double& out) {
    const json* v = Get(key, "number");
    if (!v) return;
    if (!v->is_number()) return Fail(key, "must be a number");
    if (!InBound(key, v->get<double>())) return Fail(key, ContentBounds::For(key).Refusal(v->get<double>()));
    out = v->get<double>();
}

void ContentReader::Field(const char* key, bool& out) {
    const json* v = Get(key, "true or false");
    if (!v) return;
    if (!v->is_boolean()) return Fail(key, "must be true or false");
    out = v->get<bool>();
}

void ContentReader::Field(const char* key, std::string& out) {
    const json* v = Get(key, "text");
    if (!v) return;
    if (!v->is_string()) return Fail(key, "must be a text");
    out = v->get<std::string>();
}

namespace {
// Fills a local vector and moves it out at the end, so a bad element leaves `out` untouched. The
// test has to come before get, which throws on some mismatched types and silently converts others,
// such as 2.7 to the int 2.
template <class T, class Test>
bool ReadArray(const json& v, std::vector<T>& out, Test test) {
    if (!v.is_array()) return false;
    std::vector<T> values;
    for (auto& e : v) {
        if (!test(e)) return false;
        values.push_back(e.get<T>());
    }
    out = std::move(values);
    return true;
}
}  // namespace

void ContentReader::Field(const char* key, std::vector<int>& out) {
    const json* v = Get(key, "array of integers");
    if (v && !ReadArray(*v, out, [](const json& e) {
            return e.is_number_integer() && e.get<int64_t>() >= INT32_MIN && e.get<int64_t>() <= INT32_MAX;
        }))
        return Fail(key, "must be an array of 32-bit integers");
    // The type test has passed here and `out` is already replaced; a bound failure is still
    // recorded, and any error makes the load fail.
    if (v) CheckEachInBound(key, *v);
}

void ContentReader::Field(const char* key, std::vector<float>& out) {
    const json* v = Get(key, "array of numbers");
    if (v && !ReadArray(*v, out, [](const json& e) { return e.is_number(); })) {
        return Fail(key, "must be an array of numbers");
    }
    if (v) CheckEachInBound(key, *v);
}

void ContentReader::CheckEachInBound(const char* key, const json& values) {
    ContentNumberBound bound = ContentBounds::For(key);
    for (size_t i = 0; i < values.size(); ++i) {
        // As a float, the way the asset keeps it: 1e308 is infinite.
        double value = static_cast<float>(values[i].get<double>());
        // Stops at the first bad element and names it by index, as in "speeds[2]" for the third.
        if (!bound.Holds(value)) return Fail(std::string(key) + "[" + std::to_string(i) + "]", bound.Refusal(value));
    }
}

void ContentReader::Field(const char* key, std::vector<bool>& out) {
    const json* v = Get(key, "array of true/false");
    if (!v) return;
    if (!v->is_array()) return Fail(key, "must be an array of true/false");
    std::vector<bool> values;
    for (auto& e : *v) {
        if (!e.is_boolean()) return Fail(key, "must be an array of true/false");
        values.push_back(e.get<bool>());
    }
    out = std::move(values);
}

void ContentReader::Field(const char* key, std::vector<std::string>& out) {
    const json* v = Get(key, "array of texts");
    if (v && !ReadArray(*v, out, [](const json& e) { return e.is_string(); })) Fail(key, "must be an array of texts");
}

namespace {
// The position in `names` is the enumeration value: with {"Low", "High"}, "High" gives 1. Spelling
// and case must match exactly; an unknown name or a non-text value gives -1, which callers treat
// as failure.
int EnumValue(const json& e, const std::vector<std::string>& names) {
    if (e.is_string()) {
        for (size_t i = 0; i < names.size(); ++i) {
            if (names[i] == e.get<std::string>()) return static_cast<int>(i);
        }
    }
    return -1;
}
std::string NameList(const std::vector<std::string>& names) {
    std::string s;
    for (auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}
}  // namespace

void ContentReader::Enum(const char* key, int& out, const std::vector<std::string>& names) {
    const json* v = Get(key, "enumeration member");
    if (!v) return;
    int value = EnumValue(*v, names);
    if (value < 0) return Fail(key, "must be one of: " + NameList(names));
    // Reached only for a known name, so after a failure the enum template casts the old value back
    // unchanged.
    out = value;
}

void ContentReader::EnumList(const char* key, std::vector<int>& out, const std::vector<std::string>& names) {
    const json* v = Get(key, "array of enumeration members");
    if (!v) return;
    if (!v->is_array()) return Fail(key, "must be an array of: " + NameList(names));
    std::vector<int> values;
    for (auto& e : *v) {
        int value = EnumValue(e, names);
        if (value < 0) return Fail(key, "must be an array of: " + NameList(names));
        values.push_back(value);
    }
    out = std::move(values);
}

// An explicit null is assigned at once, while a name waits in the database's links. The callback
// holds a reference to the destination pointer, so the record being read must stay at its address
// until links are resolved. It returns false when the asset found is of another type.
void ContentReader::RefImpl(const char* key, bool optional, std::function<bool(ContentAsset*)> assign) {
    if (optional && !Has(key)) return;
    const json* v = Get(key, "asset name or null");
    if (!v) return;
    if (v->is_null()) {
        assign(nullptr);
        return;
    }
    if (!v->is_string()) return Fail(key, "must be an asset name or null");
    database.links.push_back({file, path + "." + key, v->get<std::string>(), false, std::move(assign)});
}

void ContentReader::RefListImpl(const char* key, std::function<void(size_t)> resize,
                                std::function<bool(size_t, ContentAsset*)> assign) {
    const json* v = Get(key, "array of asset names");
    if (!v) return;
    if (!v->is_array()) return Fail(key, "must be an array of asset names");
    // The whole list is tested before anything is resized or queued, so a bad element leaves no
    // links for part of a list.
    for (auto& e : *v) {
        if (!e.is_string()) return Fail(key, "must be an array of asset names");
    }
    // Sizing comes first because each link later writes to its own index, whatever order the links
    // are resolved in.
    resize(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
        database.links.push_back({file, path + "." + key + "[" + std::to_string(i) + "]", (*v)[i].get<std::string>(),
                                  false, [assign, i](ContentAsset* a) { return assign(i, a); }});
    }
}

void ContentReader::Object(const char* key, const std::function<void(ContentReader&)>& read) {
    const json* v = Get(key, "object");
    if (!v) return;
    if (!v->is_object()) return Fail(key, "must be an object");
    // The path grows with each level: inside "reward" of asset "Level1", a failing "coins" is
    // reported as "Level1.reward.coins".
    ContentReader sub(database, *v, file, path + "." + key);
    read(sub);
}

void ContentReader::Array(const char* key, const std::function<void(ContentReader&)>& readEach) {
    const json* v = Get(key, "array of objects");
    if (!v) return;
    if (!v->is_array()) return Fail(key, "must be an array of objects");
    for (size_t i = 0; i < v->size(); ++i) {
        const json& e = (*v)[i];
        std::string sub = path + "." + key + "[" + std::to_string(i) + "]";
        if (!e.is_object()) {
            database.errors.push_back({file, sub, "must be an object"});
            // A bad element is reported and passed over, so mistakes in later elements still come
            // out in the same load.
            continue;
        }
        ContentReader r(database, e, file, sub);
        readEach(r);
    }
}

// Gives 0 for a missing key or a non-array without reporting it; List sizes its vector with this
// and leaves the error to Array.
size_t ContentReader::ArraySize(const char* key) const {
    if (!Has(key) || !object.at(key).is_array()) return 0;
    return object.at(key).size();
}

// Only absence is excused: a key that is present but not an array still fails.
void ContentReader::OptionalArray(const char* key, const std::function<void(ContentReader&)>& readEach) {
    if (Has(key)) Array(key, readEach);
}

bool ContentChecker::Require(bool ok, const std::string& field, const std::string& rule) {
    if (!ok) errors.push_back({asset.File(), asset.AssetName() + "." + field, rule});
    return ok;
}

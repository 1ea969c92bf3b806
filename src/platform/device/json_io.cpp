// JSON parsing, writing and the stored-form reader; every nlohmann exception stops here.
#include "platform/device/json_io.h"

#include <exception>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

// Turns text into an nlohmann document and fills plain C++ values from it, reporting trouble as a
// message. ReadJsonForm ties the steps together: ParseJson checks the nesting and parses, a top
// JsonReader stands on the result, and the caller's function pulls members out of it. A keyed read
// goes through Member for the lookup and a Convert overload for the type check. Nested readers
// borrow the top reader's State, so a failure deep inside also stops the reads of the readers
// above it. Readers point into the document without copying it, so it must outlive them.
const nlohmann::json& NullJson() {
    static const nlohmann::json null;
    return null;
}

// Nesting depth outside strings; stops counting once past the limit.
bool TooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Steps over the escaped character, so in "a\"[" the inner quote does not end the
                // string and the bracket is not counted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With a limit of 512, the 512th open bracket still passes and the 513th returns at
            // once, without scanning the rest.
            if (++depth > kJsonMaxDepth) return true;
        } else if (c == '}' || c == ']') {
            // Brackets are not matched by kind here, and a stray closer can take the depth below
            // zero; the parser rejects such text afterwards.
            --depth;
        }
    }
    return false;
}

// The library's type name is "number" for integers and fractions alike, so without this case a
// message could read "expected an integer, found number".
std::string Found(const nlohmann::json& value) {
    if (value.is_number_float()) return "a number with a fraction";
    return value.type_name();
}

std::string Expected(const char* what, const nlohmann::json& value) {
    return std::string("expected ") + what + ", found " + Found(value);
}

// Conversions of one value; `why` says what was wrong when they return false.
bool Convert(const nlohmann::json& value, int64_t& out, std::string& why) {
    // Must come before the signed branch: is_number_integer is also true for unsigned values, and
    // 9223372036854775808 read there as int64_t would turn negative.
    if (value.is_number_unsigned()) {
        auto n = value.get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            why = std::to_string(n) + " is out of range for a 64-bit integer";
            return false;
        }
        out = static_cast<int64_t>(n);
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<int64_t>();
        return true;
    }
    why = Expected("an integer", value);
    return false;
}

bool Convert(const nlohmann::json& value, int32_t& out, std::string& why) {
    int64_t wide = 0;
    if (!Convert(value, wide, why)) {
        // The 64-bit conversion fails on an integer only when it is too large, and its message
        // names the wrong width for this caller. Other types keep the "expected an integer"
        // message.
        if (value.is_number_integer()) why = value.dump() + " is out of range for a 32-bit integer";
        return false;
    }
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
        why = std::to_string(wide) + " is out of range for a 32-bit integer";
        return false;
    }
    out = static_cast<int32_t>(wide);
    return true;
}

bool Convert(const nlohmann::json& value, bool& out, std::string& why) {
    if (value.is_boolean()) {
        out = value.get<bool>();
        return true;
    }
    // Stored forms write flags as 0 and 1.
    if (value.is_number_unsigned()) {
        out = value.get<uint64_t>() != 0;
        return true;
    }
    if (value.is_number_integer()) {
        out = value.get<int64_t>() != 0;
        return true;
    }
    why = Expected("a boolean", value);
    return false;
}

bool Convert(const nlohmann::json& value, double& out, std::string& why) {
    if (!value.is_number()) {
        why = Expected("a number", value);
        return false;
    }
    out = value.get<double>();
    return true;
}

bool Convert(const nlohmann::json& value, float& out, std::string& why) {
    double wide = 0;
    if (!Convert(value, wide, why)) return false;
    out = static_cast<float>(wide);
    return true;
}

bool Convert(const nlohmann::json& value, std::string& out, std::string& why) {
    if (!value.is_string()) {
        why = Expected("a string", value);
        return false;
    }
    out = value.get<std::string>();
    return true;
}

// Scalar overloads have to be declared above this template. The call for an element finds them by
// ordinary lookup from here, since its arguments do not bring this namespace into the search.
template <class T>
bool Convert(const nlohmann::json& value, std::vector<T>& out, std::string& why) {
    if (!value.is_array()) {
        why = Expected("an array", value);
        return false;
    }
    // Elements gather in a local vector, so a bad one halfway through leaves `out` as it was.
    std::vector<T> items;
    items.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // A separate item is converted and then pushed because an element of std::vector<bool>
        // cannot bind to a bool reference.
        T item{};
        if (!Convert(value[i], item, why)) {
            // For [1, "x"] read as integers this gives "element 1: expected an integer, found
            // string"; the caller puts the key's path in front.
            why = "element " + std::to_string(i) + ": " + why;
            return false;
        }
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

}  // namespace

// Defaulted here because the header sees just a forward declaration of the json type, and
// destroying the unique_ptr needs the complete one.
JsonParseResult::JsonParseResult() = default;
JsonParseResult::JsonParseResult(JsonParseResult&&) noexcept = default;
JsonParseResult& JsonParseResult::operator=(JsonParseResult&&) noexcept = default;
JsonParseResult::~JsonParseResult() = default;

const nlohmann::json& JsonParseResult::Value() const {
    return value ? *value : NullJson();
}

nlohmann::json& JsonParseResult::Value() {
    // A failed result hands out a null document of its own, never a shared one that callers could change.
    if (!value) value = std::make_unique<nlohmann::json>();
    return *value;
}

JsonParseResult ParseJson(std::string_view text) {
    JsonParseResult result;
    // Has to run before the parse, so that text past the limit never becomes a document.
    if (TooDeep(text)) {
        result.error = "nested deeper than " + std::to_string(kJsonMaxDepth) + " levels";
        return result;
    }
    try {
        // The parsed value is moved in with parentheses; brace initialisation of an nlohmann value
        // can wrap it in a one-element array instead.
        result.value = std::make_unique<nlohmann::json>(nlohmann::json::parse(text.begin(), text.end()));
    } catch (const std::exception& e) {
        result.value.reset();
        result.error = e.what();
    }
    return result;
}

std::string WriteJson(const nlohmann::ordered_json& form, int indent) {
    return form.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Keys come out sorted here, as nlohmann::json stores them, while the ordered_json overload keeps
// the order of insertion.
std::string WriteJson(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The failure shared by a top reader and its nested readers. An empty text means success, so a
// recorded message must not be empty.
struct JsonReader::State {
    std::string error;
};

// `state` is taken from `ownState`, which relies on `ownState` being declared first in the class.
JsonReader::JsonReader(const nlohmann::json& value)
    : value(&value), ownState(std::make_unique<State>()), state(ownState.get()) {}

// Leaves `ownState` null and borrows the parent's state, so a nested reader must not outlive the
// top one.
JsonReader::JsonReader(const nlohmann::json& value, std::string path, State* state)
    : value(&value), path(std::move(path)), state(state) {}

JsonReader::~JsonReader() = default;

bool JsonReader::Ok() const {
    return state->error.empty();
}
const std::string& JsonReader::Error() const {
    return state->error;
}
bool JsonReader::IsObject() const {
    return value->is_object();
}
bool JsonReader::IsArray() const {
    return value->is_array();
}

// Applies the same null rule as Member but records no failure: on a value that is not an object it
// just answers false.
bool JsonReader::Has(std::string_view key) const {
    if (!value->is_object()) return false;
    auto it = value->find(std::string(key));
    return it != value->end() && !it->is_null();
}

void JsonReader::Fail(std::string_view message) {
    if (!state->error.empty()) return;
    state->error = path.empty() ? std::string(message) : "'" + path + "': " + std::string(message);
}

// Inside the reader at "w[2]", key "c" becomes "w[2].c"; at the top the key stands alone, with no
// leading dot.
std::string JsonReader::PathOf(std::string_view key) const {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Null means there is nothing to read, for one of three reasons: an earlier failure, a value that
// is not an object (recorded as a failure here), or a key that is absent or null, which is no
// failure.
const nlohmann::json* JsonReader::Member(std::string_view key) {
    if (!Ok()) return nullptr;
    if (!value->is_object()) {
        Fail(Expected("an object", *value));
        return nullptr;
    }
    auto it = value->find(std::string(key));
    if (it == value->end() || it->is_null()) return nullptr;
    return &*it;
}

// Converts into a local first, so `out` keeps its default on failure. The error is written
// directly instead of through Fail because it belongs to the key's path, not the reader's; Member
// has already made sure no earlier message is overwritten.
template <class T>
bool JsonReader::ReadMember(std::string_view key, T& out) {
    const nlohmann::json* member = Member(key);
    if (member == nullptr) return false;
    std::string why;
    T read{};
    if (!Convert(*member, read, why)) {
        state->error = "'" + PathOf(key) + "': " + why;
        return false;
    }
    out = std::move(read);
    return true;
}

// A null value returns false without a failure, as a missing key does for ReadMember. Here Fail
// fits, since the value read is the one at this reader's own path.
template <class T>
bool JsonReader::GetSelf(T& out) {
    if (!Ok() || value->is_null()) return false;
    std::string why;
    T read{};
    if (!Convert(*value, read, why)) {
        Fail(why);
        return false;
    }
    out = std::move(read);
    return true;
}

bool JsonReader::Read(std::string_view key, int32_t& out) {
    return ReadMember(key, out);
}
bool JsonReader::Read(std::string_view key, int64_t& out) {
    return ReadMember(key, out);
}
bool JsonReader::Read(std::string_view key, bool& out) {
    return ReadMember(key, out);
}
bool JsonReader::Read(std::string_view key, float& out) {
    return ReadMember(key, out);
}
bool JsonReader::Read(std::string_view key, double& out) {
    return ReadMember(key, out);
}
bool JsonReader::Read(std::string_view key, std::string& out) {
    return ReadMember(key, out);
}
bool JsonReader::Read(std::string_view key, std::vector<int32_t>& out) {
    return ReadMember(key, out);
}
bool JsonReader::Read(std::string_view key, std::vector<int64_t>& out) {
    return ReadMember(key, out);
}
bool JsonReader::Read(std::string_view key, std::vector<bool>& out) {
    return ReadMember(key, out);
}
bool JsonReader::Read(std::string_view key, std::vector<float>& out) {
    return ReadMember(key, out);
}
bool JsonReader::Read(std::string_view key, std::vector<std::string>& out) {
    return ReadMember(key, out);
}

bool JsonReader::Get(int32_t& out) {
    return GetSelf(out);
}
bool JsonReader::Get(int64_t& out) {
    return GetSelf(out);
}
bool JsonReader::Get(bool& out) {
    return GetSelf(out);
}
bool JsonReader::Get(float& out) {
    return GetSelf(out);
}
bool JsonReader::Get(double& out) {
    return GetSelf(out);
}
bool JsonReader::Get(std::string& out) {
    return GetSelf(out);
}
bool JsonReader::Get(std::vector<int32_t>& out) {
    return GetSelf(out);
}

bool JsonReader::ReadObject(std::string_view key, const std::function<void(JsonReader& object)>& read) {
    const nlohmann::json* member = Member(key);
    if (member == nullptr) return false;
    if (!member->is_object()) {
        state->error = "'" + PathOf(key) + "': " + Expected("an object", *member);
        return false;
    }
    // The nested reader lives just for this call, so `read` must not keep a reference to it.
    JsonReader nested(*member, PathOf(key), state);
    read(nested);
    return Ok();
}

bool JsonReader::ReadArray(std::string_view key, const std::function<void(JsonReader& element, size_t index)>& read) {
    const nlohmann::json* member = Member(key);
    if (member == nullptr) return false;
    if (!member->is_array()) {
        state->error = "'" + PathOf(key) + "': " + Expected("an array", *member);
        return false;
    }
    std::string arrayPath = PathOf(key);
    // Ok is tested before each element, so a failure in element 2 means element 3 is not visited.
    // An empty array runs nothing and returns true.
    for (size_t i = 0; i < member->size() && Ok(); ++i) {
        JsonReader element((*member)[i], arrayPath + "[" + std::to_string(i) + "]", state);
        read(element, i);
    }
    return Ok();
}

std::string ReadJsonForm(std::string_view text, const std::function<void(JsonReader& form)>& read) {
    JsonParseResult document = ParseJson(text);
    if (!document) return document.Error();
    // ParseJson accepts a bare value such as 5 or [1], so the top type is checked here, before
    // `read` runs.
    if (!document.Value().is_object()) return "the document is " + Found(document.Value()) + ", not an object";
    JsonReader reader(document.Value());
    read(reader);
    return reader.Error();
}

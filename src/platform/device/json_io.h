#pragma once
// The game's JSON documents without exceptions: parsing that reports why a text is not JSON, writing stored forms
// in key order (nlohmann::ordered_json), and JsonReader, which fills a default-made stored form from the keys a
// document has. Integers are exact 64-bit values throughout; none passes through a double.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// A parsed document, or why the text is not one.
class JsonParseResult {
public:
    JsonParseResult();
    JsonParseResult(JsonParseResult&&) noexcept;
    JsonParseResult& operator=(JsonParseResult&&) noexcept;
    ~JsonParseResult();

    bool Ok() const { return value != nullptr; }
    explicit operator bool() const { return Ok(); }
    // The document; null when the text did not parse.
    const nlohmann::json& Value() const;
    nlohmann::json& Value();
    // The parser's message; empty when Ok.
    const std::string& Error() const { return error; }

private:
    friend JsonParseResult ParseJson(std::string_view text);
    std::unique_ptr<nlohmann::json> value;
    std::string error;
};

// Documents nested deeper than this are refused before parsing (corrupt or hostile input).
inline constexpr int kJsonMaxDepth = 512;

JsonParseResult ParseJson(std::string_view text);
// Compact text by default, or indented by `indent` spaces. Strings that are not valid UTF-8 are written with
// replacement characters instead of failing.
std::string WriteJson(const nlohmann::ordered_json& form, int indent = -1);
std::string WriteJson(const nlohmann::json& value, int indent = -1);

// Reads one JSON value, usually an object that is a stored form. Each keyed Read overwrites `out` only when the
// key is present; a missing key (or a null value) keeps the default the form was made with. A key of the wrong
// type, an integer out of range or a reader's own Fail is a failure: the first message is kept (it names the
// key's path, such as "'w[2].c': expected an integer, found string") and every later read does nothing.
// Nested readers share the failure of the reader they come from.
class JsonReader {
public:
    explicit JsonReader(const nlohmann::json& value);
    ~JsonReader();
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    bool Ok() const;
    // The first failure; empty while Ok.
    const std::string& Error() const;
    // Where this reader stands: "" at the top, "w[2]" inside.
    const std::string& Path() const { return path; }

    bool IsObject() const;
    bool IsArray() const;
    // Present with a value other than null.
    bool Has(std::string_view key) const;

    // Keyed reads; true when the key was present and read. Booleans accept true/false and integers (non-zero is
    // true); floating values accept every number; integers accept integers only.
    bool Read(std::string_view key, int32_t& out);
    bool Read(std::string_view key, int64_t& out);
    bool Read(std::string_view key, bool& out);
    bool Read(std::string_view key, float& out);
    bool Read(std::string_view key, double& out);
    bool Read(std::string_view key, std::string& out);
    bool Read(std::string_view key, std::vector<int32_t>& out);
    bool Read(std::string_view key, std::vector<int64_t>& out);
    bool Read(std::string_view key, std::vector<bool>& out);
    bool Read(std::string_view key, std::vector<float>& out);
    bool Read(std::string_view key, std::vector<std::string>& out);

    // A nested object: `read` fills it through a reader standing on it. A value that is not an object fails.
    bool ReadObject(std::string_view key, const std::function<void(JsonReader& object)>& read);
    // An array: `read` runs for each element in order, with a reader standing on it. Stops at the first failure.
    bool ReadArray(std::string_view key, const std::function<void(JsonReader& element, size_t index)>& read);

    // The value this reader stands on itself (array elements that are not objects), with the rules above.
    bool Get(int32_t& out);
    bool Get(int64_t& out);
    bool Get(bool& out);
    bool Get(float& out);
    bool Get(double& out);
    bool Get(std::string& out);
    bool Get(std::vector<int32_t>& out);

    // Records a failure of the form's own checks, at this reader's path.
    void Fail(std::string_view message);

private:
    struct State;
    JsonReader(const nlohmann::json& value, std::string path, State* state);
    const nlohmann::json* Member(std::string_view key);
    std::string PathOf(std::string_view key) const;
    template <class T>
    bool ReadMember(std::string_view key, T& out);
    template <class T>
    bool GetSelf(T& out);

    const nlohmann::json* value;
    std::string path;
    std::unique_ptr<State> ownState;  // only the top reader owns it
    State* state;
};

// Parses `text` and fills a form through `read` with a reader standing on the top object. Returns an empty text
// on success, else the first failure (text that is not JSON, a top value that is not an object, a bad key).
std::string ReadJsonForm(std::string_view text, const std::function<void(JsonReader& form)>& read);

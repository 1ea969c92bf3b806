#pragma once
// One description of a stored form's fields, visited both to write the form and to read it back, so that a field
// cannot be written and forgotten on read. A form lists its fields in document order in
//     template <class V> void Fields(V& visit) { v("g", g); v("p", p); ... }
// and defines ToJson and Read with COOKGAME_STORED_FORM (WriteFields and ReadFields). What a field's type says is how
// it is kept:
//   - numbers, texts, flags and lists of them: as they are (unsigned counters refused when negative or too large);
//   - a nested form (anything with ToJson and Read): an object; a list of them: an array of objects;
//   - std::optional: null when absent; on read it is set only when the key is there and reads;
//   - a whole-or-nothing remote form (a static FromJson): the part is refused as a whole, see RemoteFormReader.
// A key that is missing (or null) keeps the default the form was made with. The saved documents are written
// straight to text from the same list (WriteFieldsText), the same bytes as the tree's compact text, so a form's
// ToJson must be WriteFields of its Fields. Included by the stored forms' .cpp
// files only: it brings the JSON library with it.

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/save/stored_form_reads.h"
#include "platform/device/json_io.h"

namespace stored_form {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// A stored form nested in another one.
template <class T>
concept NestedForm = requires(const T& form, T& target, JsonReader& reader) {
    { form.ToJson() } -> std::same_as<nlohmann::ordered_json>;
    target.Read(reader);
};

// A remote part that is either read whole or refused, with the reason.
template <class T>
concept WholeForm = requires(const nlohmann::json& value, T& out, std::string& error) {
    { T::FromJson(value, out, error) } -> std::same_as<bool>;
};

template <class T>
concept NestedFormList = IsVector<T>::value && NestedForm<typename T::value_type>;
template <class T>
concept WholeFormList = IsVector<T>::value && WholeForm<typename T::value_type>;
template <class T>
concept OptionalWholeForm = IsOptional<T>::value && WholeForm<typename T::value_type>;

// The JSON of one field's value.
template <class T>
nlohmann::ordered_json FieldJson(const T& value) {
    if constexpr (IsOptional<T>::value) {
        return value ? FieldJson(*value) : nlohmann::ordered_json();
    } else if constexpr (NestedForm<T>) {
        return value.ToJson();
    } else if constexpr (NestedFormList<T> || WholeFormList<T>) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& element : value) list.push_back(element.ToJson());
        return list;
    } else if constexpr (WholeForm<T>) {
        return value.ToJson();
    } else {
        return nlohmann::ordered_json(value);
    }
}

// Writes each field under its key, in the order visited: that order is the document's key order.
class Writer {
public:
    // Forms that write less than they read (a form of no kind is stored by its kind alone) ask this.
    static constexpr bool kWrites = true;

    explicit Writer(nlohmann::ordered_json& out) : out(out) {}

    template <class T>
    void operator()(const char* key, const T& value) {
        out[key] = FieldJson(value);
    }

private:
    nlohmann::ordered_json& out;
};

// Appends the compact text of one field's value: the same bytes as the text of FieldJson(value), without
// building the value's tree. Saves are written this way; kinds it does not know go through the tree.
template <class T>
void AppendFieldText(std::string& out, const T& value);

// Writes each field under its key, in the order visited, as text: the same document Writer builds, as its
// compact text.
class TextWriter {
public:
    static constexpr bool kWrites = true;

    explicit TextWriter(std::string& out) : out(out) {}

    template <class T>
    void operator()(const char* key, const T& value) {
        out += first ? '{' : ',';
        first = false;
        AppendFieldText(out, std::string_view(key));
        out += ':';
        AppendFieldText(out, value);
    }

    // Closes the object ("{}" when no field was written).
    void Finish() {
        if (first) out += '{';
        out += '}';
    }

private:
    std::string& out;
    bool first = true;
};

// A form whose fields can be written straight to text (every form whose ToJson is WriteFields of its Fields).
template <class T>
concept FieldListForm = requires(T& form, TextWriter& writer) {
    form.Fields(writer);
};

// Appends the form's compact text, keys in its fields' order.
template <class Form>
void AppendFieldsText(std::string& out, const Form& form) {
    TextWriter writer(out);
    const_cast<Form&>(form).Fields(writer);
    writer.Finish();
}

// The form's compact text, as WriteJson(WriteFields(form)) gives it.
template <class Form>
std::string WriteFieldsText(const Form& form) {
    std::string out;
    out.reserve(256);
    AppendFieldsText(out, form);
    return out;
}

template <class T>
void AppendFieldText(std::string& out, const T& value) {
    if constexpr (IsOptional<T>::value) {
        if (value) {
            AppendFieldText(out, *value);
        } else {
            out += "null";
        }
    } else if constexpr (FieldListForm<T>) {
        AppendFieldsText(out, value);
    } else if constexpr (NestedForm<T> || WholeForm<T>) {
        out += WriteJson(value.ToJson());
    } else if constexpr (IsVector<T>::value && !std::is_same_v<T, std::vector<bool>>) {
        out += '[';
        for (size_t n = 0; n < value.size(); ++n) {
            if (n) out += ',';
            AppendFieldText(out, value[n]);
        }
        out += ']';
    } else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        std::string_view text(value);
        // Plain printable ASCII is written as it is; anything to escape or to check as UTF-8 goes through the
        // library, so that escapes and replaced bytes stay the library's.
        bool plain = true;
        for (char c : text) {
            auto byte = static_cast<unsigned char>(c);
            if (byte < 0x20 || byte >= 0x80 || c == '"' || c == '\\') {
                plain = false;
                break;
            }
        }
        if (plain) {
            out += '"';
            out += text;
            out += '"';
        } else {
            out += WriteJson(nlohmann::ordered_json(std::string(text)));
        }
    } else {
        out += WriteJson(nlohmann::ordered_json(value));
    }
}

// Reads one field into `value`; true when the key was there and read.
template <class T>
bool ReadField(JsonReader& reader, std::string_view key, T& value) {
    if constexpr (IsOptional<T>::value) {
        typename T::value_type read{};
        if (!ReadField(reader, key, read)) return false;
        value = std::move(read);
        return true;
    } else if constexpr (std::is_same_v<T, uint32_t>) {
        return ReadUInt32(reader, key, value);
    } else if constexpr (std::is_same_v<T, std::vector<uint32_t>>) {
        return ReadUInt32Array(reader, key, value);
    } else if constexpr (NestedForm<T>) {
        return reader.ReadObject(key, [&value](JsonReader& object) { value.Read(object); });
    } else if constexpr (NestedFormList<T>) {
        value.clear();
        return reader.ReadArray(key, [&value](JsonReader& element, size_t) {
            typename T::value_type form;
            form.Read(element);
            value.push_back(std::move(form));
        });
    } else {
        return reader.Read(key, value);
    }
}

// Fills a form from the keys a document has, with the reader's rules: the first bad key fails the reader.
class Reader {
public:
    static constexpr bool kWrites = false;

    explicit Reader(JsonReader& reader) : reader(reader) {}

    template <class T>
    void operator()(const char* key, T& value) {
        ReadField(reader, key, value);
    }

private:
    JsonReader& reader;
};

// Reads a remote record standing on `object`: the plain fields as Reader does, and a whole-or-nothing part (a
// type with FromJson, alone or in a list) refused as a whole, which fails the record with "'key': why" or
// "'key[n]': why". Nothing more is read once the record failed.
class RemoteFormReader {
public:
    static constexpr bool kWrites = false;

    RemoteFormReader(const nlohmann::json& object, JsonReader& reader) : object(object), reader(reader) {}

    template <class T>
    void operator()(const char* key, T& value) {
        if constexpr (OptionalWholeForm<T>) {
            const nlohmann::json* part = Part(key);
            if (!part) return;
            typename T::value_type read;
            if (ReadWhole(*part, read, key)) value = std::move(read);
        } else if constexpr (WholeFormList<T>) {
            const nlohmann::json* list = Part(key);
            if (!list) return;
            if (!list->is_array()) {
                reader.Fail("'" + std::string(key) + "' is not a list");
                return;
            }
            T read;
            for (size_t n = 0; n < list->size(); ++n) {
                read.emplace_back();
                if (!ReadWhole((*list)[n], read.back(), key + ("[" + std::to_string(n) + "]"))) return;
            }
            value = std::move(read);
        } else {
            ReadField(reader, key, value);
        }
    }

private:
    const nlohmann::json* Part(const char* key) const {
        if (!reader.Ok()) return nullptr;
        auto found = object.find(key);
        return found == object.end() || found->is_null() ? nullptr : &*found;
    }

    template <class T>
    bool ReadWhole(const nlohmann::json& part, T& out, const std::string& where) {
        std::string why;
        if (T::FromJson(part, out, why)) return true;
        reader.Fail("'" + where + "': " + why);
        return false;
    }

    const nlohmann::json& object;
    JsonReader& reader;
};

// The keys of the fields a remote record cannot do without (every field but the optional ones), in order.
class RequiredKeys {
public:
    static constexpr bool kWrites = false;

    template <class T>
    void operator()(const char* key, const T&) {
        if constexpr (!IsOptional<T>::value) keys.push_back(key);
    }

    std::vector<const char*> keys;
};

// The form's JSON object, keys in its fields' order.
template <class Form>
nlohmann::ordered_json WriteFields(const Form& form) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    Writer writer(out);
    // The writer's visit only reads the fields; Fields is one template for both directions.
    const_cast<Form&>(form).Fields(writer);
    return out;
}

template <class Form>
void ReadFields(Form& form, JsonReader& reader) {
    Reader visitor(reader);
    form.Fields(visitor);
}

// The first required key `object` lacks; empty when it has them all.
template <class Form>
std::string MissingKey(const Form& form, const JsonReader& reader) {
    RequiredKeys required;
    const_cast<Form&>(form).Fields(required);
    for (const char* key : required.keys) {
        if (!reader.Has(key)) return key;
    }
    return {};
}

// The object `text` holds, parsed into `parsed`; null, with `error`, when the text is no JSON or no object.
inline const nlohmann::json* ParseObject(std::string_view text, JsonParseResult& parsed, std::string& error,
                                         std::string_view notAnObject) {
    parsed = ParseJson(text);
    if (!parsed) {
        error = parsed.Error();
        return nullptr;
    }
    if (!parsed.Value().is_object()) {
        error = notAnObject;
        return nullptr;
    }
    return &parsed.Value();
}

// Reads a document outside input may have damaged with a Visitor made on the document's object, which reads each
// field on its own and decides what a bad one costs. False, with `error`, only when the text is no JSON object.
template <class Visitor, class Form>
bool ReadLenientDocument(std::string_view text, Form& out, std::string& error, std::string_view notAnObject) {
    JsonParseResult parsed;
    const nlohmann::json* document = ParseObject(text, parsed, error, notAnObject);
    if (!document) return false;
    Form form;
    Visitor visitor(*document);
    form.Fields(visitor);
    out = std::move(form);
    error.clear();
    return true;
}

}  // namespace stored_form

// Defines a form's ToJson and Read through its Fields, in the form's own .cpp where Fields is defined.
#define COOKGAME_STORED_FORM(Form)                \
    nlohmann::ordered_json Form::ToJson() const { \
        return stored_form::WriteFields(*this);   \
    }                                             \
    void Form::Read(JsonReader& reader) {         \
        stored_form::ReadFields(*this, reader);   \
    }

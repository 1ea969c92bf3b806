// Every stored form's one field list serves both ways: with every field set to a value of its own, the form
// written, read back and written again gives the same text, and each key it writes differs from a fresh form's,
// so no field is written and then lost on read. A form read from an empty object is the fresh form.
#include "data/save/stored_form_fields.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "data/save/play_fab_food_festival.h"
#include "data/save/play_fab_food_truck.h"
#include "data/save/remote_level.h"
#include "data/save/serializable_new_player_data.h"

namespace {

using nlohmann::ordered_json;

// Sets every field, nested forms' fields included, to a value no fresh form holds.
class Filler {
public:
    static constexpr bool kWrites = false;

    template <class T>
    void operator()(const char*, T& value) {
        Fill(value);
    }

private:
    template <class T>
    void Fill(T& value) {
        if constexpr (stored_form::IsOptional<T>::value) {
            value.emplace();
            Fill(*value);
        } else if constexpr (std::is_same_v<T, bool>) {
            value = true;
        } else if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<T>(next++) + 0.5f;
        } else if constexpr (std::is_integral_v<T>) {
            value = static_cast<T>(next++);
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = "text" + std::to_string(next++);
        } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
            value = {true, false, true};
        } else if constexpr (stored_form::IsVector<T>::value) {
            value.assign(2, typename T::value_type{});
            for (auto& element : value) Fill(element);
        } else {
            value.Fields(*this);
        }
    }

    int next = 1;
};

// A form's text read back into a fresh form and written again; nothing when it was refused.
using Reread = std::function<std::optional<std::string>(const std::string& text)>;

struct FormCase {
    const char* name;
    std::function<std::string()> fresh;   // a fresh form's text
    std::function<std::string()> filled;  // every field set
    Reread reread;
    bool needsEveryKey = false;  // a remote part, refused without its keys
    // The fresh and the filled form written straight to text, as saves write them.
    std::function<std::string()> freshText;
    std::function<std::string()> filledText;
};

void PrintTo(const FormCase& form, std::ostream* out) {
    *out << form.name;
}

template <class Form>
std::string Text(const Form& form) {
    return WriteJson(stored_form::WriteFields(form));
}

template <class Form>
Form Filled() {
    Form form;
    Filler filler;
    form.Fields(filler);
    return form;
}

template <class Form>
FormCase Case(const char* name, std::function<bool(const std::string&, Form&)> read) {
    return FormCase{name,
                    [] { return Text(Form{}); },
                    [] { return Text(Filled<Form>()); },
                    [read](const std::string& text) -> std::optional<std::string> {
                        Form back;
                        if (!read(text, back)) return std::nullopt;
                        return Text(back);
                    },
                    false,
                    [] { return stored_form::WriteFieldsText(Form{}); },
                    [] { return stored_form::WriteFieldsText(Filled<Form>()); }};
}

// A nested form, read with the reader's rules.
template <class Form>
FormCase Nested(const char* name) {
    return Case<Form>(name, [](const std::string& text, Form& out) {
        return ReadJsonForm(text, [&out](JsonReader& reader) { out.Read(reader); }).empty();
    });
}

// A document or definition read from its whole text.
template <class Form>
FormCase Document(const char* name) {
    return Case<Form>(name, [](const std::string& text, Form& out) {
        std::string error;
        return Form::FromJsonText(text, out, error);
    });
}

// A remote part, refused whole when it lacks a key.
template <class Form>
FormCase Remote(const char* name) {
    FormCase remote = Case<Form>(name, [](const std::string& text, Form& out) {
        JsonParseResult parsed = ParseJson(text);
        std::string error;
        return parsed && Form::FromJson(parsed.Value(), out, error);
    });
    remote.needsEveryKey = true;
    return remote;
}

// The player document as the save joins it into the record's bundle and splits it again: a key the bundle
// does not carry across would be lost at the next save.
FormCase PlayerDocumentThroughTheBundle() {
    return Case<SerializablePlayerSaveData>(
        "PlayerDocumentThroughTheBundle", [](const std::string& text, SerializablePlayerSaveData& out) {
            SerializablePlayerSaveData read;
            std::string error;
            if (!SerializablePlayerSaveData::FromJsonText(text, read, error)) {
                return false;
            }
            out = SerializablePlayerSaveData(SerializableNewPlayerData(&read, nullptr, nullptr));
            return true;
        });
}

class StoredFormFieldsTest : public ::testing::TestWithParam<FormCase> {};

TEST_P(StoredFormFieldsTest, EveryFieldSurvivesItsOwnText) {
    std::string filled = GetParam().filled();
    std::optional<std::string> back = GetParam().reread(filled);
    ASSERT_TRUE(back.has_value()) << filled;
    EXPECT_EQ(*back, filled);

    ordered_json fresh = ordered_json::parse(GetParam().fresh());
    ordered_json written = ordered_json::parse(filled);
    for (const auto& [key, value] : written.items()) {
        EXPECT_TRUE(!fresh.contains(key) || fresh[key] != value) << "'" << key << "' was not filled: " << filled;
    }
}

TEST_P(StoredFormFieldsTest, AnEmptyObjectReadsAsAFreshForm) {
    std::optional<std::string> back = GetParam().reread("{}");
    if (GetParam().needsEveryKey) {
        EXPECT_FALSE(back.has_value());
    } else {
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, GetParam().fresh());
    }
}

// Saves write their text without building the tree: byte for byte the tree's compact text, so saves already
// on players' devices and in the cloud compare and read the same.
TEST_P(StoredFormFieldsTest, TheDirectTextIsTheTreesText) {
    EXPECT_EQ(GetParam().freshText(), GetParam().fresh());
    EXPECT_EQ(GetParam().filledText(), GetParam().filled());
}

INSTANTIATE_TEST_SUITE_P(
    EveryForm, StoredFormFieldsTest,
    ::testing::Values(
        Nested<SerializableDateTime>("DateTime"), Nested<SerializableFBId>("FBId"), Nested<SerializableFBIds>("FBIds"),
        Nested<SerializableFoodFestivalData>("FoodFestivalData"), Nested<SerializableFoodTruck>("FoodTruck"),
        Nested<SerializableGameEvent>("GameEvent"), Nested<SerializableGameEventReward>("GameEventReward"),
        Nested<SerializableIntValues>("IntValues"), Nested<SerializableIntMatrix>("IntMatrix"),
        Nested<SerializablePiggyBank>("PiggyBank"), Nested<SerializablePlayerInventoryData>("InventoryData"),
        Nested<SerializablePlayerEnergyData>("EnergyData"), Nested<SerializablePlayerSettingsData>("SettingsData"),
        Nested<SerializablePlayerCakesData>("CakesData"), Nested<SerializablePlayerDailyRewardData>("DailyRewardData"),
        Nested<SerializablePlayerFacebookData>("FacebookData"), Nested<SerializablePlayerRateData>("RateData"),
        Nested<SerializablePlayerWelcomeBackData>("WelcomeBackData"),
        Nested<SerializableAchievementData>("Achievement"),
        Nested<SerializablePlayerStarterPackData>("StarterPackData"),
        Nested<SerializablePlayerSubscriptionData>("SubscriptionData"), Nested<SerializablePlateData>("PlateData"),
        Nested<SerializableZoneData>("ZoneData"), Nested<SerializableRestaurantData>("RestaurantData"),
        Nested<SerializableWorldData>("WorldData"), Nested<SerializableQuest>("Quest"),
        Nested<SerializableQuestManager>("QuestManager"), Nested<SerializableSeasonalBundle>("SeasonalBundle"),
        Document<SerializablePlayerProgressData>("ProgressDocument"),
        Document<SerializablePlayerAchievementData>("AchievementsDocument"),
        Document<SerializablePlayerSaveData>("PlayerDocument"), PlayerDocumentThroughTheBundle(),
        Document<PlayFabFoodTruck>("FoodTruckDefinition"), Document<PlayFabFoodFestival>("FoodFestivalDefinition"),
        Remote<SerializableEventLevel>("EventLevel"), Remote<RemoteLevel>("RemoteLevel")),
    [](const auto& info) { return std::string(info.param.name); });

// One field of any kind, for the values the direct text must write exactly as the tree does.
template <class T>
struct OneField {
    T v;
    template <class V>
    void Fields(V& visit) {
        visit("v", v);
    }
};

struct TextCase {
    const char* name;
    std::function<std::string()> tree;
    std::function<std::string()> direct;
};

void PrintTo(const TextCase& text, std::ostream* out) {
    *out << text.name;
}

template <class T>
TextCase Field(const char* name, T value) {
    return {name, [value] { return Text(OneField<T>{value}); },
            [value] { return stored_form::WriteFieldsText(OneField<T>{value}); }};
}

class DirectTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DirectTextTest, WritesTheValueAsTheTreeDoes) {
    EXPECT_EQ(GetParam().direct(), GetParam().tree());
}

INSTANTIATE_TEST_SUITE_P(
    Values, DirectTextTest,
    ::testing::Values(Field("EmptyText", std::string()), Field("Quote", std::string("say \"hi\"")),
                      Field("Backslash", std::string("a\\b")),
                      Field("ControlBytes", std::string("tab\t line\n \x01 \x1f")),
                      Field("Delete", std::string("\x7f")), Field("Accents", std::string("caf\xc3\xa9 cr\xc3\xa8me")),
                      Field("Emoji", std::string("\xf0\x9f\x8d\xa9")),
                      Field("BrokenUtf8", std::string("ok \xff\xfe end")), Field("CutUtf8", std::string("caf\xc3")),
                      Field("IntLimits", std::vector<int>{0, -1, INT32_MIN, INT32_MAX}),
                      Field("Int64Limits", std::vector<int64_t>{INT64_MIN, INT64_MAX}), Field("UInt32Max", UINT32_MAX),
                      Field("Floats", std::vector<float>{0.1f, 1.0f, -0.0f, 1e20f, 3.4e38f, 1e-7f}),
                      Field("NotANumber", std::vector<float>{NAN, INFINITY}), Field("Double", 0.30000000000000004),
                      Field("Flag", true), Field("Flags", std::vector<bool>{true, false}),
                      Field("EmptyList", std::vector<int>{}), Field("Texts", std::vector<std::string>{"a", "\"", ""}),
                      Field("Matrix", std::vector<std::vector<int>>{{1, 2}, {}, {-3}}),
                      Field("Absent", std::optional<int>()), Field("Present", std::optional<std::string>("x")),
                      Field("AbsentForms", std::optional<std::vector<SerializableDateTime>>()),
                      Field("Forms", std::vector<SerializableDateTime>(2))),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

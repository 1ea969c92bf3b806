// Every stored form's one field list serves both ways: with every field set to a value of its own, the form
// written, read back and written again gives the same text, and each key it writes differs from a fresh form's,
// so no field is written and then lost on read. A form read from an empty object is the fresh form.
#include "data/save/stored_form_fields.h"

#include <gtest/gtest.h>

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
};

void PrintTo(const FormCase& form, std::ostream* out) {
    *out << form.name;
}

template <class Form>
std::string Text(const Form& form) {
    return WriteJson(stored_form::WriteFields(form));
}

template <class Form>
FormCase Case(const char* name, std::function<bool(const std::string&, Form&)> read) {
    return FormCase{name, [] { return Text(Form{}); },
                    [] {
                        Form form;
                        Filler filler;
                        form.Fields(filler);
                        return Text(form);
                    },
                    [read](const std::string& text) -> std::optional<std::string> {
                        Form back;
                        if (!read(text, back)) return std::nullopt;
                        return Text(back);
                    }};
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

}  // namespace

// The world-map lessons' selection table.
#include "tutorial/tutorial_selection.h"

#include "data/player/level_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "platform/device/log.h"

namespace {

using Hold = TutorialSelection::Hold;

// The last unlocked level, or the one after it while that one was just won at its first star without a retry.
int NextLevel(const PlayerProgressData& progress, int world, int restaurant, bool firstRestaurant) {
    int last = progress.GetLastLevelInRestaurant(world, restaurant);
    Log::Info("LastLevel: " + std::to_string(last));
    // A negative level is passed on as it is, and both callers answer it with an empty selection.
    if (last < 0) return last;
    const LevelData* record = progress.GetLevel(last);
    if (record) Log::Info(record->ToString());
    if (firstRestaurant && record) {
        Log::Info("LastDiff: " + LevelDifficultyName(record->LevelDifficulty()));
        Log::Info("Progreso de nivel: " + record->ToString());
    }
    // Only a result of exactly one star with no attempts counted moves on: level 5 in that state
    // gives 6, while two stars or one attempt leave it at 5. The record still belongs to the level
    // before the step, so callers fetch the new level's record themselves.
    if (record && record->Attempts() == 0 && record->LevelDifficulty() == LEVEL_DIFFICULTY::ONE_STAR) ++last;
    if (firstRestaurant) Log::Info("LastLevel: " + std::to_string(last));
    return last;
}

// True only for a level that has a record, no attempts and less than one star. A level without a
// record counts as not untouched, so the lessons that ask for this stay off.
bool Untouched(const PlayerProgressData& progress, int level) {
    const LevelData* record = progress.GetLevel(level);
    return record && record->Attempts() == 0 && record->LevelDifficulty() < LEVEL_DIFFICULTY::ONE_STAR;
}

// Fields not passed in keep their defaults, so a caller that needs one of the other switches sets
// it on the result.
TutorialSelection Arm(std::string lesson, Hold hold, bool scroll, int level) {
    TutorialSelection selection;
    selection.lesson = std::move(lesson);
    selection.hold = hold;
    selection.scroll = scroll;
    selection.level = level;
    return selection;
}

// Gives no lesson name and no hold, only the switch. With the threshold, level 9 leaves it off and
// level 10 raises it; without the threshold the level is carried along but not tested, so even -1
// can raise it.
TutorialSelection PiggyBank(const TutorialFacts& facts, bool threshold, int level) {
    TutorialSelection selection;
    selection.piggyBank = !facts.piggyBankTutorialDone && (!threshold || level >= 10);
    selection.level = level;
    return selection;
}

TutorialSelection FirstRestaurant(const PlayerProgressData& progress, const TutorialFacts& facts) {
    const int level = NextLevel(progress, 0, 0, true);
    if (level < 0) return {};
    // An empty flag function reads as "not set", so lessons guarded by a flag can still be armed
    // without one.
    auto flag = [&](std::string_view key) { return facts.flag && facts.flag(key); };
    const bool untouched = Untouched(progress, level);
    const RestaurantData* restaurant = progress.CurrentRestaurantData();
    switch (level) {
        case 1:
            if (untouched && !flag("After1_1")) return Arm("TutorialAfter1_1", Hold::Both, true, level);
            break;
        case 2:
            if (untouched && !flag("After2_1")) return Arm("TutorialAfter5_1", Hold::Both, true, level);
            break;
        case 3:
            // The After3_1 flag guards only the plate half of the test. A tool level of 0 arms the
            // lesson even with the flag set; with the tool at 1 and the plate at 0, the flag
            // decides.
            if (untouched && restaurant &&
                (restaurant->GetZoneToolLevel(0, 0) == 0 ||
                 (!flag("After3_1") && restaurant->GetZonePlateToolLevel(0) == 0))) {
                return Arm("TutorialAfter3_1", Hold::Both, false, level);
            }
            break;
        case 4:
            if (untouched && !flag("After4_1")) return Arm("TutorialAfter4_1", Hold::Both, true, level);
            break;
        case 6:
            if (untouched && !flag("After6_1")) {
                TutorialSelection selection = Arm("TutorialAfter6_1", Hold::Both, false, level);
                selection.onDailyRewardCheck = true;
                return selection;
            }
            break;
        case 7:
            if (untouched && !flag("After7_1")) return Arm("TutorialAfter7_1", Hold::Both, true, level);
            break;
        case 9:
        case 10:
        case 12:
        case 13:
            // These four levels ask for neither an untouched level nor a flag, so the lesson is
            // armed at each check while the level stays the next one. The name comes from the
            // number: level 12 gives TutorialAfter12_1.
            return Arm("TutorialAfter" + std::to_string(level) + "_1", Hold::Both, true, level);
        case 11:
            if (untouched && !flag("After11_1")) return Arm("TutorialAfter11_1", Hold::Both, false, level);
            break;
        case 15: {
            // The condition reads the record of level 14, the one before, and does not ask whether
            // 15 itself is untouched.
            const LevelData* fourteen = progress.GetLevel(14);
            if (fourteen) Log::Info("LEVEL " + std::to_string(fourteen->Attempts()));
            if (fourteen && fourteen->DifficultyHasZeroAttempts(LEVEL_DIFFICULTY::ONE_STAR) && !flag("After15_1")) {
                return Arm("TutorialAfter15_1", Hold::Both, false, level);
            }
            break;
        }
        default:
            break;
    }
    return {};
}

TutorialSelection SecondRestaurant(const PlayerProgressData& progress, const TutorialFacts& facts) {
    const int level = NextLevel(progress, 0, 1, false);
    if (level < 0) return {};
    auto flag = [&](std::string_view key) { return facts.flag && facts.flag(key); };
    const bool untouched = Untouched(progress, level);
    switch (level) {
        case 1:
            return untouched && !flag("After16_1") ? Arm("TutorialAfter16_1", Hold::Both, false, level)
                                                   : TutorialSelection{};
        case 2:
        case 6:
        case 7:
        case 10:
        case 13:
        case 16:
        case 20:
        case 25:
        case 28:
            // Once the level has been tried, the piggy bank takes the dialogue's place, but its
            // threshold still holds: 2, 6 and 7 then give nothing, and 10 and above can raise it.
            return untouched ? Arm("ShowLevelDialogue", Hold::Both, true, level) : PiggyBank(facts, true, level);
        case 4:
            return untouched && facts.socialUserLogged && facts.canReceiveFanPageReward && !flag("After14_1")
                       ? Arm("TutorialAfter14_1", Hold::FirstOnly, false, level)
                       : TutorialSelection{};
        case 5: {
            // The reverse of the untouched test: this lesson needs at least one attempt on the
            // level.
            const LevelData* record = progress.GetLevel(level);
            const bool played =
                record && record->Attempts() >= 1 && record->LevelDifficulty() >= LEVEL_DIFFICULTY::UNLOCKED;
            return played && !flag("After_2_06_1") ? Arm("TutorialAfter_2_06_1", Hold::FirstOnly, false, level)
                                                   : TutorialSelection{};
        }
        case 9:
            // Without the threshold, because 9 lies below the limit of 10 and would otherwise
            // never raise it.
            return PiggyBank(facts, false, level);
        case 19:
            return untouched && !flag("After19_1") ? Arm("TutorialAfter19_1", Hold::Both, false, level)
                                                   : TutorialSelection{};
        case 21:
            return untouched && !flag("After21_1") ? Arm("TutorialAfter21_1", Hold::Both, false, level)
                                                   : TutorialSelection{};
        case 22:
            return untouched && !flag("After22_1") ? Arm("TutorialAfter22_1", Hold::Both, false, level)
                                                   : TutorialSelection{};
        case 23:
            return untouched && !flag("GivenInstantCook") && !flag("After23_1")
                       ? Arm("TutorialAfter23_1", Hold::Both, false, level)
                       : TutorialSelection{};
        default:
            // Levels with a lesson case of their own do not fall back to this when their condition
            // fails; they return an empty selection. Here level 8 gives nothing and level 11 can
            // raise the piggy bank.
            return PiggyBank(facts, true, level);
    }
}

}  // namespace

TutorialSelection CheckTutorial(const PlayerProgressData& progress, const TutorialFacts& facts) {
    const int lastWorld = progress.GetLastWorldUnlocked();
    const int world = progress.CurrentWorldIndex();
    const int restaurant = progress.CurrentRestaurantIndex();
    TutorialSelection selection;
    // The player must be standing in the newest world. With world 2 unlocked and world 1 current,
    // neither branch applies and the selection stays empty.
    if (lastWorld >= 1 && lastWorld <= 3 && world == lastWorld) {
        const std::string key = "OpenWorld" + std::to_string(lastWorld);
        // Either sign is enough to count the world as opened: a level reached in its first
        // restaurant, or the device flag, such as OpenWorld2 for world 2.
        const bool opened = progress.GetLastLevelInRestaurant(lastWorld, 0) >= 0 || (facts.flag && facts.flag(key));
        if (progress.GetLastRestaurantUnlockedInWorld(lastWorld) <= 0 && !opened) {
            selection = Arm("TutorialOpenWorld1", Hold::Both, true, -1);
        }
    } else if (lastWorld == 0) {
        const int lastRestaurant = progress.GetLastRestaurantUnlockedInWorld(0);
        if (lastRestaurant == 0 && world == 0 && restaurant == 0) {
            selection = FirstRestaurant(progress, facts);
            // Set after the assignment, which would overwrite it, and set even when no lesson was
            // chosen: the caller listens for the restaurant's reward in both cases.
            selection.unlockRestaurantLesson = true;
        } else if (lastRestaurant == 1 && world == 0 && restaurant == 1) {
            selection = SecondRestaurant(progress, facts);
        } else {
            // Reached when the current restaurant is not the last one unlocked, or when a third or
            // later one is open. No next level is worked out here, hence -1 and no threshold.
            selection = PiggyBank(facts, false, -1);
        }
    }
    Log::Info("Check Tutorial");
    return selection;
}

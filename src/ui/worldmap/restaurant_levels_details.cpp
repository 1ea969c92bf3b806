// The restaurant panel's levels section: the level grid, the selected level's details and Play.
#include "ui/worldmap/restaurant_levels_details.h"

#include <algorithm>
#include <utility>

#include "core/audio_manager.h"
#include "core/game_controller.h"
#include "core/localization.h"
#include "core/localized_text.h"
#include "core/scene_loader.h"
#include "core/widgets/custom_animation.h"
#include "core/window_closer.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/content/restaurant_so.h"
#include "data/content/world_asset_bundle_so.h"
#include "data/player/game_event.h"
#include "data/player/level_data.h"
#include "data/player/new_player_data.h"
#include "data/player/player_energy_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "liveops/achievements/achievement_manager.h"
#include "platform/device/log.h"
#include "platform/engine/animation_player.h"
#include "platform/engine/node.h"
#include "platform/engine/resources.h"
#include "platform/engine/time.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/input_dispatcher.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "ui/boosts/boost_usage_button.h"
#include "ui/worldmap/input_pause.h"
#include "ui/worldmap/level_selector.h"
#include "ui/worldmap/map_player.h"
#include "ui/worldmap/world_menu_controller.h"

// Fills the level grid for a restaurant, shows the chosen level's goals or missing keys, and
// starts play. FillLevelsProgress is the main path: it fills the reused buttons, picks a
// selection, reveals the grid, flies in a newly won key and selects a level. Taps come back
// through LevelSelector's static events to the fill methods, which set currentIndex and
// currentDifficulty, and PlaySelectedLevel reads both. Unlocking a plate level waits for its
// animation and then runs the whole fill again. The routines span many frames, so they check that
// the panel still exists after a wait.
engine::StaticEvent<const std::string&> RestaurantLevelsDetails::OnInsufficientLives;
engine::StaticEvent<> RestaurantLevelsDetails::OnGiveFullRestaurantReward;
engine::StaticEvent<> RestaurantLevelsDetails::OnInstantiateLevels;

namespace {

// The level's state in the current restaurant; -1 (locked) without a record.
int StateOf(const PlayerProgressData& progress, int level) {
    const LevelData* data = progress.GetLevel(level);
    // The number serves two purposes: 0 to 2 is the index of the difficulty to play next, and 3
    // means all three are won.
    return data ? static_cast<int>(data->LevelDifficulty()) : -1;
}

// Null for an index outside the list, which covers a locked level's -1 and a finished level's 3
// when there are three difficulties.
LevelDifficultySO* DifficultyAt(const LevelSO* level, int index) {
    if (!level || index < 0 || index >= static_cast<int>(level->levelDifficulty.size())) return nullptr;
    return level->levelDifficulty[index];
}

std::string WithValue(std::string_view key, const std::string& value) {
    std::string text = Localization::GetString(key);
    const size_t at = text.find("{0}");
    // Replaces the first placeholder: "{0} dishes" with 12 becomes "12 dishes". A translation
    // without one comes back unchanged.
    return at == std::string::npos ? text : text.replace(at, 3, value);
}

std::string Decimal(float value) {
    std::string text = std::to_string(value);
    // std::to_string writes six decimals. 90 goes from "90.000000" to "90." here and to "90" on
    // the next line; 1.5 stops at "1.5".
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// Lengths count 16-bit units, as the texts were measured when the bubble was drawn.
size_t TextUnits(const std::string& text) {
    size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // UTF-8 continuation bytes belong to a character already counted. A lead byte from 0xF0 up
        // starts a four-byte character, which takes two 16-bit units, so an accented letter counts
        // 1 and an emoji 2.
        if ((byte & 0xC0) == 0x80) continue;
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

void PlayUi(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (clip && AudioManager::Instance) AudioManager::Instance->PlayUiClip(clip);
}

std::string Flag(std::string_view text, bool value) {
    std::string line(text);
    line += value ? "True" : "False";
    return line;
}

void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void RestaurantLevelsDetails::Awake() {
    if (!levelButtonsParent) return;
    // The buttons are made once and kept; later fills only change what they show.
    for (int i = 0; i < kLevelButtons; ++i) {
        engine::Node* made = engine::Resources::Instantiate(kLevelButtonTemplate, levelButtonsParent->GetNode());
        LevelSelector* selector = made ? made->GetComponent<LevelSelector>() : nullptr;
        if (!selector) {
            std::string line = "RestaurantLevelsDetails: no level button at ";
            line += kLevelButtonTemplate;
            Log::Error(line);
            // All or nothing: the fill indexes the list up to kLevelButtons without checking its
            // size, so a partial list must not remain.
            levelSelectors.clear();
            return;
        }
        made->SetName("Level" + std::to_string(i + 1));
        // Made hidden, so that ActivateLevelButtons can reveal them one after another.
        made->SetActive(false);
        levelSelectors.push_back(selector);
    }
}

void RestaurantLevelsDetails::OnEnable() {
    // The events are static and shared by all level buttons, so the panel listens just while it is
    // enabled and OnDisable drops the three subscriptions together.
    buttonEvents +=
        LevelSelector::OnLevelSelected.Add([this](LevelSO* data, int child, int) { FillLevelInfo(data, child); });
    buttonEvents +=
        LevelSelector::OnUnlockLevels.Add([this](float length, int child) { OnUnlockLevels(length, child); });
    buttonEvents += LevelSelector::OnFinalRestaurantLevelSelected.Add([this](int child) { FillFinalLevelInfo(child); });
    Show(explainBubble, false);
}

void RestaurantLevelsDetails::OnDisable() {
    buttonEvents.Reset();
}

void RestaurantLevelsDetails::StartHere(engine::Routine routine) {
    // A routine handed over while the panel is hidden is dropped, not queued for later.
    if (GetNode()->ActiveInHierarchy()) StartRoutine(std::move(routine));
}

// Runs across many frames and may be started on the game controller, so the panel can be gone
// after any wait; self is tested before members are used again. It works in a fixed order: fill
// the buttons, choose the selection, reveal, fly the key, select, then announce.
// overrideSelectLevel is -1 when the caller has no wish.
engine::Routine RestaurantLevelsDetails::FillLevelsProgress(std::vector<LevelSO*> restaurantLevels,
                                                            int firstLevelIndexInWorld, bool /*findKey*/,
                                                            int /*levelWithKey*/, int overrideSelectLevel,
                                                            bool openForEvent) {
    // The find-key request reaches the fill but changes nothing: the level that still gives a key is shown by
    // the grid itself.
    engine::Ref<RestaurantLevelsDetails> self(this);
    openingLevelsPanel = true;
    InputPause input;
    // The fill can be asked for before Awake has made the buttons.
    while (levelSelectors.empty()) {
        co_await engine::Wait::NextFrame();
        if (!self) co_return;
    }
    GameController* gc = GameController::Instance.Get();
    NewPlayerData* player = MapPlayer();
    if (!gc || !player) {
        // The flag has to be cleared on each early exit too, or the panel would go on counting as
        // opening.
        openingLevelsPanel = false;
        co_return;
    }
    Show(selectedLevelRect, false);
    // -1 means not counted yet. The current restaurant may differ from the last fill, so the
    // cached total is dropped.
    totalKeysInRestaurant = -1;
    currentRestaurantLevels = restaurantLevels;
    // Holds the world index of the first level, which UpdateRestaurantLevels needs to repeat this
    // fill.
    currentDisplayedLevels = firstLevelIndexInWorld;
    gc->JustWonGame = false;
    PlayerProgressData& progress = player->Progress();

    // The levels up to the first plate level still locked, which is the last one shown.
    const int levelCount = std::min(static_cast<int>(restaurantLevels.size()), kLevelButtons - 1);
    // Used as the number of buttons shown, so the last one shown sits at this value minus 1.
    // levelCount stops one short of kLevelButtons to leave room for the final button.
    lastLevelUnlockIndex = 0;
    int current = 0;
    for (int i = 0; i < levelCount; ++i) {
        const int state = StateOf(progress, i);
        // Passes the number within the world counted from 1: a first index of 12 and i = 3 give
        // 16.
        levelSelectors[i]->UpdateLevel(restaurantLevels[i], state, firstLevelIndexInWorld + i + 1, i);
        ++lastLevelUnlockIndex;
        // Stops after the locked plate level has been filled and counted. With levels 0 to 2 open
        // and a locked plate at 3, four buttons are shown and current stays 2.
        if (restaurantLevels[i] && restaurantLevels[i]->plateLevel && state == -1) break;
        if (state >= 0) current = i;
    }

    const int keys = progress.GetKeys();
    RestaurantData* restaurant = progress.CurrentRestaurantData();
    const int selected = restaurant ? restaurant->SelectedLevel() : 0;
    // An explicit request comes first, then a plate level whose keys have just been reached, then
    // the remembered level, the farm level or the furthest open one.
    if (overrideSelectLevel != -1) {
        currentIndex = overrideSelectLevel;
    } else if (keys == lastLevelUnlockIndex - 1) {
        // With a first index of 0 and a locked plate at button 3, four buttons are shown and the
        // plate asks for 3 keys. Owning exactly 3 selects that plate.
        currentIndex = keys;
    } else if (StateOf(progress, current) >= 3) {
        const int farm = restaurant ? restaurant->GetCurrentRestaurantFarmLevel() : -1;
        // The furthest open level is finished here, so a remembered level with something left to
        // win is preferred, and after it the farm level.
        if (StateOf(progress, selected) < 3) {
            currentIndex = selected;
        } else {
            currentIndex = farm != -1 ? farm : current;
        }
    } else {
        // The furthest open level still has stars to win. It replaces a remembered level that is
        // unfinished too, while a remembered finished one is kept.
        currentIndex = StateOf(progress, selected) < 3 ? current : selected;
    }
    // Runs before the final button is added, so that button is hidden first and plays its creation
    // clip when revealed.
    for (int i = lastLevelUnlockIndex; i < kLevelButtons; ++i) levelSelectors[i]->GetNode()->SetActive(false);

    // Every level shown with keys still missing: the final button follows the last level.
    if (lastLevelUnlockIndex == levelCount) {
        const int total = GetTotalKeysInRestaurant();
        // With a total of 12 the button shows at 11 keys. At 12 it shows only if the last key was
        // just won, because that key still has to fly to it.
        if (keys < total || (gc->JustWonKey && keys == total)) {
            // The index is in range because levelCount is at most kLevelButtons - 1.
            LevelSelector* final = levelSelectors[lastLevelUnlockIndex];
            final->PlayLevelCreation();
            final->SetAsFullRestaurantReward(levelCount, total);
            ++lastLevelUnlockIndex;
        }
    }
    if (lastLevelUnlockIndex == 0) {
        // A restaurant without levels has nothing to select.
        Log::Warning("RestaurantLevelsDetails: the restaurant has no level to show");
        input.Release();
        OnInstantiateLevels.Raise();
        openingLevelsPanel = false;
        co_return;
    }
    // A remembered, farm or requested level may lie beyond the first locked plate, where no button
    // is shown for it.
    if (currentIndex < 0 || currentIndex >= lastLevelUnlockIndex) {
        Log::Warning("RestaurantLevelsDetails: level " + std::to_string(currentIndex) + " is not shown, selecting " +
                     std::to_string(current));
        currentIndex = current;
    }

    bool giveFullReward = false;
    if (gc->JustWonKey) {
        // The clamp is valid because the case of no buttons has already returned. The reveal
        // starts from the level just played, so the player sees where the key was won.
        const int keyLevel = restaurant ? std::clamp(restaurant->SelectedLevel(), 0, lastLevelUnlockIndex - 1) : 0;
        co_await ActivateLevelButtons(lastLevelUnlockIndex, keyLevel);
        if (!self) co_return;
        SetSelectionRect(keyLevel);
        // Cleared after the buttons have drawn their text one key short, so the next fill neither
        // subtracts nor flies the key again.
        gc->JustWonKey = false;
        co_await ScrollToLevel(keyLevel);
        if (!self) co_return;
        const int last = lastLevelUnlockIndex - 1;
        // The key leaves from the level that gave it, or from the last button when that level is
        // not among those shown.
        LevelSelector* origin =
            levelSelectors[gc->KeyLevelIndex >= 0 && gc->KeyLevelIndex < lastLevelUnlockIndex ? gc->KeyLevelIndex
                                                                                              : last];
        co_await engine::Wait::Seconds(0.5);
        if (!self) co_return;
        // Called for its side effect of showing the key; the position it returns is not used.
        origin->GetKeyPosition();
        LevelSelector* target = levelSelectors[last];
        engine::Node* from = origin->GetKeyTransform();
        // The button's own key disappears as the separate flying key takes over from the same
        // place.
        origin->HideKeyGroup();
        if (from && target->GetPlateTransform()) {
            co_await AnimateKey(from, target->GetPlateTransform());
            if (!self) co_return;
        } else {
            Log::Error("origenLevel: " + std::to_string(origin->ChildNumber()) +
                       ", updateLevel: " + std::to_string(last));
        }
        // The key has landed, so the text drawn one short now gets the real count.
        target->UpdateKeysText();
        // Tested only after a key was won, so opening a restaurant that was completed earlier does
        // not play the completion again.
        giveFullReward = progress.GetKeys() == GetTotalKeysInRestaurant();
        if (overrideSelectLevel != -1) currentIndex = current;
    } else {
        co_await ActivateLevelButtons(lastLevelUnlockIndex, currentIndex);
        if (!self) co_return;
        SetSelectionRect(currentIndex);
    }

    GameEventFeedback();
    LevelSelector* chosen = levelSelectors[currentIndex];
    if (openForEvent) {
        // The event's level may lie past the buttons shown; the clamp then picks the last one.
        const int level = std::clamp(player->GameEvent().GetGameEventLevel().level, 0, lastLevelUnlockIndex - 1);
        co_await ScrollToLevel(level);
        if (!self) co_return;
        // Goes through the button as a tap does: its event leads back to FillLevelInfo, and a
        // locked plate level whose keys are there starts its unlock.
        levelSelectors[level]->SelectLevel();
    } else if (overrideSelectLevel != -1) {
        co_await ScrollToLevel(currentIndex);
        if (!self) co_return;
        chosen->SelectLevel();
    } else {
        SetSelectionRect(currentIndex);
        // The default selection fills the details directly, so opening the panel does not start an
        // unlock the player did not ask for.
        if (chosen->IsFinalLevelPlate()) {
            FillFinalLevelInfo(currentIndex);
        } else {
            FillLevelInfo(chosen->LevelData(), currentIndex);
        }
    }

    if (giveFullReward) {
        PlayUi(unlockClip);
        Log::Info("RestaurantLevelsDetails: restaurant completed at button " + std::to_string(lastLevelUnlockIndex));
        // The last button shown is the final one here. The reward is announced after its clip, so
        // the reward window does not cover it.
        co_await levelSelectors[lastLevelUnlockIndex - 1]->CompleteRestaurantAnimation();
        if (!self) co_return;
        OnGiveFullRestaurantReward.Raise();
    }
    // Input comes back before the announcement, so listeners find the map usable again.
    input.Release();
    Log::Info("RestaurantLevelsDetails: grid filled, button " + std::to_string(currentIndex + 1) + " selected");
    OnInstantiateLevels.Raise();
    openingLevelsPanel = false;
}

engine::Routine RestaurantLevelsDetails::ActivateLevelButtons(int quantity, int target) {
    engine::Ref<RestaurantLevelsDetails> self(this);
    // Near the end of the grid the target becomes the number of buttons, which makes the whole
    // grid appear step by step.
    target = RecalculateMaxScrollLevel(target);
    for (int i = 0; i < quantity && i < static_cast<int>(levelSelectors.size()); ++i) {
        engine::Node* button = levelSelectors[i]->GetNode();
        // Buttons already on screen are skipped without a wait, so a refill animates just the new
        // ones.
        if (button->ActiveSelf()) continue;
        button->SetActive(true);
        // Past the target there is no pause. With a target of 4 and ten hidden buttons, 0 to 4
        // appear 0.05 s apart and 5 to 9 come together.
        if (i > target) continue;
        // Started without waiting for it, so the scroll moves along while further buttons appear.
        if (i % 3 == 0) StartHere(ScrollToLevel(i));
        co_await engine::Wait::Seconds(0.05);
        if (!self) co_return;
    }
}

// Decides whether a scroll should stop at the level or run on to the end of the grid. With all
// keys collected the index is kept. With ten buttons shown the limit is 10 % 3 + 6 = 7: index 2 is
// 8 away and is kept, index 3 is 7 away and becomes 10.
int RestaurantLevelsDetails::RecalculateMaxScrollLevel(int index) {
    if (WorldKeys() >= GetTotalKeysInRestaurant()) return index;
    if (lastLevelUnlockIndex - index > (lastLevelUnlockIndex % 3) + 6) return index;
    return lastLevelUnlockIndex;
}

engine::Routine RestaurantLevelsDetails::ScrollToLevel(int levelIndex) {
    engine::Ref<RestaurantLevelsDetails> self(this);
    const int index = RecalculateMaxScrollLevel(levelIndex);
    // When the content fits the viewport there is nothing to scroll. One frame still passes, so
    // the routine does not finish at once.
    if (!levelButtonsParent || !viewport || !gridLayout || levelButtonsParent->Height() <= viewport->Height()) {
        co_await engine::Wait::NextFrame();
        co_return;
    }
    // Inertia left over from a drag would pull against the positions set below; it is turned on
    // again at the end.
    if (levelsScroll) levelsScroll->inertia = false;
    const engine::Vec2 start = levelButtonsParent->AnchoredPosition();
    const int row = index / std::max(1, gridLayout->constraintCount);
    // Keeps one row visible above the target. With 3 columns, cells 100 high and spacing 10, index
    // 7 is in row 2 and gives 110. Rows 0 and 1 both give 0.
    float targetY = row > 0 ? static_cast<float>(row - 1) * (gridLayout->cellSize.y + gridLayout->spacing.y) : 0;
    // Stops the last rows from scrolling the content past its lower end: a height of 500 in a
    // viewport of 300 allows at most 200.
    targetY = std::clamp(targetY, 0.0f, std::max(0.0f, levelButtonsParent->Height() - viewport->Height()));
    const engine::Vec2 target{0, targetY};
    float t = 0;
    while (true) {
        // A rate of 5 per second makes the move last about 0.2 s of real time, whatever its
        // distance.
        t += engine::Time::UnscaledDeltaTime() * 5;
        const float k = std::clamp(t, 0.0f, 1.0f);
        levelButtonsParent->SetAnchoredPosition(start + (target - start) * k);
        if (t >= 1) break;
        co_await engine::Wait::NextFrame();
        if (!self) co_return;
    }
    levelButtonsParent->SetAnchoredPosition(target);
    if (levelsScroll) levelsScroll->inertia = true;
}

void RestaurantLevelsDetails::ScrollFollow(engine::Vec3 worldPosition) {
    if (!levelButtonsParent || !viewport) return;
    const float y = levelButtonsParent->GetNode()->InverseTransformPoint(worldPosition).y;
    const float half = viewport->Height() * 0.5f;
    const float contentY = levelButtonsParent->AnchoredPosition().y;
    // Content y runs downward as negative numbers, and contentY + half is the depth at the
    // viewport's middle. A key at or above the middle leaves the scroll alone.
    if (contentY + half >= -y) return;
    // Puts the key at the viewport's middle. With a viewport of 400 and the key at y = -350, t is
    // 150, and 150 + 200 is the key's depth.
    float t = -(y + half);
    t = std::min(t, levelButtonsParent->Height() - half - viewport->AnchoredPosition().y);
    if (y + half > 0 || t < 0) t = 0;
    levelButtonsParent->SetAnchoredPosition({0, t});
}

engine::Routine RestaurantLevelsDetails::AnimateKey(engine::Node* from, engine::Node* to) {
    engine::Ref<RestaurantLevelsDetails> self(this);
    // The destination button may be destroyed during the flight, so it is held as a checked
    // reference and tested before its position is read at the end.
    engine::Ref<engine::Node> target(to);
    if (!keyGroup || !keyAnim) co_return;
    // Scrolls the grid along with the key, so a plate further down comes into view before the key
    // reaches it.
    engine::Subscription follow = keyAnim->OnPositionChanged.Add([this](engine::Vec3 at) { ScrollFollow(at); });
    keyGroup->SetPosition(from->Position());
    keyGroup->SetActive(true);
    co_await engine::Wait::NextFrame();
    if (!self) co_return;
    // The key's glow plays first.
    while (auto* glow = keyGroup->GetComponent<engine::AnimationPlayer>()) {
        // Polled once a frame until the glow has finished. A key without an animation player skips
        // the loop and flies at once.
        if (!glow->IsPlaying()) break;
        co_await engine::Wait::NextFrame();
        if (!self) co_return;
    }
    co_await keyAnim->PlayAnimation(from, to);
    if (!self) co_return;
    follow.Reset();
    PlayUi(keyClip);
    keyGroup->SetActive(false);
    if (target) keyGroup->SetPosition(target->Position());
}

void RestaurantLevelsDetails::GameEventFeedback() {
    NewPlayerData* player = MapPlayer();
    if (!player) return;
    const GameEventLevel level = player->GameEvent().GetGameEventLevel();
    const PlayerProgressData& progress = player->Progress();
    // Without this check an event in another restaurant would mark the button with the same index
    // here.
    const bool here =
        level.world == progress.CurrentWorldIndex() && level.restaurant == progress.CurrentRestaurantIndex();
    for (int i = 0; i < lastLevelUnlockIndex && i < static_cast<int>(levelSelectors.size()); ++i) {
        // Called for all shown buttons, not just the match, so a reused button loses an old mark.
        // An event that allows all levels marks none.
        levelSelectors[i]->SetGameEventLevel(here && !level.allowAllLevels && i == level.level);
    }
}

void RestaurantLevelsDetails::OnUnlockLevels(float animDuration, int child) {
    PlayUi(unlockClip);
    currentIndex = child;
    SetSelectionRect(child);
    // The routine unlocks the level halfway through the animation. If the panel is hidden it does
    // not start and the level stays locked.
    StartHere(WaitForUnlockAnim(animDuration));
}

engine::Routine RestaurantLevelsDetails::WaitForUnlockAnim(float dur) {
    InputPause input;
    co_await engine::Wait::Seconds(dur * 0.5);
    // Tells UnlockButtonAction that the player chose this plate, so it does not turn to the farm
    // level instead.
    unlockNextLevels = true;
    // Released first, because the action may start a new fill that holds input by itself.
    input.Release();
    UnlockButtonAction();
}

// Decides what an unlock request leads to. It unlocks the selected level if its keys are there;
// otherwise it highlights a level worth playing: the farm level, the one holding the next key, or
// the first available. currentIndex must already name the selected button.
void RestaurantLevelsDetails::UnlockButtonAction() {
    NewPlayerData* player = MapPlayer();
    RestaurantData* restaurant = player ? player->CurrentRestaurantData() : nullptr;
    if (!restaurant) return;
    PlayUi(playTapClip);
    const int levelCount = static_cast<int>(currentRestaurantLevels.size());
    const int nextKey = restaurant->NextKeyLevelIndex();
    const int farm = restaurant->GetCurrentRestaurantFarmLevel();
    // The farm level is chosen when there is no next key among the levels, a farm level exists and
    // no plate was just tapped. With 10 levels, nextKey 10 and farm 4, button 4 is highlighted.
    if (!(nextKey < levelCount || farm == -1 || unlockNextLevels)) {
        HighlightLevel(farm);
        return;
    }
    // Counts for one action; left set, it would keep later requests away from the farm level.
    unlockNextLevels = false;
    const bool onFinal = currentIndex >= 0 && currentIndex < static_cast<int>(levelSelectors.size()) &&
                         levelSelectors[currentIndex]->IsFinalLevelPlate();
    // The final button has no level to unlock, so the player is sent to where a key can still be
    // won.
    if (onFinal || levelCount == 0) {
        HighlightLevel(nextKey);
        return;
    }
    currentIndex = std::clamp(currentIndex, 0, levelCount - 1);
    const LevelSO* level = currentRestaurantLevels[currentIndex];
    // The keys are compared, not spent, so the same count can open later plates too.
    if (!level || player->Progress().GetKeys() < level->unlockKeys) {
        HighlightLevel(nextKey);
    } else if (restaurant->UnlockLevel(currentIndex)) {
        // Refills the grid, because the unlock can reveal buttons up to the next locked plate.
        UpdateRestaurantLevels();
    } else {
        currentIndex = farm;
        // UnlockLevel refused. The first index that exists is taken in this order, and
        // HighlightLevel falls back to button 0 if it is not shown.
        HighlightLevel(farm != -1 ? farm : nextKey != -1 ? nextKey : restaurant->GetFirstAvailableLevelIndex());
    }
}

// Highlighting also selects: the button raises its event, which comes back here as FillLevelInfo
// and sets currentIndex. An index that is not shown, such as -1, goes to the first button, and an
// empty grid does nothing.
void RestaurantLevelsDetails::HighlightLevel(int index) {
    if (index >= 0 && index < lastLevelUnlockIndex && index < static_cast<int>(levelSelectors.size())) {
        levelSelectors[index]->HighlightLevel();
    } else if (lastLevelUnlockIndex > 0 && !levelSelectors.empty()) {
        levelSelectors[0]->HighlightLevel();
    }
}

void RestaurantLevelsDetails::UpdateRestaurantLevels() {
    GameController* gc = GameController::Instance.Get();
    if (!gc) return;
    // Read before the member is reset; the fill stores it again once it runs.
    const int first = currentDisplayedLevels;
    currentDisplayedLevels = -1;
    // Runs on the game controller, so hiding the panel does not tie up the routine. The list is
    // passed by value, since the fill assigns the same member, and currentIndex as the override
    // selects the level just unlocked.
    gc->StartRoutine(FillLevelsProgress(currentRestaurantLevels, first, false, -1, currentIndex, false));
}

void RestaurantLevelsDetails::SetSelectionRect(int child) {
    if (!selectedLevelRect || child < 0 || child >= static_cast<int>(levelSelectors.size())) return;
    selectedLevelRect->SetActive(true);
    // A single frame is moved from button to button. As the first child it is drawn behind the
    // button's other children.
    selectedLevelRect->SetParent(levelSelectors[child]->GetNode(), false);
    selectedLevelRect->SetAsFirstSibling();
    if (auto* rect = selectedLevelRect->GetComponent<engine::RectTransform>()) {
        // Corner anchors with zero offset and size make the frame fill its new button, whatever
        // its size.
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
    }
    selectedLevelRect->SetLocalScale({1, 1, 1});
}

void RestaurantLevelsDetails::ShowArea(engine::Node* area) {
    // One area shows at a time. Switching all three in one place means callers need not know which
    // was visible before.
    for (engine::Node* each : {incompleteLevel, completeLevel, unlockLevel}) Show(each, each == area);
}

void RestaurantLevelsDetails::ShowHeader(int levelNumber, int state) {
    // A number of 0 stands for the final button and gives an empty title and no stars. The text is
    // passed as a function so it can be built again in another language.
    LocalizedText::Set(levelNumberText, [levelNumber] {
        return levelNumber > 0 ? Localization::GetString("Label.Level") + " " + std::to_string(levelNumber) : "";
    });
    for (size_t s = 0; s < levelStars.size(); ++s) {
        if (!levelStars[s]) continue;
        levelStars[s]->GetNode()->SetActive(levelNumber > 0);
        // State 2 fills stars 0 and 1; a locked level's -1 leaves all of them empty.
        levelStars[s]->sprite = static_cast<int>(s) < state ? starSprite : emptyStarSprite;
    }
}

void RestaurantLevelsDetails::FillLevelInfo(LevelSO* data, int child) {
    NewPlayerData* player = MapPlayer();
    if (!player) return;
    PlayUi(levelTapClip);
    // Set before the details are drawn, because both render methods look up the level through
    // currentIndex.
    currentIndex = child;
    SetSelectionRect(child);
    PlayerProgressData& progress = player->Progress();
    // Makes the tapped level the player's current one, which the final button's version does not
    // do.
    progress.SetCurrentLevelIndex(child);
    const LevelData* levelProgress = progress.GetLevel(child);
    currentDifficulty = levelProgress ? static_cast<int>(levelProgress->LevelDifficulty()) : -1;
    ShowHeader(child + 1, currentDifficulty);  // counted within the restaurant, like its button
    StartHere(ScrollToLevel(child));

    const RestaurantData* restaurant = progress.CurrentRestaurantData();
    if (currentDifficulty == 3) {
        // A three-star level can be played again if it is the farm level, so that one gets goals
        // and the others get the completed area.
        if (restaurant && child == restaurant->GetCurrentRestaurantFarmLevel()) {
            RenderIncompleteDetails(levelProgress, true);
            ShowArea(incompleteLevel);
        } else {
            ShowArea(completeLevel);
        }
    } else if (currentDifficulty == -1 && data && data->plateLevel) {
        RenderUnlockDetails();
        ShowArea(unlockLevel);
    } else {
        RenderIncompleteDetails(levelProgress, false);
        ShowArea(incompleteLevel);
    }
}

void RestaurantLevelsDetails::FillFinalLevelInfo(int childNumber) {
    NewPlayerData* player = MapPlayer();
    if (!player) return;
    PlayUi(levelTapClip);
    currentIndex = childNumber;
    // -1 makes PlaySelectedLevel return at once, since the final button has nothing to play.
    currentDifficulty = -1;
    SetSelectionRect(childNumber);
    ShowHeader(0, 0);
    if (neededKeys) {
        // Compares the world's keys with the total up to this restaurant, the same two numbers the
        // final button shows.
        neededKeys->text =
            std::to_string(player->Progress().GetKeys()) + "/" + std::to_string(GetTotalKeysInRestaurant());
    }
    ShowArea(unlockLevel);
    StartHere(ScrollToLevel(childNumber));
}

void RestaurantLevelsDetails::RenderIncompleteDetails(const LevelData* levelProgress, bool isFarmLevel) {
    GameController* gc = GameController::Instance.Get();
    // Set ahead of the checks below, so the controller's farm flag follows the selection even when
    // there are no details to draw.
    if (gc) gc->SetIsFarmLevel(isFarmLevel);
    if (currentIndex < 0 || currentIndex >= static_cast<int>(currentRestaurantLevels.size()) || !levelProgress ||
        static_cast<int>(levelProgress->LevelDifficulty()) < 0) {
        return;
    }
    NewPlayerData* player = MapPlayer();
    const RestaurantData* restaurant = player ? player->CurrentRestaurantData() : nullptr;
    // A farm level's own state is 3, past the third difficulty, so the restaurant supplies the
    // index to replay.
    const int difficulty = isFarmLevel && restaurant ? restaurant->GetCurrentRestaurantFarmDiff()
                                                     : static_cast<int>(levelProgress->LevelDifficulty());
    // Also read by the explanation bubbles, which describe the goals drawn last.
    currSelDiff = DifficultyAt(currentRestaurantLevels[currentIndex], difficulty);
    if (!currSelDiff) return;

    Show(angerCondi, currSelDiff->customersCantGo);
    Show(binCondi, currSelDiff->noGarbage);
    Show(burnCondi, currSelDiff->noBurn);
    if (restrictionsRect && restrictionsRect->GetNode()->Parent()) {
        // Hides the whole restrictions block, not just its icons, when the level has none.
        restrictionsRect->GetNode()->Parent()->SetActive(currSelDiff->customersCantGo || currSelDiff->noGarbage ||
                                                         currSelDiff->noBurn);
    }

    Show(customerGoal, true);
    if (currSelDiff->numberCustomers >= 1 && customersAmount) {
        // The number is copied into the function, because the text may be made again after another
        // level has been selected.
        LocalizedText::Set(customersAmount, [n = std::to_string(currSelDiff->numberCustomers)] {
            return WithValue("Objective.NumberCustomers", n);
        });
    }
    if (currSelDiff->time > 0) {
        Show(timeGoal, true);
        // A time goal takes the place of the customer goal that was shown just above.
        Show(customerGoal, false);
        LocalizedText::Set(timeAmount, [n = Decimal(currSelDiff->time)] { return WithValue("Objective.Time", n); });
    } else {
        Show(timeGoal, false);
    }
    Show(coinGoal, currSelDiff->coins >= 1);
    if (currSelDiff->coins >= 1 && coinAmount) {
        LocalizedText::Set(coinAmount,
                           [n = std::to_string(currSelDiff->coins)] { return WithValue("Objective.Coins", n); });
        // Uses the world's own coin picture if its bundle names one; otherwise the icon keeps its
        // current sprite.
        if (coinsIcon && gc && gc->currentWorldAssetBundle && !gc->currentWorldAssetBundle->worldGenericCoin.empty())
            coinsIcon->sprite = gc->currentWorldAssetBundle->worldGenericCoin;
    }
    Show(dishGoal, currSelDiff->dishes >= 1);
    if (currSelDiff->dishes >= 1 && dishAmount) {
        LocalizedText::Set(dishAmount,
                           [n = std::to_string(currSelDiff->dishes)] { return WithValue("Objective.Dishes", n); });
    }
    Show(likesGoal, currSelDiff->likes >= 1);
    if (currSelDiff->likes >= 1 && likesAmount) {
        LocalizedText::Set(likesAmount,
                           [n = std::to_string(currSelDiff->likes)] { return WithValue("Objective.Likes", n); });
    }
    // The boosts this level's goals make useful, marked when the player owns one (never on a locked boost).
    for (POWERUPS boost : {POWERUPS::NO_BURN, POWERUPS::MULTIPLY_COINS, POWERUPS::INSTANT_COOK}) {
        // Boost buttons are found by their node name under the parent, so renaming a node means
        // its recommendation is silently skipped.
        engine::Node* node = boostsParent ? boostsParent->Find(PowerupNames()[static_cast<size_t>(boost)]) : nullptr;
        if (auto* toggle = node ? node->GetComponent<BoostUsageButton>() : nullptr)
            toggle->SetRecommendedBoost(BoostFlags::Recommended(*currSelDiff, boost));
    }
}

void RestaurantLevelsDetails::RenderUnlockDetails() {
    NewPlayerData* player = MapPlayer();
    if (!player || !neededKeys || currentIndex < 0 || currentIndex >= static_cast<int>(currentRestaurantLevels.size()))
        return;
    const LevelSO* level = currentRestaurantLevels[currentIndex];
    // The target is the value LevelSelector::UpdateLevel wrote into the level, so the grid must
    // have been filled before this runs.
    neededKeys->text =
        std::to_string(player->Progress().GetKeys()) + "/" + std::to_string(level ? level->unlockKeys : 0);
}

float RestaurantLevelsDetails::BubbleHeight(size_t units) {
    // The division is on whole numbers, 25 more for each full 17 units: 16 units give 100, 17 give
    // 125 and 40 give 150.
    return static_cast<float>(units / 17 * 25 + 100);
}

void RestaurantLevelsDetails::PromptExplainBubble(engine::RectTransform* origin, std::function<std::string()> explain) {
    PlayUi(levelTapClip);
    engine::RectTransform* bubble = bubbleRect;
    // Sized to its text; made and sized again when the language changes while it shows.
    auto fitted = [bubble, explain = std::move(explain)] {
        std::string text = explain();
        // Changes the height and keeps the width, so the estimate of units per line still fits.
        if (bubble) bubble->SetSizeDelta({bubble->SizeDelta().x, BubbleHeight(TextUnits(text))});
        return text;
    };
    if (explanation) {
        LocalizedText::Set(explanation, std::move(fitted));
    } else {
        // Without a text component the function is still called once, for its effect on the
        // bubble's size.
        fitted();
    }
    if (explainBubble && origin) explainBubble->SetPosition(origin->GetNode()->Position());
    Show(explainBubble, true);
}

void RestaurantLevelsDetails::BubbleTap() {
    PlayUi(levelTapClip);
    Show(explainBubble, false);
}

void RestaurantLevelsDetails::ExplainCustomersObjective() {
    // Null until a level's goals have been drawn, and there is no number to explain before that.
    if (!currSelDiff) return;
    PromptExplainBubble(customersRect, [n = std::to_string(currSelDiff->numberCustomers)] {
        return WithValue("Objective.NumberCustomers", n);
    });
}
void RestaurantLevelsDetails::ExplainCoinsObjective() {
    if (!currSelDiff) return;
    PromptExplainBubble(coinsRect,
                        [n = std::to_string(currSelDiff->coins)] { return WithValue("Objective.Coins", n); });
}
void RestaurantLevelsDetails::ExplainDishesObjective() {
    if (!currSelDiff) return;
    PromptExplainBubble(dishRect,
                        [n = std::to_string(currSelDiff->dishes)] { return WithValue("Objective.Dishes", n); });
}
void RestaurantLevelsDetails::ExplainTimeObjective() {
    if (!currSelDiff) return;
    // Formatted like the goal itself, so bubble and goal read the same, such as 90 rather than
    // 90.000000.
    PromptExplainBubble(timeRect, [n = Decimal(currSelDiff->time)] { return WithValue("Objective.Time", n); });
}
void RestaurantLevelsDetails::ExplainLikesObjective() {
    if (!currSelDiff) return;
    PromptExplainBubble(likeRect, [n = std::to_string(currSelDiff->likes)] { return WithValue("Objective.Likes", n); });
}
void RestaurantLevelsDetails::ExplainAngerRestriction() {
    // Needs no selected difficulty, unlike the goal bubbles: the sentence contains no value from
    // the level.
    PromptExplainBubble(angerRect, [] { return Localization::GetString("Objective.Anger"); });
}
void RestaurantLevelsDetails::ExplainBinRestriction() {
    PromptExplainBubble(binRect, [] { return Localization::GetString("Objective.Bin"); });
}
void RestaurantLevelsDetails::ExplainBurnRestriction() {
    PromptExplainBubble(burnRect, [] { return Localization::GetString("Objective.Burn"); });
}

// Counts the difficulties that give a key in the world's restaurants up to and including the
// current one, because the player's keys are counted for the whole world too. With 5, 7 and 6 keys
// and the second restaurant current, the total is 12. The result is cached until the next fill.
int RestaurantLevelsDetails::GetTotalKeysInRestaurant() {
    if (totalKeysInRestaurant != -1) return totalKeysInRestaurant;
    NewPlayerData* player = MapPlayer();
    // This 0 is not cached, so a call made once the player and map exist counts properly.
    if (!player || !m_wmc) return 0;
    const std::vector<RestaurantSO*>& restaurants = m_wmc->RestaurantsSO();
    // The smaller of the two keeps the loop inside the list; an empty list gives -1 and a total of
    // 0.
    const int last = std::min(player->Progress().CurrentRestaurantIndex(), static_cast<int>(restaurants.size()) - 1);
    int total = 0;
    for (int r = 0; r <= last; ++r) {
        if (!restaurants[r]) continue;
        for (const LevelSO* level : restaurants[r]->restaurantLevels) {
            if (!level) continue;
            for (const LevelDifficultySO* difficulty : level->levelDifficulty)
                total += difficulty && difficulty->ticketLevel;
        }
    }
    totalKeysInRestaurant = total;
    return total;
}

void RestaurantLevelsDetails::PlaySelectedLevel() {
    GameController* gc = GameController::Instance.Get();
    NewPlayerData* player = MapPlayer();
    // A negative difficulty covers a locked level, the final button and a panel with nothing
    // playable selected.
    if (currentDifficulty < 0 || !gc || !player) return;
    PlayUi(playTapClip);
    PlayerEnergyData& energy = player->EnergyData();
    if (energy.CurrentEnergy() <= 0) {
        // Closes this window before asking for lives, so the window opened by the listener does
        // not end up beneath it.
        if (windowCloser) windowCloser->CloseWindow();
        OnInsufficientLives.Raise(kInsufficientLivesSource);
        return;
    }
    PlayerProgressData& progress = player->Progress();
    const LevelSO* level = currentIndex >= 0 && currentIndex < static_cast<int>(currentRestaurantLevels.size())
                               ? currentRestaurantLevels[currentIndex]
                               : nullptr;
    const bool farmReplay = currentDifficulty == 3;
    // A three-starred level is replayed only as the restaurant's farm level; without one there is nothing to play.
    if (farmReplay && progress.GetFarmLevelForCurrent().first == -1) {
        Log::Info("RestaurantLevelsDetails: no farm level to replay");
        return;
    }
    // States 0 to 2 are used directly as the difficulty index. State 3 has no difficulty of its
    // own and takes the farm's.
    LevelDifficultySO* toPlay =
        DifficultyAt(level, farmReplay ? progress.GetFarmLevelForCurrent().second : currentDifficulty);
    if (!toPlay || !gc->currentRestaurant) {
        Log::Error("RestaurantLevelsDetails: level " + std::to_string(currentIndex) + " has no difficulty " +
                   std::to_string(currentDifficulty) + " to play");
        return;
    }
    // Taken after the checks for farm level, difficulty and restaurant, so a refused start costs
    // no energy.
    energy.SetCurrentEnergy(energy.CurrentEnergy() - 1, false);
    progress.SetCurrentLevelIndex(currentIndex);
    if (farmReplay) {
        Log::Info(Flag("BUGFULLRESTAURANT playingForLastKey before: ", gc->PlayingForLastKey));
        // A replay is of a level already won with three stars, so it cannot bring the last key.
        gc->PlayingForLastKey = false;
        Log::Info(Flag("BUGFULLRESTAURANT playingForLastKey after: ", gc->PlayingForLastKey));
    } else {
        // True when one key is missing and this difficulty gives one: 11 of 12 keys with a ticket
        // difficulty qualifies, 10 of 12 does not.
        gc->PlayingForLastKey = GetTotalKeysInRestaurant() == progress.GetKeys() + 1 && toPlay->ticketLevel;
    }
    // Handed over before the scene is loaded, together with the flags above, so the level scene
    // can read what to play.
    gc->currentLevel = toPlay;
    player->GameEvent().CheckSubscribe(false);
    if (AchievementManager::Instance) AchievementManager::Instance->SetEnableAddAchievement(true);
    const std::string& scene = gc->currentRestaurant->sceneName;
    if (!SceneLoader::instance) {
        Log::Error("RestaurantLevelsDetails: no scene loader to load " + scene);
        return;
    }
    SceneLoader::instance->LoadScene(scene, true, false, "", "", SCENE_LOADER_MODE::DEFAULT);
    if (!farmReplay) Log::Info(scene);
}

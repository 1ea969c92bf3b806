// One button of the restaurant panel's level grid.
#include "ui/worldmap/level_selector.h"

#include <string>

#include "core/game_controller.h"
#include "data/content/level_difficulty_so.h"
#include "data/content/level_so.h"
#include "data/player/new_player_data.h"
#include "data/player/player_progress_data.h"
#include "data/player/restaurant_data.h"
#include "platform/engine/animation_clip.h"
#include "platform/engine/animation_player.h"
#include "platform/engine/node.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/worldmap/map_player.h"

// Draws a single cell of the level grid and turns taps on it into static events. UpdateLevel or
// SetAsFullRestaurantReward must fill the cell first; they store the mode, level and child number
// that SelectLevel later reads to choose which event to raise. A fill takes one of three looks:
// playable or greyed level, locked plate level, or final button, and the last two share the keys
// text. While a freshly won key has not landed the text is one key behind, and UpdateKeysText
// catches it up. Buttons are reused, so a fill has to undo what an earlier one showed.
engine::StaticEvent<LevelSO*, int, int> LevelSelector::OnLevelSelected;
engine::StaticEvent<float, int> LevelSelector::OnUnlockLevels;
engine::StaticEvent<int> LevelSelector::OnFinalRestaurantLevelSelected;

namespace {

// Null without a player, and every caller checks for that before using the result.
RestaurantData* CurrentRestaurant() {
    NewPlayerData* player = MapPlayer();
    return player ? player->CurrentRestaurantData() : nullptr;
}

void Show(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void Show(engine::Text* text, bool shown) {
    if (text) text->GetNode()->SetActive(shown);
}

// The highest difficulty index whose win gives a key; -1 when the level gives none.
int TicketDifficulty(const LevelSO* level) {
    if (!level) return -1;
    // Counting down makes the first hit the highest one: with tickets at 0 and 2 the answer is 2.
    // The cast to int lets an empty list start at -1, so the loop is skipped instead of wrapping
    // around.
    for (int d = static_cast<int>(level->levelDifficulty.size()) - 1; d >= 0; --d) {
        if (level->levelDifficulty[d] && level->levelDifficulty[d]->ticketLevel) return d;
    }
    return -1;
}

}  // namespace

void LevelSelector::Awake() {
    Init();
    OnMessage("OnAnimationEnd", [this] { OnAnimationEnd(); });
}

void LevelSelector::Init() {
    // OnEnable, SelectLevel and SetAsPlayableLevel call this as well as Awake, so whichever comes
    // first finds the animation player. The guard keeps later calls from resetting m_fullyExpanded
    // and replaying the creation clip.
    if (m_init) return;
    if (!anim) anim = GetNode()->GetComponent<engine::AnimationPlayer>();
    m_fullyExpanded = false;
    m_init = true;
}

void LevelSelector::OnEnable() {
    // A one-time request from PlayLevelCreation, cleared as it is used. It replays the clip even
    // on a button that has already expanded once.
    if (_playLevelCreation) {
        _playLevelCreation = false;
        Init();
        if (anim) anim->Play(kCreationClip);
    }
    Show(particles, false);
    // Stays true until the clip's end event reaches OnAnimationEnd, so a button hidden halfway
    // through its creation plays it again when next shown.
    if (!m_fullyExpanded) {
        Init();
        if (anim) anim->Play(kCreationClip);
    }
}

void LevelSelector::OnDisable() {
    Show(glowKey, false);
}

void LevelSelector::UpdateLevel(LevelSO* data, int state, int levelNumber, int child) {
    m_isFullRestaurantLevel = false;
    levelData = data;
    childNumber = child;
    // The number drawn counts within the restaurant, while levelNumber counts within the world.
    // With child 3 and levelNumber 16 the button reads 4, worldLevelIndex is 15 and the level asks
    // for 15 keys.
    if (numberText) numberText->text = std::to_string(child + 1);
    // A plate level needs as many keys as its index in the world; this rewrites the content's value at run time.
    if (levelData) levelData->unlockKeys = levelNumber - 1;
    worldLevelIndex = levelNumber - 1;
    currentState = state;
    Show(farmIcon, false);
    // A locked level without a plate also goes this way and is greyed there. What continues below
    // is a plate level with state -1, which swaps number and stars for the plate and its keys
    // text.
    if (state != -1 || !levelData || !levelData->plateLevel) {
        SetAsPlayableLevel(state);
        return;
    }
    Show(keyGroup, false);
    Show(starProgress, false);
    ShowNeededKeys(levelData->unlockKeys);
    Show(plateIcon, true);
    for (engine::Image* star : stars) Show(star ? star->GetNode() : nullptr, false);
    Show(numberText, false);
}

void LevelSelector::ShowNeededKeys(int needed) {
    GameController* gc = GameController::Instance.Get();
    NewPlayerData* player = MapPlayer();
    int keys = WorldKeys();
    if (gc && gc->JustWonKey) {
        // The key about to fly in is not counted yet; the flight refreshes the text.
        --keys;
        Show(keyGroup, player && player->Progress().CurrentLevelIndex() == childNumber + 1);
    }
    // With 7 keys owned, one of them just won, and 7 needed, this writes 6/7; UpdateKeysText turns
    // it into 7/7 when the key lands.
    if (neededKeysText) neededKeysText->text = std::to_string(keys) + "/" + std::to_string(needed);
    Show(neededKeys, true);
    Show(starReplayIcon, false);
    // A reused button may last have shown a locked level or the farm: this one is tappable with its own look.
    SetClickable(true);
}

void LevelSelector::SetClickable(bool clickable) {
    if (button) button->interactable = clickable;
    // Keeps a greyed button from starting its animation by itself; a later clickable fill turns
    // that back on.
    if (anim) anim->playAutomatically = clickable;
    for (engine::Image* image : imagesToModify) {
        if (image) image->SetMaterial(clickable ? nullptr : greyMaterial);
        // The renderer draws no materials: the grey look is also a tint.
        if (image) image->color = clickable ? engine::Color::White() : engine::Color{0.6f, 0.6f, 0.6f, 1};
    }
}

void LevelSelector::SetAsPlayableLevel(int state) {
    Init();
    const int ticket = TicketDifficulty(levelData);
    // A level without a key difficulty has no star to put a key on: the key stays hidden.
    const bool keyLeft = ticket != -1 && ticket >= state;
    // The state is also the index of the next difficulty to play. A key on difficulty 2 shows for
    // states -1 to 2 and disappears at 3, once that difficulty is won.
    Show(keyGroup, keyLeft);
    if (keyLeft) MoveKeyToStar(ticket);
    Show(numberText, true);
    Show(starProgress, true);
    Show(neededKeys, false);
    Show(plateIcon, false);
    Show(starReplayIcon, false);
    if (state == -1) {
        SetClickable(false);
        for (engine::Image* star : stars) {
            if (star) star->sprite = levelBlockedIcon;
        }
        return;
    }
    // Needed on reuse: the button may still be greyed and not tappable from a locked level.
    SetClickable(true);
    if (state >= 3) {
        if (IsFarmLevel()) {
            Show(farmIcon, true);
            // Runs after the icon was hidden above, so the icon stays hidden when the farm
            // difficulty has no star.
            PutStarReplayIcon();
        } else {
            Show(farmIcon, false);
        }
        for (engine::Image* star : stars) {
            if (star) star->sprite = levelCompletedIcon;
        }
        return;
    }
    if (RestaurantData* restaurant = CurrentRestaurant(); restaurant && levelData) {
        // Looks from the next difficulty up to the third for a key still to be won, and records
        // this level as the place to find it. The restaurant panel later reads that index to send
        // the player there.
        for (int d = state; d <= 2 && d < static_cast<int>(levelData->levelDifficulty.size()); ++d) {
            if (levelData->levelDifficulty[d] && levelData->levelDifficulty[d]->ticketLevel)
                restaurant->SetNextKey(childNumber);
        }
    }
    for (size_t s = 0; s < stars.size(); ++s) {
        if (!stars[s]) continue;
        const int index = static_cast<int>(s);
        // For state 1, star 0 is completed, star 1 is the one to play and star 2 is blocked.
        stars[s]->sprite = index < state ? levelCompletedIcon : index == state ? levelToPlayIcon : levelBlockedIcon;
        // A locked plate level switches the star nodes off, so a button reused from one needs them
        // back on.
        stars[s]->GetNode()->SetActive(true);
    }
}

void LevelSelector::SetAsFullRestaurantReward(int child, int keysForNextRestaurant) {
    m_totalRestaurantKeys = keysForNextRestaurant;
    m_isFullRestaurantLevel = true;
    // The final button stands for no level. Its key target comes from m_totalRestaurantKeys, and
    // SelectLevel tests the mode flag before it touches levelData.
    levelData = nullptr;
    Show(keyGroup, false);
    Show(starProgress, false);
    Show(farmIcon, false);
    childNumber = child;
    ShowNeededKeys(m_totalRestaurantKeys);
    Show(plateIcon, true);
    Show(numberText, false);
}

void LevelSelector::UpdateKeysText() {
    Show(particles, true);
    // The target depends on what the button stands for; a button with neither mode nor level shows
    // 0 instead of reading a null level.
    const int needed = m_isFullRestaurantLevel ? m_totalRestaurantKeys : levelData ? levelData->unlockKeys : 0;
    if (neededKeysText) neededKeysText->text = std::to_string(WorldKeys()) + "/" + std::to_string(needed);
}

void LevelSelector::SelectLevel() {
    Init();
    // Tested first because levelData is null in this mode. It returns early, so the final button
    // is not stored as the restaurant's selected level.
    if (m_isFullRestaurantLevel) {
        if (anim) anim->Play();
        OnFinalRestaurantLevelSelected.Raise(childNumber);
        return;
    }
    // All four conditions are needed to unlock. A locked plate level with too few keys is selected
    // like any other level, so its details can show what is missing.
    if (levelData && levelData->plateLevel && currentState == -1 && levelData->unlockKeys <= WorldKeys()) {
        float length = 0;
        if (unlockAnimation) {
            unlockAnimation->Play();
            // Read after Play, since it is the length of the clip now playing. It stays 0 without
            // an animation, and listeners then have nothing to wait for.
            length = unlockAnimation->PlayingClipLength();
        }
        OnUnlockLevels.Raise(length, childNumber);
    } else {
        if (anim) anim->Play();
        OnLevelSelected.Raise(levelData, childNumber, worldLevelIndex);
    }
    if (RestaurantData* restaurant = CurrentRestaurant()) restaurant->SetSelectedLevel(childNumber);
}

void LevelSelector::HighlightLevel() {
    if (highlightKey) highlightKey->Play();
    SelectLevel();
}

engine::Routine LevelSelector::CompleteRestaurantAnimation() {
    float length = 0;
    // If the clip does not start, the length stays 0 and the button is hidden after a zero-second
    // wait.
    if (unlockAnimation && unlockAnimation->Play(kFullRestaurantClip)) length = unlockAnimation->PlayingClipLength();
    co_await engine::Wait::Seconds(length);
    GetNode()->SetActive(false);
}

engine::Vec3 LevelSelector::GetKeyPosition() {
    // Not a plain getter: the key is left visible, and a caller that wants it gone must call
    // HideKeyGroup.
    Show(keyGroup, true);
    return keyGroup ? keyGroup->Position() : GetNode()->Position();
}

engine::Vec3 LevelSelector::GetPlatePosition() const {
    return plateIcon ? plateIcon->Position() : GetNode()->Position();
}

void LevelSelector::HideKeyGroup() {
    Show(keyGroup, false);
}

void LevelSelector::SetGameEventLevel(bool shown) {
    Show(gameEventIcon, shown);
}

bool LevelSelector::IsFarmLevel() const {
    const RestaurantData* restaurant = CurrentRestaurant();
    return restaurant && restaurant->GetCurrentRestaurantFarmLevel() == childNumber;
}

void LevelSelector::MoveKeyToStar(int ticketDiff) {
    // Leaves the key where it was when the difficulty has no star, for example index 3 with three
    // stars.
    if (!keyGroup || ticketDiff < 0 || ticketDiff >= static_cast<int>(stars.size()) || !stars[ticketDiff]) return;
    auto* key = keyGroup->GetComponent<engine::RectTransform>();
    auto* star = stars[ticketDiff]->GetNode()->GetComponent<engine::RectTransform>();
    auto* row = starProgress ? starProgress->GetComponent<engine::RectTransform>() : nullptr;
    if (!key || !star) return;
    // The stars sit in their row; the key beside the row, at the same origin.
    key->SetAnchoredPosition(star->AnchoredPosition() + (row ? row->AnchoredPosition() : engine::Vec2{}));
}

void LevelSelector::PutStarReplayIcon() {
    const RestaurantData* restaurant = CurrentRestaurant();
    const int diff = restaurant ? restaurant->GetCurrentRestaurantFarmDiff() : -1;
    // Without a restaurant diff is -1, which ends here with the icon still hidden.
    if (!starReplayIcon || diff < 0 || diff >= static_cast<int>(stars.size()) || !stars[diff]) return;
    auto* mark = starReplayIcon->GetComponent<engine::RectTransform>();
    auto* star = stars[diff]->GetNode()->GetComponent<engine::RectTransform>();
    auto* row = starProgress ? starProgress->GetComponent<engine::RectTransform>() : nullptr;
    if (mark && star)
        mark->SetAnchoredPosition(star->AnchoredPosition() + (row ? row->AnchoredPosition() : engine::Vec2{}));
    starReplayIcon->SetActive(true);
}

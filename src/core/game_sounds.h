#pragma once
// The game's sounds by clip name, made by the synthesiser when first played (the desktop ships no sound files), and
// the game's audio mixer: groups "Music", "Sfx" and "UI" with their volumes exposed as "VolumeMusic",
// "VolumeSfx" and "VolumeUI", at 0 dB until the player's switches say otherwise.

#include <memory>
#include <string_view>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/audio/audio_mixer.h"

class GameSounds {
public:
    // Buttons and windows.
    static constexpr std::string_view kClick = "Sfx/Click";
    static constexpr std::string_view kOpen = "Sfx/Open";
    static constexpr std::string_view kClose = "Sfx/Close";
    static constexpr std::string_view kReward = "Sfx/Reward";
    static constexpr std::string_view kCoin = "Sfx/Coin";
    static constexpr std::string_view kGem = "Sfx/Gem";
    static constexpr std::string_view kWin = "Sfx/Win";
    static constexpr std::string_view kFail = "Sfx/Fail";
    // The kitchen.
    static constexpr std::string_view kTouch = "Sfx/Touch";
    static constexpr std::string_view kFrying = "Sfx/Frying";
    static constexpr std::string_view kBoiling = "Sfx/Boiling";
    static constexpr std::string_view kStartOven = "Sfx/StartOven";
    static constexpr std::string_view kCooked = "Sfx/Cooked";
    static constexpr std::string_view kDrinkFilling = "Sfx/DrinkFilling";
    static constexpr std::string_view kDrinkReady = "Sfx/DrinkReady";
    static constexpr std::string_view kFood2Dish = "Sfx/Food2Dish";
    static constexpr std::string_view kFood2Bin = "Sfx/Food2Bin";
    static constexpr std::string_view kNewIngredient = "Sfx/NewIngredient";
    static constexpr std::string_view kDishServed = "Sfx/DishServed";
    // A goal icon lands on the top bar: a like, a served dish.
    static constexpr std::string_view kObjectiveLike = "Sfx/ObjectiveLike";
    static constexpr std::string_view kObjectivePlate = "Sfx/ObjectivePlate";
    // The combo counter, one rising jingle per step (1 to 5).
    static constexpr std::string_view kCombo[] = {"Sfx/Combo1", "Sfx/Combo2", "Sfx/Combo3", "Sfx/Combo4", "Sfx/Combo5"};
    // Music: the first world's map (its art names it) and the kitchen.
    static constexpr std::string_view kWorld0Music = "Music/World0";
    static constexpr std::string_view kKitchenMusic = "Music/Kitchen";

    // Puts every sound in the sound bank, by its length; later calls do nothing.
    static void Register();
    // The sound of that name (registering the sounds first); null with a warning for a name the game lacks.
    static std::shared_ptr<const engine::AudioClip> Clip(std::string_view name);
    static std::shared_ptr<engine::AudioMixer> CreateMixer();
};

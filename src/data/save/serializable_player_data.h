#pragma once
// The stored forms of the player's own sub-records (inventory, hearts, settings, cakes, daily login, social,
// rating, welcome-back) and of the achievements document, one file each: short keys, flags as 0/1, dates as
// SerializableDateTime. A key whose absence makes the form incomplete is optional; each form's completeness
// test says when the record is rebuilt fresh instead.

#include "data/save/serializable_achievement_data.h"
#include "data/save/serializable_player_achievement_data.h"
#include "data/save/serializable_player_cakes_data.h"
#include "data/save/serializable_player_daily_reward_data.h"
#include "data/save/serializable_player_energy_data.h"
#include "data/save/serializable_player_facebook_data.h"
#include "data/save/serializable_player_inventory_data.h"
#include "data/save/serializable_player_rate_data.h"
#include "data/save/serializable_player_settings_data.h"
#include "data/save/serializable_player_welcome_back_data.h"

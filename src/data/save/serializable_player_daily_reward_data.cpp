// The stored form of the daily login rewards.
#include "data/save/serializable_player_daily_reward_data.h"

#include "data/save/stored_form_fields.h"

COOKGAME_STORED_FORM(SerializablePlayerDailyRewardData)

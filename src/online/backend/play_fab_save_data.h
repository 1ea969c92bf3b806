#pragma once
// The cloud-save client's stored form lives with the other stored forms; this name stays for its older includes.
#include "data/save/play_fab_save_data.h"

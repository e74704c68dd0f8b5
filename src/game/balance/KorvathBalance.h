#pragma once

// All the balance of the elemental hero mode. Headers include just the topic they need.
#include "game/balance/hero/AltarBalance.h"
#include "game/balance/hero/BossBalance.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/ElementieBalance.h"
#include "game/balance/hero/EquipmentBalance.h"
#include "game/balance/hero/IncubatorBalance.h"
#include "game/balance/hero/LiveBalance.h"
#include "game/balance/hero/MineBalance.h"
#include "game/balance/hero/PetBalance.h"
#include "game/balance/hero/RewardBalance.h"

// Gold amounts that grow with the stage's boss hit points (BossHpDic): the offline offer
// and the treasure box. Past stage 110 the table's last band keeps growing by a factor.
#pragma once
#include <optional>

#include "game/core/game_state.h"
#include "game/core/money.h"

namespace game {

// The offer for `minutesAway` at stage `checkPoint`: more than 7 and less than 600 minutes
// pay per minute, more than 600 a flat amount; none for 7 minutes or less, exactly 600, or
// a clock set back. Also none when the table lacks the stage (logged by the caller).
std::optional<Money> OfflineOffer(const UIManagerState& game, double minutesAway, int checkPoint);

// The treasure box's gold at stage `checkPoint`; none when the table lacks the stage.
std::optional<Money> TreasureBoxGold(const UIManagerState& game, int checkPoint);

}  // namespace game

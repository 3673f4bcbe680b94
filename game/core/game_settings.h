// Settings that ship with the game: values a maintainer may change for a release, kept in
// one place rather than in the code that uses them.
//
// Change a value here and rebuild; nothing stores these on the device.
#pragma once
#include <string_view>

#include "game/core/money.h"

namespace game::settings {

// The gift code the gift dialog accepts, compared as exact text (case and blanks count).
// A device can claim its gift once (stored key "GiftNum").
inline constexpr std::string_view GiftCode = "640913385";

// The gold the gift code pays.
inline constexpr Money GiftGold = 500'000'000'000.0;

}  // namespace game::settings

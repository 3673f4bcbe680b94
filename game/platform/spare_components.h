// Two components that carry nothing: Cs, and PaiXuSuanFa with its nine numbers and a sort
// that leaves them as they are. The scene may hold them; no game rule depends on them.
#pragma once
#include <array>

#include "engine/component.h"

namespace game {

class Cs : public engine::Component {
  ENGINE_COMPONENT(Cs)
};

class PaiXuSuanFa : public engine::Component {
  ENGINE_COMPONENT(PaiXuSuanFa)

 public:
  std::array<int, 9> intAraay{5, 3, 8, 1, 9, 2, 7, 4, 6};

  // Leaves the numbers in the order they came.
  void BubbleSort(std::array<int, 9>& /*numbers*/) {}
};

}  // namespace game

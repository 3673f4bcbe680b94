// Typed reads and writes of fields through JSON, for the automation driver's state / set,
// and the field tables of components.
//
// A setter refuses a value of the wrong kind instead of converting it: an int field takes
// only a JSON integer that fits 32 bits (not 1.5, not "x", not true), a bool field only
// true or false, a float or double field any finite number.
#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/component.h"
#include "game/core/game_state.h"
#include "game/core/reward_code.h"

namespace game {

// Each returns an error text ("takes an integer, not 1.5"), empty on success; `out` is
// changed only on success.
std::string AssignJson(const nlohmann::json& value, bool& out);
std::string AssignJson(const nlohmann::json& value, int& out);
std::string AssignJson(const nlohmann::json& value, float& out);
std::string AssignJson(const nlohmann::json& value, double& out);

// What the driver shows of a field: its value, and a reward code as its number.
template <class T>
T Shown(T value) {
  return value;
}
inline int Shown(RewardCode code) { return NumberOf(code); }

// Where a field lives in a scene's game.
template <class T>
using FieldLocator = std::function<T&(engine::Scene&)>;

// A readable and settable field of the game state.
template <class T>
SharedField LocatedField(std::string name, FieldLocator<T> where) {
  std::string label = name;
  return SharedField{std::move(name), [where](engine::Scene& s) { return nlohmann::json(where(s)); },
                     [where, label](engine::Scene& s, const nlohmann::json& value) {
                       std::string error = AssignJson(value, where(s));
                       return error.empty() ? error : label + " " + error;
                     }};
}

// One field of a component C as the driver names it ("UIManager.lx"). A component keeps
// one table of these, so a field is named once: the table gives what `find` shows of the
// component (DescribeMembers) and, for the rows marked shared, what `state` and `set` reach
// through the component's current instance (RegisterSharedMembers).
template <class C>
struct MemberField {
  const char* name;
  std::variant<bool C::*, int C::*, float C::*, double C::*, RewardCode C::*> member;
  bool shared = false;
};

template <class C>
void DescribeMembers(const C& self, const std::vector<MemberField<C>>& table, engine::FieldList& out) {
  for (const MemberField<C>& f : table)
    std::visit([&](auto member) { out.Add(f.name, Shown(self.*member)); }, f.member);
}

// The shared rows of `table`, read and set on what `instance` finds in the scene asked:
// with none a row reads null and refuses to be set.
template <class C>
void RegisterSharedMembers(const std::vector<MemberField<C>>& table, C* (*instance)(engine::Scene&)) {
  for (const MemberField<C>& f : table) {
    if (!f.shared) continue;
    std::visit(
        [&](auto member) {
          const std::string name = f.name;
          RegisterSharedField(
              SharedField{name,
                          [member, instance](engine::Scene& s) {
                            C* self = instance(s);
                            return self ? nlohmann::json(Shown(self->*member)) : nlohmann::json(nullptr);
                          },
                          [member, instance, name](engine::Scene& s, const nlohmann::json& value) -> std::string {
                            C* self = instance(s);
                            if (!self) return name + ": no " + C::kTypeName + " in the scene";
                            std::string error = AssignJson(value, self->*member);
                            return error.empty() ? error : name + " " + error;
                          }});
        },
        f.member);
  }
}

// An int field that takes only values from `min` to `max` (the stage, whose next stage must
// still fit an int).
inline SharedField RangedField(std::string name, FieldLocator<int> where, int min, int max) {
  std::string label = name;
  return SharedField{std::move(name), [where](engine::Scene& s) { return nlohmann::json(where(s)); },
                     [where, label, min, max](engine::Scene& s, const nlohmann::json& value) {
                       int v = 0;
                       std::string error = AssignJson(value, v);
                       if (error.empty() && (v < min || v > max))
                         error = "takes " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
                                 std::to_string(v);
                       if (!error.empty()) return label + " " + error;
                       where(s) = v;
                       return error;
                     }};
}

}  // namespace game

// Typed reads and writes of fields through JSON, for the automation driver's state / set.
//
// A setter refuses a value of the wrong kind instead of converting it: an int field takes
// only a JSON integer that fits 32 bits (not 1.5, not "x", not true), a bool field only
// true or false, a float or double field any finite number.
#pragma once
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/core/shared_state.h"

namespace game {

// Each returns an error text ("takes an integer, not 1.5"), empty on success; `out` is
// changed only on success.
std::string AssignJson(const nlohmann::json& value, bool& out);
std::string AssignJson(const nlohmann::json& value, int& out);
std::string AssignJson(const nlohmann::json& value, float& out);
std::string AssignJson(const nlohmann::json& value, double& out);

// A readable and settable field that lives at a fixed address (a class-wide field).
template <class T>
SharedField AddressField(std::string name, T& where) {
  std::string label = name;
  return SharedField{std::move(name), [&where] { return nlohmann::json(where); },
                     [&where, label](const nlohmann::json& value) {
                       std::string error = AssignJson(value, where);
                       return error.empty() ? error : label + " " + error;
                     }};
}

}  // namespace game

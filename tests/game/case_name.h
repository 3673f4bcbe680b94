// Readable names for the cases of a parameterised test: the case's `what`, with every
// character that a test name cannot hold turned into '_'.
//
//   INSTANTIATE_TEST_SUITE_P(Drops, SkillCardDrop, ::testing::Values(...), testing_support::CaseName);
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testing_support {

inline constexpr auto CaseName = [](const auto& info) {
  std::string name = info.param.what;
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
};

}  // namespace testing_support

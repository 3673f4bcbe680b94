// The check for a programmer's error: it tells where it failed, and costs nothing when it holds.
#include <gtest/gtest.h>

#include <string>

#include "engine/check.h"
#include "engine/log.h"

namespace {

TEST(Check, AFailedCheckLogsItsMessageWithFileAndLineAndIsFalse) {
  engine::Log log;
  log.SetEcho(false);
  int built = 0;
  const auto message = [&] {
    ++built;
    return std::string("Thing: no \"Part\"");
  };
  const void* part = nullptr;
  const int line = __LINE__ + 1;
  const bool held = ENGINE_CHECK(log, part, message());
  EXPECT_FALSE(held);
  ASSERT_EQ(log.Recent().size(), 1u);
  EXPECT_EQ(log.Recent()[0].level, engine::LogLevel::Error);
  EXPECT_EQ(log.Recent()[0].text, "Thing: no \"Part\" [tests/engine/test_check.cpp:" + std::to_string(line) + "]");

  part = &line;
  EXPECT_TRUE(ENGINE_CHECK(log, part, message()));
  EXPECT_EQ(log.Recent().size(), 1u) << "a check that holds logs nothing";
  EXPECT_EQ(built, 1) << "the message is built only when the check fails";
}

}  // namespace

// The driver's answers to requests it cannot run: each malformed or out-of-range request
// gets {"ok": false, "error": ...} with its "id", the next one is still served, and none of
// them runs a frame or changes the game.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/automation.h"
#include "app/automation_request.h"
#include "app/session.h"
#include "tests/engine/temp_folder.h"

namespace {

using nlohmann::json;

// Runs the driver in-process on `lines` and returns its answers, one per line.
std::vector<json> Answers(const std::vector<std::string>& lines) {
  // Declared before the session, so it is destroyed after it: the session's data folder and the
  // answers file both lie inside.
  testing_support::TempFolder folder;
  app::Options options;
  options.headless = options.automation = true;
  options.dataDir = folder / "data";
  options.seed = 1;
  options.clock = engine::DateTime::Parse("2026-12-22T10:00:00");
  app::GameSession session;
  // ADD_FAILURE does not stop the test, and a function that returns a value cannot use ASSERT. The
  // empty result makes the caller's size check fail before it indexes anything.
  if (!app::StartWithoutWindow(options, "", session)) {
    ADD_FAILURE() << "the game did not start";
    return {};
  }
  std::string input;
  for (const std::string& line : lines) input += line + "\n";
  std::istringstream in(input);
  const std::string answersPath = folder / "answers.jsonl";
  const int fd = ::open(answersPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  EXPECT_GE(fd, 0);
  // The run ends when the input string is used up, and it must end with kExitOk even though nearly
  // all the requests were refused.
  EXPECT_EQ(app::RunAutomation(session, in, fd), app::kExitOk);
  ::close(fd);
  std::vector<json> answers;
  std::istringstream out(testing_support::GetFile(answersPath));
  // json::parse throws on a line that is not JSON, so stray text among the answers fails the test
  // too.
  for (std::string line; std::getline(out, line);) answers.push_back(json::parse(line));
  return answers;
}

TEST(DriverRequests, MalformedRequestsGetAnErrorAnswerAndChangeNothing) {
  struct Case {
    std::string line;
    std::string error;  // the start of the answer's "error"
    json id;            // echoed when the request is an object that has one
  };
  // The brackets balance, so this is valid JSON; it is the nesting of 600 arrays that must be
  // refused. The answer then has no id to echo, because the request was never parsed.
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  // Answers are matched to rows by position. Some numbers aim at conversions: 18446744073709551615
  // is the largest unsigned 64-bit value and would turn into -1 if cast to signed, and 1e-300 is
  // above zero yet far below the smallest step. The last row is valid JSON padded with spaces, 15
  // bytes over kMaxRequestBytes, so length alone refuses it.
  const Case cases[] = {
      {"not json", "malformed JSON request", nullptr},
      {"{\"cmd\":\"ping\",", "malformed JSON request", nullptr},
      {"[1,2]", "a request must be a JSON object", nullptr},
      {"{\"id\":7}", "missing \"cmd\" (a string)", 7},
      {"{\"cmd\":5,\"id\":\"x\"}", "missing \"cmd\" (a string)", "x"},
      {"{\"cmd\":\"ping\",\"id\":" + deep + "}", "malformed JSON request", nullptr},
      {"{\"cmd\":\"fly\",\"id\":1}", "unknown command \"fly\"", 1},
      {"{\"cmd\":\"step\",\"frames\":-1,\"id\":2}", "\"frames\" must be from 0 to 10000000", 2},
      {"{\"cmd\":\"step\",\"frames\":1.5}", "\"frames\" must be a whole number", nullptr},
      {"{\"cmd\":\"step\",\"frames\":18446744073709551615}", "\"frames\" must be from 0 to 10000000", nullptr},
      {"{\"cmd\":\"step\",\"dt\":1e-300}", "\"dt\" must be from 0.0001 to 60 seconds", nullptr},
      {"{\"cmd\":\"step\",\"dt\":\"fast\"}", "\"dt\" must be a number", nullptr},
      {"{\"cmd\":\"advance\"}", "missing \"seconds\"", nullptr},
      {"{\"cmd\":\"advance\",\"seconds\":-1}", "\"seconds\" must not be negative", nullptr},
      {"{\"cmd\":\"advance\",\"seconds\":2e17}", "\"seconds\" asks for more than 10000000 frames", nullptr},
      {"{\"cmd\":\"focus\",\"focused\":\"no\"}", "\"focused\" must be true or false", nullptr},
      {"{\"cmd\":\"set\",\"field\":\"UIManager.Nope\",\"value\":1}", "no shared field \"UIManager.Nope\"", nullptr},
      {"{\"cmd\":\"tap\",\"path\":\"No/Such/Button\"}", "no object at \"No/Such/Button\"", nullptr},
      {"{\"cmd\":\"ping\"," + std::string(app::kMaxRequestBytes, ' ') + "}", "request line longer than 1048576 bytes",
       nullptr},
  };
  std::vector<std::string> lines;
  for (const Case& c : cases) lines.push_back(c.line);
  lines.push_back("{\"cmd\":\"state\",\"id\":\"last\"}");
  const std::vector<json> answers = Answers(lines);
  // One answer for each request, neither dropped nor doubled. It must be an ASSERT because the
  // loop indexes by row.
  ASSERT_EQ(answers.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    // The padded row is over a megabyte long, so the trace is cut.
    SCOPED_TRACE(c.line.substr(0, 80));
    const json& a = answers[i];
    // The default is true, so an answer without "ok" fails as well.
    EXPECT_EQ(a.value("ok", true), false) << a.dump();
    EXPECT_TRUE(a.value("error", "").starts_with(c.error)) << a.dump();
    EXPECT_LT(a.value("error", "").size(), 300u) << "the refused text is quoted short";
    // An absent id and a null id count as the same here.
    EXPECT_EQ(a.contains("id") ? a["id"] : json(nullptr), c.id) << a.dump();
  }
  // Still served, and nothing ran: no frame, the new game's gold and stage.
  const json& last = answers.back();
  ASSERT_EQ(last.value("ok", false), true) << last.dump();
  EXPECT_EQ(last["id"], "last");
  // The refused step and advance requests would have raised this count had they run.
  EXPECT_EQ(last["frameCount"], 0) << last.dump();
  EXPECT_EQ(last["fields"]["UIManager.Gold"], 500.0);
  EXPECT_EQ(last["fields"]["UIManager.CheckPoint"], 1);
}

}  // namespace

// The automation driver's request reading: input is cut into lines as the driver cuts it,
// each line either is refused with a short message or parses as a request, and a request
// written back parses to the same request. The frame arguments either are refused or stay
// in their documented range.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/automation_request.h"
#include "fuzz/fuzz_check.h"

namespace {

// The arguments of the two commands that run frames for as long as the request says, read
// as the driver reads them.
void CheckFrameArguments(const std::string& cmd, const nlohmann::json& req) {
  if (cmd != "step" && cmd != "advance") return;
  try {
    const float dt = app::DtArg(req);
    FUZZ_CHECK(dt >= static_cast<float>(app::kMinDt) && dt <= static_cast<float>(app::kMaxDt));
    const long long frames = cmd == "step" ? app::StepFrames(req) : app::AdvanceFrames(req, dt);
    FUZZ_CHECK(frames >= 0 && frames <= app::kMaxFramesPerRequest);
  } catch (const app::RequestError& e) {
    FUZZ_CHECK(std::string(e.what()).size() < 200);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  bool tooLong = false;
  // A small limit as well as the real one, so that overlong lines are cut here too.
  const size_t limit = size % 2 ? app::kMaxRequestBytes : 64;
  while (app::ReadRequestLine(in, line, tooLong, limit)) {
    FUZZ_CHECK(line.size() <= limit);
    if (tooLong) continue;
    const app::ParsedRequest parsed = app::ParseRequest(line);
    if (!parsed.error.empty()) {
      FUZZ_CHECK(parsed.error.size() < 300);
      continue;
    }
    FUZZ_CHECK(parsed.request.is_object());
    const std::string written = parsed.request.dump();
    const app::ParsedRequest again = app::ParseRequest(written);
    FUZZ_CHECK(again.error.empty());
    FUZZ_CHECK(again.cmd == parsed.cmd);
    FUZZ_CHECK(again.request == parsed.request);
    CheckFrameArguments(parsed.cmd, parsed.request);
  }
  return 0;
}

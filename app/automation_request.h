// Reading the automation driver's requests: one line of input becomes a request object and
// its command name, and the commands read their arguments through the helpers below. All
// of it runs before any command touches the game, so a request refused here changed nothing.
//
// Limits, beyond the protocol's types (docs/AUTOMATION.md lists them for clients):
//   - a request line holds at most kMaxRequestBytes bytes; a longer one is refused unread;
//   - arrays and objects nest at most engine::kMaxJsonDepth levels (in "id" and "value" too);
//   - a request runs at most kMaxFramesPerRequest frames, each of kMinDt to kMaxDt seconds.
// Error texts quote at most a short prefix of what they refuse.
#pragma once
#include <cstddef>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace app {

constexpr size_t kMaxRequestBytes = 1 << 20;
// A typo like "seconds": 1e9 should come back as an error, not hang the client for hours.
constexpr long long kMaxFramesPerRequest = 10'000'000;
constexpr double kMinDt = 0.0001;
constexpr double kMaxDt = 60.0;

// A request the driver refuses; its text becomes the answer's "error".
struct RequestError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The next line of `in` without its line end ("\n" or "\r\n"), keeping at most `limit`
// bytes. False at the end of input. `tooLong` says that the line was longer (the rest of
// it has been read and dropped).
bool ReadRequestLine(std::istream& in, std::string& line, bool& tooLong, size_t limit = kMaxRequestBytes);

// One line as a request: a JSON object with a string "cmd". On a fault `error` says what
// was wrong and `request` holds whatever parsed (an object, whose "id" the answer echoes,
// or null).
struct ParsedRequest {
  nlohmann::json request;
  std::string cmd;
  std::string error;
  const nlohmann::json* id() const;
};
ParsedRequest ParseRequest(std::string_view line);

// ---- Arguments (each throws RequestError) -------------------------------------------------

const nlohmann::json* Find(const nlohmann::json& req, const char* name);
const nlohmann::json& Require(const nlohmann::json& req, const char* name);
double AsNumber(const nlohmann::json& v, const std::string& name);  // any finite number
double NumberArg(const nlohmann::json& req, const char* name);
std::string StringArg(const nlohmann::json& req, const char* name);
bool BoolArg(const nlohmann::json& req, const char* name);
// A whole number from `min` to `max`; `fallback` when absent.
long long IntArg(const nlohmann::json& req, const char* name, long long fallback, long long min, long long max);

// "dt" of step and advance: kMinDt to kMaxDt seconds, 1/60 when absent.
float DtArg(const nlohmann::json& req);
// The frames `step` runs: "frames", 0 to kMaxFramesPerRequest, 1 when absent.
long long StepFrames(const nlohmann::json& req);
// The frames `advance` runs for "seconds" at `dt`: ceil(seconds / dt), at most kMaxFramesPerRequest.
long long AdvanceFrames(const nlohmann::json& req, float dt);

}  // namespace app

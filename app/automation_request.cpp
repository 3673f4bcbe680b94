/*
 * Reads one bounded line from a stream, parses it into a request and offers typed access to its
 * arguments. Faults in the line itself are returned as text, so that the id can still be echoed,
 * while argument faults are thrown. The numeric helpers check a value's range before narrowing or
 * counting with it, because an oversized number would otherwise wrap or overflow.
 */
#include "app/automation_request.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/headless/headless_runner.h"
#include "engine/json_reader.h"

namespace app {

using nlohmann::json;

bool ReadRequestLine(std::istream& in, std::string& line, bool& tooLong, size_t limit) {
  line.clear();
  tooLong = false;
  // Reads from the buffer directly, byte by byte, so the limit applies while reading and an
  // endless line cannot fill memory.
  std::streambuf* source = in.rdbuf();
  // Tells an empty line, which is still a request to answer, from the end of input. A last line
  // without a line end counts as read.
  bool readAny = false;
  for (;;) {
    const int c = source->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      break;
    }
    readAny = true;
    if (c == '\n') break;
    // A line of exactly `limit` bytes passes. A carriage return counts too: with a limit of 4,
    // "abcd\n" fits and "abcd\r\n" is too long. Excess bytes are consumed so that the next call
    // starts on a new line.
    if (line.size() < limit)
      line.push_back(static_cast<char>(c));
    else
      tooLong = true;
  }
  if (!tooLong && !line.empty() && line.back() == '\r') line.pop_back();
  return readAny;
}

// The pointer leads into `request`, so it is valid only as long as this object lives unchanged. It
// is null if parsing failed or no id was given.
const json* ParsedRequest::id() const { return request.is_object() ? Find(request, "id") : nullptr; }

ParsedRequest ParseRequest(std::string_view line) {
  ParsedRequest r;
  std::string error;
  std::optional<json> parsed = engine::ReadJson(line, error);
  if (!parsed) {
    r.error = "malformed JSON request: " + error;
    return r;
  }
  // Stored before the remaining checks, so that a request refused for its "cmd" can still give its
  // id.
  r.request = std::move(*parsed);
  if (!r.request.is_object()) {
    r.error = "a request must be a JSON object";
    return r;
  }
  const json* cmd = Find(r.request, "cmd");
  if (!cmd || !cmd->is_string()) {
    r.error = "missing \"cmd\" (a string)";
    return r;
  }
  r.cmd = cmd->get<std::string>();
  return r;
}

// ---- Arguments -------------------------------------------------------------------------------

const json* Find(const json& req, const char* name) {
  // A value that is not an object finds nothing and gives null. The result points into `req`.
  const auto it = req.find(name);
  return it == req.end() ? nullptr : &*it;
}

const json& Require(const json& req, const char* name) {
  // A key whose value is JSON null counts as present; the type checks of the callers refuse it
  // where it does not fit.
  const json* v = Find(req, name);
  if (!v) throw RequestError(std::string("missing \"") + name + "\"");
  return *v;
}

double AsNumber(const json& v, const std::string& name) {
  if (!v.is_number()) throw RequestError("\"" + name + "\" must be a number");
  const double d = v.get<double>();
  if (!std::isfinite(d)) throw RequestError("\"" + name + "\" must be a finite number");
  return d;
}

double NumberArg(const json& req, const char* name) { return AsNumber(Require(req, name), name); }

std::string StringArg(const json& req, const char* name) {
  const json& v = Require(req, name);
  if (!v.is_string()) throw RequestError(std::string("\"") + name + "\" must be a string");
  return v.get<std::string>();
}

bool BoolArg(const json& req, const char* name) {
  const json& v = Require(req, name);
  if (!v.is_boolean()) throw RequestError(std::string("\"") + name + "\" must be true or false");
  return v.get<bool>();
}

// The fallback is returned without a range check. A number written as 10.0 is refused, since it is
// not stored as an integer. `max` must be non-negative and below the largest long long, because of
// the cast and the `max + 1` below.
long long IntArg(const json& req, const char* name, long long fallback, long long min, long long max) {
  const json* v = Find(req, name);
  if (!v) return fallback;
  if (!v->is_number_integer()) throw RequestError(std::string("\"") + name + "\" must be a whole number");
  // Decided on the unsigned value, since one beyond the signed range would turn negative when read
  // as a long long.
  const bool tooBig = v->is_number_unsigned() && v->get<unsigned long long>() > static_cast<unsigned long long>(max);
  const long long n = tooBig ? max + 1 : v->get<long long>();
  if (tooBig || n < min || n > max)
    throw RequestError(std::string("\"") + name + "\" must be from " + std::to_string(min) + " to " +
                       std::to_string(max));
  return n;
}

float DtArg(const json& req) {
  const json* v = Find(req, "dt");
  if (!v) return engine::HeadlessRunner::kDefaultDt;
  // The default above skips this check; a given value has to pass as a finite number first.
  const double dt = AsNumber(*v, "dt");
  // Checked as a double but run as a float: 1e-300 would pass "above 0" and then run
  // frames of no time at all.
  if (!(dt >= kMinDt && dt <= kMaxDt)) throw RequestError("\"dt\" must be from 0.0001 to 60 seconds");
  return static_cast<float>(dt);
}

long long StepFrames(const json& req) { return IntArg(req, "frames", 1, 0, kMaxFramesPerRequest); }

long long AdvanceFrames(const json& req, float dt) {
  // At 1/60 s the limit of 10,000,000 frames is about 46 hours of game time. The rough division
  // weeds out huge values, with one frame of slack so that borderline cases are left to the exact
  // count of `FramesFor`.
  const double seconds = NumberArg(req, "seconds");
  if (seconds < 0) throw RequestError("\"seconds\" must not be negative");
  // Compared before counting: the frame count of 2e17 seconds does not fit any integer.
  if (seconds / dt > static_cast<double>(kMaxFramesPerRequest) + 1 ||
      engine::HeadlessRunner::FramesFor(seconds, dt) > kMaxFramesPerRequest)
    throw RequestError("\"seconds\" asks for more than " + std::to_string(kMaxFramesPerRequest) +
                       " frames; one request runs at most that many");
  return engine::HeadlessRunner::FramesFor(seconds, dt);
}

}  // namespace app

#pragma once
// The diagnostic log: plain lines, to stderr and to the trace.

#include <string_view>

namespace engine {

class Log {
 public:
  static void Line(std::string_view line);
  // Tests and the headless runner with a trace can keep stderr quiet.
  static void SetEcho(bool echo);
};

}  // namespace engine

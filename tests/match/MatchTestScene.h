#pragma once
// A running engine for the match tests: Input, a hand-stepped clock at 60 frames a second, and
// the run's log lines and trace events caught instead of printed.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Trace.h"
#include "platform/input/Input.h"

namespace matchtest {

constexpr float kFrame = 1.0f / 60.0f;

struct CaughtEvent {
  long long frame;
  double time;
  std::string kind;
  std::string fields;
};

class CatchingSink : public engine::TraceSink {
 public:
  void Write(long long frame, double time, const engine::TraceEvent& event) override {
    events.push_back({frame, time, event.kind(), event.fields()});
  }
  std::vector<CaughtEvent> events;
};

class MatchTestScene {
 public:
  explicit MatchTestScene(uint64_t seed = 1) : world(seed) {
    input = &world.AddSystem(std::make_unique<engine::Input>());
    engine::Log::SetEcho(false);
    engine::Trace::SetSink(&sink);
  }
  ~MatchTestScene() {
    engine::Trace::SetSink(nullptr);
    engine::Log::SetEcho(true);
  }

  void Step(int frames = 1, float frameTime = kFrame) {
    for (int i = 0; i < frames; ++i) world.Step(frameTime);
  }
  // Steps whole frames until at least the given game time has passed.
  void Run(double seconds, float frameTime = kFrame) {
    const double end = world.time() + seconds - 1e-6;
    while (world.time() < end) world.Step(frameTime);
  }

  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    const std::string prefix = ",\"line\":";
    for (const auto& e : sink.events)
      if (e.kind == "log")
        lines.push_back(e.fields.substr(prefix.size() + 1, e.fields.size() - prefix.size() - 2));
    return lines;
  }
  int CountLog(const std::string& line) const {
    int n = 0;
    for (const auto& l : LogLines()) n += l == line;
    return n;
  }
  // Trace events of a kind whose fields contain the fragment.
  std::vector<CaughtEvent> Events(const std::string& kind, const std::string& fragment = "") const {
    std::vector<CaughtEvent> out;
    for (const auto& e : sink.events)
      if (e.kind == kind && e.fields.find(fragment) != std::string::npos) out.push_back(e);
    return out;
  }

  // A template of a bare object; each copy is named name0, name1, ... in creation order.
  static engine::Prefab Numbered(const std::string& name) {
    auto counter = std::make_shared<int>(0);
    return engine::Prefab(name, [name, counter] {
      return engine::SceneObject::Make(name + std::to_string((*counter)++));
    });
  }

  CatchingSink sink;
  engine::Engine world;
  engine::Input* input = nullptr;
};

}  // namespace matchtest

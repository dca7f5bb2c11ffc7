#pragma once
// A small fixture for animation tests: an engine with the animation system, an object with an
// Animator, a relay that counts events, and a trace sink that keeps the log lines.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

namespace animtest {

class LogLines : public engine::TraceSink {
 public:
  LogLines() {
    engine::Trace::SetSink(this);
    engine::Log::SetEcho(false);
  }
  ~LogLines() override {
    engine::Trace::SetSink(nullptr);
    engine::Log::SetEcho(true);
  }
  void Write(long long, double, const engine::TraceEvent& event) override {
    if (event.kind() == "log") lines.push_back(event.fields());
  }
  int Count(const std::string& part) const {
    int n = 0;
    for (const auto& line : lines) n += line.find(part) != std::string::npos;
    return n;
  }
  std::vector<std::string> lines;
};

// Registers for named events in Awake and removes itself in OnDestroy, as the game's relays do.
class EventCounter : public engine::Behaviour {
 public:
  explicit EventCounter(std::vector<std::string> names) : names_(std::move(names)) {}
  std::map<std::string, int> counts;
  std::vector<std::string> order;  // shared log of calls, when the test wants it
  std::vector<std::string>* journal = nullptr;

 protected:
  void Awake() override {
    auto* animator = GetComponent<engine::Animator>();
    for (const auto& name : names_) {
      animator->AddEventHandler(name, *this, [this, name] {
        ++counts[name];
        if (journal) journal->push_back(name);
      });
    }
  }
  void OnDestroy() override {
    if (auto* animator = GetComponent<engine::Animator>()) animator->RemoveEventHandlers(*this);
  }

 private:
  std::vector<std::string> names_;
};

class AnimationFixture : public ::testing::Test {
 protected:
  AnimationFixture() { system = &world.AddSystem(std::make_unique<engine::AnimationSystem>()); }

  // An object with an Animator playing the controller and a counter for the named events.
  engine::Animator& Make(std::shared_ptr<engine::AnimatorController> controller,
                         std::vector<std::string> events = {}, const char* name = "fighter") {
    auto& object = world.CreateObject(name);
    auto& animator = object.AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(std::move(controller));
    counter = &object.AddComponent<EventCounter>(std::move(events));
    return animator;
  }
  void Run(float seconds, float frame) {
    const int frames = static_cast<int>(std::lround(seconds / frame));
    for (int i = 0; i < frames; ++i) world.Step(frame);
  }

  LogLines log;
  engine::Engine world{1};
  engine::AnimationSystem* system = nullptr;
  EventCounter* counter = nullptr;
};

}  // namespace animtest

// The services an engine is given, found again by the type each was added as.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"

namespace {

using engine::Engine;

class Radio : public engine::EngineSystem {};
class LoudRadio : public Radio {};
class Clock : public engine::EngineSystem {};
class NeverAdded : public engine::EngineSystem {};

TEST(EngineSystems, EachEngineFindsItsOwnByTheTypeTheyWereAddedAs) {
  Engine first;
  Radio& radio = first.AddSystem(std::make_unique<Radio>());
  Engine second;  // adds in another order, so no engine's list lines up with another's
  Clock& clock = second.AddSystem(std::make_unique<Clock>());
  Radio& otherRadio = second.AddSystem(std::make_unique<Radio>());

  EXPECT_EQ(first.GetSystem<Radio>(), &radio);
  EXPECT_EQ(first.GetSystem<Clock>(), nullptr);
  EXPECT_EQ(second.GetSystem<Radio>(), &otherRadio);
  EXPECT_EQ(second.GetSystem<Clock>(), &clock);
  EXPECT_EQ(second.GetSystem<NeverAdded>(), nullptr);

  // Added as its base it stands in for the base, and only for it; it replaces the one before.
  Radio& loud = first.AddSystem<Radio>(std::make_unique<LoudRadio>());
  EXPECT_EQ(first.GetSystem<Radio>(), &loud);
  EXPECT_EQ(first.GetSystem<LoudRadio>(), nullptr);
}

}  // namespace

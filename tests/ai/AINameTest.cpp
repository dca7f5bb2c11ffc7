/*
 * Checks the fixed name table, the "name #number" text drawn from it, and the label that shows
 * this text and turns to the camera. The table test reads a bare component without a scene. The
 * other two wake the component in a test world, because the drawn name is there only after that.
 */
#include "ai/AIName.h"

#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "match/MatchTestScene.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace {

TEST(AIName, TableHoldsTheHundredAndThirtyFiveNamesWithTheirRepeats) {
  const AIName name;
  ASSERT_EQ(name.names.size(), 135u);
  const std::map<int, std::string> at = {
      {0, "Shadowblade"},    {9, "Stormbreaker"},  {19, "Moonlight"},
      {20, "Viper"},         {59, "Silentstrike"}, {60, "Viper"},
      {99, "Silentstrike"},  {100, "SuperZed"},    {119, "MorganaFallenAngel"},
      {123, "VoDanhSatThu"}, {131, "BuocNhaySo7"}, {134, "ThienHaLacLoi"}};
  for (const auto& [index, expected] : at) EXPECT_EQ(name.names[index], expected) << index;
  // Entries 20 to 59 come again in the same order 40 places later, so the Viper at 20 is also at
  // 60.
  for (int i = 20; i < 60; ++i) EXPECT_EQ(name.names[i + 40], name.names[i]) << i;
  auto count = [&](const char* n) { return std::count(name.names.begin(), name.names.end(), n); };
  EXPECT_EQ(count("Nightshade"), 3);
  EXPECT_EQ(count("Silentstrike"), 3);
  EXPECT_EQ(count("Shadowblade"), 1);
  EXPECT_EQ(count("SuperZed"), 2);
}

TEST(AIName, ShowsATableNameAndANumberFromOneTo998) {
  matchtest::MatchTestScene s;
  int lowest = 1000, highest = 0;
  // With an even draw, 2000 tries miss all five lowest numbers only about 4 times in 100,000, so
  // the range checks at the end hardly fail by chance.
  for (int i = 0; i < 2000; ++i) {
    engine::SceneObject& holder = s.world.CreateObject("NameAI");
    auto& label = holder.AddComponent<engine::Text>();
    auto& name = holder.AddComponent<AIName>();
    // Awake ran before the label was set; a template sets it first, as here.
    name.nameAI = &label;
    // The component is still read below, so this relies on the object outliving the call until a
    // frame is stepped.
    s.world.Destroy(holder);
    const size_t hash = name.currentName.find(" #");
    ASSERT_NE(hash, std::string::npos) << name.currentName;
    ASSERT_NE(std::find(name.names.begin(), name.names.end(), name.currentName.substr(0, hash)),
              name.names.end());
    const int number = std::stoi(name.currentName.substr(hash + 2));
    // The round trip rejects leading zeros and trailing text: "007" would parse as 7 and print as
    // "7".
    EXPECT_EQ(name.currentName.substr(hash + 2), std::to_string(number)) << "plain decimal";
    lowest = std::min(lowest, number);
    highest = std::max(highest, number);
  }
  EXPECT_GE(lowest, 1);
  EXPECT_LE(highest, 998);
  EXPECT_LE(lowest, 5) << "the whole range is drawn";
  EXPECT_GE(highest, 994);
}

TEST(AIName, LabelFromATemplateShowsTheNameAndTurnsToTheMainCamera) {
  matchtest::MatchTestScene s;
  auto tree = engine::SceneObject::Make("NameAI");
  auto& label = tree->AddComponent<engine::Text>();
  tree->AddComponent<AIName>().nameAI = &label;
  tree->transform().SetPosition({2.0f, 2.0f, 2.0f});
  engine::SceneObject& holder = s.world.Adopt(std::move(tree), nullptr);
  EXPECT_EQ(label.text(), holder.GetComponent<AIName>()->currentName);

  s.Step();  // no camera: nothing turns
  EXPECT_EQ(holder.transform().rotation(), glm::quat(1, 0, 0, 0));
  engine::SceneObject& view = s.world.CreateObject("Main Camera");
  view.SetTag("MainCamera");
  view.AddComponent<engine::Camera>();
  view.transform().SetPosition({2.0f, 5.0f, -6.0f});
  s.Step();
  const glm::vec3 forward = holder.transform().rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  // The expected direction is camera minus holder: (2, 5, -6) - (2, 2, 2) = (0, 3, -8).
  EXPECT_GT(glm::dot(forward, glm::normalize(glm::vec3(0.0f, 3.0f, -8.0f))), 0.9999f);
}

}  // namespace

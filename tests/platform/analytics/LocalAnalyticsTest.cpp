// Local analytics: each event with its parameters is one JSON line in the data folder's file and
// in the trace; a folder that cannot take the file leaves the trace and says so.

#include "platform/analytics/LocalAnalytics.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "match/MatchTestScene.h"
#include "platform/storage/StorageTestSupport.h"

namespace {

std::vector<std::string> FileLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(LocalAnalytics, EventsBecomeJsonLinesInTheFileAndTheTrace) {
  matchtest::MatchTestScene scene;
  storage_test::TempFolder folder;
  {
    engine::LocalAnalytics analytics(folder.path());
    analytics.LogEvent("LEVEL_1");
    analytics.LogEvent("INTER_PAID", {{"ad_format", std::string("Inter")},
                                      {"currency", std::string("USD")},
                                      {"value", 15000LL}});
  }
  // A later run appends.
  engine::LocalAnalytics(folder.path()).LogEvent("say \"hi\"");
  const std::vector<std::string> expected = {
      R"({"name":"LEVEL_1","params":{}})",
      R"({"name":"INTER_PAID","params":{"ad_format":"Inter","currency":"USD","value":15000}})",
      R"({"name":"say \"hi\"","params":{}})",
  };
  EXPECT_EQ(FileLines(folder.path() / engine::LocalAnalytics::kFileName), expected);
  const auto traced = scene.Events("analytics");
  ASSERT_EQ(traced.size(), 3u);
  EXPECT_EQ(
      traced[1].fields,
      R"(,"name":"INTER_PAID","params":{"ad_format":"Inter","currency":"USD","value":15000})");
}

TEST(LocalAnalytics, FolderThatCannotTakeTheFileLeavesTheTraceAndSaysSo) {
  matchtest::MatchTestScene scene;
  engine::LocalAnalytics analytics("/nonexistent/folder");
  analytics.LogEvent("LEVEL_2");
  EXPECT_EQ(scene.Events("analytics").size(), 1u);
  ASSERT_EQ(scene.Events("log", "analytics: cannot open").size(), 1u);
}

}  // namespace

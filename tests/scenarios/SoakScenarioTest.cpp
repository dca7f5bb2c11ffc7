// A soak under the sanitizers: the built-in player with an immortal fighter plays wave after
// wave, through the shop, the teammate adverts and the boss waves, and the program ends with no
// sanitizer report and no leak. HORDE_SOAK_WAVES=N plays another number of waves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "scenarios/Program.h"

namespace {

// Ten boss waves, and about nine minutes of one core in a sanitized build.
constexpr int kDefaultWaves = 100;

int Waves() {
  const char* wanted = std::getenv("HORDE_SOAK_WAVES");
  return wanted && std::atoi(wanted) > 0 ? std::atoi(wanted) : kDefaultWaves;
}

TEST(SoakScenario, ImmortalBuiltInPlayerWinsEveryWaveWithNoSanitizerReportOrLeak) {
  const int waves = Waves();
  auto r =
      scenario::RunHeadless("", "--autoplay --immortal --seed 1 --waves " + std::to_string(waves));
  EXPECT_EQ(r.exitStatus, 0) << r.output.substr(r.output.size() > 4000 ? r.output.size() - 4000
                                                                       : 0);
  for (const char* report : {"runtime error", "AddressSanitizer", "LeakSanitizer"})
    EXPECT_EQ(r.output.find(report), std::string::npos) << report;
  EXPECT_EQ(scenario::Lines(r, {"\"ev\":\"active\"", "\"obj\":\"winPopup\",\"v\":true"}).size(),
            static_cast<size_t>(waves));
  EXPECT_TRUE(scenario::Lines(r, {"\"obj\":\"revivePanel\",\"v\":true"}).empty())
      << "the immortal fighter died";
  EXPECT_FALSE(scenario::Lines(r, {"\"ev\":\"ad\""}).empty()) << "no advert was asked for";
}

}  // namespace

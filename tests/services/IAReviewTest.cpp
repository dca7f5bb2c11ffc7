// The review prompt: once per installation, at the first wave start with four or more waves
// started since launch; the flag is stored as the attempt starts, so a failed request is never
// tried again. Through the local review dialog.

#include "services/IAReview.h"

#include <gtest/gtest.h>

#include "match/IAdvertGlue.h"
#include "match/MatchTestScene.h"
#include "platform/review/LocalReviewService.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/StoredSettings.h"

namespace {

class CountOnlyGlue : public IAdvertGlue {
 public:
  void LoadBannerAd() override {}
  void ShowInterAd() override {}
  void ShowRewardedAd(int) override {}

 protected:
  void Awake() override { ins = this; }
};

class ReviewScene : public matchtest::MatchTestScene {
 public:
  explicit ReviewScene(bool storeFails, engine::StoredSettings* stored = nullptr) {
    if (!stored) {
      own = engine::StoredSettings::OpenInMemory();
      stored = own.get();
    }
    engine::PlayerPrefs::Install(stored);
    world.AddSystem<engine::ReviewService>(std::make_unique<engine::LocalReviewService>(
        engine::LocalReviewService::Settings{.answerSeconds = 0.5f, .fail = storeFails}));
    glue = &world.CreateObject("glue").AddComponent<CountOnlyGlue>();
    review = &world.CreateObject("IAReview").AddComponent<IAReview>();
    Step();
  }
  ~ReviewScene() { engine::PlayerPrefs::Install(nullptr); }
  // What LevelManager::Init does for the prompt at a wave start.
  void StartWave() {
    ++glue->playCount;
    review->GetReview();
    Run(2.0);
  }
  std::vector<std::string> ReviewSteps() const {
    std::vector<std::string> steps;
    for (const auto& e : Events("review")) steps.push_back(e.fields);
    return steps;
  }

  std::unique_ptr<engine::StoredSettings> own;
  CountOnlyGlue* glue = nullptr;
  IAReview* review = nullptr;
};

TEST(IAReview, FourthWaveStartPromptsOncePerInstallation) {
  auto stored = engine::StoredSettings::OpenInMemory();
  {
    ReviewScene s(false, stored.get());
    for (int wave = 1; wave <= 3; ++wave) s.StartWave();
    EXPECT_TRUE(s.ReviewSteps().empty());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(IAReview::REVIEW), 0);
    s.StartWave();
    EXPECT_EQ(s.CountLog("REVIEW"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(IAReview::REVIEW), 1);
    const std::vector<std::string> steps = {R"(,"what":"request")", R"(,"what":"info","v":1)",
                                            R"(,"what":"launch","v":1)", R"(,"what":"shown")"};
    EXPECT_EQ(s.ReviewSteps(), steps);
    EXPECT_NE(s.world.Find("reviewDialog"), nullptr);
    s.StartWave();
    EXPECT_EQ(s.CountLog("REVIEW"), 1) << "asked once";
  }
  // The next launch counts from 0 again, but the installation was asked already.
  ReviewScene later(false, stored.get());
  for (int wave = 1; wave <= 6; ++wave) later.StartWave();
  EXPECT_TRUE(later.ReviewSteps().empty());
}

TEST(IAReview, FailedRequestShowsNothingAndIsNeverTriedAgain) {
  ReviewScene s(true);
  for (int wave = 1; wave <= 8; ++wave) s.StartWave();
  const std::vector<std::string> steps = {R"(,"what":"request")", R"(,"what":"error")"};
  EXPECT_EQ(s.ReviewSteps(), steps);
  EXPECT_EQ(s.review->_playReviewInfo, std::nullopt);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(IAReview::REVIEW), 1);
}

}  // namespace

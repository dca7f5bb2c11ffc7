/*
 * Checks a stored flag and the wave-start count, then runs a coroutine that fetches review info
 * and launches the dialog with it, keeping the manager and info in members across its waits.
 */
#include "services/IAReview.h"

#include "match/IAdvertGlue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/review/ReviewService.h"
#include "platform/storage/PlayerPrefs.h"

void IAReview::GetReview() {
  if (engine::PlayerPrefs::GetInt(REVIEW, 0) != 0) return;
  if (!IAdvertGlue::ins || IAdvertGlue::ins->playCount < kPlaysBeforeReview) return;
  engine::Log::Line("REVIEW");
  StartCoroutine(RequestReview());
  engine::PlayerPrefs::SetInt(REVIEW, 1);
}

engine::Routine IAReview::RequestReview() {
  auto* service = engine::Engine::Current()->GetSystem<engine::ReviewService>();
  if (!service) {
    engine::Log::Line("no store review client on this platform");
    co_return;
  }
  _reviewManager = service->CreateManager();
  auto request = _reviewManager->RequestReviewFlow();
  co_await engine::WaitUntilDone(request);
  // No info means nothing to launch. GetReview stores the flag regardless, so later calls return
  // at their first check.
  if (!request->info) co_return;
  _playReviewInfo = request->info;
  auto launch = _reviewManager->LaunchReviewFlow(*_playReviewInfo);
  co_await engine::WaitUntilDone(launch);
  _playReviewInfo.reset();
}

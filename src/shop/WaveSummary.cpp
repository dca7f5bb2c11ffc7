/*
 * Turns the live monster count into the start and end of a wave. Update opens a tally when the
 * count rises above zero and closes it when the count is back at zero; the static counters add to
 * the tally only between those two moments. Closing copies it, works out kills and time as
 * differences from values saved at the start, and fills the panel.
 */
#include "shop/WaveSummary.h"

#include <cmath>

#include "match/UIManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"
#include "records/Leaderboard.h"

engine::Ref<WaveSummary> WaveSummary::ins;

namespace {

int HumanKills() {
  return Leaderboard::ins ? Leaderboard::ins->killPlayerValue : 0;
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->SetText(text);
}

}  // namespace

void WaveSummary::Awake() {
  ins = this;
  if (summaryPanel) summaryPanel->SetActive(false);
}

void WaveSummary::Shot() {
  if (ins && ins->fighting_) ++ins->current_.shots;
}

void WaveSummary::Hit() {
  if (ins && ins->fighting_) ++ins->current_.hits;
}

void WaveSummary::DamageTaken(int damage) {
  if (ins && ins->fighting_ && damage > 0) ins->current_.damage += damage;
}

void WaveSummary::Update() {
  const int monsters = UIManager::ins ? UIManager::ins->MonsterCount() : 0;
  if (!fighting_ && monsters > 0) Begin();
  if (fighting_ && monsters <= 0) End();
}

void WaveSummary::Begin() {
  fighting_ = true;
  current_ = {};
  startedAt_ = engine::Time::time();
  // The board's count runs on across waves, so a baseline is kept: 12 kills now and 19 at the end
  // give 7.
  killsAtStart_ = HumanKills();
}

void WaveSummary::End() {
  fighting_ = false;
  last_ = current_;
  last_.kills = HumanKills() - killsAtStart_;
  last_.seconds = engine::Time::time() - startedAt_;
  Show();
}

void WaveSummary::Show() const {
  SetText(summaryKills, "KILLS " + std::to_string(last_.kills));
  SetText(summaryShots, "SHOTS " + std::to_string(last_.shots));
  // Without shots the share is 0, which avoids a division by zero; 3 hits in 8 shots, 37.5, round
  // to 38.
  const int share =
      last_.shots > 0 ? static_cast<int>(std::lround(100.0 * last_.hits / last_.shots)) : 0;
  SetText(summaryHits, "HITS " + std::to_string(last_.hits) + " (" + std::to_string(share) + "%)");
  SetText(summaryDamage, "DAMAGE TAKEN " + std::to_string(last_.damage));
  SetText(summaryTime, "TIME " + TimeText(last_.seconds));
  if (summaryPanel) summaryPanel->SetActive(true);
}

std::string WaveSummary::TimeText(float seconds) {
  // Part seconds are dropped, so 65.9 shows as 1:05.
  const long whole = seconds > 0.0f ? std::lround(std::floor(seconds)) : 0;
  const long s = whole % 60;
  return std::to_string(whole / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

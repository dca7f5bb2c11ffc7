#pragma once
// The panels that continue or end a run, as the battle scene shows them: the revive offer, the
// result panel with its reward slide, and the advert countdown.

namespace engine {
class SceneObject;
}
class PlayerController;
class UIManager;

namespace content {

// Fills ui.revivePanel with "reviveBtn" and "skip" (ReviveManager); adds under `canvas`, hidden:
// "resultPanel" (ResuftManager with "adsCollectValue" on "collectByAdsBtn", "coinCollectValue" on
// "collectFreeBtn", and the reward slide "rewardSlide" with its "rewardMarker"), then the
// full-screen "adsCountdown" (DisplayAdsManager, "countNumber"), last so it covers the rest.
// Sets ui.adsCountdown.
void BuildRunEndPanels(engine::SceneObject& canvas, UIManager& ui, PlayerController* fighter);

}  // namespace content

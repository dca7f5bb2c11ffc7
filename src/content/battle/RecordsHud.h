#pragma once
// The records on the battle HUD: the kill leaderboard down the left side, the kill feed on
// the right under the round buttons, and the monster book's lines in its panel.

namespace engine {
class SceneObject;
}

namespace content {

// Both under the canvas, their components on objects named after them.
void BuildLeaderboard(engine::SceneObject& canvas);
void BuildKillFeed(engine::SceneObject& canvas);
// Fills the book's panel (hidden until the book button opens it): the grid, the close button
// and one entry per monster kind.
void BuildMonsterBook(engine::SceneObject& bookPanel);

}  // namespace content

#pragma once
// The sound service as a scene places it: a SoundManager with its two sources and the whole
// clip table. Every scene adds one; the first to wake keeps serving, later copies remove
// themselves, so music runs on across scene loads.

#include <vector>

#include "platform/core/Ref.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine
class SoundManager;

namespace content {

// Adds the root object "SoundManager" with the children "soundSource" and "musicSource" (looped,
// traced as "music"). Returns the component, whose Awake decides whether it stays.
SoundManager& AddSoundManager(engine::Scene& scene);

// Adds "MusicDucker": the serving SoundManager's music dips while any of the cues shows, and
// falls silent while the game is paused. The scene's own copy (from AddSoundManager) is the one
// that will serve when this scene is the first to load.
void AddMusicDucker(engine::Scene& scene, SoundManager& sceneCopy,
                    std::vector<engine::Ref<engine::SceneObject>> cues);

}  // namespace content

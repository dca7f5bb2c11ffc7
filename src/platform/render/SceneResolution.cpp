/*
 * Stores the resolution choice as 1 or 0; any stored value other than 1 reads as reduced.
 */
#include "platform/render/SceneResolution.h"

#include "platform/storage/PlayerPrefs.h"

namespace engine {

bool SceneResolution::Full() {
  return PlayerPrefs::GetInt(SCENE_RESOLUTION) == 1;
}

void SceneResolution::SetFull(bool full) {
  PlayerPrefs::SetInt(SCENE_RESOLUTION, full ? 1 : 0);
}

}  // namespace engine

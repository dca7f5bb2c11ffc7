#pragma once
// The shop's strip along its foot that shows what the last wave took, and the WaveSummary on
// the HUD's canvas that fills it.

namespace engine {
class SceneObject;
}

namespace content {

void BuildWaveSummary(engine::SceneObject& canvas, engine::SceneObject& shopPanel);

}  // namespace content

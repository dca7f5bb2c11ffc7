#pragma once
// The four weapons' shot sounds, synthesised once: a crack of noise over a falling tone, each
// weapon with its own weight.

#include <memory>

#include "platform/audio/AudioClip.h"
#include "player/WeaponType.h"

namespace content {

std::shared_ptr<const engine::AudioClip> ShotClip(WeaponType weapon);

}  // namespace content

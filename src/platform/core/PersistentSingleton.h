#pragma once
// The "first instance keeps ins" rule of the two singletons that survive scene loads: call
// from Awake; a later instance destroys its own object and reports false.

#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace engine {

template <class T>
bool ClaimPersistentSingleton(T& self, Ref<T>& ins) {
  if (ins && ins.get() != &self) {
    Destroy(self.gameObject());
    return false;
  }
  ins = &self;
  DontDestroyOnLoad(self.gameObject().root());
  return true;
}

}  // namespace engine

#pragma once
// The kill feed: each kill's name flashes on the next of three lines in turn, and fades.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class KillStatusLine;

class KillStatus : public engine::Behaviour {
 public:
  static constexpr int kLinesUsed = 3;

  static engine::Ref<KillStatus> ins;

  std::vector<engine::Ref<KillStatusLine>> lines;  // the first three are used
  int count = 0;                                   // the next line: 0, 1, 2, 0, ...

  // A line still fading when its turn comes again simply starts over.
  void ActiveLine(const std::string& name);

 protected:
  void Awake() override;
};

#include "records/KillStatus.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "records/KillStatusLine.h"

engine::Ref<KillStatus> KillStatus::ins;

void KillStatus::Awake() {
  ins = this;
}

void KillStatus::ActiveLine(const std::string& name) {
  KillStatusLine* line =
      count < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(count)].get() : nullptr;
  // Moves on before the null check, so an empty slot loses one name but never blocks the feed.
  count = count + 1 < kLinesUsed ? count + 1 : 0;
  if (!line) return;
  // Restored before activation, because the line's Update switches it off at opacity 0.
  if (line->canvasGroup) line->canvasGroup->SetAlpha(1.0f);
  line->gameObject().SetActive(true);
  if (line->textName) line->textName->SetText(name);
}

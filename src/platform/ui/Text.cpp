/*
 * Drops a repeated text before storing or tracing it, so each traced value is a real change.
 */
#include "platform/ui/Text.h"

#include "platform/core/Trace.h"

namespace engine {

void Text::SetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (gameObject().live() && Trace::enabled())
    Trace::Emit(TraceEvent("text").Str("obj", gameObject().name()).Str("v", text_));
}

}  // namespace engine

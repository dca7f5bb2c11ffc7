#pragma once
// One line of the monster book: a kind's icon and its lifetime kill count. Filled by the book.

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class WantedDisplay : public engine::Component {
 public:
  engine::Ref<engine::Image> monsterIcon;
  engine::Ref<engine::Text> killCountText;
};

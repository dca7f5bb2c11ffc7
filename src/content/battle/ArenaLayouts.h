#pragma once
// Each map's arena: the colours of its floor, walls and obstacles, and where its obstacles
// stand. Map 0 is the arena the game first had; the others take their map picture's palette.

#include <span>
#include <vector>

#include <glm/glm.hpp>

namespace content {

struct ArenaLayout {
  glm::vec4 floor, wall, obstacle;
  std::vector<glm::vec3> obstacles;  // centres at floor level
};

// The layout of a map of the catalogue; map 0's for an index out of range.
const ArenaLayout& ArenaLayoutFor(int map);

}  // namespace content

#pragma once
// Where the nine parts of a bordered sprite go in a rectangle: the corners keep their size, the
// edges stretch along their side, the middle both ways. Plain maths, so the renderer only draws.

#include <array>

#include <glm/glm.hpp>

#include "platform/ui/RectTransform.h"

namespace engine {

struct NineSlice {
  // The four lines between and around the three columns (x, left to right) and the three rows
  // (y, bottom to top) in the rectangle's units, and the texture coordinates on those lines
  // (0..1, rows bottom-up like the sprite). A column of no width draws nothing.
  std::array<float, 4> x{}, y{}, u{}, v{};

  // corners: the border's size in the rectangle's units, left, bottom, right, top. Where two
  // opposite ones do not fit, all four shrink by one factor, so a round corner stays round.
  // spriteSize and spriteBorder (pixels) pick the texture coordinates. fill (0..1) keeps the
  // left part of the picture as a filled Image does, cutting through a column where it ends.
  static NineSlice Layout(const Rect& rect, glm::vec4 corners, glm::vec2 spriteSize,
                          glm::vec4 spriteBorder, float fill = 1.0f);

  // column and row 0..2, from the bottom-left; std::out_of_range beyond.
  Rect Cell(int column, int row) const;
  // uMin, vMin, uMax, vMax of that cell.
  glm::vec4 CellUv(int column, int row) const;
};

}  // namespace engine

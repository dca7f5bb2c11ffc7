#pragma once
// The five maps of the carousel: each a view of the arena in its own palette, a star rating of
// how hard it plays, and the last two locked until a map shop sells them.

#include <vector>

#include "content/home/MapPictures.h"
#include "frontend/MapManager.h"

namespace content {

inline constexpr int kMapCount = 5;

// Drawn once and shared by every home screen: Dusk Arena, Frost Yard, Toxic Pit, Ash Field
// (locked), Night Court (locked).
const std::vector<Map>& MapCatalogue();
// The colours a map's pictures are drawn in, which its arena is built in too; map 0's for an
// index out of range.
const MapPalette& MapPaletteOf(int map);

}  // namespace content

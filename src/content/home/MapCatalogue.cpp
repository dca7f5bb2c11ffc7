/*
 * Holds the table of maps and serves it in two forms: the carousel's list with its pictures drawn,
 * and a single map's palette by index. Both read the same rows, so pictures and palette cannot
 * drift apart.
 */
#include "content/home/MapCatalogue.h"

#include "content/home/MapPictures.h"

namespace content {
namespace {

struct MapEntry {
  const char* name;
  MapPalette palette;
  int stars;  // how hard it plays, 1 to 5
  bool locked;
};

// A row's position is its map index, which kMapPrices follows too, so reordering rows means
// reordering prices. Too few rows would still compile, leaving a null name and a black palette at
// the end.
const MapEntry kMaps[kMapCount] = {
    {"Dusk Arena",
     {{0.25f, 0.18f, 0.45f},
      {0.95f, 0.55f, 0.30f},
      {0.55f, 0.42f, 0.38f},
      {0.62f, 0.55f, 0.45f},
      {0.50f, 0.43f, 0.35f},
      {0.30f, 0.55f, 0.25f}},
     1,
     false},
    {"Frost Yard",
     {{0.35f, 0.55f, 0.85f},
      {0.85f, 0.92f, 1.00f},
      {0.70f, 0.78f, 0.86f},
      {0.88f, 0.92f, 0.96f},
      {0.70f, 0.78f, 0.88f},
      {0.45f, 0.25f, 0.55f}},
     2,
     false},
    {"Toxic Pit",
     {{0.10f, 0.20f, 0.12f},
      {0.55f, 0.75f, 0.30f},
      {0.25f, 0.32f, 0.22f},
      {0.30f, 0.40f, 0.22f},
      {0.45f, 0.70f, 0.20f},
      {0.75f, 0.30f, 0.55f}},
     3,
     false},
    {"Ash Field",
     {{0.20f, 0.18f, 0.18f},
      {0.75f, 0.35f, 0.20f},
      {0.35f, 0.33f, 0.33f},
      {0.42f, 0.40f, 0.40f},
      {0.60f, 0.25f, 0.15f},
      {0.90f, 0.80f, 0.30f}},
     4,
     true},
    {"Night Court",
     {{0.02f, 0.03f, 0.10f},
      {0.15f, 0.20f, 0.40f},
      {0.18f, 0.20f, 0.32f},
      {0.20f, 0.22f, 0.30f},
      {0.35f, 0.45f, 0.85f},
      {0.85f, 0.25f, 0.25f}},
     5,
     true},
};

}  // namespace

const std::vector<Map>& MapCatalogue() {
  // The lambda runs on the first call only, which therefore bears the cost of drawing two pictures
  // per map.
  static const std::vector<Map> kCatalogue = [] {
    std::vector<Map> maps;
    for (const MapEntry& e : kMaps) {
      Map map;
      map.imgIconMap = DrawMapView(e.name, e.palette, kMapIconPixels);
      map.imgBackgroundMap = DrawMapView(e.name, e.palette, kMapBackgroundPixels);
      map.star = static_cast<std::uint8_t>(e.stars);
      map.isLock = e.locked;
      maps.push_back(std::move(map));
    }
    return maps;
  }();
  return kCatalogue;
}

const MapPalette& MapPaletteOf(int map) {
  // Both -1 and 5 give map 0.
  return kMaps[map >= 0 && map < kMapCount ? map : 0].palette;
}

}  // namespace content

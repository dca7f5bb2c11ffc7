#include "content/battle/ArenaLayouts.h"

#include <array>

#include "content/home/MapCatalogue.h"

namespace content {
namespace {

using glm::vec3;
using glm::vec4;

// Every layout keeps clear of the monster spawn points (18 units out on the four sides), the
// fighters' ring (2.5) and the props' ring (7), and leaves every spawn point a straight run.
// Map 0: two pairs across the middle lanes and one in front of each long wall.
const std::vector<vec3> kMiddleLanes{{-10.0f, 0.0f, -10.0f}, {10.0f, 0.0f, -10.0f},
                                     {-10.0f, 0.0f, 10.0f},  {10.0f, 0.0f, 10.0f},
                                     {0.0f, 0.0f, -14.0f},   {0.0f, 0.0f, 14.0f}};
// Frost Yard: a cross of four that splits the yard into quarters.
const std::vector<vec3> kCross{
    {12.0f, 0.0f, 0.0f}, {-12.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 12.0f}, {0.0f, 0.0f, -12.0f}};
// Toxic Pit: four blocks staggered round the centre, a pinwheel the crowd has to swirl through.
const std::vector<vec3> kPinwheel{
    {-6.0f, 0.0f, -12.0f}, {6.0f, 0.0f, 12.0f}, {-12.0f, 0.0f, 6.0f}, {12.0f, 0.0f, -6.0f}};
// Ash Field: a broken ring of eight about the middle: shelter with gaps everywhere.
const std::vector<vec3> kBrokenRing{
    {11.0f, 0.0f, 4.5f}, {11.0f, 0.0f, -4.5f}, {-11.0f, 0.0f, 4.5f}, {-11.0f, 0.0f, -4.5f},
    {4.5f, 0.0f, 11.0f}, {-4.5f, 0.0f, 11.0f}, {4.5f, 0.0f, -11.0f}, {-4.5f, 0.0f, -11.0f}};
// Night Court: pillars in two rows each way, a court of long sight lines.
const std::vector<vec3> kPillars{{5.0f, 0.0f, 12.0f},   {-5.0f, 0.0f, 12.0f}, {5.0f, 0.0f, -12.0f},
                                 {-5.0f, 0.0f, -12.0f}, {14.0f, 0.0f, 5.0f},  {14.0f, 0.0f, -5.0f},
                                 {-14.0f, 0.0f, 5.0f},  {-14.0f, 0.0f, -5.0f}};

// The first arena's own looks: sandy tiles, grey-brown steel panels, timber crates.
const vec4 kFirstFloor{0.58f, 0.55f, 0.48f, 1.0f};
const vec4 kFirstWall{0.70f, 0.70f, 0.72f, 1.0f};
const vec4 kFirstObstacle{0.62f, 0.44f, 0.27f, 1.0f};

ArenaLayout FromPalette(int map, const std::vector<vec3>& obstacles) {
  const MapPalette& p = MapPaletteOf(map);
  return {vec4(p.floor, 1.0f), vec4(p.wall, 1.0f), vec4(p.grid, 1.0f), obstacles};
}

const std::array<ArenaLayout, kMapCount>& Layouts() {
  static const std::array<ArenaLayout, kMapCount> layouts{
      ArenaLayout{kFirstFloor, kFirstWall, kFirstObstacle, kMiddleLanes}, FromPalette(1, kCross),
      FromPalette(2, kPinwheel), FromPalette(3, kBrokenRing), FromPalette(4, kPillars)};
  return layouts;
}

}  // namespace

const ArenaLayout& ArenaLayoutFor(int map) {
  return Layouts()[map >= 0 && map < kMapCount ? map : 0];
}

}  // namespace content

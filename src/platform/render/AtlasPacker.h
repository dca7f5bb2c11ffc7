#pragma once
// Places rectangles in a fixed-size sheet in rows (shelves) and takes them back: the bookkeeping
// of a texture atlas, with no GL in it. A row is opened at the height of its first rectangle and
// takes later ones of about that height; space given back is reused by the next that fits.

#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class AtlasPacker {
 public:
  struct Place {
    glm::ivec2 min{0};
    glm::ivec2 size{0};
  };

  // size: the sheet in texels; align: every place's corner and size are multiples of it.
  AtlasPacker(glm::ivec2 size, int align);

  // Nothing when the sheet has no room (or size is not positive); the place's size is the asked
  // one rounded up to the alignment. No new row is opened above height (at most the sheet's),
  // so two packers can share one sheet from its two ends.
  std::optional<Place> Add(glm::ivec2 size, int height);
  std::optional<Place> Add(glm::ivec2 size) { return Add(size, size_.y); }
  // Gives back a place that Add returned.
  void Remove(const Place& place);

  glm::ivec2 size() const { return size_; }
  // The height the open rows take, from the bottom.
  int used() const { return shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height; }
  int align() const { return align_; }

 private:
  struct Span {
    int x = 0, width = 0;
  };
  struct Shelf {
    int y = 0, height = 0;
    int end = 0;              // x where the never-used part of the row starts
    std::vector<Span> freed;  // given back, left of end, sorted by x, not touching each other
    int used = 0;             // places in the row
  };
  std::optional<Place> AddToShelf(Shelf& shelf, int width);
  static void GiveBack(Shelf& shelf, Span span);

  glm::ivec2 size_;
  int align_;
  std::vector<Shelf> shelves_;  // bottom to top
};

}  // namespace engine

#include "platform/render/AtlasPacker.h"

#include <algorithm>

namespace engine {

namespace {

// A row takes rectangles down to this share of its height, so short labels do not waste tall rows.
constexpr float kShelfFill = 0.7f;

int RoundUp(int value, int align) {
  return (value + align - 1) / align * align;
}

}  // namespace

AtlasPacker::AtlasPacker(glm::ivec2 size, int align) : size_(size), align_(std::max(align, 1)) {}

std::optional<AtlasPacker::Place> AtlasPacker::Add(glm::ivec2 size, int height) {
  if (size.x <= 0 || size.y <= 0) return std::nullopt;
  const glm::ivec2 rounded{RoundUp(size.x, align_), RoundUp(size.y, align_)};
  if (rounded.x > size_.x || rounded.y > size_.y) return std::nullopt;
  // The tightest row that takes it; among equals the lowest.
  std::vector<Shelf*> rows;
  for (Shelf& shelf : shelves_)
    if (shelf.height >= rounded.y && rounded.y >= shelf.height * kShelfFill) rows.push_back(&shelf);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Shelf* a, const Shelf* b) { return a->height < b->height; });
  for (Shelf* shelf : rows)
    if (auto place = AddToShelf(*shelf, rounded.x)) return place;
  const int top = used();
  if (top + rounded.y > std::min(height, size_.y)) return std::nullopt;
  shelves_.push_back({top, rounded.y, 0, {}, 0});
  return AddToShelf(shelves_.back(), rounded.x);
}

std::optional<AtlasPacker::Place> AtlasPacker::AddToShelf(Shelf& shelf, int width) {
  for (auto it = shelf.freed.begin(); it != shelf.freed.end(); ++it) {
    if (it->width < width) continue;
    const int x = it->x;
    it->x += width;
    it->width -= width;
    if (it->width == 0) shelf.freed.erase(it);
    ++shelf.used;
    return Place{{x, shelf.y}, {width, shelf.height}};
  }
  if (shelf.end + width > size_.x) return std::nullopt;
  const int x = shelf.end;
  shelf.end += width;
  ++shelf.used;
  return Place{{x, shelf.y}, {width, shelf.height}};
}

void AtlasPacker::Remove(const Place& place) {
  auto shelf = std::find_if(shelves_.begin(), shelves_.end(),
                            [&](const Shelf& s) { return s.y == place.min.y; });
  if (shelf == shelves_.end() || shelf->used == 0) return;
  --shelf->used;
  if (shelf->used == 0) {
    shelf->end = 0;
    shelf->freed.clear();
  } else {
    GiveBack(*shelf, {place.min.x, place.size.x});
  }
  // Empty rows at the top are closed, so the height they held serves any size again.
  while (!shelves_.empty() && shelves_.back().used == 0) shelves_.pop_back();
}

void AtlasPacker::GiveBack(Shelf& shelf, Span span) {
  auto at = std::lower_bound(shelf.freed.begin(), shelf.freed.end(), span.x,
                             [](const Span& s, int x) { return s.x < x; });
  at = shelf.freed.insert(at, span);
  // Joined with its neighbours, and with the unused end when it reaches it.
  if (auto next = at + 1; next != shelf.freed.end() && at->x + at->width == next->x) {
    at->width += next->width;
    shelf.freed.erase(next);
  }
  if (at != shelf.freed.begin()) {
    auto previous = at - 1;
    if (previous->x + previous->width == at->x) {
      previous->width += at->width;
      at = shelf.freed.erase(at) - 1;
    }
  }
  if (at->x + at->width == shelf.end) {
    shelf.end = at->x;
    shelf.freed.erase(at);
  }
}

}  // namespace engine

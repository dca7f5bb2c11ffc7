/*
 * Makes immutable triangle meshes, either as basic shapes or by baking several meshes into one.
 * The round shapes describe a profile from top to bottom, which Builder spins about Y into rows of
 * vertices and stitches into triangles; the box and the plane hand it quads directly. Builder
 * settles each triangle's winding, then gives its arrays to the Mesh constructor, which throws on
 * inconsistent input and measures the bounds. RoundedBox and Combine fill their final arrays
 * without Builder, so they must keep winding and normals right themselves.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// One row of a surface of revolution about Y: a radius, a height and the profile's normal.
struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal;  // (outward, up)
};

class Builder {
 public:
  // The tolerance follows the shape's size: a scale of 2 gives 0.000002. The floor keeps it above
  // zero, since Same compares with a strict less-than and would otherwise not match even identical
  // points.
  explicit Builder(float scale) : epsilon_(1e-6f * std::max(scale, 1e-3f)) {}

  // The normal may have any length except zero, which cannot be normalised.
  uint32_t Vertex(const glm::vec3& p, const glm::vec3& n) {
    vertices_.push_back(p);
    normals_.push_back(glm::normalize(n));
    return static_cast<uint32_t>(vertices_.size() - 1);
  }

  // Winds the triangle so that it faces along its vertex normals; drops slivers where two
  // corners meet (the poles of a sphere, the rim between a cylinder's side and its cap).
  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    const glm::vec3 &pa = vertices_[a], &pb = vertices_[b], &pc = vertices_[c];
    if (Same(pa, pb) || Same(pb, pc) || Same(pa, pc)) return;
    const glm::vec3 face = glm::cross(pb - pa, pc - pa);
    const glm::vec3 along = normals_[a] + normals_[b] + normals_[c];
    // The summed vertex normals stand for outward, so callers may list corners in either
    // direction; swapping two corners reverses the face.
    if (glm::dot(face, along) < 0.0f) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
  }

  // Corners must go round the edge in order, as the quad is split along a-c. When two neighbouring
  // corners meet, at a pole for instance, one half is dropped and the other still closes the
  // surface.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }

  void Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    segments = std::max(segments, 3);
    const uint32_t first = static_cast<uint32_t>(vertices_.size());
    const uint32_t row = static_cast<uint32_t>(segments + 1);  // the seam is duplicated
    for (const ProfilePoint& point : profile) {
      for (int j = 0; j <= segments; ++j) {
        const float phi = glm::two_pi<float>() * static_cast<float>(j) / segments;
        const glm::vec3 around{std::cos(phi), 0.0f, std::sin(phi)};
        Vertex(around * point.radius + glm::vec3(0.0f, point.y, 0.0f),
               around * point.normal.x + glm::vec3(0.0f, point.normal.y, 0.0f));
      }
    }
    // Adding to k rather than subtracting from size() keeps an empty profile from wrapping round
    // to a huge count.
    for (uint32_t k = 0; k + 1 < profile.size(); ++k) {
      for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
        // With 24 segments a row holds 25 vertices, so for first = 0, k = 1, j = 0 the quad joins
        // 25 and 26 to 51 and 50.
        const uint32_t top = first + k * row + j, bottom = top + row;
        Quad(top, top + 1, bottom + 1, bottom);
      }
    }
  }

  // Moves the arrays out, so it must be the last call on a builder.
  std::shared_ptr<const Mesh> Make() {
    return std::make_shared<const Mesh>(std::move(vertices_), std::move(normals_),
                                        std::move(indices_));
  }

 private:
  bool Same(const glm::vec3& a, const glm::vec3& b) const {
    return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(epsilon_)));
  }

  float epsilon_;
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<uint32_t> indices_;
};

// A hemisphere's rows from its pole to its equator, shifted along Y by offset.
void AddHemisphere(std::vector<ProfilePoint>& profile, float radius, float offset, bool top,
                   int rings) {
  // Both halves run downward in Y: the top one from pole to equator, the lower one from equator to
  // pole. Appended in that order they form one continuous profile of rings + 1 rows each.
  for (int i = 0; i <= rings; ++i) {
    const float t = glm::half_pi<float>() * static_cast<float>(top ? i : rings - i) / rings;
    const float up = std::cos(t) * (top ? 1.0f : -1.0f);
    const float out = (i == (top ? 0 : rings)) ? 0.0f : std::sin(t);
    profile.push_back({radius * out, offset + radius * up, {out, up}});
  }
}

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::invalid_argument("Mesh: " + what);
}

}  // namespace

Bounds Bounds::Through(const glm::mat4& placement) const {
  Bounds out;
  // The bits of corner choose the sides: 5 takes max.x, min.y and max.z. All eight are needed
  // because a rotation can make any of them the extreme one.
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 p{(corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                      (corner & 4) ? max.z : min.z};
    const glm::vec3 w = glm::vec3(placement * glm::vec4(p, 1.0f));
    // The first corner replaces the zero default, which would otherwise pull the origin into the
    // box.
    out.min = corner == 0 ? w : glm::min(out.min, w);
    out.max = corner == 0 ? w : glm::max(out.max, w);
  }
  return out;
}

Mesh::Mesh(std::vector<glm::vec3> vertices, std::vector<glm::vec3> normals,
           std::vector<uint32_t> indices, std::vector<glm::vec4> colors)
    : vertices_(std::move(vertices)),
      normals_(std::move(normals)),
      colors_(std::move(colors)),
      indices_(std::move(indices)) {
  // The checks read the members, because the parameters have already been moved from.
  Check(normals_.size() == vertices_.size(), "needs one normal per vertex");
  Check(colors_.empty() || colors_.size() == vertices_.size(),
        "needs one colour per vertex or none");
  Check(indices_.size() % 3 == 0, "index count is not a multiple of 3");
  for (uint32_t i : indices_)
    Check(i < vertices_.size(), "index " + std::to_string(i) + " is past the last vertex");
  // An empty mesh keeps zero bounds; front() needs at least one vertex.
  if (vertices_.empty()) return;
  bounds_.min = bounds_.max = vertices_.front();
  for (const glm::vec3& v : vertices_) {
    bounds_.min = glm::min(bounds_.min, v);
    bounds_.max = glm::max(bounds_.max, v);
  }
}

std::shared_ptr<const Mesh> Mesh::Box(const glm::vec3& size) {
  const glm::vec3 h = size * 0.5f;
  Builder b(glm::length(size));
  // Each face gets four vertices of its own, 24 in all, so normals are not shared across an edge.
  // For size (2, 4, 6), the +X face has centre (1, 0, 0) and half-edges (0, 2, 0) and (0, 0, 3).
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = sign;
      glm::vec3 u(0.0f), v(0.0f);
      u[(axis + 1) % 3] = 1.0f;
      v[(axis + 2) % 3] = 1.0f;
      const glm::vec3 c = n * h;
      const glm::vec3 du = u * h, dv = v * h;
      const uint32_t i0 = b.Vertex(c - du - dv, n), i1 = b.Vertex(c + du - dv, n);
      const uint32_t i2 = b.Vertex(c + du + dv, n), i3 = b.Vertex(c - du + dv, n);
      b.Quad(i0, i1, i2, i3);
    }
  }
  return b.Make();
}

std::shared_ptr<const Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  std::vector<ProfilePoint> profile;
  // 16 rings give two halves of 8, and 17 rows once the shared equator is counted once.
  const int half = std::max(rings / 2, 2);
  AddHemisphere(profile, radius, 0.0f, true, half);
  profile.pop_back();  // the equator row is shared
  AddHemisphere(profile, radius, 0.0f, false, half);
  Builder b(radius);
  b.Lathe(profile, segments);
  return b.Make();
}

std::shared_ptr<const Mesh> Mesh::Capsule(float radius, float height, int segments) {
  // Half the length of the straight side: radius 0.5 and height 2 give 0.5, with the poles at +1
  // and -1. A height below twice the radius gives 0 and so a sphere.
  const float middle = std::max(height * 0.5f - radius, 0.0f);
  const int rings = std::max(segments / 4, 2);
  std::vector<ProfilePoint> profile;
  AddHemisphere(profile, radius, middle, true, rings);
  // Both equator rows stay, as the band between them is the straight side. When middle is 0 they
  // coincide and Triangle drops that band.
  AddHemisphere(profile, radius, -middle, false, rings);
  Builder b(std::max(radius, height));
  b.Lathe(profile, segments);
  return b.Make();
}

std::shared_ptr<const Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  const float h = height * 0.5f;
  // Each rim appears twice, once with the cap's normal and once with the side's, which keeps the
  // edge sharp. The zero-height bands between the pairs are dropped as slivers.
  const std::vector<ProfilePoint> profile = {
      {0.0f, h, {0.0f, 1.0f}},    {radius, h, {0.0f, 1.0f}},   {radius, h, {1.0f, 0.0f}},
      {radius, -h, {1.0f, 0.0f}}, {radius, -h, {0.0f, -1.0f}}, {0.0f, -h, {0.0f, -1.0f}}};
  Builder b(std::max(radius, height));
  b.Lathe(profile, segments);
  return b.Make();
}

std::shared_ptr<const Mesh> Mesh::RoundedBox(const glm::vec3& size, float radius, int segments) {
  const glm::vec3 half = size * 0.5f;
  const float r = std::clamp(radius, 1e-4f, std::min({half.x, half.y, half.z}));
  const glm::vec3 core = half - r;
  // A sphere of the radius whose every point is pushed out to the core box's matching corner,
  // edge or face: rows and columns that cross an axis stretch into the flat faces.
  const int rings = std::max(segments / 2, 2) * 2;
  std::vector<ProfilePoint> profile;
  AddHemisphere(profile, 1.0f, 0.0f, true, rings / 2);
  profile.pop_back();
  AddHemisphere(profile, 1.0f, 0.0f, false, rings / 2);
  Builder unit(1.0f);
  // Rounded down to a multiple of four, so that columns fall on the X and Z axes: 18 becomes 16.
  unit.Lathe(profile, std::max(segments / 4, 1) * 4);
  const std::shared_ptr<const Mesh> sphere = unit.Make();
  std::vector<glm::vec3> vertices;
  vertices.reserve(sphere->vertices().size());
  for (const glm::vec3& n : sphere->normals()) {
    // Steep, so a normal a hair off an axis already reaches the core's edge.
    const glm::vec3 push = glm::clamp(n * 1e4f, -core, core);
    vertices.push_back(n * r + push);
  }
  // Vertices were made in the order of the sphere's normals, so its normals and indices fit them
  // unchanged.
  return std::make_shared<const Mesh>(std::move(vertices), sphere->normals(), sphere->indices());
}

std::shared_ptr<const Mesh> Mesh::Plane(const glm::vec2& size) {
  const glm::vec3 n(0.0f, 1.0f, 0.0f);
  const float x = size.x * 0.5f, z = size.y * 0.5f;
  Builder b(glm::length(size));
  // Listed this way the corners face down, and Triangle turns both halves to +Y. Arguments may be
  // evaluated in any order, so vertex numbers can differ between compilers, but each index still
  // names its own corner.
  b.Quad(b.Vertex({-x, 0, -z}, n), b.Vertex({x, 0, -z}, n), b.Vertex({x, 0, z}, n),
         b.Vertex({-x, 0, z}, n));
  return b.Make();
}

std::shared_ptr<const Mesh> Mesh::Combine(const std::vector<Part>& parts) {
  std::vector<glm::vec3> vertices, normals;
  std::vector<glm::vec4> colors;
  std::vector<uint32_t> indices;
  for (const Part& part : parts) {
    Check(part.mesh != nullptr, "a part of a combined mesh has no mesh");
    const Mesh& m = *part.mesh;
    // Indices are shifted past the parts already added: after a 24-vertex box, index 3 of the next
    // part becomes 27.
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling. It needs an
    // invertible placement, so no axis may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.placement)));
    for (size_t i = 0; i < m.vertices_.size(); ++i) {
      vertices.push_back(glm::vec3(part.placement * glm::vec4(m.vertices_[i], 1.0f)));
      normals.push_back(glm::normalize(normalMatrix * m.normals_[i]));
      // A part without colours counts as white, so every vertex gets an entry and the colour array
      // matches the vertices.
      colors.push_back(part.color * (m.colors_.empty() ? glm::vec4(1.0f) : m.colors_[i]));
    }
    // A mirroring placement turns the winding inside out; turn it back.
    const bool mirrored = glm::determinant(glm::mat3(part.placement)) < 0.0f;
    for (size_t t = 0; t + 2 < m.indices_.size(); t += 3) {
      indices.push_back(base + m.indices_[t]);
      indices.push_back(base + m.indices_[t + (mirrored ? 2 : 1)]);
      indices.push_back(base + m.indices_[t + (mirrored ? 1 : 2)]);
    }
  }
  return std::make_shared<const Mesh>(std::move(vertices), std::move(normals), std::move(indices),
                                      std::move(colors));
}

}  // namespace engine

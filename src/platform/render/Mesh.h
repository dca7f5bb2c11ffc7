#pragma once
// A triangle mesh made in code: positions, normals, optional per-vertex colours and indices,
// with factories for the primitives that characters and props are assembled from. Triangles
// wind so that cross(b - a, c - a) points out of the surface. Immutable once made, so the GPU
// copy never goes stale; share one mesh between many renderers.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 size() const { return max - min; }
  // The box that holds these bounds once placed by a matrix.
  Bounds Through(const glm::mat4& placement) const;
};

class Mesh {
 public:
  // One piece of a combined mesh: a mesh placed by a matrix, tinted by a colour.
  struct Part {
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 placement{1.0f};
    glm::vec4 color{1.0f};
  };

  Mesh(std::vector<glm::vec3> vertices, std::vector<glm::vec3> normals,
       std::vector<uint32_t> indices, std::vector<glm::vec4> colors = {});

  // Centred on the origin.
  static std::shared_ptr<const Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
  static std::shared_ptr<const Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  // Along Y; height is the whole length, caps included (at least 2 × radius).
  static std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2.0f,
                                             int segments = 24);
  // Along Y, capped.
  static std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 2.0f,
                                              int segments = 24);
  // A box with its edges and corners rounded by radius (at most half its smallest side),
  // shaded smooth over the curves and flat on the faces.
  static std::shared_ptr<const Mesh> RoundedBox(const glm::vec3& size, float radius,
                                                int segments = 16);
  // In the XZ plane, facing +Y.
  static std::shared_ptr<const Mesh> Plane(const glm::vec2& size = glm::vec2(10.0f));
  // The parts baked into one mesh with per-vertex colours: a character in one draw.
  static std::shared_ptr<const Mesh> Combine(const std::vector<Part>& parts);

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  // Empty when the mesh is one colour (white, tinted by the material).
  const std::vector<glm::vec4>& colors() const { return colors_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  size_t triangleCount() const { return indices_.size() / 3; }
  const Bounds& bounds() const { return bounds_; }

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec4> colors_;
  std::vector<uint32_t> indices_;
  Bounds bounds_;
};

}  // namespace engine

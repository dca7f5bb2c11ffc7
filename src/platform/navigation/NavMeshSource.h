#pragma once
// Scene geometry the walkable surface is built from: boxes and triangle meshes in the object's
// local space, either walked on (a floor) or only blocking (walls, obstacles).

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace engine {

struct NavMeshGeometry;
class NavigationWorld;

class NavMeshSource : public Component {
 public:
  // False: agents go around this geometry and never stand on it, whatever its shape.
  bool walkable = true;

  // A box of full size `size` centred at `center`, in this object's local space.
  NavMeshSource& AddBox(const glm::vec3& center, const glm::vec3& size);
  // Triangles in local space, three indices each, counter-clockwise seen from the side that is
  // walked on. A bad mesh (indices not in threes or out of range) is logged and left out.
  bool AddMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);

  // Appends this source's triangles, placed by the object's current world transform.
  void AppendTo(NavMeshGeometry& out) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Box {
    glm::vec3 center;
    glm::vec3 size;
  };
  struct Mesh {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
  };
  void AppendBox(const Box& box, const glm::mat4& toWorld, NavMeshGeometry& out) const;

  std::vector<Box> boxes_;
  std::vector<Mesh> meshes_;
  NavigationWorld* world_ = nullptr;  // the engine's, which outlives every component
};

}  // namespace engine

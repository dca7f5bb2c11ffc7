// References, templates, placement and scene loading with objects that survive it.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/PersistentSingleton.h"

namespace {

using engine::Engine;
using engine::Prefab;
using engine::Ref;
using engine::SceneObject;

bool Near(const glm::vec3& a, const glm::vec3& b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

TEST(Ref, ReadsEmptyOnceTargetIsDestroyedAndForComponentsOfDestroyedParents) {
  Engine world;
  auto& parent = world.CreateObject("parent");
  auto& child = world.CreateObject("child", &parent);
  auto& component = child.AddComponent<engine::Behaviour>();
  Ref<SceneObject> parentRef(parent), childRef(child);
  Ref<engine::Behaviour> componentRef(component);
  Ref<engine::Component> baseRef = componentRef;
  world.Destroy(parent);
  EXPECT_TRUE(childRef && componentRef) << "destroy waits for the end of the frame";
  world.Step(0.01f);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(componentRef);
  EXPECT_FALSE(baseRef);
  EXPECT_EQ(componentRef.get(), nullptr);
}

TEST(Transform, ReparentingKeepsWorldPlacementOrLocalAsAsked) {
  Engine world;
  auto& a = world.CreateObject("a");
  a.transform().SetPosition({10, 0, 0});
  a.transform().SetRotation(engine::AngleAxis(90, {0, 1, 0}));
  a.transform().SetLocalScale(glm::vec3(2.0f));
  auto& b = world.CreateObject("b");
  b.transform().SetPosition({10, 0, 4});

  b.SetParent(&a, true);
  EXPECT_TRUE(Near(b.transform().position(), {10, 0, 4}));
  EXPECT_TRUE(Near(b.transform().lossyScale(), glm::vec3(1.0f)));
  EXPECT_TRUE(Near(b.transform().localPosition(), {-2, 0, 0}));

  auto& c = world.CreateObject("c");
  c.transform().SetPosition({0, 0, 1});
  c.SetParent(&a, false);
  // +Z turned 90° about Y points along +X, scaled by 2.
  EXPECT_TRUE(Near(c.transform().position(), {12, 0, 0}));
  EXPECT_EQ(a.transform().childCount(), 2);
  EXPECT_EQ(&a.transform().GetChild(1).gameObject(), &c);
}

// The world placement is kept between reads: every change above a transform that was read must
// reach it, whichever way the change comes.
TEST(Transform, WorldPlacementAlreadyReadFollowsEveryChangeAbove) {
  Engine world;
  auto& a = world.CreateObject("a");
  auto& b = world.CreateObject("b", &a);
  auto& c = world.CreateObject("c", &b);
  auto& atC = world.CreateObject("at c", &c);  // at its parent's origin
  auto& other = world.CreateObject("other");
  other.transform().SetPosition({0, 5, 0});
  other.transform().SetLocalScale({1, 3, 1});
  b.transform().SetLocalPosition({0, 0, 2});
  c.transform().SetLocalPosition({1, 0, 0});
  c.transform().SetLocalRotation(engine::AngleAxis(30, {1, 0, 0}));

  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"grandparent moved",
       [&] {
         a.transform().SetPosition({3, 0, 0});
       }},
      {"grandparent turned",
       [&] {
         a.transform().Rotate({0, 1, 0}, 90);
       }},
      {"grandparent scaled",
       [&] {
         a.transform().SetLocalScale({2, 1, 1});
       }},
      {"parent turned by euler",
       [&] {
         b.transform().SetLocalEulerAngles({0, 0, 45});
       }},
      {"parent moved in the world",
       [&] {
         b.transform().SetPosition({-1, 2, 0});
       }},
      {"parent re-parented, local kept", [&] { b.SetParent(&other, false); }},
      {"parent made a root, world kept", [&] { b.SetParent(nullptr, true); }},
      {"parent under the grandparent again", [&] { b.SetParent(&a, false); }},
  };
  // The world matrix and rotation worked out afresh from the locals up the chain.
  auto expected = [](const SceneObject& o, glm::quat& rotation) {
    glm::mat4 m(1.0f);
    rotation = glm::quat(1, 0, 0, 0);
    for (const SceneObject* p = &o; p; p = p->parent()) {
      const engine::Transform& t = p->transform();
      m = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
          glm::scale(glm::mat4(1.0f), t.localScale()) * m;
      rotation = t.localRotation() * rotation;
    }
    return m;
  };
  // Read before the change, so it has something to keep: the position, the turn and the whole
  // placement are each kept apart from the rest.
  const std::function<void(const engine::Transform&)> reads[] = {
      [](const engine::Transform& t) { (void)t.position(); },
      [](const engine::Transform& t) { (void)t.rotation(); },
      [](const engine::Transform& t) { (void)t.localToWorldMatrix(); },
  };
  for (const auto& read : reads) {
    for (const Change& change : changes) {
      for (const SceneObject* o : {&c, &atC}) read(o->transform());
      change.apply();
      for (const SceneObject* o : {&c, &atC}) {
        const engine::Transform& t = o->transform();
        glm::quat rotation;
        const glm::mat4 m = expected(*o, rotation);
        EXPECT_TRUE(Near(t.position(), glm::vec3(m[3]))) << change.what << ", " << o->name();
        EXPECT_TRUE(Near(t.TransformPoint({0, 1, 0}), glm::vec3(m * glm::vec4(0, 1, 0, 1))))
            << change.what << ", " << o->name();
        EXPECT_TRUE(Near(t.forward(), rotation * glm::vec3(0, 0, 1)))
            << change.what << ", " << o->name();
        glm::vec3 scale(1.0f);
        for (const SceneObject* p = o; p; p = p->parent()) scale *= p->transform().localScale();
        EXPECT_TRUE(Near(t.lossyScale(), scale)) << change.what << ", " << o->name();
      }
    }
  }
}

// The world placement is worked out lane by lane; it must be the very values of glm's 3x3
// composition of the chain (turned, scaled and offset-only links), not just near them, so
// poses and hit boxes stay as they were.
TEST(Transform, WorldPlacementIsExactlyTheComposedChain) {
  struct Link {
    glm::vec3 position;
    glm::quat rotation;
    glm::vec3 scale;
  };
  const Link links[] = {
      {{4.0f, -1.5f, 2.25f}, engine::AngleAxis(37.0f, {0.2f, 1.0f, -0.4f}), {1.0f, 1.0f, 1.0f}},
      {{0.3f, 0.85f, -0.1f}, engine::AngleAxis(-121.0f, {1.0f, 0.0f, 0.3f}), {2.0f, 0.5f, 3.0f}},
      {{0.0f, 1.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {1.0f, 1.0f, 1.0f}},
      {{-0.7f, 0.0f, 0.05f}, engine::AngleAxis(88.5f, {0.0f, 0.0f, 1.0f}), {0.75f, 0.75f, 0.75f}},
      {{0.1f, -0.6f, 0.0f}, engine::AngleAxis(-45.0f, {-0.3f, 0.6f, 0.9f}), {1.0f, 1.0f, 1.0f}},
      {{0.0f, 0.0f, 0.0f}, engine::AngleAxis(63.0f, {0.5f, -1.0f, 0.2f}), {1.5f, 1.0f, 0.8f}},
      {{0.0f, 0.0f, 0.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), {1.0f, 1.0f, 1.0f}},
  };
  // Each part of the placement is worked out on its own when asked for first.
  enum class First { kPosition, kRotation, kMatrix };
  for (const First first : {First::kPosition, First::kRotation, First::kMatrix}) {
    Engine world;
    SceneObject* parent = nullptr;
    glm::mat3 block(1.0f);
    glm::vec3 at(0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    for (const Link& link : links) {
      SceneObject& o = world.CreateObject("link", parent);
      o.transform().SetLocalPosition(link.position);
      o.transform().SetLocalRotation(link.rotation);
      o.transform().SetLocalScale(link.scale);
      const engine::Transform& t = o.transform();
      glm::mat3 local = glm::mat3_cast(t.localRotation());
      for (int i = 0; i < 3; ++i) local[i] *= t.localScale()[i];
      at = parent ? at + block * t.localPosition() : t.localPosition();
      block = parent ? block * local : local;
      rotation = parent ? rotation * t.localRotation() : t.localRotation();
      glm::mat4 expected(block);
      expected[3] = glm::vec4(at, 1.0f);
      if (first == First::kRotation) {
        EXPECT_EQ(t.rotation(), rotation);
      } else if (first == First::kMatrix) {
        EXPECT_EQ(t.localToWorldMatrix(), expected);
      }
      EXPECT_EQ(t.position(), at);
      EXPECT_EQ(t.localToWorldMatrix(), expected);
      EXPECT_EQ(t.rotation(), rotation);
      parent = &o;
    }
  }
}

// A child at its parent's origin is where the parent is without the parent's 3x3 block being
// made, unless adding the block's zero products would show: a -0 lane of the parent's position
// turns +0, and a block that is not finite makes the position not a number. Bit for bit what the
// composed chain gives, asked for first or last.
TEST(Transform, ChildAtTheOriginIsExactlyWhereTheComposedChainPutsIt) {
  struct Case {
    const char* what;
    glm::vec3 grandScale;  // the parent is a root under a grandparent of scale one
    glm::vec3 position;    // the parent's
    glm::quat turn;
    glm::vec3 scale;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const glm::quat quarter = engine::AngleAxis(90.0f, {0, 0, 1});
  const Case cases[] = {
      {"turned and scaled", glm::vec3(1.0f), {3.0f, 1.5f, -2.0f}, quarter, {2.0f, 0.5f, 1.0f}},
      {"on the ground", glm::vec3(1.0f), {3.0f, 0.0f, -2.0f}, quarter, glm::vec3(1.0f)},
      {"a lane at -0", glm::vec3(1.0f), {-0.0f, 1.0f, -0.0f}, quarter, glm::vec3(1.0f)},
      {"not a number in the scale", glm::vec3(1.0f), {1.0f, 2.0f, 3.0f}, quarter, {1, nan, 1}},
      {"infinite scale", glm::vec3(1.0f), {1.0f, 2.0f, 3.0f}, quarter, {inf, 1.0f, 1.0f}},
      // Each scale finite, the stretch of the turned chain past the largest float.
      {"block overflowing", {1e20f, 1.0f, 1.0f}, {1.0f, 2.0f, 3.0f}, quarter, {1.0f, 1e20f, 1.0f}},
  };
  auto bits = [](const glm::vec3& v) {
    return std::array<uint32_t, 3>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                   std::bit_cast<uint32_t>(v.z)};
  };
  for (const Case& c : cases) {
    for (const bool parentRead : {false, true}) {
      Engine world;
      SceneObject* grand = nullptr;
      if (c.grandScale != glm::vec3(1.0f)) {
        grand = &world.CreateObject("grand");
        grand->transform().SetLocalScale(c.grandScale);
      }
      auto& parent = world.CreateObject("parent", grand);
      parent.transform().SetLocalPosition(c.position);
      parent.transform().SetNormalizedLocalRotation(c.turn);
      parent.transform().SetLocalScale(c.scale);
      auto& child = world.CreateObject("child", &parent);
      if (parentRead) (void)parent.transform().localToWorldMatrix();
      const glm::vec3 got = child.transform().position();
      const glm::mat4 above = parent.transform().localToWorldMatrix();
      const glm::vec3 expected = glm::vec3(above[3]) + glm::mat3(above) * glm::vec3(0.0f);
      EXPECT_EQ(bits(got), bits(expected)) << c.what << (parentRead ? ", parent read first" : "");
    }
  }
}

// A world turn set on a child holds in the world whatever its parent: one that only offsets
// and scales (a crowd's anchor) leaves it the child's own turn.
TEST(Transform, SetRotationGivesTheWorldTurnAskedForUnderAnyParent) {
  struct Case {
    const char* what;
    glm::quat parentTurn;
    glm::vec3 parentScale;
  };
  const glm::quat none(1.0f, 0.0f, 0.0f, 0.0f);
  const Case cases[] = {
      {"no parent turn", none, glm::vec3(1.0f)},
      {"no parent turn, scaled", none, glm::vec3(2.0f, 0.5f, 3.0f)},
      {"parent turned", engine::AngleAxis(70.0f, {0, 1, 0}), glm::vec3(1.0f)},
      {"parent turned about a tilted axis", engine::AngleAxis(-35.0f, {1, 1, 0}), glm::vec3(1.0f)},
  };
  const glm::quat wanted = engine::AngleAxis(40.0f, {0.3f, 1.0f, -0.2f});
  for (const Case& c : cases) {
    Engine world;
    auto& grand = world.CreateObject("anchor");
    grand.transform().SetPosition({4, 0, -2});
    auto& parent = world.CreateObject("parent", &grand);
    parent.transform().SetLocalRotation(c.parentTurn);
    parent.transform().SetLocalScale(c.parentScale);
    auto& child = world.CreateObject("child", &parent);
    child.transform().SetRotation(wanted);
    const glm::quat got = child.transform().rotation();
    EXPECT_NEAR(std::abs(glm::dot(got, wanted)), 1.0f, 1e-6f) << c.what;
    EXPECT_TRUE(Near(child.transform().forward(), wanted * glm::vec3(0, 0, 1))) << c.what;
    if (c.parentTurn == none) {
      EXPECT_EQ(child.transform().localRotation(), glm::normalize(wanted)) << c.what;
    }
  }
}

TEST(Instantiate, UnderAParentTakesTheTemplatesLocalPlacementRelativeToIt) {
  Engine world;
  auto& point = world.CreateObject("spawn");
  point.transform().SetPosition({5, 0, 5});
  point.transform().SetRotation(engine::AngleAxis(180, {0, 1, 0}));
  Prefab boss("boss", [] {
    auto o = SceneObject::Make("boss");
    o->transform().SetLocalPosition({0, 0, 1});
    return o;
  });
  auto& copy = world.Instantiate(boss, point.transform());
  EXPECT_EQ(copy.parent(), &point);
  EXPECT_TRUE(Near(copy.transform().position(), {5, 0, 4}));
  EXPECT_TRUE(Near(copy.transform().forward(), {0, 0, -1}));

  auto& placed = world.Instantiate(boss, {1, 2, 3}, glm::quat(1, 0, 0, 0), point.transform());
  EXPECT_TRUE(Near(placed.transform().position(), {1, 2, 3}));
}

// A persistent singleton: the first instance keeps ins; later ones remove their own object.
class Keeper : public engine::Behaviour {
 public:
  static Ref<Keeper> ins;
  static int awakes;

 protected:
  void Awake() override {
    ++awakes;
    engine::ClaimPersistentSingleton(*this, ins);
  }
};
Ref<Keeper> Keeper::ins;
int Keeper::awakes = 0;

TEST(SceneLoad, DestroysSceneObjectsKeepsPersistentOnesAndTheSingletonDropsLaterCopies) {
  Engine world;
  Keeper::ins = nullptr;
  Keeper::awakes = 0;
  auto build = [](engine::Scene& scene) {
    scene.Create("keeper").AddComponent<Keeper>();
    scene.Create("prop");
  };
  world.RegisterScene(0, build);
  world.RegisterScene(1, build);
  world.LoadSceneNow(0);
  Keeper* first = Keeper::ins.get();
  ASSERT_NE(first, nullptr);
  Ref<SceneObject> prop(world.Find("prop"));

  auto load = world.LoadScene(1);
  EXPECT_FALSE(load->isDone()) << "loads at the end of the frame";
  world.Step(0.01f);
  EXPECT_TRUE(load->isDone());
  EXPECT_EQ(world.activeSceneIndex(), 1);
  EXPECT_FALSE(prop) << "scene objects go with the old scene";
  world.Step(0.01f);  // the second keeper destroyed itself at the end of its first frame
  EXPECT_EQ(Keeper::awakes, 2);
  EXPECT_EQ(Keeper::ins.get(), first);
  int keepers = 0;
  for (SceneObject* root : world.Roots()) keepers += root->name() == "keeper";
  EXPECT_EQ(keepers, 1);
}

TEST(SceneLoad, UnknownIndexIsLoggedAndChangesNothing) {
  Engine world;
  world.RegisterScene(0, [](engine::Scene& s) { s.Create("a"); });
  world.LoadSceneNow(0);
  EXPECT_TRUE(world.LoadScene(7)->isDone());
  world.Step(0.01f);
  EXPECT_EQ(world.activeSceneIndex(), 0);
  EXPECT_NE(world.Find("a"), nullptr);
}

TEST(SceneLoad, EveryObjectOfTheSceneExistsBeforeTheFirstAwake) {
  struct Looker : engine::Behaviour {
    bool sawOther = false;
    void Awake() override { sawOther = Engine::Current()->Find("later") != nullptr; }
  };
  Engine world;
  Looker* looker = nullptr;
  world.RegisterScene(0, [&](engine::Scene& s) {
    looker = &s.Create("first").AddComponent<Looker>();
    s.Create("later");
  });
  world.LoadSceneNow(0);
  EXPECT_TRUE(looker->sawOther);
}

TEST(Random, RangesStayInsideTheirBoundsAndRepeatForASeed) {
  engine::Random a(42), b(42);
  for (int i = 0; i < 2000; ++i) {
    int n = a.Range(0, 3);
    EXPECT_GE(n, 0);
    EXPECT_LT(n, 3);
    float f = a.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    b.Range(0, 3);
    b.Range(-1.0f, 1.0f);
  }
  EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
  EXPECT_EQ(a.Range(5, 5), 5) << "an empty range gives its minimum";
}

TEST(MainThreadQueue, WorkPostedFromAnotherThreadRunsAtTheStartOfTheNextFrame) {
  Engine world;
  bool ran = false;
  std::thread([&] { world.mainThread().Post([&] { ran = true; }); }).join();
  EXPECT_FALSE(ran);
  world.Step(0.01f);
  EXPECT_TRUE(ran);
}

}  // namespace

// Lifecycle order of components, recorded as a list of calls and compared with the expected list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/World.h"

namespace {

using engine::Engine;
using engine::Prefab;
using engine::SceneObject;

// Test components append to this one list from inside the engine's callbacks: Recorder writes its
// label and the callback's name, Ticker just its label at Update. A test builds objects, often
// from TwoLevel, empties the list with Take, changes something or steps the engine, and compares
// what has been recorded since. The last test has no written-out lists; it works the expected
// order out afresh from the hierarchy before each step.
std::vector<std::string> g_calls;
// Shorter than a fixed step, so a frame or two of it runs no FixedUpdate.
constexpr float kShortFrame = 0.005f;

// Overrides the callbacks under test and changes nothing else. The label tells components apart in
// the shared list, as in "p.Awake" and "c.Awake".
class Recorder : public engine::Behaviour {
 public:
  explicit Recorder(std::string label) : label_(std::move(label)) {}

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* call) { g_calls.push_back(label_ + "." + call); }
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  // Hands the list over and leaves it empty, so the next comparison sees only later calls.
  std::vector<std::string> Take() { return std::exchange(g_calls, {}); }
  Engine world{1};
};

// The lambda builds a fresh tree for each instantiation, and captures the flag by value because it
// runs after this function has returned.
Prefab TwoLevel(bool childActive) {
  return Prefab("parent", [childActive] {
    auto parent = SceneObject::Make("parent");
    parent->AddComponent<Recorder>("p");
    auto& child = parent->CreateChild("child");
    child.AddComponent<Recorder>("c");
    // The recorder was added while the child was still active, yet a child built inactive must
    // wake only at its first activation; building the tree therefore runs no callbacks.
    child.SetActive(childActive);
    return parent;
  });
}

// Awake and OnEnable come as a pair for one object before its child's pair. The later phases
// instead run through the whole tree, parent first, before the next phase begins.
TEST_F(LifecycleTest, InstantiateWakesAndEnablesBeforeReturningThenStartsBeforeFirstUpdate) {
  world.Instantiate(TwoLevel(true));
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  // Long enough for one fixed step, unlike kShortFrame, so FixedUpdate shows up between Start and
  // Update.
  world.Step(0.02f);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"p.Start", "c.Start", "p.FixedUpdate", "c.FixedUpdate",
                                      "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
}

struct ActivationCase {
  // Becomes part of the test's name, so only letters, digits and underscores will do.
  const char* name;
  // A plain function pointer: the lambdas can capture nothing, so they get the objects they act on
  // as arguments.
  void (*act)(SceneObject& parent, SceneObject& child, SceneObject& other);
  // Calls left in the list when act returns; an act that clears g_calls midway is judged only on
  // what follows.
  std::vector<std::string> expected;
};

class ActivationTest : public LifecycleTest,
                       public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationTest, RecordsExpectedCalls) {
  // Starting point of the cases: an active parent with a child that has never woken, and a
  // separate inactive object to serve as an inactive parent.
  auto& parent = world.Instantiate(TwoLevel(false));
  auto& other = world.CreateObject("other");
  other.SetActive(false);
  // Drops the parent's own waking, which is not part of any case.
  Take();
  GetParam().act(parent, *parent.FindChild("child"), other);
  EXPECT_EQ(Take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationTest,
    ::testing::Values(ActivationCase{"ChildCreatedInactiveWakesAtFirstActivation",
                                     [](SceneObject&, SceneObject& c, SceneObject&) {
                                       c.SetActive(true);
                                     },
                                     {"c.Awake", "c.OnEnable"}},
                      ActivationCase{"SecondActivationOnlyEnables",
                                     [](SceneObject&, SceneObject& c, SceneObject&) {
                                       c.SetActive(true);
                                       c.SetActive(false);
                                       // Awake runs once in a component's life, so this second
                                       // activation adds only OnEnable.
                                       c.SetActive(true);
                                     },
                                     {"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}},
                      ActivationCase{"DeactivatingParentDisablesWholeTree",
                                     [](SceneObject& p, SceneObject& c, SceneObject&) {
                                       c.SetActive(true);
                                       // Forgets the child's waking, so the list holds only what
                                       // switching the parent off causes.
                                       g_calls.clear();
                                       p.SetActive(false);
                                     },
                                     {"p.OnDisable", "c.OnDisable"}},
                      ActivationCase{"ReparentUnderInactiveParentDisables",
                                     [](SceneObject&, SceneObject& c, SceneObject& o) {
                                       c.SetActive(true);
                                       g_calls.clear();
                                       // The child's own active flag stays on; it is the inactive
                                       // parent above it that disables it.
                                       c.SetParent(&o);
                                     },
                                     {"c.OnDisable"}},
                      ActivationCase{"ReparentBetweenActiveParentsChangesNothing",
                                     [](SceneObject& p, SceneObject& c, SceneObject&) {
                                       // Made before the list is cleared. Moving between two
                                       // active parents must not show up as a disable and enable
                                       // pair.
                                       auto& holder = p.CreateChild("holder");
                                       c.SetActive(true);
                                       g_calls.clear();
                                       c.SetParent(&holder);
                                     },
                                     {}},
                      ActivationCase{"InactiveParentKeepsActiveChildAsleep",
                                     [](SceneObject&, SceneObject& c, SceneObject& o) {
                                       // Moved while still inactive, so switching it on afterwards
                                       // cannot make it active in the hierarchy, and even Awake
                                       // has to wait.
                                       c.SetParent(&o);
                                       c.SetActive(true);
                                     },
                                     {}},
                      ActivationCase{"DisabledComponentWakesButDoesNotEnable",
                                     [](SceneObject&, SceneObject& c, SceneObject&) {
                                       // Awake depends on the object being active, OnEnable on the
                                       // component being enabled as well.
                                       c.GetComponent<Recorder>()->SetEnabled(false);
                                       c.SetActive(true);
                                     },
                                     {"c.Awake"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
  auto& parent = world.Instantiate(TwoLevel(true));
  // Gets Start out of the way, so the list below begins with Update.
  world.Step(kShortFrame);
  Take();
  engine::Ref<SceneObject> ref(parent);
  // Called between frames, so the object lives through the whole of the next step: its Update and
  // LateUpdate still run, and OnDisable and OnDestroy come after them. Two short frames add up to
  // 0.01 s, still too little for a FixedUpdate.
  world.Destroy(parent);
  EXPECT_TRUE(ref);  // still there for the rest of the frame
  world.Step(kShortFrame);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate",
                                      "p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
  auto& obj = world.CreateObject("obj");
  auto& a = obj.AddComponent<Recorder>("a");
  obj.AddComponent<Recorder>("b");
  engine::Ref<Recorder> refA(a);
  Take();
  // Destroyed before its first frame, the component still gets Start, Update and LateUpdate in
  // that frame, and only then goes. The object and its other component stay.
  world.Destroy(a);
  world.Step(kShortFrame);
  EXPECT_FALSE(refA);
  EXPECT_EQ(obj.components().size(), 1u);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                      "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : engine::Behaviour {
    void Update() override {
      // The flag makes this happen in the first Update only; a second spawn would add its waking
      // calls to the next frame's list.
      if (!done) engine::Instantiate(TwoLevel(true));
      done = true;
    }
    bool done = false;
  };
  world.CreateObject("spawner").AddComponent<Spawner>();
  world.Step(kShortFrame);
  // Waking happens inside Instantiate, in the middle of the Update phase. Even LateUpdate of the
  // same frame passes the new objects over, since they have not started.
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"}));
  world.Step(kShortFrame);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.Start", "c.Start", "p.Update", "c.Update",
                                              "p.LateUpdate", "c.LateUpdate"}));
}

// Says its label at every Update, and nothing else.
class Ticker : public engine::Behaviour {
 public:
  explicit Ticker(std::string label) : label(std::move(label)) {}
  void Update() override { g_calls.push_back(label); }
  std::string label;
};

// The engine keeps each subtree's behaviours between changes, and patches its lists as
// behaviours are switched on and off; whatever changes below an object that was already listed,
// the next frame's Updates still run in hierarchy order, for exactly the enabled ones.
TEST_F(LifecycleTest, UpdatesFollowTheHierarchyAfterEveryKindOfChangeBelowAListedObject) {
  // Uses the name as the ticker's label too, so the recorded order reads as a list of objects. A
  // null parent makes a root.
  auto make = [&](const std::string& name, SceneObject* parent) -> SceneObject& {
    SceneObject& o = world.CreateObject(name, parent);
    o.AddComponent<Ticker>(name);
    return o;
  };
  // The tree starts as r1 with a (holding a1), b and d, then r2 with c, which gives the order r1,
  // a, a1, b, d, r2, c.
  SceneObject& r1 = make("r1", nullptr);
  SceneObject& a = make("a", &r1);
  SceneObject& a1 = make("a1", &a);
  SceneObject& b = make("b", &r1);
  SceneObject& d = make("d", &r1);
  SceneObject& r2 = make("r2", nullptr);
  SceneObject& c = make("c", &r2);
  // Every Ticker on an active object, in hierarchy order, worked out afresh.
  auto expected = [&] {
    std::vector<std::string> order;
    // A std::function because the walk calls itself. An object's own tickers come before those of
    // its children, depth first.
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
      for (auto& component : o.components())
        if (auto* t = dynamic_cast<Ticker*>(component.get()); t && t->isActiveAndEnabled())
          order.push_back(t->label);
      for (auto& child : o.children()) walk(*child);
    };
    for (const SceneObject* root : world.Roots()) walk(*root);
    return order;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
  };
  // The changes build on one another and nothing is reset between them, so the order of entries
  // matters. Moving a under c, for example, turns the first order into r1, b, d, r2, c, a, a1, and
  // the next entry starts from there.
  const std::vector<Change> changes = {
      {"nothing", [] {}},
      {"a moved under c", [&] { a.SetParent(&c); }},
      {"b made the last of r1's children", [&] { b.SetAsLastSibling(); }},
      {"a second ticker deep in a moved subtree", [&] { a1.AddComponent<Ticker>("a1+"); }},
      {"b's ticker destroyed", [&] { world.Destroy(*b.GetComponent<Ticker>()); }},
      {"d destroyed", [&] { world.Destroy(d); }},
      {"a child made under a1", [&] { make("e", &a1); }},
      {"a back under r1, first",
       [&] {
         a.SetParent(&r1);
         // With d destroyed, a and b are the children left under r1; sending a and then b to the
         // end puts a first.
         a.SetAsLastSibling();
         b.SetAsLastSibling();
       }},
      {"a switched off", [&] { a.SetActive(false); }},
      {"c's ticker switched off", [&] { c.GetComponent<Ticker>()->SetEnabled(false); }},
      {"a switched on, r2 off",
       [&] {
         a.SetActive(true);
         r2.SetActive(false);
       }},
      {"r2 and c's ticker on, b off and on again",
       [&] {
         r2.SetActive(true);
         c.GetComponent<Ticker>()->SetEnabled(true);
         b.SetActive(false);
         b.SetActive(true);
       }},
      {"a1's tickers off one by one, a new child on",
       [&] {
         // Switches off both tickers, a1 and a1+, but not the object, so its children e and f must
         // go on ticking.
         for (auto& component : a1.components()) component->SetEnabled(false);
         make("f", &a1);
       }},
      {"nothing after it all", [] {}},
  };
  // Lets the engine list the whole tree once, so that each change meets lists already built.
  world.Step(kShortFrame);
  Take();
  for (const Change& change : changes) {
    change.apply();
    // Worked out before the step because destruction waits for the end of the frame: d still ticks
    // in the frame after its Destroy, and is missing only from the next entry's order.
    const std::vector<std::string> order = expected();
    world.Step(kShortFrame);
    EXPECT_EQ(Take(), order) << change.what;
  }
}

}  // namespace

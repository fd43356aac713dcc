// Scene objects: the hierarchy, local and world transforms, Euler angles, finding objects and
// components, templates, and objects kept across scene loads.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

#include "platform/engine/scene_manager.hpp"
#include "platform/engine/template.hpp"
#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

using SceneObjectTest = EngineTest;

// Angles are equal when they point the same way: 359.9999 and 0 are one angle.
::testing::AssertionResult sameAngles(Vec3 actual, Vec3 expected, float tolerance = 1e-2f) {
  // Each axis is compared on its own, as a distance round the circle. The actual angle must
  // already be wrapped into [0, 360), because that range is part of what the tests demand; the
  // expected one need not be.
  for (int i = 0; i < 3; ++i) {
    if (actual[i] < 0.0f || actual[i] >= 360.0f) {
      return ::testing::AssertionFailure()
             << "angle " << i << " = " << actual[i] << " is outside [0, 360)";
    }
    // Takes the shorter way round: for 359.9999 against 0, d is 359.9999 and 360 - d is about
    // 0.0001, which is within the default 0.01. Without the second distance the two would count as
    // almost a full turn apart. The plain difference is never smaller than this one, so handing a
    // mismatch to near still reports one.
    const float d = std::fmod(std::abs(actual[i] - expected[i]), 360.0f);
    if (std::min(d, 360.0f - d) > tolerance)
      return near(actual, expected, tolerance);
  }
  return ::testing::AssertionSuccess();
}

// Builds Hud > Panel > {Text, Icon}, reads the links both ways, then takes the tree apart to see
// that parent and children lists change together.
TEST_F(SceneObjectTest, HierarchyLinksParentsChildrenAndPaths) {
  SceneObject& hud = engine().createObject("Hud");
  SceneObject& panel = hud.createChild("Panel");
  SceneObject& text = panel.createChild("Text");
  SceneObject& icon = panel.createChild("Icon");
  icon.setActive(false);

  EXPECT_EQ(text.parent(), &panel);
  EXPECT_EQ(panel.children(), (std::vector<SceneObject*>{&text, &icon}));
  EXPECT_EQ(&text.root(), &hud);
  EXPECT_TRUE(text.isChildOf(hud));
  EXPECT_FALSE(hud.isChildOf(text));
  EXPECT_EQ(hud.findChild("Panel/Text"), &text);
  EXPECT_EQ(hud.findChild("Panel/Icon"), &icon) << "paths reach inactive children too";
  EXPECT_EQ(hud.findChild("Panel/Missing"), nullptr);
  EXPECT_EQ(hud.findChild("Text"), nullptr) << "a path starts at the direct children";

  // Detaching has to update both ends: Text loses its parent, and Panel's list shrinks to Icon
  // alone.
  text.setParent(nullptr);
  EXPECT_EQ(text.parent(), nullptr);
  EXPECT_EQ(panel.children(), std::vector<SceneObject*>{&icon});
  // An object never goes under its own descendant.
  hud.setParent(&icon);
  // Icon sits under Panel, which sits under Hud, so the call would have closed a loop. It is
  // refused and Hud stays a root; otherwise a walk up the parents, such as the one in walk below,
  // would not end.
  EXPECT_EQ(hud.parent(), nullptr);
}

// The scales here are uniform, so rotations and scales can be multiplied down the chain without
// skewing the axes, and the expected numbers can be worked out by hand.
TEST_F(SceneObjectTest, WorldTransformComposesRotatedAndScaledParents) {
  SceneObject& base = engine().createObject("Base");
  base.setPosition({10, 0, 0});
  base.setEulerAngles({0, 90, 0});
  base.setLocalScale(Vec3(2.0f));
  SceneObject& turret = base.createChild("Turret");
  turret.setLocalPosition({1, 0, 0});
  turret.setLocalEulerAngles({0, 90, 0});
  turret.setLocalScale(Vec3(3.0f));
  SceneObject& muzzle = turret.createChild("Muzzle");
  muzzle.setLocalPosition({0, 0, 1});

  // Yaw 90 turns +x to -z; the parent's scale stretches the child's offset.
  EXPECT_TRUE(near(turret.position(), {10, 0, -2}));
  // Both yaws are about the same vertical axis, so they add: 90 + 90 = 180.
  EXPECT_TRUE(sameAngles(turret.eulerAngles(), {0, 180, 0}));
  EXPECT_TRUE(near(turret.lossyScale(), Vec3(6.0f)));
  EXPECT_TRUE(near(turret.forward(), {0, 0, -1}));
  // Worked from the inside out: (0, 0, 1) times the turret's scale 3 is (0, 0, 3), its yaw 90
  // makes that (3, 0, 0), and its offset gives (4, 0, 0). The base doubles that to (8, 0, 0),
  // turns it to (0, 0, -8) and adds (10, 0, 0), which leaves (10, 0, -8).
  EXPECT_TRUE(near(muzzle.position(), {10, 0, -8}));

  // World setters must go back through the turret and the base to find the local value to store.
  // Reading the world pose afterwards composes the chain again, so an error in either direction
  // shows up.
  muzzle.setPosition({4, 1, 2});
  EXPECT_TRUE(near(muzzle.position(), {4, 1, 2}));
  EXPECT_TRUE(near(turret.inverseTransformPoint(turret.transformPoint({1, 2, 3})), {1, 2, 3}));
  muzzle.setRotation(quatFromEuler({10, 20, 30}));
  EXPECT_TRUE(sameRotation(muzzle.rotation(), quatFromEuler({10, 20, 30})));
  EXPECT_TRUE(sameAngles(muzzle.eulerAngles(), {10, 20, 30}));
}

// The scale is a single number on purpose of the checks below: with a uniform parent scale, the
// child's world scale is exactly its local scale times the parent's, whatever the rotation.
struct ParentPose {
  const char* name;
  Vec3 position;
  Vec3 euler;
  float scale;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// messages instead of the bytes of the struct.
void PrintTo(const ParentPose& c, std::ostream* out) {
  *out << c.name;
}

class SetParentTest : public EngineTest, public ::testing::WithParamInterface<ParentPose> {};

// Runs the same reparenting twice, once with the world pose held and once with the local pose
// held, and after each run detaches the child again. What is held fixed must read back as it was
// set, and the other pose has to follow from the parent.
TEST_P(SetParentTest, KeepsTheWorldPoseOrTheLocalOne) {
  const ParentPose& pose = GetParam();
  const Vec3 position{1, 2, 3};
  const Quat rotation = quatFromEuler({10, 20, 30});
  const Vec3 scale{1.5f};
  for (const bool keepWorld : {true, false}) {
    SCOPED_TRACE(keepWorld ? "keeping the world pose" : "keeping the local pose");
    SceneObject& parent = engine().createObject("Parent");
    parent.setPosition(pose.position);
    parent.setEulerAngles(pose.euler);
    parent.setLocalScale(Vec3(pose.scale));
    SceneObject& child = engine().createObject("Child");
    child.setPosition(position);
    child.setRotation(rotation);
    child.setLocalScale(scale);

    // With the "Rotated" parent and the world pose held, the offset (1, 2, 3) - (3, 1, 0) = (-2,
    // 1, 3) is turned back by yaw 90, so the stored local position becomes (-3, 1, -2).
    child.setParent(&parent, keepWorld);
    if (keepWorld) {
      EXPECT_TRUE(near(child.position(), position));
      EXPECT_TRUE(sameRotation(child.rotation(), rotation));
      // The parent's scale has to be divided out: under the "Scaled" parent of 2, the local scale
      // becomes 0.75 so that the world scale stays 1.5.
      EXPECT_TRUE(near(child.lossyScale(), scale));
    } else {
      EXPECT_TRUE(near(child.localPosition(), position));
      EXPECT_TRUE(sameRotation(child.localRotation(), rotation));
      EXPECT_TRUE(near(child.localScale(), scale));
      // Here the child moves in the world instead. Under the "Scaled" parent, local (1, 2, 3)
      // doubles to (2, 4, 6) and the parent's (0, 2, 0) brings it to (2, 6, 6), while its world
      // scale becomes 1.5 * 2 = 3.
      EXPECT_TRUE(near(child.position(), parent.transformPoint(position)));
      EXPECT_TRUE(sameRotation(child.rotation(), parent.rotation() * rotation));
      EXPECT_TRUE(near(child.lossyScale(), scale * pose.scale));
    }
    // Back to a root, keeping where it now is in the world.
    const Vec3 worldPosition = child.position();
    const Quat worldRotation = child.rotation();
    // The world pose is copied before this call because it is the reference for what follows.
    // Leaving out the second argument keeps the world pose, and a root has nothing above it, so
    // its local values must now equal its world ones.
    child.setParent(nullptr);
    EXPECT_TRUE(near(child.localPosition(), worldPosition));
    EXPECT_TRUE(sameRotation(child.localRotation(), worldRotation));
    // The child is a root again and would not go with its parent, so each is destroyed separately.
    // The frame carries out the removal before the next round creates objects of the same names.
    parent.destroy();
    child.destroy();
    engine().runFrame();
  }
}

INSTANTIATE_TEST_SUITE_P(Parents, SetParentTest,
                         ::testing::Values(ParentPose{"Moved", {3, 1, 0}, {0, 0, 0}, 1.0f},
                                           ParentPose{"Rotated", {3, 1, 0}, {0, 90, 0}, 1.0f},
                                           ParentPose{"Scaled", {0, 2, 0}, {0, 0, 0}, 2.0f},
                                           ParentPose{
                                               "RotatedAndScaled", {-4, 0, 5}, {30, 45, 10}, 0.5f}),
                         CaseName());

// The world pose walked up the chain from the local transforms alone, as a reader that keeps
// nothing would work it out.
struct Walked {
  Vec3 position;
  Quat rotation;
  Vec3 scale;
};

// Starts with the pose in the parent's space and lifts it one level per step, ending in world
// space at the root. It reads local values only, so a stale kept pose cannot leak into the
// expected result.
Walked walk(const SceneObject& o) {
  Walked w{o.localPosition(), o.localRotation(), o.localScale()};
  for (const SceneObject* up = o.parent(); up; up = up->parent()) {
    // Scale first, then rotation, then offset: a child's offset is measured in its parent's scaled
    // and turned axes. Another order would, for instance, scale the ancestor's own position too.
    w.position = up->localPosition() + up->localRotation() * (up->localScale() * w.position);
    w.rotation = up->localRotation() * w.rotation;
    // Multiplied axis by axis, with the rotations between levels ignored. That is the figure
    // lossyScale is held to; for the leaf below it starts as (1, 1, 1) * (1, 0.5, 1) * 2 = (2, 1,
    // 2).
    w.scale *= up->localScale();
  }
  return w;
}

// A kept world pose must follow every change that moves the object: its own transform, an
// ancestor's, a new parent. Each case first reads the poses (so they are kept), makes the
// change, then reads them again: the leaf's stamp must change with it, and a root's pose that
// nothing moved keeps its stamp.
TEST_F(SceneObjectTest, KeptWorldPoseFollowsEveryChangeAboveIt) {
  // References to the current round's objects, so one table of changes can serve a fresh tree each
  // time.
  struct Tree {
    SceneObject& top;
    SceneObject& middle;
    SceneObject& leaf;
    SceneObject& other;  // a root elsewhere
  };
  struct Case {
    const char* name;
    // A plain function pointer, which only a lambda without captures converts to. A change
    // therefore reaches the objects through its Tree argument alone.
    void (*change)(Tree&);
  };
  // The changes differ in the setter used and in the level they start from, because each setter
  // has to mark the poses below it as out of date by itself. Top is a root, so its local and world
  // setters store the same thing but are still separate entry points.
  const Case cases[] = {
      {"own local position",
       [](Tree& t) {
         t.leaf.setLocalPosition({0, 5, 0});
       }},
      {"own world rotation",
       [](Tree& t) {
         t.leaf.setRotation(quatFromEuler({0, 0, 40}));
       }},
      {"top's local position",
       [](Tree& t) {
         t.top.setLocalPosition({-7, 1, 2});
       }},
      {"top's world position",
       [](Tree& t) {
         t.top.setPosition({3, 3, 3});
       }},
      {"top's local rotation",
       [](Tree& t) {
         t.top.setLocalRotation(quatFromEuler({0, 90, 0}));
       }},
      {"top's world rotation",
       [](Tree& t) {
         t.top.setRotation(quatFromEuler({20, 0, 0}));
       }},
      {"top's local angles",
       [](Tree& t) {
         t.top.setLocalEulerAngles({0, 0, 90});
       }},
      {"top's world angles",
       [](Tree& t) {
         t.top.setEulerAngles({45, 0, 0});
       }},
      {"top's scale",
       [](Tree& t) {
         t.top.setLocalScale({1, 3, 0.5f});
       }},
      {"middle's position",
       [](Tree& t) {
         t.middle.setLocalPosition({0, 0, -4});
       }},
      {"middle under another root, local pose kept",
       [](Tree& t) { t.middle.setParent(&t.other, false); }},
      {"own parent changed, world pose kept", [](Tree& t) { t.leaf.setParent(&t.other, true); }},
      {"own parent changed, local pose kept", [](Tree& t) { t.leaf.setParent(&t.other, false); }},
      {"made a root, local pose kept", [](Tree& t) { t.leaf.setParent(nullptr, false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& top = engine().createObject("Top");
    top.setPosition({10, 0, 0});
    top.setEulerAngles({0, 30, 0});
    top.setLocalScale(Vec3(2.0f));
    SceneObject& middle = top.createChild("Middle");
    middle.setLocalPosition({1, 2, 0});
    middle.setLocalEulerAngles({10, 0, 0});
    // An uneven scale in the middle of the chain makes the order of scale and rotation matter; a
    // uniform one would hide a mix-up.
    middle.setLocalScale({1, 0.5f, 1});
    SceneObject& leaf = middle.createChild("Leaf");
    leaf.setLocalPosition({0, 0, 1});
    leaf.setLocalEulerAngles({0, 0, 15});
    // Shares both ancestors with the leaf but is not changed directly in any case. It must follow
    // changes above it and stay right when only the leaf moves or leaves.
    SceneObject& sibling = middle.createChild("Sibling");
    SceneObject& other = engine().createObject("Other");
    other.setPosition({-3, 4, 8});
    other.setEulerAngles({0, 120, 0});
    other.setLocalScale(Vec3(0.25f));
    Tree tree{top, middle, leaf, other};

    // Besides checking the starting poses, these reads make the engine keep them. Without them the
    // change would find nothing kept, and a missed update could not show.
    ASSERT_TRUE(near(leaf.position(), walk(leaf).position));
    ASSERT_TRUE(near(sibling.position(), walk(sibling).position));
    const std::uint64_t stamp = leaf.transformStamp();
    EXPECT_EQ(leaf.transformStamp(), stamp) << "reading again changes nothing";
    (void)other.position();
    const std::uint64_t otherStamp = other.transformStamp();

    c.change(tree);
    // Worked out from the local values after the change, so it holds for the reparenting cases as
    // well, where the chain above the leaf is a different one.
    const Walked after = walk(leaf);
    EXPECT_TRUE(near(leaf.position(), after.position));
    EXPECT_TRUE(sameRotation(leaf.rotation(), after.rotation));
    EXPECT_TRUE(near(leaf.lossyScale(), after.scale));
    // The fourth component is 1 so that the matrix applies its translation; the conversion to Vec3
    // drops it again. The matrix and transformPoint must agree on the same point.
    EXPECT_TRUE(
        near(leaf.transformPoint({1, 1, 1}), Vec3(leaf.localToWorld() * glm::vec4(1, 1, 1, 1))));
    // This holds even for the case that changes the parent and keeps the world pose: the position
    // reads the same, but the stamp still has to move on.
    EXPECT_NE(leaf.transformStamp(), stamp);
    // In some cases Other gains a child. That alters nothing about its own pose, so its stamp must
    // not change.
    EXPECT_EQ(other.transformStamp(), otherStamp) << "a pose above no change stays kept";
    const Walked sib = walk(sibling);
    EXPECT_TRUE(near(sibling.position(), sib.position));
    EXPECT_TRUE(sameRotation(sibling.rotation(), sib.rotation));

    // Which objects are roots depends on the case: the leaf is one after "made a root", and
    // otherwise goes with whatever it hangs under. Destroying just the roots takes the rest along,
    // the sibling included.
    for (SceneObject* o : {&top, &other, &middle, &leaf}) {
      if (!o->parent())
        o->destroy();
    }
    engine().runFrame();
  }
}

// The engine lists a watched object once for all the changes to its pose since the list was
// last taken, a child with its moved parent; unwatched objects never; a watched object that is
// no longer watched, or is gone, leaves the list, so the reader never meets a freed object.
TEST_F(SceneObjectTest, WatchedPosesThatChangeAreListedOnceUntilTaken) {
  std::vector<SceneObject*> changed;
  SceneObject& parent = engine().createObject("Parent");
  SceneObject& child = parent.createChild("Child");
  SceneObject& loner = engine().createObject("Loner");
  SceneObject& unwatched = engine().createObject("Unwatched");
  for (SceneObject* o : {&parent, &child, &loner})
    o->watchPose();
  // Empties the list of anything the set-up put there. The reads after it matter too: a change
  // lists an object only if its pose was read since the last change.
  engine().takeChangedPoses(changed);
  (void)child.position();
  (void)loner.position();

  // Two moves before the list is taken give one entry for the parent, and one for the child, whose
  // own local position was never touched. The parent comes before the child.
  parent.setPosition({1, 0, 0});
  parent.setPosition({2, 0, 0});
  unwatched.setPosition({5, 5, 5});
  loner.setEulerAngles({0, 90, 0});
  engine().takeChangedPoses(changed);
  EXPECT_EQ(changed, (std::vector<SceneObject*>{&parent, &child, &loner}));
  engine().takeChangedPoses(changed);
  EXPECT_TRUE(changed.empty()) << "taken, so listed only after the next change";

  // A change nobody has read yet lists nothing new, and a read and a change list it again.
  (void)loner.position();
  loner.setPosition({0, 1, 0});
  loner.setPosition({0, 2, 0});
  (void)loner.position();
  // The read just above makes the pose current again, so this move would list the loner anew; it
  // is still on the untaken list from the earlier move and must not appear twice.
  loner.setPosition({0, 3, 0});
  engine().takeChangedPoses(changed);
  EXPECT_EQ(changed, (std::vector<SceneObject*>{&loner}));

  // Watched twice, unwatched once: still listed; unwatched again: it leaves the list at once.
  (void)loner.position();
  // Watches are counted: this is the loner's second, the next line brings it back to one, and the
  // later unwatchPose to zero, by which time the loner is already listed.
  loner.watchPose();
  loner.unwatchPose();
  loner.setPosition({0, 4, 0});
  (void)parent.position();
  (void)child.position();
  // Puts the parent and child on the list just before they are destroyed, so their removal has to
  // take them off it as well.
  parent.setPosition({3, 0, 0});
  loner.unwatchPose();
  parent.destroy();
  engine().runFrame();
  engine().takeChangedPoses(changed);
  EXPECT_TRUE(changed.empty()) << "the loner is no longer watched and the others are gone";
}

TEST_F(SceneObjectTest, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vec3 set;
    Vec3 read;
  };
  // Once wrapped, the pitches stay within -90 to 90, such as 300 for -60. Beyond that the same
  // rotation reads back as other angles: pitch 100 equals pitch 80 with yaw 180 and roll 180, so a
  // component-wise comparison would fail.
  const Case cases[] = {
      {{-90, 0, 0}, {270, 0, 0}},       {{0, -45, 0}, {0, 315, 0}},
      {{0, 0, -10}, {0, 0, 350}},       {{370, 0, 0}, {10, 0, 0}},
      {{0, 720, 0}, {0, 0, 0}},         {{0, 360, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},     {{45, 200, 300}, {45, 200, 300}},
      {{300, 100, 5}, {300, 100, 5}},   {{80, 359, 1}, {80, 359, 1}},
      {{350, 10, 180}, {350, 10, 180}},
  };
  // A turned parent makes the local and world angles differ, so setEulerAngles cannot pass by
  // simply storing what it was given.
  SceneObject& parent = engine().createObject("Parent");
  parent.setEulerAngles({15, 70, 5});
  SceneObject& object = parent.createChild("Object");
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "set " << c.set.x << ", " << c.set.y << ", " << c.set.z);
    object.setLocalEulerAngles(c.set);
    EXPECT_TRUE(sameAngles(object.localEulerAngles(), c.read));
    object.setEulerAngles(c.set);
    EXPECT_TRUE(sameAngles(object.eulerAngles(), c.read));
    // The same round trip through the bare conversions, which tells a conversion error from one in
    // the object's transform.
    EXPECT_TRUE(sameAngles(eulerFromQuat(quatFromEuler(c.set)), c.read));
  }
}

// The first three cases turn about one axis and fix the signs; the last three combine two angles
// and fix the order.
TEST_F(SceneObjectTest, EulerAnglesTurnYawThenPitchThenRoll) {
  struct Case {
    Vec3 euler;
    Vec3 axis;
    Vec3 turned;
  };
  // Positive yaw turns to the right (+x), positive pitch looks down.
  const Case cases[] = {
      {{0, 90, 0}, kVecForward, {1, 0, 0}}, {{90, 0, 0}, kVecForward, {0, -1, 0}},
      {{0, 0, 90}, kVecUp, {-1, 0, 0}},     {{30, 90, 0}, kVecForward, {0.8660254f, -0.5f, 0}},
      {{0, 90, 90}, kVecUp, {0, 0, 1}},     {{90, 0, 90}, kVecRight, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
    // For a vector the roll acts first, then the pitch, then the yaw. With {30, 90, 0}, forward is
    // pitched to (0, -0.5, 0.866) and then yawed to (0.866, -0.5, 0); the other order would give
    // (1, 0, 0), since pitch leaves the x axis alone.
    EXPECT_TRUE(near(quatFromEuler(c.euler) * c.axis, c.turned));
  }
}

TEST_F(SceneObjectTest, FindsObjectsAndComponentsInCreationOrder) {
  SceneObject& first = engine().createObject("First");
  SceneObject& hidden = engine().createObject("Hidden");
  SceneObject& last = engine().createObject("Last");
  for (SceneObject* o : {&first, &hidden, &last})
    o->setTag("Enemy");
  // Set before the components are added, so t2 sits on an inactive object from the start: it is
  // left out of the default searches and appears in its creation place when inactive ones are
  // included.
  hidden.setActive(false);
  Ticker& t1 = first.addComponent<Ticker>();
  Ticker& t2 = hidden.addComponent<Ticker>();
  Ticker& t3 = last.addComponent<Ticker>();

  EXPECT_EQ(engine().findWithTag("Enemy"), &first);
  EXPECT_EQ(engine().findAllWithTag("Enemy"), (std::vector<SceneObject*>{&first, &last}));
  EXPECT_EQ(engine().findWithTag("Player"), nullptr);
  EXPECT_EQ(engine().find("Hidden"), nullptr);
  EXPECT_EQ(engine().find("Hidden", FindMode::IncludeInactive), &hidden);
  EXPECT_EQ(engine().findComponent<Ticker>(), &t1);
  EXPECT_EQ(engine().findComponents<Ticker>(), (std::vector<Ticker*>{&t1, &t3}));
  EXPECT_EQ(engine().findComponents<Ticker>(FindMode::IncludeInactive),
            (std::vector<Ticker*>{&t1, &t2, &t3}));

  // Leaves no active ticker: t1 and t2 are on inactive objects and t3 is disabled. Last is still
  // found by its tag, as disabling a component does not make its object inactive.
  first.setActive(false);
  t3.setEnabled(false);
  EXPECT_EQ(engine().findWithTag("Enemy"), &last);
  EXPECT_EQ(engine().findComponent<Ticker>(), nullptr) << "disabled components are not active";
  EXPECT_EQ(engine().findComponent<Ticker>(FindMode::IncludeInactive), &t1);
}

// The engine keeps, for each type looked for, the components of that type: they stay in
// creation order, derived types included, as components come and go after the first look.
TEST_F(SceneObjectTest, KeepsFindingComponentsInCreationOrderAsTheyComeAndGo) {
  class LoudTicker : public Ticker {};
  class Other : public Component {};
  SceneObject& a = engine().createObject("A");
  SceneObject& b = engine().createObject("B");
  Ticker& t1 = a.addComponent<Ticker>();
  Other& other = a.addComponent<Other>();
  // This first look makes the engine start keeping a list for Ticker, so the additions and
  // removals below exercise its upkeep.
  EXPECT_EQ(engine().findComponents<Ticker>(), (std::vector<Ticker*>{&t1}));

  // Added to B before t3 is added to A, so order by component and order by object differ: grouping
  // by object would give t1, t3, t2.
  LoudTicker& t2 = b.addComponent<LoudTicker>();
  Ticker& t3 = a.addComponent<Ticker>();
  EXPECT_EQ(engine().findComponents<Ticker>(), (std::vector<Ticker*>{&t1, &t2, &t3}));
  EXPECT_EQ(engine().findComponents<LoudTicker>(), (std::vector<LoudTicker*>{&t2}));

  // One component goes on its own and one, t2, goes with its object. Both must leave the kept
  // lists, t2 that of its base type as well as its own.
  engine().destroy(t1);
  engine().destroy(b);
  engine().runFrame();
  SceneObject& c = engine().createObject("C");
  Ticker& t4 = c.addComponent<Ticker>();
  EXPECT_EQ(engine().findComponents<Ticker>(), (std::vector<Ticker*>{&t3, &t4}));
  EXPECT_EQ(engine().findComponent<Ticker>(), &t3);
  EXPECT_TRUE(engine().findComponents<LoudTicker>().empty());
  // A first look after all that finds the same as a kept list does.
  EXPECT_EQ(engine().findComponents<Component>(), (std::vector<Component*>{&other, &t3, &t4}));
}

TEST_F(SceneObjectTest, TemplateBuildsItsTreeUnderAParentAtAPose) {
  bool treeCompleteAtCreate = false;
  const Template squad{"Squad", [&](SceneObject& root) {
                         probe(root, "Squad").whenCreate = [&](Probe& p) {
                           // The probe is added before the children are built, so this finds the
                           // radio only if onCreate is held back until the builder has returned.
                           treeCompleteAtCreate = p.object().findChild("Lead/Radio") != nullptr;
                         };
                         root.createChild("Lead").createChild("Radio").setLocalPosition({0, 1, 0});
                       }};
  SceneObject& base = engine().createObject("Base");
  base.setPosition({1, 0, 0});
  base.setEulerAngles({0, 45, 0});
  const Quat facing = quatFromEuler({0, 90, 0});

  // The pose given is a world pose: the result must stand at (5, 0, 5) facing yaw 90 although its
  // parent is moved and turned by 45.
  SceneObject& made = engine().instantiate(squad, {5, 0, 5}, facing, &base);
  EXPECT_EQ(made.name(), "Squad");
  EXPECT_EQ(made.parent(), &base);
  EXPECT_TRUE(near(made.position(), {5, 0, 5}));
  EXPECT_TRUE(sameRotation(made.rotation(), facing));
  ASSERT_NE(made.findChild("Lead/Radio"), nullptr);
  // The radio is 1 above the root, and a yaw leaves a vertical offset alone: (5, 0, 5) + (0, 1,
  // 0).
  EXPECT_TRUE(near(made.findChild("Lead/Radio")->position(), {5, 1, 5}));
  EXPECT_TRUE(treeCompleteAtCreate) << "onCreate runs once the whole tree is built";

  SceneObject& second = engine().instantiate(squad);
  EXPECT_EQ(second.parent(), nullptr);
  EXPECT_NE(&second, &made);
  // Base plus two squads of three objects each, Squad, Lead and Radio: 1 + 2 * 3 = 7. An object
  // left over from either build would raise the count.
  EXPECT_EQ(engine().findAllWithTag("Untagged").size(), 7u);
}

TEST_F(SceneObjectTest, KeptObjectSurvivesASingleLoad) {
  struct Case {
    const char* name;
    const char* kept;  // path from the root of the object told to stay
  };
  for (const Case& c : {Case{"the root", ""}, Case{"a child keeps its root", "Gear"}}) {
    SCOPED_TRACE(c.name);
    // Both rounds write under the label "Keeper", so lines from the first would otherwise fail the
    // exact comparison in the second.
    journal_.clear();
    engine().scenes().registerScene("Base", 0, [&](Engine& e) {
      SceneObject& keeper = e.createObject("Keeper");
      probe(keeper, "Keeper");
      keeper.createChild("Gear");
      e.createObject("Crate");
    });
    engine().scenes().registerScene("Field", 1, [](Engine& e) { e.createObject("Tree"); });
    ASSERT_TRUE(engine().scenes().loadImmediately("Base"));
    SceneObject* keeper = engine().find("Keeper");
    ASSERT_NE(keeper, nullptr);
    // A Ref reads as false once its object is gone, so survival can be tested after the load
    // without touching a pointer that may dangle.
    const Ref<SceneObject> keeperRef(keeper);
    const Ref<SceneObject> crate(engine().find("Crate"));
    SceneObject* kept = *c.kept ? keeper->findChild(c.kept) : keeper;
    // In the "Gear" round the request is made on the child, yet the whole tree must stay, because
    // a child lives and dies with its root.
    kept->keepAcrossLoads();

    engine().scenes().loadScene("Field");
    frame();
    EXPECT_TRUE(keeperRef);
    EXPECT_NE(keeperRef->findChild("Gear"), nullptr);
    EXPECT_FALSE(crate);
    EXPECT_NE(engine().find("Tree"), nullptr);
    // One creation, one enabling and one start, with nothing after them: the load neither rebuilt
    // the keeper nor switched it off and on.
    EXPECT_EQ(linesOf("Keeper"), (Journal{"Keeper:onCreate", "Keeper:onEnable", "Keeper:onStart"}));
    // A kept object would outlive the next round's load too, and that round's search by name could
    // then return this old keeper.
    keeperRef->destroy();
    frame();
  }
}

}  // namespace
}  // namespace platform::test

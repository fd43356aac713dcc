// Trigger volumes: enter, stay and exit over a scripted path, for every kind of collider that can
// pass through one, and how overlaps end when a collider leaves the world.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "physics_fixture.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/character_mover.hpp"
#include "platform/physics/rigid_body.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace platform::test {
namespace {

// How the runner crosses the zone.
enum class Runner { KinematicBody, CharacterMover, MovedStaticBox, DynamicBody };

// One way of crossing the zone. The cases share the expected steps, so a runner whose overlap
// shows up a step early or late fails on its own name.
struct PathCase {
  // Becomes the last part of the test's name in gtest, so it has to be unique in its list and made
  // only of letters, digits and underscores.
  const char* name;
  Runner runner;
};

class TriggerPathTest : public PhysicsTest, public ::testing::WithParamInterface<PathCase> {};

// A 2 m trigger cube at the origin; the runner, 1 m across, starts at x = -3 and moves
// kStep along x in every physics step until it is well past the far side.
constexpr float kStart = -3.0f;
// Picked clear of the edges: the centre is at -1.57 after 11 moves and -1.44 after 12, then at
// 1.42 after 34 and 1.55 after 35. No position comes close to the 1.5 m reach, so float rounding
// cannot shift the expected steps.
constexpr float kStep = 0.13f;
// 45 moves end at x = -3 + 45 * 0.13 = 2.85, well beyond the reach of 1.5 on the far side.
constexpr int kMoves = 45;
constexpr float kReach = 1.0f + 0.5f;  // half the zone plus half the runner

// Works out the overlapping steps from the path alone and holds every recorder on both objects to
// them, so the four runners must give the same sequence of events.
TEST_P(TriggerPathTest, EntersOnceStaysEachStepAndExitsOnce) {
  SceneObject& zone = object("Zone");
  zone.setTag("Zone");
  auto& zoneBox = zone.addComponent<BoxCollider>(Vec3(2.0f));
  zoneBox.setTrigger(true);
  // Two recorders on one object show that every component on it is told, and that neither is told
  // twice.
  auto& zoneA = zone.addComponent<Recorder>(&world());
  auto& zoneB = zone.addComponent<Recorder>(&world());

  SceneObject& runner = object("Runner", Vec3(kStart, 0.0f, 0.0f));
  runner.setTag("Runner");
  Collider* runnerCollider = nullptr;
  const Runner kind = GetParam().runner;
  // The mover is itself the collider the events must name, so this runner gets no box.
  if (kind == Runner::CharacterMover) {
    auto& mover = runner.addComponent<CharacterMover>(0.5f, 1.0f);
    runnerCollider = &mover;
    // The lambda keeps its own count of moves, hence mutable; it captures the mover by reference,
    // so the component has to stay where it is for the whole run.
    runner.addComponent<StepDriver>([&mover, moves = 0](SceneObject&) mutable {
      if (moves++ < kMoves)
        mover.move(Vec3(kStep, 0.0f, 0.0f));
    });
  } else {
    runnerCollider = &runner.addComponent<BoxCollider>(Vec3(1.0f));
    // Moved by the simulation alone: without gravity it stays on the x axis, and with no driver to
    // stop it, it coasts on through the spare steps.
    if (kind == Runner::DynamicBody) {
      auto& body = runner.addComponent<RigidBody>();
      body.setUseGravity(false);
      // Metres per step over seconds per step: 0.13 m in 1/60 s is 7.8 m/s, which covers the same
      // kStep as the driven runners.
      body.setVelocity(Vec3(kStep / static_cast<float>(GameTime::kPhysicsStep), 0.0f, 0.0f));
    } else {
      // The moved static box takes the same driver but has no body, so only its changed position
      // can tell the world that it moved.
      if (kind == Runner::KinematicBody)
        runner.addComponent<RigidBody>().setKinematic(true);
      runner.addComponent<StepDriver>([moves = 0](SceneObject& o) mutable {
        if (moves++ < kMoves)
          o.setPosition(o.position() + Vec3(kStep, 0.0f, 0.0f));
      });
    }
  }
  auto& runnerA = runner.addComponent<Recorder>(&world());
  auto& runnerB = runner.addComponent<Recorder>(&world());

  // The five steps after the last move leave room for a stray event, which would upset the counts
  // below.
  steps(kMoves + 5);

  // After k steps the runner has moved k times; it overlaps while within reach of the centre.
  std::vector<std::uint64_t> overlapping;
  // With these numbers k runs from 12 to 34, which makes 23 overlapping steps.
  for (int k = 1; k <= kMoves; ++k) {
    if (std::abs(kStart + static_cast<float>(k) * kStep) < kReach)
      overlapping.push_back(k);
  }
  ASSERT_FALSE(overlapping.empty());
  const std::uint64_t first = overlapping.front();
  const std::uint64_t last = overlapping.back();

  // The first overlapping step gives the enter and the others a stay each, so 1 enter in step 12,
  // 22 stays, and the exit in step 35, the first one without overlap.
  for (const Recorder* r : {&zoneA, &zoneB, &runnerA, &runnerB}) {
    EXPECT_EQ(r->count("enter"), 1);
    EXPECT_EQ(r->count("exit"), 1);
    EXPECT_EQ(r->count("stay"), static_cast<int>(overlapping.size()) - 1);
    EXPECT_EQ(r->count("collision"), 0);
    ASSERT_FALSE(r->seen.empty());
    EXPECT_EQ(r->seen.front().kind, "enter");
    EXPECT_EQ(r->seen.front().step, first);
    EXPECT_EQ(r->seen.back().kind, "exit");
    EXPECT_EQ(r->seen.back().step, last + 1);
  }
  // Each side's events must name the opposite object, its tag and the very collider that took
  // part, not the listener's own.
  for (const Recorder* r : {&zoneA, &zoneB}) {
    for (const Seen& s : r->seen) {
      EXPECT_EQ(s.other.get(), &runner);
      EXPECT_EQ(s.tag, "Runner");
      EXPECT_EQ(s.contact.collider.get(), runnerCollider);
    }
  }
  for (const Recorder* r : {&runnerA, &runnerB}) {
    for (const Seen& s : r->seen) {
      EXPECT_EQ(s.other.get(), &zone);
      EXPECT_EQ(s.tag, "Zone");
      EXPECT_EQ(s.contact.collider.get(), &zoneBox);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runners, TriggerPathTest,
                         ::testing::Values(PathCase{"KinematicBody", Runner::KinematicBody},
                                           PathCase{"CharacterMover", Runner::CharacterMover},
                                           PathCase{"MovedStaticBox", Runner::MovedStaticBox},
                                           PathCase{"DynamicBody", Runner::DynamicBody}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// A crate sits inside a trigger zone; then something takes it out of the world.
struct LeaveCase {
  const char* name;
  // A plain function pointer, so the lambdas in the list cannot capture and get all they act on as
  // arguments.
  void (*leave)(SceneObject& crate, BoxCollider& crateBox);
  bool crateSeesExit;   // the crate's own components are still live to hear it
  bool exitNamesCrate;  // the zone's exit still reaches the crate object
};

class TriggerLeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

// Lets the overlap settle, takes the crate out between two steps, and then looks only at events
// from later steps.
TEST_P(TriggerLeaveTest, LeavingTheWorldEndsTheOverlapWithOneExit) {
  SceneObject& zone = object("Zone");
  zone.addComponent<BoxCollider>(Vec3(4.0f)).setTrigger(true);
  auto& zoneSeen = zone.addComponent<Recorder>(&world());

  SceneObject& crate = object("Crate", Vec3(0.5f, 0.0f, 0.0f));
  crate.setTag("Crate");
  auto& crateBox = crate.addComponent<BoxCollider>();
  // Kept outside the crate, which may be gone by the time the test reads it.
  std::vector<Seen> crateSeen;
  // The crate's recorder copies each event out as it comes, so the list can still be read after
  // the crate and its recorder are destroyed.
  crate.addComponent<Recorder>(&world()).whenSeen = [&](const Seen& s) { crateSeen.push_back(s); };

  steps(3);
  // Pins the start at exactly three events a side; the loop over crateSeen further down relies on
  // that when it begins at index 3.
  ASSERT_EQ(zoneSeen.kinds(), (std::vector<std::string>{"enter", "stay", "stay"}));
  ASSERT_EQ(crateSeen.size(), 3u);

  GetParam().leave(crate, crateBox);
  // The count stands at 3 here. An exit noted inside the leave call would carry step 3 and be
  // filtered out below, so the test demands that it comes with a later step.
  const std::uint64_t leftAt = world().stepCount();
  steps(4);

  std::vector<Seen> after;
  for (const Seen& s : zoneSeen.seen) {
    if (s.step > leftAt)
      after.push_back(s);
  }
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.back().kind, "exit");
  EXPECT_EQ(zoneSeen.count("exit"), 1);
  // Rules out a second enter after the crate has left.
  for (const Seen& s : after)
    EXPECT_TRUE(s.kind == "exit" || s.kind == "stay") << s.kind;
  // The tag is text held in the event, so it still says what left even where the object itself is
  // gone.
  EXPECT_EQ(after.back().tag, "Crate");
  // Read four steps after the leaving, when the reference to a destroyed crate has become null.
  EXPECT_EQ(after.back().other.get() != nullptr, GetParam().exitNamesCrate);

  std::vector<std::string> crateAfter;
  // Skips the enter and two stays from before the crate left.
  for (std::size_t i = 3; i < crateSeen.size(); ++i)
    crateAfter.push_back(crateSeen[i].kind);
  if (GetParam().crateSeesExit) {
    EXPECT_EQ(crateAfter, std::vector<std::string>{"exit"});
  } else {
    EXPECT_TRUE(crateAfter.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeaveTest,
    ::testing::Values(
        LeaveCase{"DisableCollider", [](SceneObject&, BoxCollider& box) { box.setEnabled(false); },
                  true, true},
        LeaveCase{"DeactivateObject",
                  [](SceneObject& crate, BoxCollider&) { crate.setActive(false); }, false, true},
        LeaveCase{"DestroyObject", [](SceneObject& crate, BoxCollider&) { crate.destroy(); }, false,
                  false}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(TriggerLeaveTest, ReenabledColliderEntersAgain) {
  SceneObject& zone = object("Zone");
  zone.addComponent<BoxCollider>(Vec3(4.0f)).setTrigger(true);
  auto& seen = zone.addComponent<Recorder>(&world());
  auto& crateBox = object("Crate").addComponent<BoxCollider>();

  steps(2);
  // Off and on again with no step between must still count as leaving: the zone hears an exit and
  // a new enter, not an unbroken run of stays.
  crateBox.setEnabled(false);
  crateBox.setEnabled(true);
  steps(2);

  EXPECT_EQ(seen.kinds(), (std::vector<std::string>{"enter", "stay", "exit", "enter", "stay"}));
}

TEST_F(TriggerLeaveTest, PickupDestroyedOnEnterHearsNothingMore) {
  SceneObject& player = object("Player");
  player.addComponent<BoxCollider>(Vec3(2.0f)).setTrigger(true);
  auto& playerSeen = player.addComponent<Recorder>(&world());
  // Destroys the pickup from inside the player's own event, while the world is still handing out
  // events for that step.
  playerSeen.whenSeen = [](const Seen& s) {
    if (s.kind == "enter" && s.other)
      s.other->destroy();
  };

  // Reach is 1 + 0.25 = 1.25 m. At 0.25 m a step the pickup only touches after seven moves, at x =
  // 1.25, and is inside after eight, at x = 1.0, so twenty steps are plenty.
  SceneObject& pickup = object("Pickup", Vec3(3.0f, 0.0f, 0.0f));
  pickup.setTag("Ammo");
  pickup.addComponent<BoxCollider>(Vec3(0.5f));
  pickup.addComponent<RigidBody>().setKinematic(true);
  pickup.addComponent<StepDriver>(
      [](SceneObject& o) { o.setPosition(o.position() - Vec3(0.25f, 0.0f, 0.0f)); });
  std::vector<std::string> pickupSeen;
  pickup.addComponent<Recorder>(&world()).whenSeen = [&](const Seen& s) {
    pickupSeen.push_back(s.kind);
  };

  steps(20);

  // Stays empty only if the player is told first and the pickup's own enter is then held back
  // because it was destroyed.
  EXPECT_TRUE(pickupSeen.empty());
  ASSERT_EQ(playerSeen.kinds(), (std::vector<std::string>{"enter", "exit"}));
  // The exit follows one step after the enter with no stay between, and has only the tag left to
  // say what it was.
  EXPECT_EQ(playerSeen.seen[1].step, playerSeen.seen[0].step + 1);
  EXPECT_FALSE(playerSeen.seen[1].other);
  EXPECT_EQ(playerSeen.seen[1].tag, "Ammo");
  EXPECT_EQ(engine().find("Pickup"), nullptr);
}

TEST_F(TriggerLeaveTest, ColliderDisabledBeforeItsEnterGetsNeitherEnterNorExit) {
  SceneObject& zone = object("Zone");
  zone.addComponent<BoxCollider>(Vec3(4.0f)).setTrigger(true);
  auto& seen = zone.addComponent<Recorder>(&world());
  SceneObject& first = object("First");
  first.addComponent<BoxCollider>();
  SceneObject& second = object("Second");
  auto& secondBox = second.addComponent<BoxCollider>();
  std::vector<std::string> secondSeen;
  second.addComponent<Recorder>(&world()).whenSeen = [&](const Seen& s) {
    secondSeen.push_back(s.kind);
  };
  // Both enter in the same step; the first one's enter switches the second one off.
  seen.whenSeen = [&](const Seen& s) {
    // Counts on the enter for First coming before the one for Second; the other way round, Second
    // would show up in the zone's events.
    if (s.kind == "enter" && s.other.get() == &first)
      secondBox.setEnabled(false);
  };

  steps(3);

  // All three events belong to First. Second's overlap was found but never announced, so it must
  // not get an exit either.
  EXPECT_EQ(seen.kinds(), (std::vector<std::string>{"enter", "stay", "stay"}));
  for (const Seen& s : seen.seen)
    EXPECT_EQ(s.other.get(), &first);
  EXPECT_TRUE(secondSeen.empty());
}

TEST_F(TriggerLeaveTest, TriggerOnlyOverlapsOnItsOwnObjectDoNotCount) {
  SceneObject& soldier = object("Soldier");
  soldier.addComponent<BoxCollider>();
  // The 3 m trigger encloses the solid box beside it on the same object, so the two overlap in
  // every step and still nothing may be reported.
  soldier.addComponent<BoxCollider>(Vec3(3.0f)).setTrigger(true);
  auto& seen = soldier.addComponent<Recorder>(&world());

  steps(3);

  EXPECT_TRUE(seen.seen.empty());
}

// A zone with nothing around it is not tested again while nothing changes near it; a collider
// made in it, or a body the simulation moves into it (with no stamp to show it moved), is still
// seen in the step it comes.
TEST_F(TriggerLeaveTest, AZoneLeftAloneSeesWhatIsMadeInItOrFallsIntoIt) {
  SceneObject& zone = object("Zone");
  zone.addComponent<BoxCollider>(Vec3(2.0f)).setTrigger(true);
  auto& seen = zone.addComponent<Recorder>(&world());
  SceneObject& ball = object("Ball", Vec3(0.0f, 6.0f, 0.0f));
  ball.setTag("Ball");
  ball.addComponent<SphereCollider>(0.25f);
  ball.addComponent<RigidBody>();
  steps(5);
  ASSERT_TRUE(seen.seen.empty());

  // Lies wholly inside the zone but off the ball's path: its near side is at z = 0.35 and the ball
  // reaches only to z = 0.25, so the ball falls past it.
  object("Crate", Vec3(0.0f, -0.5f, 0.6f)).addComponent<BoxCollider>(Vec3(0.5f));
  steps(1);
  EXPECT_EQ(seen.kinds(), std::vector<std::string>{"enter"});
  // Asks for the ball by tag, since the crate's enter is already in the list.
  const auto fell = [&] {
    return std::any_of(seen.seen.begin(), seen.seen.end(),
                       [](const Seen& s) { return s.kind == "enter" && s.tag == "Ball"; });
  };
  // About a second's fall, from a height where its bounds were far from the zone's; it drops
  // some 20 cm a step by the time it reaches the zone's top at y = 1.
  for (int i = 0; i < 80 && !fell(); ++i) {
    steps(1);
    if (!fell()) {
      // The ball's lowest point may be up to 30 cm below the zone's top at y = 1, more than one
      // step's drop, so seeing it in the step it arrives passes and missing it fails soon after.
      ASSERT_GT(ball.position().y - 0.25f, 0.7f) << "deep in the zone and not seen";
    }
  }
  EXPECT_TRUE(fell());
}

// A zone and a crate that stand still are not tested again while nothing changes about them;
// every change that moves or reshapes one of them, through its own object or one above it,
// must still end the overlap or begin it. The zone hangs under a post and the crate under a
// shelf; after five steps the change is made. The nudges leave the two a centimetre apart or
// bring them together from there, so their bounding boxes overlap before and after and only
// a new test can tell.
struct ChangeCase {
  const char* name;
  Vec3 shelfAt;
  bool kinematicCrate;
  void (*change)(SceneObject& post, SceneObject& shelf, BoxCollider& zone, BoxCollider& crate);
  // Whether the two overlap before the change. Each change turns this round, so it alone decides
  // if an exit or an enter is expected.
  bool startsInside;
};

// gtest finds this through the parameter's namespace and prints the case's name in failures
// instead of the struct's raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* out) {
  *out << c.name;
}

class TriggerRestingPairTest : public PhysicsTest,
                               public ::testing::WithParamInterface<ChangeCase> {};

constexpr Vec3 kShelfInside{2.0f, 0.0f, 0.0f};    // puts the crate at x = 1.2, inside the zone
constexpr Vec3 kShelfJustOut{2.31f, 0.0f, 0.0f};  // the crate's face 1 cm from the zone's
constexpr int kRestSteps = 5;

TEST_P(TriggerRestingPairTest, ChangesAboveOrToTheShapeStillEndOrBeginTheOverlap) {
  const ChangeCase& c = GetParam();
  SceneObject& post = object("Post");
  SceneObject& zoneObject = post.createChild("Zone");
  auto& zone = zoneObject.addComponent<BoxCollider>(Vec3(2.0f));
  zone.setTrigger(true);
  auto& seen = zoneObject.addComponent<Recorder>(&world());
  SceneObject& shelf = object("Shelf", c.shelfAt);
  SceneObject& crateObject = shelf.createChild("Crate");
  // Offset from the shelf, so that turning or scaling the shelf moves the crate too. With the
  // shelf at x = 2.0 the crate's centre is at 1.2 and its near face at 0.7, 30 cm inside the
  // zone's face at 1.
  crateObject.setLocalPosition({-0.8f, 0.0f, 0.0f});
  auto& crate = crateObject.addComponent<BoxCollider>(Vec3(1.0f));
  if (c.kinematicCrate)
    crateObject.addComponent<RigidBody>().setKinematic(true);

  steps(kRestSteps);
  c.change(post, shelf, zone, crate);
  steps(kRestSteps);

  std::vector<std::string> expected;
  // Replays the ten steps. Starting inside gives enter, four stays and an exit in step 6; starting
  // outside gives nothing for five steps, then enter and four stays.
  for (int k = 1; k <= 2 * kRestSteps; ++k) {
    const bool inside = (k <= kRestSteps) == c.startsInside;
    // The first step has none before it, so an overlap there is an enter and not a stay.
    const bool wasInside = k > 1 && ((k - 1 <= kRestSteps) == c.startsInside);
    if (inside)
      expected.push_back(wasInside ? "stay" : "enter");
    else if (wasInside)
      expected.push_back("exit");
  }
  EXPECT_EQ(seen.kinds(), expected);
  const auto at = std::find_if(seen.seen.begin(), seen.seen.end(), [](const Seen& s) {
    return s.kind == (std::string(GetParam().startsInside ? "exit" : "enter"));
  });
  ASSERT_NE(at, seen.seen.end());
  // Whichever way it goes, the event must come in step 6, the very first after the change.
  EXPECT_EQ(at->step, static_cast<std::uint64_t>(kRestSteps + 1));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TriggerRestingPairTest,
    ::testing::Values(ChangeCase{"ShelfMovedAway", kShelfInside, false,
                                 [](SceneObject&, SceneObject& shelf, BoxCollider&, BoxCollider&) {
                                   shelf.setPosition({10.0f, 0.0f, 0.0f});
                                 },
                                 true},
                      ChangeCase{"ShelfNudgedOut", kShelfInside, false,
                                 [](SceneObject&, SceneObject& shelf, BoxCollider&, BoxCollider&) {
                                   shelf.setPosition(kShelfJustOut);
                                 },
                                 true},
                      ChangeCase{"ShelfNudgedIn", kShelfJustOut, false,
                                 [](SceneObject&, SceneObject& shelf, BoxCollider&, BoxCollider&) {
                                   shelf.setPosition(kShelfInside);
                                 },
                                 false},
                      ChangeCase{"ShelfTurnedALittle", kShelfJustOut, false,
                                 [](SceneObject&, SceneObject& shelf, BoxCollider&, BoxCollider&) {
                                   // The turn brings a corner in: the crate's centre goes to about
                                   // x = 1.513 and its corner reaches 0.542 towards the zone, so
                                   // to about x = 0.971, some 3 cm inside.
                                   shelf.setEulerAngles({0.0f, 5.0f, 0.0f});
                                 },
                                 false},
                      ChangeCase{"PostNudgedAway", kShelfInside, false,
                                 [](SceneObject& post, SceneObject&, BoxCollider&, BoxCollider&) {
                                   // Here the zone moves and the crate stays: the zone's face goes
                                   // from x = 1 to 0.69, 1 cm short of the crate's at 0.7.
                                   post.setPosition({-0.31f, 0.0f, 0.0f});
                                 },
                                 true},
                      ChangeCase{"KinematicCrateNudgedOutWithItsShelf", kShelfInside, true,
                                 [](SceneObject&, SceneObject& shelf, BoxCollider&, BoxCollider&) {
                                   shelf.setPosition(kShelfJustOut);
                                 },
                                 true},
                      ChangeCase{"ShelfTurnedRound", kShelfInside, false,
                                 [](SceneObject&, SceneObject& shelf, BoxCollider&, BoxCollider&) {
                                   // Swings the crate to the far side of the shelf, to x = 2 + 0.8
                                   // = 2.8, although the shelf's own position does not change.
                                   shelf.setEulerAngles({0.0f, 180.0f, 0.0f});
                                 },
                                 true},
                      ChangeCase{"ShelfShrunk", kShelfInside, false,
                                 [](SceneObject&, SceneObject& shelf, BoxCollider&, BoxCollider&) {
                                   // The offset shrinks with the shelf from -0.8 to -0.08, which
                                   // takes the crate's centre out to x = 1.92.
                                   shelf.setLocalScale(Vec3(0.1f));
                                 },
                                 true},
                      ChangeCase{
                          "CrateMovedToAnotherParent", kShelfInside, false,
                          [](SceneObject&, SceneObject& shelf, BoxCollider&, BoxCollider& crate) {
                            SceneObject& far = shelf.engine().createObject("Far");
                            far.setPosition({0.0f, 20.0f, 0.0f});
                            // With false the crate keeps its local offset under the new parent and
                            // lands at (-0.8, 20, 0). Keeping its world pose instead would leave
                            // it in the zone and bring no exit.
                            crate.object().setParent(&far, false);
                          },
                          true},
                      ChangeCase{"CrateMadeSmaller", kShelfInside, false,
                                 [](SceneObject&, SceneObject&, BoxCollider&, BoxCollider& crate) {
                                   // No object moves here: the crate's half size drops to 0.1, so
                                   // its near face goes from x = 0.7 to 1.1, outside the zone.
                                   crate.setSize(Vec3(0.2f));
                                 },
                                 true},
                      ChangeCase{"PostMovedAway", kShelfInside, false,
                                 [](SceneObject& post, SceneObject&, BoxCollider&, BoxCollider&) {
                                   post.setPosition({0.0f, 0.0f, -5.0f});
                                 },
                                 true},
                      ChangeCase{"ZoneMadeSmaller", kShelfInside, false,
                                 [](SceneObject&, SceneObject&, BoxCollider& zone, BoxCollider&) {
                                   // The zone's face draws back to x = 0.5, 20 cm short of the
                                   // crate's at 0.7, with both objects standing still.
                                   zone.setSize(Vec3(1.0f));
                                 },
                                 true},
                      ChangeCase{"KinematicCrateMovedAwayWithItsShelf", kShelfInside, true,
                                 [](SceneObject&, SceneObject& shelf, BoxCollider&, BoxCollider&) {
                                   shelf.setPosition({10.0f, 0.0f, 0.0f});
                                 },
                                 true},
                      ChangeCase{"ShelfBroughtIn",
                                 {20.0f, 0.0f, 0.0f},
                                 false,
                                 [](SceneObject&, SceneObject& shelf, BoxCollider&, BoxCollider&) {
                                   shelf.setPosition(kShelfInside);
                                 },
                                 false},
                      ChangeCase{"ZoneBroughtToTheCrate",
                                 {20.0f, 0.0f, 0.0f},
                                 false,
                                 [](SceneObject& post, SceneObject&, BoxCollider&, BoxCollider&) {
                                   // The crate waits at x = 20 - 0.8 = 19.2 and spans 18.7 to
                                   // 19.7, so the zone, now from 18 to 20, takes it in whole along
                                   // x.
                                   post.setPosition({19.0f, 0.0f, 0.0f});
                                 },
                                 false}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace platform::test

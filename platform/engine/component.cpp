/*
 * Ties a scene component to the services of its engine, which it reaches through the object that
 * carries it. Calls by name go through the operation table: invoke() runs an entry at once, while
 * the scheduling methods hand the scheduler a closure over it. Enabling flips a flag and leaves
 * Engine::refreshComponent() to decide which hooks follow. Routines and scheduled calls are kept
 * by the scheduler, whereas signal connections are held by the component itself.
 */
#include "platform/engine/component.hpp"

#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_object.hpp"
#include "platform/engine/scheduler.hpp"
#include "platform/engine/tweens.hpp"
#include "platform/engine/type_name.hpp"

namespace platform {

Component::~Component() = default;

// object_ starts out null and is not checked here, so neither this nor an accessor built on it may
// be used in a component's constructor.
Engine& Component::engine() const {
  return object_->engine();
}
GameTime& Component::time() const {
  return engine().time();
}
SceneManager& Component::scenes() const {
  return engine().scenes();
}
Log& Component::log() const {
  return engine().log();
}
Random& Component::random() const {
  return engine().random();
}
AppServices& Component::app() const {
  return engine().app();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on)
    return;
  enabled_ = on;
  engine().refreshComponent(*this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy() && !removed_;
}

std::string Component::typeName() const {
  return demangledTypeName(typeid(*this));
}

// The shared empty table is static because callers keep pointers into the result: a scheduled call
// holds its Operation until it fires, so an override needs a table that lasts as long.
const OperationTable& Component::operations() const {
  static const OperationTable kNone;
  return kNone;
}

bool Component::invoke(std::string_view name, const OpArg& arg) {
  const Operation* op = operations().find(name);
  if (!op) {
    log().error("No operation '" + std::string(name) + "' on " + typeName() + " of '" +
                object_->name() + "'");
    return false;
  }
  if (op->argIndex != arg.index()) {
    log().error("Operation '" + std::string(name) + "' on " + typeName() + " of '" +
                object_->name() + "' takes " + std::string(opArgTypeName(op->argIndex)) + ", not " +
                std::string(opArgTypeName(arg.index())));
    return false;
  }
  op->call(*this, arg);
  return true;
}

void Component::startRoutine(Routine routine, Clock clock) {
  // The component's own enabled flag is not asked: a disabled component on an active object may
  // still start a routine.
  if (!object_->activeInHierarchy() || removed_) {
    log().error("A routine of " + typeName() + " could not start: '" + object_->name() +
                "' is inactive");
    return;
  }
  engine().scheduler().start(*this, std::move(routine), clock);
}

void Component::stopAllRoutines() {
  engine().scheduler().stopAll(*this);
}

bool Component::schedule(std::string_view operation, double delay, Clock clock) {
  return scheduleRepeating(operation, delay, -1.0, clock);
}

bool Component::scheduleRepeating(std::string_view operation, double delay, double interval,
                                  Clock clock) {
  // The later call passes a default OpArg{}, so an operation that takes an argument is refused
  // now, not when it falls due.
  const Operation* op = operations().find(operation);
  if (!op || op->argIndex != 0) {
    log().error("No operation '" + std::string(operation) + "' on " + typeName() + " of '" +
                object_->name() + "' to schedule");
    return false;
  }
  scheduleCall(
      op->name, [this, op] { op->call(*this, OpArg{}); }, delay, interval, clock);
  return true;
}

void Component::scheduleCall(std::string_view name, std::function<void()> fn, double delay,
                             double interval, Clock clock) {
  engine().scheduler().schedule(*this, name, std::move(fn), delay, interval, clock);
}

void Component::reportForeignSchedule() {
  log().error("A call of another component type was scheduled on " + typeName());
}

void Component::reportForeignConnect() {
  log().error("A handler of another component type was connected on " + typeName());
}

void Component::endConnections(bool all) {
  // Moved out first: a connection's end may run code that connects again.
  std::vector<Connection> ending = std::move(enabledConnections_);
  enabledConnections_.clear();
  // The old connections end here, when the member list is already empty, so one made meanwhile
  // stays in enabledConnections_ and is not cleared with them.
  ending.clear();
  if (all) {
    std::vector<Connection> life = std::move(lifeConnections_);
    lifeConnections_.clear();
  }
}

void Component::cancelScheduled() {
  engine().scheduler().cancel(*this);
}
void Component::cancelScheduled(std::string_view operation) {
  engine().scheduler().cancel(*this, operation);
}
bool Component::isScheduled() const {
  return engine().scheduler().isScheduled(*this, {}, true);
}
bool Component::isScheduled(std::string_view operation) const {
  return engine().scheduler().isScheduled(*this, operation, false);
}

Tweener Component::tween() {
  return Tweener(engine().tweens(), *this);
}

}  // namespace platform

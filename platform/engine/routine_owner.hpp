#pragma once
// What can own routines: components and engine systems. The scheduler keeps each routine's slot
// tied to its owner's life token, so a routine never outlives its owner and the slot never
// touches an owner that is gone.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/ref.hpp"

namespace platform {

class RoutineOwner : public Tracked {
 public:
  std::size_t routineCount() const { return routineSlots_.size(); }
  // Names the owner in log lines about its routines.
  virtual std::string ownerName() const = 0;

 private:
  friend class Scheduler;
  std::vector<std::uint32_t> routineSlots_;
};

}  // namespace platform

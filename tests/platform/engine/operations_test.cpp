// Operations by name, as buttons and the automation driver call them: the argument must be of
// the declared type, and a wrong type or an unknown name is an error line, never a crash.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/engine/engine_fixture.hpp"

namespace platform::test {
namespace {

// Calls component methods through invoke, which takes an operation name and a typed argument. Each
// Armory method writes its own call down as text, so a test can compare what ran with what was
// asked for. The names come from a table built once per class and handed out by the virtual
// operations(), and FieldArmory starts its table from Armory's. A refused call returns false,
// leaves the list of calls alone and logs one error naming the operation, the component type and
// the object.
class Armory : public Component {
 public:
  std::vector<std::string> calls;
  void Fire() { calls.push_back("Fire()"); }
  void SetAmmo(int n) { calls.push_back("SetAmmo(" + std::to_string(n) + ")"); }
  void SetSpread(float s) {
    // A stream prints 0.5f as "0.5", where std::to_string would give "0.500000" and not match the
    // expected text.
    std::ostringstream out;
    out << "SetSpread(" << s << ")";
    calls.push_back(out.str());
  }
  void SetSafety(bool on) { calls.push_back(on ? "SetSafety(true)" : "SetSafety(false)"); }
  void SetCallSign(const std::string& s) { calls.push_back("SetCallSign(" + s + ")"); }

  // Static, so that a derived class can copy these operations without having an object at hand.
  static const OperationTable& table() {
    // Built by the lambda on the first call and then shared by every instance, so the returned
    // reference stays valid.
    static const OperationTable ops = [] {
      OperationTable t;
      t.add("Fire", &Armory::Fire)
          .add("SetAmmo", &Armory::SetAmmo)
          .add("SetSpread", &Armory::SetSpread)
          .add("SetSafety", &Armory::SetSafety)
          .add("SetCallSign", &Armory::SetCallSign);
      return t;
    }();
    return ops;
  }
  const OperationTable& operations() const override { return table(); }
};

// Keeps every operation of the armory and adds its own.
class FieldArmory : public Armory {
 public:
  void Deploy() { calls.push_back("Deploy()"); }
  const OperationTable& operations() const override {
    static const OperationTable ops = [] {
      OperationTable t;
      // A derived table holds only what is put into it: without inherit, SetAmmo would be unknown
      // on a FieldArmory.
      t.inherit(Armory::table()).add("Deploy", &FieldArmory::Deploy);
      return t;
    }();
    return ops;
  }
};

// One row of the table below. An empty arg stands for a call without an argument, reported as
// "none" in error lines.
struct Call {
  const char* operation;
  OpArg arg;
  bool runs;
  const char* result;  // the call made, or the error line
};

using OperationsTest = EngineTest;

TEST_F(OperationsTest, CallsByNameCheckTheArgumentType) {
  // Types must match exactly, with no conversion even where C++ would allow one: the string "7" is
  // not an int and the int 1 is not a float. Names are case-sensitive, so "fire" is as unknown as
  // "Reload".
  const Call calls[] = {
      {"Fire", {}, true, "Fire()"},
      {"SetAmmo", 7, true, "SetAmmo(7)"},
      {"SetSpread", 0.5f, true, "SetSpread(0.5)"},
      {"SetSafety", true, true, "SetSafety(true)"},
      {"SetCallSign", std::string("Viper"), true, "SetCallSign(Viper)"},
      {"SetAmmo", std::string("7"), false,
       "Operation 'SetAmmo' on Armory of 'Depot' takes int, not string"},
      {"SetAmmo", {}, false, "Operation 'SetAmmo' on Armory of 'Depot' takes int, not none"},
      {"SetSpread", 1, false, "Operation 'SetSpread' on Armory of 'Depot' takes float, not int"},
      {"Fire", false, false, "Operation 'Fire' on Armory of 'Depot' takes none, not bool"},
      {"Reload", {}, false, "No operation 'Reload' on Armory of 'Depot'"},
      {"fire", {}, false, "No operation 'fire' on Armory of 'Depot'"},
  };
  Armory& armory = engine().createObject("Depot").addComponent<Armory>();
  for (const Call& c : calls) {
    SCOPED_TRACE(c.operation);
    // One armory serves all rows, so the calls and the captured lines of the row before must go
    // first.
    armory.calls.clear();
    log().clearCaptured();
    EXPECT_EQ(armory.invoke(c.operation, c.arg), c.runs);
    if (c.runs) {
      EXPECT_EQ(armory.calls, std::vector<std::string>{c.result});
      EXPECT_TRUE(log().lines().empty());
    } else {
      // The type is checked before the method is entered, so a refused call leaves no trace on the
      // component.
      EXPECT_TRUE(armory.calls.empty());
      EXPECT_EQ(log().lines(), (std::vector<LogLine>{{LogLevel::Error, c.result}}));
    }
  }
}

TEST_F(OperationsTest, DerivedComponentKeepsItsBaseOperations) {
  FieldArmory& armory = engine().createObject("Outpost").addComponent<FieldArmory>();
  EXPECT_TRUE(armory.invoke("SetAmmo", 3));
  EXPECT_TRUE(armory.invoke("Deploy"));
  EXPECT_EQ(armory.calls, (std::vector<std::string>{"SetAmmo(3)", "Deploy()"}));
  // The error names the derived type, FieldArmory, although most of its operations come from
  // Armory.
  EXPECT_FALSE(armory.invoke("Retreat"));
  EXPECT_EQ(logTexts(),
            std::vector<std::string>{"No operation 'Retreat' on FieldArmory of 'Outpost'"});
}

}  // namespace
}  // namespace platform::test

#pragma once
// Operations by name: each component type declares the operations that scene widgets, scheduled
// calls and the automation driver reach by name, with at most one argument.

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

namespace platform {

class Component;

// The optional argument of a click binding or a call by name.
using OpArg = std::variant<std::monostate, int, float, bool, std::string>;

// "none", "int", "float", "bool" or "string", by OpArg alternative index.
std::string_view opArgTypeName(std::size_t index);

struct Operation {
  std::string name;
  std::size_t argIndex;  // which OpArg alternative the operation takes
  std::function<void(Component&, const OpArg&)> call;
  // True when `memberPtr` points at the member pointer this operation was made from.
  std::function<bool(const std::type_info&, const void* memberPtr)> matches;
};

class OperationTable {
 public:
  template <class C>
  OperationTable& add(std::string name, void (C::*fn)()) {
    return addImpl<C, std::monostate>(std::move(name), fn,
                                      [fn](C& c, const std::monostate&) { (c.*fn)(); });
  }
  template <class C>
  OperationTable& add(std::string name, void (C::*fn)(int)) {
    return addImpl<C, int>(std::move(name), fn, [fn](C& c, const int& v) { (c.*fn)(v); });
  }
  template <class C>
  OperationTable& add(std::string name, void (C::*fn)(float)) {
    return addImpl<C, float>(std::move(name), fn, [fn](C& c, const float& v) { (c.*fn)(v); });
  }
  template <class C>
  OperationTable& add(std::string name, void (C::*fn)(bool)) {
    return addImpl<C, bool>(std::move(name), fn, [fn](C& c, const bool& v) { (c.*fn)(v); });
  }
  template <class C>
  OperationTable& add(std::string name, void (C::*fn)(std::string)) {
    return addImpl<C, std::string>(std::move(name), fn,
                                   [fn](C& c, const std::string& v) { (c.*fn)(v); });
  }
  template <class C>
  OperationTable& add(std::string name, void (C::*fn)(const std::string&)) {
    return addImpl<C, std::string>(std::move(name), fn,
                                   [fn](C& c, const std::string& v) { (c.*fn)(v); });
  }
  // Operations of a base class, so a derived component keeps them.
  OperationTable& inherit(const OperationTable& base) {
    for (const auto& op : base.ops_)
      ops_.push_back(op);
    return *this;
  }

  const Operation* find(std::string_view name) const;
  // The declared name of a member operation, or empty when it was not declared.
  template <class F>
  std::string_view nameOf(F memberPtr) const {
    for (const auto& op : ops_) {
      if (op.matches(typeid(F), &memberPtr))
        return op.name;
    }
    return {};
  }
  const std::vector<Operation>& all() const { return ops_; }

 private:
  template <class C, class A, class F, class Fn>
  OperationTable& addImpl(std::string name, F memberPtr, Fn body) {
    Operation op;
    op.name = std::move(name);
    op.argIndex = OpArg(std::in_place_type<A>).index();
    op.call = [body](Component& c, const OpArg& arg) {
      body(static_cast<C&>(c), std::get<A>(arg));
    };
    op.matches = [memberPtr](const std::type_info& type, const void* p) {
      return type == typeid(F) && *static_cast<const F*>(p) == memberPtr;
    };
    ops_.push_back(std::move(op));
    return *this;
  }

  std::vector<Operation> ops_;
};

}  // namespace platform

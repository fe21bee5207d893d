#include "frontend/name_input_target.h"

namespace {

std::string*& Target() {
  static std::string* s_p = nullptr;
  return s_p;
}

}  // namespace

std::string* NameInputTarget() { return Target(); }
void SetNameInputTarget(std::string* pName) { Target() = pName; }

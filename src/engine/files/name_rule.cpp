/*
 * Brings a worksheet name to upper case and finds the first place that breaks the rule; the other
 * functions judge by that position.
 */
#include "engine/files/name_rule.h"

#include "platform/cp437.h"

namespace {

constexpr size_t kMaxNameLength = 8;

}  // namespace

int name_check(std::string& name) {
  // Converted to code page 437 so that an umlaut is one byte and positions count characters.
  static const std::string kAllowed = cp437("ÄÖÜABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-");
  name = cp437_upper(name);
  size_t bad = name.find_first_not_of(kAllowed);
  // A longer name would be cut to eight characters by DOS and meet a
  // different file.
  if (bad == std::string::npos && name.size() > kMaxNameLength) bad = kMaxNameLength;
  return static_cast<int>(bad == std::string::npos ? name.size() : bad) + 1;
}

// The empty name needs its own test, since its position 1 is past length 0.
bool valid_name(std::string& name) { return !name.empty() && name_check(name) > static_cast<int>(name.size()); }

NameFault name_fault(std::string name) {
  if (name.empty()) return NameFault::empty;
  int position = name_check(name);
  if (position > static_cast<int>(name.size())) return NameFault::none;
  char bad = name[static_cast<size_t>(position) - 1];
  // Tested before the length, so "ABCDEFGH.CAL" is reported for its point.
  if (bad == '.') return NameFault::point;
  return position > static_cast<int>(kMaxNameLength) ? NameFault::too_long : NameFault::character;
}

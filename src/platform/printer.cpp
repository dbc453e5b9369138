/*
 * Checks port names, turns print bytes into UTF-8 and keeps in memory what each port was sent. A
 * job runs open, write, close, and the name held in between selects the entry that write appends
 * to. Names pass through canonical first, so "lpt1" and "LPT1:" share one entry.
 */
#include "platform/printer.h"

#include "platform/cp437.h"

std::optional<int> printer_port_number(std::string_view port) {
  // "LPT1:" shrinks to "LPT1" here; "LPT12" keeps its five characters and fails the size test.
  if (port.size() == 5 && port[4] == ':') port.remove_suffix(1);
  if (port.size() != 4) return std::nullopt;
  if (cp437_upper(std::string(port.substr(0, 3))) != "LPT") return std::nullopt;
  if (port[3] < '1' || port[3] > '3') return std::nullopt;
  return port[3] - '0';
}

std::string printer_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (char c : bytes) {
    if (c == '\r' || c == '\n' || c == '\f') {
      out += c;
    } else {
      append_utf8(out, cp437_to_unicode(static_cast<uint8_t>(c)));
    }
  }
  return out;
}

std::string MemoryPrinter::canonical(std::string_view port) {
  std::optional<int> n = printer_port_number(port);
  return n ? "LPT" + std::to_string(*n) + ":" : std::string(port);
}

bool MemoryPrinter::open(std::string_view port) {
  if (open_ || !printer_port_number(port)) return false;
  std::string name = canonical(port);
  if (refused_open_.count(name) != 0) return false;
  open_ = name;
  return true;
}

bool MemoryPrinter::write(std::string_view bytes) {
  if (!open_ || refused_write_.count(*open_) != 0) return false;
  auto limit = write_limits_.find(*open_);
  // The total spans earlier jobs too: with a limit of 10 and 8 bytes held, 2 more fit but 3 are
  // refused.
  if (limit != write_limits_.end() && received_[*open_].size() + bytes.size() > limit->second) return false;
  received_[*open_] += bytes;
  return true;
}

bool MemoryPrinter::close() {
  if (!open_) return false;
  open_.reset();
  ++jobs_;
  return true;
}

std::string MemoryPrinter::received(std::string_view port) const {
  auto it = received_.find(canonical(port));
  return it == received_.end() ? std::string() : it->second;
}

#pragma once
// The PC's parallel printer ports "LPT1:" … "LPT3:", opened as output files.
// Where a port really goes is the machine's business.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

class Printer {
 public:
  virtual ~Printer() = default;

  // Opens a port for output; false when it cannot be opened (a name that is
  // no port, a device that is not there). One port is open at a time.
  virtual bool open(std::string_view port) = 0;
  // CP437 bytes as a printer takes them; false when the port refused them.
  virtual bool write(std::string_view bytes) = 0;
  // Ends the output; a spooled job is handed over now. False when the
  // output did not arrive completely.
  virtual bool close() = 0;

  // Asked while a write waits on a port that takes nothing now; false ends
  // the wait and fails the write (a key that cancels). Empty: no one asks.
  void set_go_on(std::function<bool()> go_on) { go_on_ = std::move(go_on); }

 protected:
  const std::function<bool()>& go_on() const { return go_on_; }

 private:
  std::function<bool()> go_on_;
};

// 1, 2 or 3 for "LPT1:" … "LPT3:" (either case, the colon optional).
std::optional<int> printer_port_number(std::string_view port);

// Print bytes for a port that takes UTF-8 text: every CP437 character as
// UTF-8, but line ends and form feeds stay the control bytes they are.
std::string printer_utf8(std::string_view bytes);

// A printer that keeps what each port received, for tests and for a machine
// without ports.
class MemoryPrinter : public Printer {
 public:
  bool open(std::string_view port) override;
  bool write(std::string_view bytes) override;
  bool close() override;

  // Everything a port received over all jobs ("LPT1:" … "LPT3:").
  std::string received(std::string_view port) const;
  bool is_open() const { return open_.has_value(); }
  int jobs() const { return jobs_; }  // closed outputs

  // A port that cannot be opened, or whose bytes go nowhere once it is open.
  void refuse_open(std::string_view port) { refused_open_.insert(canonical(port)); }
  void refuse_write(std::string_view port) { refused_write_.insert(canonical(port)); }
  // A port that takes so many bytes in all and then no more, as a printer
  // that runs out of paper: the write that would pass them is refused whole.
  void refuse_write_after(std::string_view port, size_t bytes) { write_limits_[canonical(port)] = bytes; }

 private:
  static std::string canonical(std::string_view port);

  std::map<std::string, std::string> received_;
  std::set<std::string> refused_open_;
  std::set<std::string> refused_write_;
  std::map<std::string, size_t> write_limits_;
  std::optional<std::string> open_;
  int jobs_ = 0;
};

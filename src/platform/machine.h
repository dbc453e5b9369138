#pragma once
// The emulated PC the program is written against. A backend makes it real:
// a Unix terminal for users, a scripted one for tests.
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/bios.h"
#include "platform/canvas.h"
#include "platform/dos_dir.h"
#include "platform/event.h"
#include "platform/printer.h"
#include "platform/video.h"

class Machine {
 public:
  virtual ~Machine() = default;

  virtual Video& video() = 0;
  // Shows what the video holds now.
  virtual void present() = 0;
  // A key or mouse report already read waits, so that the next poll returns
  // it at once: a screen shown before it would only be replaced (typed ahead).
  virtual bool input_waiting() const { return false; }
  // Waits up to timeout seconds for a key or a mouse report.
  virtual std::optional<Event> poll(double timeout) = 0;
  // Monotonic seconds.
  virtual double now() = 0;
  virtual void sleep(double seconds) = 0;
  virtual void beep() = 0;
  virtual BiosFacts bios() const = 0;
  virtual DosDir& dir() = 0;
  // Where ZELLWERK.CFG and ZELLWERK.DOC are looked for when the current
  // directory has none, in order; a scripted machine has no such places.
  virtual std::vector<std::filesystem::path> shared_dirs() const { return {}; }
  // The graphics screen; while a graphics mode is on, present() shows it
  // instead of the video.
  virtual Canvas& canvas() = 0;
  // The parallel ports "LPT1:" … "LPT3:".
  virtual Printer& printer() = 0;
  // Where rescue files go, in turn, when the directory cannot take them.
  virtual std::vector<std::filesystem::path> rescue_dirs() const { return {}; }
  // The last resort when none of those takes them: a fresh directory of the
  // user's own, its name one of these with six characters added.
  virtual std::vector<std::filesystem::path> fresh_rescue_prefixes() const { return {}; }
};

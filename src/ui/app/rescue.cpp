/*
 * Saves modified sheets when the terminal goes away and finds the files again at the next start.
 * write_rescue_files turns each modified sheet into bytes and offers them to one directory after
 * another until rescue_into succeeds; rescue_report words the outcome. report_rescue_files
 * searches the current and the rescue directories. Both sides share one naming scheme:
 * rescue_file_number accepts only what rescue_file_name would build.
 */
#include "ui/app/rescue.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/files/file_progress.h"
#include "engine/files/worksheet_file.h"
#include "platform/cp437.h"
#include "platform/file_output.h"
#include "ui/screen/message_box.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kExtension = ".CAL";
// The widest message a box on the 80 columns takes.
constexpr size_t kBoxText = 72;

std::optional<fs::path> rescue_into(const DosDir& dir, char letter, std::string_view bytes) {
  // Only a name already taken leads to the next number: with ZWRETT_A.CAL there, ZWRETTA2.CAL is
  // tried. Any other error ends the attempt, and the caller goes on to its next directory.
  for (int number = 1; number <= kLastRescueNumber; ++number) {
    std::string name = rescue_file_name(letter, number);
    if (dir.write_file(name, bytes, only_new_file())) return dir.root() / name;
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

// Rescue file names in a directory, sheet A's first, each in the order of
// its numbers.
std::vector<std::string> rescue_files_in(const DosDir& dir) {
  std::vector<std::pair<std::pair<char, int>, std::string>> found;
  for (std::string& name : dir.find("ZWRE*.CAL"))
    if (auto number = rescue_file_number(name)) found.emplace_back(*number, std::move(name));
  // Sorts by letter, then by number as a number: as text, ZWRETA10.CAL would come before
  // ZWRETTA2.CAL.
  std::sort(found.begin(), found.end());
  std::vector<std::string> names;
  for (auto& [number, name] : found) names.push_back(std::move(name));
  return names;
}

// As many boxes as the names need, each starting with head.
void name_in_boxes(State& s, const std::string& head, const std::vector<std::string>& names) {
  std::string line = head;
  bool any = false;
  for (const std::string& name : names) {
    // Counts the blank before the name and the two that close the line: a head of 30 characters
    // takes three names of 12, 71 in all. A first name goes in whatever its length, so no box
    // shows a bare head.
    if (any && line.size() + 1 + name.size() + 2 > kBoxText) {
      message_box(s, line + "  ");
      line = head;
    }
    line += " " + name;
    any = true;
  }
  if (any) message_box(s, line + "  ");
}

// A directory as the box can show it: long ones lose their beginning.
std::string shown_dir(const fs::path& dir) {
  std::string text = cp437(dir.string());
  constexpr size_t kRoom = 22;  // the head and one name beside it
  if (text.size() > kRoom) text = "..." + text.substr(text.size() - (kRoom - 3));
  return text;
}

}  // namespace

std::string rescue_file_name(char letter, int number) {
  if (number <= 1) return std::string("ZWRETT_") + letter + std::string(kExtension);
  // The word loses a letter for each further digit, so the stem stays at eight characters:
  // ZWRETTA2, ZWRETA10, ZWREA999.
  std::string digits = std::to_string(number);
  return std::string("ZWRETT").substr(0, 7 - digits.size()) + letter + digits + std::string(kExtension);
}

std::optional<std::pair<char, int>> rescue_file_number(std::string_view name) {
  std::string upper = cp437_upper(std::string(name));
  if (upper.size() <= kExtension.size() || upper.substr(upper.size() - kExtension.size()) != kExtension)
    return std::nullopt;
  std::string stem = upper.substr(0, upper.size() - kExtension.size());
  // For a stem of digits alone the search gives npos, and adding 1 wraps it to 0.
  size_t digits = stem.find_last_not_of("0123456789") + 1;
  if (digits == 0) return std::nullopt;
  char letter = stem[digits - 1];
  int number = digits == stem.size() ? 1 : std::atoi(stem.c_str() + digits);
  if (letter != 'A' && letter != 'B') return std::nullopt;
  // Building the name again rules out other spellings: ZWRETTA1 and ZWRETTA02 read as 1 and 2, but
  // those numbers are written ZWRETT_A and ZWRETTA2.
  if (number > kLastRescueNumber || rescue_file_name(letter, number) != upper) return std::nullopt;
  return std::pair{letter, number};
}

std::vector<Rescue> write_rescue_files(State& s) {
  std::vector<Rescue> rescues;
  std::optional<fs::path> fresh;  // made once, for both sheets
  for (int sheet = 0; sheet < 2; ++sheet) {
    if (!s.flags[sheet].modified) continue;
    char letter = sheet == 0 ? 'A' : 'B';
    // The current sheet's cells are in working, so while B is current, sheet A is taken from
    // parked.
    const CellSet& cells = letter == s.letter() ? s.working : s.parked;
    NoProgress quiet;
    std::string bytes = write_worksheet_file(cells, quiet);
    std::optional<fs::path> file = rescue_into(s.machine.dir(), letter, bytes);
    for (const fs::path& dir : s.machine.rescue_dirs()) {
      if (file) break;
      if (make_private_dir(dir)) file = rescue_into(DosDir(dir), letter, bytes);
    }
    for (const fs::path& prefix : s.machine.fresh_rescue_prefixes()) {
      if (file) break;
      // A directory made for sheet A serves B as well; after a failed write it is dropped and the
      // next prefix makes another.
      if (!fresh) fresh = make_fresh_private_dir(prefix);
      if (fresh) file = rescue_into(DosDir(*fresh), letter, bytes);
      if (!file) fresh.reset();  // a full disk there: the next place
    }
    rescues.push_back({letter, file.value_or(fs::path())});
  }
  return rescues;
}

std::string rescue_report(const std::vector<Rescue>& rescues) {
  std::string text;
  for (const Rescue& r : rescues) {
    text += std::string("zellwerk: Tabelle ") + r.letter;
    text += r.file.empty() ? " konnte nicht gerettet werden\n" : " gerettet in " + r.file.string() + "\n";
  }
  return text;
}

void report_rescue_files(State& s) {
  name_in_boxes(s, cp437("  Nach einem Abbruch gerettet:"), rescue_files_in(s.machine.dir()));
  for (const fs::path& dir : s.machine.rescue_dirs())
    if (private_dir(dir))
      name_in_boxes(s, cp437("  Nach einem Abbruch gerettet in ") + shown_dir(dir) + ":", rescue_files_in(DosDir(dir)));
}

#pragma once
// Office Open XML workbooks (.xlsx): one worksheet per plan, written by
// libxlsxwriter, loaded when needed. Only zellwerk-tool links this; the
// program never does.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/workbook/workbook_plan.h"

struct WorkbookBytes {
  std::optional<std::string> bytes;  // the whole file
  std::string error;                 // why there are none, in English
  // What libxlsxwriter printed by itself ("[ERROR]…" lines), without its
  // own prefixes: said by the caller in its own words.
  std::vector<std::string> library_messages;
};

// A workbook written worksheet by worksheet, so that only the sheet at hand
// is in memory: libxlsxwriter's constant-memory mode writes each row as it
// comes, into a private temporary directory that is removed again.
class WorkbookWriter {
 public:
  // The private directory goes into the temporary directory, or where that
  // takes none, into `beside` (the output's directory), /tmp or /var/tmp.
  explicit WorkbookWriter(const std::filesystem::path& beside = {});
  ~WorkbookWriter();
  WorkbookWriter(const WorkbookWriter&) = delete;
  WorkbookWriter& operator=(const WorkbookWriter&) = delete;

  // False once anything failed; finish() then says why.
  bool add(const WorksheetPlan& plan);
  // The file's bytes, so that it is written like every other file.
  WorkbookBytes finish();

 private:
  struct Book;
  std::unique_ptr<Book> book_;
};

// All sheets at once.
WorkbookBytes workbook_bytes(const std::vector<WorksheetPlan>& sheets);

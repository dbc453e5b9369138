#include "platform/xlsxwriter/xlsxwriter_library.h"

#include <dlfcn.h>

#include <mutex>

namespace {

template <typename Function>
bool bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

struct Loaded {
  XlsxWriter functions{};
  bool ok = false;
  std::string problem;
};

Loaded load() {
  Loaded out;
  // The soname of the Debian package, then whatever the development link names.
  void* library = ::dlopen("libxlsxwriter.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!library) library = ::dlopen("libxlsxwriter.so", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = ::dlerror();
    out.problem = std::string("libxlsxwriter is not installed (Debian package libxlsxwriter4)") +
                  (why ? std::string(": ") + why : "");
    return out;
  }
  XlsxWriter& f = out.functions;
  out.ok = bind(library, "workbook_new_opt", f.workbook_new_opt) &&
           bind(library, "workbook_add_worksheet", f.workbook_add_worksheet) &&
           bind(library, "workbook_add_format", f.workbook_add_format) &&
           bind(library, "workbook_close", f.workbook_close) &&
           bind(library, "format_set_num_format", f.format_set_num_format) &&
           bind(library, "format_set_left", f.format_set_left) &&
           bind(library, "worksheet_set_column", f.worksheet_set_column) &&
           bind(library, "worksheet_write_string", f.worksheet_write_string) &&
           bind(library, "worksheet_write_number", f.worksheet_write_number) &&
           bind(library, "worksheet_write_formula_num", f.worksheet_write_formula_num) &&
           bind(library, "worksheet_write_formula_str", f.worksheet_write_formula_str) &&
           bind(library, "worksheet_write_comment", f.worksheet_write_comment) &&
           bind(library, "worksheet_hide", f.worksheet_hide) &&
           bind(library, "lxw_strerror", f.lxw_strerror);
  if (!out.ok) out.problem = "the installed libxlsxwriter lacks a function this program needs";
  return out;
}

}  // namespace

const XlsxWriter* xlsxwriter(std::string& problem) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = load(); });
  problem = loaded.problem;
  return loaded.ok ? &loaded.functions : nullptr;
}

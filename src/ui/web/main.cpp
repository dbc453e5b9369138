// ZELLWERK in a web page: the same program on the page's machine.
#include <emscripten.h>
#include <sys/stat.h>

#include <exception>
#include <filesystem>
#include <vector>

#include "platform/web/page_calls.h"
#include "platform/web/web_machine.h"
#include "ui/app/program.h"
#include "ui/app/rescue.h"

namespace {

// Where the browser's storage is mounted, and where the page's build puts
// ZELLWERK.CFG and ZELLWERK.DOC.
constexpr char kStorage[] = "/zellwerk";
constexpr char kShared[] = "/share";

WebMachine* page_machine = nullptr;

}  // namespace

// Called by the page when it goes away and before it asks to.
extern "C" EMSCRIPTEN_KEEPALIVE void zellwerk_page_gone() {
  if (page_machine != nullptr) page_machine->page_gone();
}
extern "C" EMSCRIPTEN_KEEPALIVE int zellwerk_unsaved() { return page_machine != nullptr && page_machine->unsaved(); }

int main() {
  // Emscripten's own mask would make every saved file unreadable.
  ::umask(022);
  page_open_storage(kStorage);
  int status = 0;
  try {
    WebMachine machine(kStorage, kShared);
    State state(machine);
    machine.set_page_hooks(
        [](void* context) {
          std::vector<std::filesystem::path> files;
          for (const Rescue& r : write_rescue_files(*static_cast<State*>(context)))
            if (!r.file.empty()) files.push_back(r.file);
          return files;
        },
        [](void* context) {
          const State& s = *static_cast<const State*>(context);
          return s.flags[0].modified || s.flags[1].modified;
        },
        &state);
    page_machine = &machine;
    status = run_program(state, "");
    page_machine = nullptr;
    machine.present();
  } catch (const std::exception&) {
    page_machine = nullptr;
    status = 2;
  }
  page_store_files();
  page_ended(status);
  return status;
}

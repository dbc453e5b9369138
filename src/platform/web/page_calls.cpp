/*
 * Binds the program to the JavaScript of its page: each C++ function passes its arguments to one
 * script function, which reads strings and buffers straight from the program's memory. Opening the
 * storage and both kinds of waiting suspend the program until the browser is done; the other calls
 * return at once.
 */
#include "platform/web/page_calls.h"

#include <emscripten.h>

// The functions the page's script provides as Module.zellwerkPage.
EM_ASYNC_JS(void, js_open_storage, (const char* dir), {
  const path = UTF8ToString(dir);
  FS.mkdir(path);
  FS.mount(IDBFS, {}, path);
  await new Promise((resolve) => FS.syncfs(true, (error) => {
    if (error) console.warn('ZELLWERK: browser storage not read', error);
    resolve();
  }));
  Module.zellwerkPage.storageOpened(path);
});
EM_JS(void, js_store_files, (), { Module.zellwerkPage.storeFiles(); });
EM_JS(void, js_keep_file, (const char* path), { Module.zellwerkPage.keepFile(UTF8ToString(path)); });
// slice copies the bytes, so the page may keep them after the program reuses its memory.
EM_JS(void, js_write, (const char* bytes, size_t length), {
  Module.zellwerkPage.write(HEAPU8.slice(bytes, bytes + length));
});
// Whatever takeInput returns is copied whole into buffer, so it must keep to capacity.
EM_JS(size_t, js_take_input, (char* buffer, size_t capacity), {
  const bytes = Module.zellwerkPage.takeInput(capacity);
  HEAPU8.set(bytes, buffer);
  return bytes.length;
});
EM_ASYNC_JS(void, js_wait, (int milliseconds), { await Module.zellwerkPage.wait(milliseconds); });
EM_JS(double, js_now_ms, (), { return performance.now(); });
EM_JS(void, js_ended, (int status), { Module.zellwerkPage.ended(status); });

void page_open_storage(const std::string& dir) { js_open_storage(dir.c_str()); }
void page_store_files() { js_store_files(); }
void page_keep_file(const std::string& path) { js_keep_file(path.c_str()); }
void page_write(std::string_view bytes) { js_write(bytes.data(), bytes.size()); }
size_t page_take_input(char* buffer, size_t capacity) { return js_take_input(buffer, capacity); }
void page_wait(int milliseconds) { js_wait(milliseconds); }
// milliseconds must not be negative: as unsigned it would become an enormous wait.
void page_sleep(int milliseconds) { emscripten_sleep(static_cast<unsigned>(milliseconds)); }
double page_now_ms() { return js_now_ms(); }
void page_ended(int status) { js_ended(status); }

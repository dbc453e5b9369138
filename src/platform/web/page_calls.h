#pragma once
// The page around the program (page/page.js): its terminal, its input, its
// storage. Each call is one JavaScript function of the page.
#include <cstddef>
#include <string>
#include <string_view>

// Mounts the browser's storage at dir and fills it with the files kept
// there, and with the files a page that went away rescued; waits for that.
void page_open_storage(const std::string& dir);
// The files of the storage directory go to the browser's storage; returns
// at once, the copy finishes meanwhile.
void page_store_files();
// Keeps one file beyond the page's end in storage that is written at once,
// for the page that is going away.
void page_keep_file(const std::string& path);

// Bytes for the terminal.
void page_write(std::string_view bytes);
// Typed bytes that have arrived since the last call, at most capacity.
size_t page_take_input(char* buffer, size_t capacity);
// Waits until input arrives or milliseconds have passed, letting the page
// run meanwhile.
void page_wait(int milliseconds);
// Waits so long whatever arrives, letting the page run meanwhile.
void page_sleep(int milliseconds);
// Monotonic milliseconds.
double page_now_ms();

// The program has ended with this status.
void page_ended(int status);

#pragma once
// A shared library of the host, opened when its first function is needed
// and kept for the run: what the tool loads only for the commands that use
// it. Header only, so that just the loaders see dlopen.
#include <dlfcn.h>

#include <mutex>
#include <optional>
#include <string>

// The functions of one library, bound once.
template <typename Functions>
struct HostLibrary {
  Functions functions{};
  void* handle = nullptr;  // nothing: not installed, problem says why
  bool ok = false;
  std::string problem;

  // The Debian package's soname first, then whatever the development link names.
  HostLibrary(const char* soname, const char* link_name, const std::string& package) {
    handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) handle = ::dlopen(link_name, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* why = ::dlerror();
      problem = package + (why ? std::string(": ") + why : "");
    }
  }

  template <typename Function>
  bool bind(const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    return function != nullptr;
  }
};

// The library that load() binds, loaded once however many threads ask;
// nothing, with the reason in problem, where it cannot be.
template <typename Functions, typename Load>
const Functions* loaded_once(Load load, std::string& problem) {
  static std::once_flag once;
  static std::optional<HostLibrary<Functions>> library;
  std::call_once(once, [&] { library.emplace(load()); });
  problem = library->problem;
  return library->ok ? &library->functions : nullptr;
}

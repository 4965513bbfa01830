/*
 * Keeps a process-wide map from name to untyped pointer, filled and emptied by PublishedWindow's
 * lifetime, with one mutex guarding lookups and changes.
 */
#include "host/windows/published_windows.h"

#include <map>
#include <mutex>
#include <stdexcept>

namespace vorna::host {
namespace {

struct Register {
  std::mutex mutex;
  // The transparent comparator lets find take a string_view without building a string.
  std::map<std::string, void*, std::less<>> windows;
};
Register& reg() {
  static Register r;
  return r;
}

}  // namespace

void* publishedWindow(const char* name) {
  if (!name) return nullptr;
  Register& r = reg();
  std::lock_guard lock(r.mutex);
  auto it = r.windows.find(std::string_view(name));
  return it == r.windows.end() ? nullptr : it->second;
}

PublishedWindow::PublishedWindow(std::string name, void* object) : name_(std::move(name)) {
  Register& r = reg();
  std::lock_guard lock(r.mutex);
  // A throwing constructor never runs its destructor, so the first publisher's entry survives.
  if (!r.windows.emplace(name_, object).second)
    throw std::logic_error("a janela " + name_ + " já está publicada");
}

PublishedWindow::~PublishedWindow() {
  Register& r = reg();
  std::lock_guard lock(r.mutex);
  r.windows.erase(name_);
}

}  // namespace vorna::host

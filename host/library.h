// The library vorna-host drives: the exports it expects of it (the export table it was built with) and the library
// loaded with dlopen.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "vorna/exports.h"

namespace vorna::host {

struct ExportInfo {
  std::string name;
  int ordinal = 0;
  exports::Shape shape = exports::Shape::none;
  std::string window;  // the host window type of a window shape
  std::string routine = {};  // the routine the export forwards to, namespace-qualified
};
// The export table the host was built with (the same data file as the library's).
const std::vector<ExportInfo>& exportTable();
const ExportInfo* findExport(const std::string& name);

class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A library loaded with dlopen; unloaded when destroyed. A path (a name with a '/') is loaded only when it is a
// regular file whose ELF headers (its load segments and its section header table) lie within the file, so that a
// FIFO, a device, a folder or a copy cut short is an error instead of a wait or a fault; a bare name is the loader's
// search (only the default is one: libraryPath makes a name given without a slash a path in the current folder).
// Host and library hand each other objects of their own copies of platform/: with Revision::host a library built
// from another revision of it than the host's (or that does not say which: its section .vorna_platform) is refused
// with both revisions, before the loader runs any of it where it is named by a path. vorna-host loads with it.
class Library {
 public:
  enum class Revision { any, host };
  // Throws LoadError with why, in Portuguese, or the loader's message.
  explicit Library(const std::string& path, Revision revision = Revision::any);
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  void* find(const std::string& name) const;  // nullptr when absent
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  void* handle_ = nullptr;
};

// Default library path: libvorna.so in the parent of the host executable's directory (the build tree's layout),
// else "libvorna.so" for the loader's search.
std::string defaultLibraryPath();
// The library --library names (a name without a slash: the file of that name in the current folder), else the
// default.
std::string libraryPath(const std::string& named);

// Calls LibExit when the library has it, so that it may be unloaded.
void releaseLibrary(const Library& library);

}  // namespace vorna::host

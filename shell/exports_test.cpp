// The export mechanism seen from a host: the libraries are loaded with dlopen, as vorna-host loads them.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/export_probe.h"
#include "vorna/exports.h"

namespace {

using vorna::exports::Shape;

struct Row {
  std::string name;
  int ordinal;
  Shape shape;
  std::string window;
};

#define VORNA_EXPORT(name, ordinal, shape, window) {#name, ordinal, Shape::shape, #window},
const std::vector<Row> kLibraryRows = {
#include "vorna/vorna_export_table.inc"
};
const std::vector<Row> kProbeRows = {
#include "vorna/probe_export_table.inc"
};
#undef VORNA_EXPORT

struct Library {
  void* handle;
  explicit Library(const char* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
  ~Library() {
    if (handle) dlclose(handle);
  }
  void* symbol(const std::string& name) const { return dlsym(handle, name.c_str()); }
};

std::set<std::string> definedDynamicSymbols(const std::string& path) {
  std::set<std::string> names;
  std::string command = "nm -D --defined-only '" + path + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return names;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) {
    std::istringstream line(buffer);
    std::string address, kind, name;
    if (line >> address >> kind >> name) names.insert(name);
  }
  return names;
}

TEST(ShellExports, LibraryShowsExactlyTheTableNames) {
  Library library(VORNA_LIBRARY_PATH);
  ASSERT_NE(library.handle, nullptr) << dlerror();
  std::set<std::string> expected;
  for (const Row& row : kLibraryRows) {
    EXPECT_NE(library.symbol(row.name), nullptr) << row.name;
    expected.insert(row.name);
  }
  EXPECT_EQ(definedDynamicSymbols(VORNA_LIBRARY_PATH), expected);
  EXPECT_EQ(library.symbol("_ZN5vorna11ApplicationEv"), nullptr);  // the platform stays inside
  reinterpret_cast<vorna::exports::None*>(library.symbol("LibExit"))();  // the grid suite wants it before unload
}

TEST(ShellExports, EveryShapeForwardsItsArgumentsUnchanged) {
  Library probe(VORNA_PROBE_PATH);
  ASSERT_NE(probe.handle, nullptr) << dlerror();
  EXPECT_EQ(definedDynamicSymbols(VORNA_PROBE_PATH).size(), kProbeRows.size());
  auto* a = reinterpret_cast<void*>(std::uintptr_t{0x1111});
  auto* b = reinterpret_cast<void*>(std::uintptr_t{0x2222});
  for (const Row& row : kProbeRows) {
    void* fn = probe.symbol(row.name);
    ASSERT_NE(fn, nullptr) << row.name;
    if (row.name == "probe_abort" || row.name == "probe_db_error" || row.name == "probe_refuse") continue;  // host_test
    std::vector<std::uintptr_t> expected;
    try {
      switch (row.shape) {
        case Shape::connection:
          expected = {7, 0xABCDEF, 9};
          reinterpret_cast<vorna::exports::Connection*>(fn)(7, 0xABCDEF, 9);
          break;
        case Shape::none:
          reinterpret_cast<vorna::exports::None*>(fn)();
          break;
        case Shape::window:
          expected = {0x1111};
          reinterpret_cast<void (*)(void**)>(fn)(static_cast<void**>(a));
          break;
        case Shape::owner_printer:
          expected = {0x1111, 0x2222};
          reinterpret_cast<vorna::exports::OwnerPrinter*>(fn)(static_cast<vorna::TComponent*>(a),
                                                              static_cast<vorna::TRDprint*>(b));
          break;
        case Shape::slip:
          expected = {0x1111, 0x2222};
          reinterpret_cast<vorna::exports::Slip*>(fn)(static_cast<vorna::TQuery**>(a),
                                                      static_cast<vorna::TRDprint**>(b));
          break;
        case Shape::window_request:
          expected = {0x1111, 1};
          reinterpret_cast<vorna::exports::WindowRequest*>(fn)(0x1111, true);
          break;
      }
      ADD_FAILURE() << row.name << " returned without reaching its routine";
    } catch (const vorna::probe::ProbeCall& call) {
      EXPECT_EQ(call.arguments, expected) << row.name;
    }
  }
}

// A host learns from the table which window an owner-and-printer export reads its owner as.
TEST(ShellExports, OwnerPrinterRowsNameTheirOwnerWindow) {
  std::map<std::string, std::string> windows;
  for (const Row& row : kProbeRows)
    if (row.shape == Shape::owner_printer) windows[row.name] = row.window;
  EXPECT_EQ(windows, (std::map<std::string, std::string>{{"probe_owner_printer", "void"},
                                                          {"probe_owner_window", "TF_Devolucao_Nota_Saida"}}));
}

}  // namespace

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
#include "tests/support/golden.h"
#include "vorna/exports.h"

namespace {

using vorna::exports::Shape;

struct Row {
  std::string name;
  int ordinal;
  Shape shape;
  std::string window;
  std::string routine;
  std::string shapeWord;  // as the table writes it
};

#define VORNA_EXPORT(name, ordinal, shape, window, routine) {#name, ordinal, Shape::shape, #window, #routine, #shape},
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

// The table as the library is built from it, one line per row in the table's order: name, ordinal, shape, the
// window a host hands over (void where it hands none), routine, the layout's registration (- where it prints
// nothing), the documents its keys name (the key of VORNA.CLAUSULA_IN and the write-back the host reads) and
// whether it writes a printer text file. Its golden is what a reviewer reads of an export's change.
std::string describedTable() {
  std::map<std::string, std::string> registrations, documents;
  std::set<std::string> textFiles;
#define VORNA_LAYOUT(name, registration) registrations[#name] = #registration;
#include "vorna/vorna_export_table_layouts.inc"
#undef VORNA_LAYOUT
#define VORNA_DOCUMENTS(name, key, writeBack) documents[#name] = std::to_string(key) + " " + writeBack;
#include "vorna/vorna_export_table_documents.inc"
#undef VORNA_DOCUMENTS
#define VORNA_TEXT_FILE(name) textFiles.insert(#name);
#include "vorna/vorna_export_table_text_files.inc"
#undef VORNA_TEXT_FILE
  const auto padded = [](std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
  };
  std::ostringstream out;
  out << "# Generated by shell/exports_test.cpp from shell/exports.table (VORNA_UPDATE_GOLDEN=1 rewrites it):\n"
      << "# name | ordinal | shape | window | routine | registration | documents: key write-back [| text-file]\n";
  for (const Row& row : kLibraryRows) {
    const auto registration = registrations.find(row.name);
    std::string line = padded(row.name, 50) + " | " + padded(std::to_string(row.ordinal), 3) + " | " +
                       padded(row.shapeWord, 14) + " | " + padded(row.window, 39) + " | " +
                       padded(row.routine, 47) + " | " +
                       padded(registration == registrations.end() ? "-" : registration->second, 49) + " | " +
                       documents.at(row.name);
    if (textFiles.count(row.name)) line += " | text-file";
    out << line << "\n";
  }
  return out.str();
}

TEST(ShellExports, TheTableIsItsGolden) {
  vorna::testing::expectGolden(describedTable(), std::string(VORNA_TEST_SOURCE_DIR) + "/testdata/exports.txt");
}

// Ordinals 1 to 3 are the platform's own entries. Ours are each once, from 4 up without a gap, so that a new export
// takes the one after the highest and no ordinal a host may know changes meaning.
TEST(ShellExports, OrdinalsRunFromFourWithoutAGap) {
  std::set<int> ordinals;
  for (const Row& row : kLibraryRows) EXPECT_TRUE(ordinals.insert(row.ordinal).second) << "ordinal " << row.ordinal;
  ASSERT_FALSE(ordinals.empty());
  EXPECT_EQ(*ordinals.begin(), 4) << "the first ordinal of ours";
  int expected = 4;
  for (int ordinal : ordinals) {
    EXPECT_EQ(ordinal, expected) << "no export takes ordinal " << expected;
    expected = ordinal + 1;
  }
}

// The list hands on the routine as the table writes it, namespace and all.
TEST(ShellExports, TheListCarriesEachRoutineAsWritten) {
  std::map<std::string, std::string> routines;
  for (const Row& row : kProbeRows) routines[row.name] = row.routine;
  EXPECT_EQ(routines, (std::map<std::string, std::string>{
                          {"probe_connection", "vorna::probe::Connection"},
                          {"probe_none", "vorna::probe::None"},
                          {"probe_window", "vorna::probe::Window"},
                          {"probe_owner_printer", "vorna::probe::OwnerPrinter"},
                          {"probe_slip", "vorna::probe::Slip"},
                          {"probe_window_request", "vorna::probe::WindowRequest"},
                          {"probe_abort", "vorna::probe::RaiseAbort"},
                          {"probe_db_error", "vorna::probe::RaiseDbError"},
                          {"probe_refuse", "vorna::probe::Refuse"},
                          {"probe_owner_window", "vorna::probe::OwnerPrinter"},
                      }));
}

}  // namespace

// The README's table of exports against what `vorna-host --help` lists from the built library: the same names, each
// with the same ordinal and shape. The help's lines are read loosely (a name, "ordinal N", then the shape up to the
// next comma or parenthesis), so that more on a line does not break the comparison.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/host_program.h"
#include "tests/support/source_tree.h"

namespace vorna::host {
namespace {

struct Shape {
  std::string kind;  // connection, none, window, owner_printer, slip, window_request
  std::string type;  // the window type, or the owner's; empty when the line names none
};

struct Row {
  int ordinal = 0;
  Shape shape;
  std::string text;  // as written, for the messages
};

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// The README spells a shape as the export table does: window(TF_Nota_Faturada), owner_printer, slip ...
Shape readmeShape(const std::string& text) {
  static const std::regex form(R"(^([a-z_]+)(?:\(([A-Za-z_][A-Za-z0-9_]*)\))?$)");
  std::smatch m;
  if (!std::regex_match(text, m, form)) return {"?" + text, ""};
  return {m[1], m[2]};
}

// The help spells it in words: "window TF_Nota_Faturada", "owner and printer", "window request" ...
Shape helpShape(const std::string& text) {
  static const std::vector<std::pair<std::string, std::string>> kinds = {
      {"owner and printer", "owner_printer"}, {"owner_printer", "owner_printer"},
      {"window request", "window_request"},   {"window_request", "window_request"},
      {"window", "window"},                   {"connection", "connection"},
      {"none", "none"},                       {"slip", "slip"}};
  for (const auto& [words, kind] : kinds) {
    if (text.rfind(words, 0) != 0) continue;
    std::string rest = trim(text.substr(words.size()));
    if (!rest.empty() && rest.front() == '(') rest = trim(rest.substr(1));
    static const std::regex identifier(R"(^[A-Za-z_][A-Za-z0-9_]*)");
    std::smatch m;
    return {kind, std::regex_search(rest, m, identifier) ? m.str() : ""};
  }
  return {"?" + text, ""};
}

std::map<std::string, Row> helpRows(const std::string& out) {
  static const std::regex line(R"(^\s+([A-Za-z_][A-Za-z0-9_]*)\s+\(ordinal\s+([0-9]+),\s*([^,;)]*))");
  std::map<std::string, Row> rows;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    if (!std::regex_search(l, m, line)) continue;
    const std::string shape = trim(m[3]);
    rows[m[1]] = {std::stoi(m[2]), helpShape(shape), shape};
  }
  return rows;
}

// The rows of the README's section "## The exports": | `name` | ordinal | `shape` | ... |
struct ReadmeTable {
  std::map<std::string, Row> rows;
  std::vector<std::string> problems;  // rows written twice, or not in the table's form
};

ReadmeTable readmeRows(const std::string& readme) {
  static const std::regex row(R"(^\|\s*`([^`]+)`\s*\|\s*([0-9]+)\s*\|\s*`([^`]+)`\s*\|)");
  ReadmeTable table;
  std::istringstream in(readme);
  bool inSection = false;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("## ", 0) == 0) {
      inSection = l == "## The exports";
      continue;
    }
    if (!inSection || l.rfind("| `", 0) != 0) continue;
    std::smatch m;
    if (!std::regex_search(l, m, row)) {
      table.problems.push_back("not a row of name, ordinal and shape: " + l);
      continue;
    }
    if (table.rows.count(m[1])) table.problems.push_back("written twice: " + m.str(1));
    table.rows[m[1]] = {std::stoi(m[2]), readmeShape(m[3]), m[3]};
  }
  return table;
}

TEST(ReadmeExports, ListsExactlyTheExportsOfHelpWithTheirOrdinalsAndShapes) {
  const testing::HostOutput help =
      testing::runHostWithOutput(std::string("--help --library '") + VORNA_LIBRARY_PATH + "'");
  ASSERT_EQ(help.code, 0) << help.text;
  const std::map<std::string, Row> listed = helpRows(help.text);
  ASSERT_FALSE(listed.empty()) << "no export read from the help:\n" << help.text;

  const ReadmeTable readme = readmeRows(testing::readSource("README.md"));
  for (const std::string& p : readme.problems) ADD_FAILURE() << "README: " << p;

  for (const auto& [name, h] : listed) {
    auto r = readme.rows.find(name);
    if (r == readme.rows.end()) {
      ADD_FAILURE() << name << " (ordinal " << h.ordinal << ", " << h.text << ") is missing from the README";
      continue;
    }
    EXPECT_EQ(r->second.ordinal, h.ordinal) << name;
    EXPECT_EQ(r->second.shape.kind, h.shape.kind) << name << ": README `" << r->second.text << "`, help " << h.text;
    // The help names the window type of a window shape; where it names an owner's type too, it must agree.
    if (!h.shape.type.empty())
      EXPECT_EQ(r->second.shape.type, h.shape.type) << name << ": README `" << r->second.text << "`, help " << h.text;
    else if (h.shape.kind == "window")
      ADD_FAILURE() << name << ": the help names no window type: " << h.text;
  }
  for (const auto& [name, r] : readme.rows)
    EXPECT_TRUE(listed.count(name)) << name << " is in the README but the library does not export it";
}

// The owner's window type the help does not show: the README's agrees with the generated list the host reads.
TEST(ReadmeExports, OwnerTypesAgreeWithTheGeneratedList) {
  struct Generated {
    const char* name;
    const char* type;
  };
  static const Generated generated[] = {
#define VORNA_EXPORT(name, ordinal, shape, type, routine) {#name, #type},
#include "vorna/vorna_export_table.inc"
#undef VORNA_EXPORT
  };
  const ReadmeTable readme = readmeRows(testing::readSource("README.md"));
  for (const Generated& g : generated) {
    auto r = readme.rows.find(g.name);
    if (r == readme.rows.end()) continue;  // the comparison with the help names it
    const std::string type = std::string(g.type) == "void" ? "" : g.type;
    EXPECT_EQ(r->second.shape.type, type) << g.name << ": README `" << r->second.text << "`";
  }
}

// Within a family the README lists its exports as the export table does (the order of `vorna-host --help` and of
// the smoke run), so that a reader finds a new export where its row stands.
TEST(ReadmeExports, EachFamilyFollowsTheOrderOfTheExportTable) {
  static const char* const generated[] = {
#define VORNA_EXPORT(name, ordinal, shape, type, routine) #name,
#include "vorna/vorna_export_table.inc"
#undef VORNA_EXPORT
  };
  std::map<std::string, int> place;
  for (int i = 0; i < static_cast<int>(std::size(generated)); ++i) place[generated[i]] = i;
  static const std::regex row(R"(^\|\s*`([^`]+)`\s*\|)");
  std::istringstream in(testing::readSource("README.md"));
  bool inSection = false;
  std::string family, previous;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("## ", 0) == 0) inSection = l == "## The exports";
    if (!inSection) continue;
    if (l.rfind("### ", 0) == 0) {
      family = l;
      previous.clear();
      continue;
    }
    std::smatch m;
    if (!std::regex_search(l, m, row) || !place.count(m[1])) continue;  // the other test names rows it cannot read
    if (!previous.empty()) {
      EXPECT_LT(place[previous], place[m[1]]) << family << ": " << m[1] << " follows " << previous
                                              << ", which shell/exports.table lists after it";
    }
    previous = m[1];
  }
}

}  // namespace
}  // namespace vorna::host

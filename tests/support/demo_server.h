// The demo database on the test server: a template made once per content of the schema and demo scripts (by
// vorna-host init), which each case copies into a database of its own (dbtest::ServerDatabase).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "host/demo_database.h"
#include "host/schema/schema.h"
#include "tests/support/host_program.h"
#include "tests/support/server_fixture.h"

namespace vorna::testing {

inline std::string demoServerTemplate() {
  std::string all;
  for (const auto& [file, text] : host::hostSchemaScripts()) all += text;
  for (const host::SqlFile& f : host::embeddedSqlFiles()) all += f.text;
  const std::string name = "vorna_host_demo_" + std::to_string(std::hash<std::string>{}(all) % 1000000007u);
  dbtest::ensureTemplate(name, [](const std::string& conninfo) {
    const ProgramRun init = runProgram("init '" + conninfo + "'");
    if (init.code != 0) throw std::runtime_error(init.out);
  });
  return name;
}

// A fresh demo database of one engine for a test case: a copy of the server's template (server), else the embedded
// file `name`.db in dir, made anew (file); database is it as the host's command line names it.
struct DemoOfEngine {
  std::unique_ptr<dbtest::ServerDatabase> server;
  std::string database;
  std::string file;

  void fresh(bool onServer, const std::filesystem::path& dir, const std::string& name) {
    if (onServer) {
      server = std::make_unique<dbtest::ServerDatabase>(demoServerTemplate());
      database = "'" + server->conninfo() + "'";
      return;
    }
    file = (dir / (name + ".db")).string();
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
    ASSERT_TRUE(initDemo(file));
    database = "'" + file + "'";
  }
};

}  // namespace vorna::testing

// Host tests that run several vorna-host processes at once over one demo database file, as workstations do: a host
// started in the background and waited for, and the file read and changed as a second workstation would.
// - startHost(args): vorna-host started with the arguments (its output dropped); waitHost(pid) gives its exit code
//   (-1 when it did not start or exit normally).
// - values(db, sql): the first column of every row, joined by " "; execute(db, sql): the statement, committed.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "platform/db/db.h"
#include "tests/support/host_program.h"

extern char** environ;

namespace vorna::testing {

inline pid_t startHost(const std::string& args) {
  const std::string command = std::string(VORNA_HOST_PATH) + " " + args + " > /dev/null 2>&1";
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return -1;
  return pid;
}
inline int waitHost(pid_t pid) {
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string values(const std::string& db, const std::string& sql) {
  ConnectionOptions o;
  o.path = db;
  o.mode = TransactionMode::Oracle;
  Connection c(o);
  TDatabase database(nullptr);
  database.setDatabaseName("host_database");
  database.Attach(&c);
  TQuery q;
  q.setDatabaseName("host_database");
  q.SQL().Add(sql);
  q.Open();
  std::string out;
  for (q.First(); !q.Eof(); q.Next()) out += (out.empty() ? "" : " ") + q.Fields()[0].AsString();
  q.Close();
  database.Detach();
  return out;
}
inline void execute(const std::string& db, const std::string& sql) {
  ConnectionOptions o;
  o.path = db;
  o.mode = TransactionMode::Oracle;
  Connection c(o);
  c.execute(sql);
  c.commit();
}

}  // namespace vorna::testing

// Databases on the test server for the tests that run on both engines. The server is the one VORNA_TEST_SERVER
// names (a connection string; scripts/test starts a throwaway server and sets it); without it those tests skip.
#pragma once

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorna::dbtest {

inline const char* kNoServer =
    "VORNA_TEST_SERVER is not set: no database server to run on (scripts/test starts one and sets it)";

inline std::string testServer() {
  const char* v = std::getenv("VORNA_TEST_SERVER");
  return v ? v : "";
}

// Statements (one or several, ';'-separated) on a database of the server, the maintenance one unless named; throws
// with the server's message. serverSelect gives the rows as text (NULL as the empty text).
inline std::vector<std::vector<std::string>> serverSelect(const std::string& sql,
                                                          const std::string& conninfo = testServer()) {
  PGconn* c = PQconnectdb(conninfo.c_str());
  std::string error;
  std::vector<std::vector<std::string>> rows;
  if (PQstatus(c) != CONNECTION_OK) {
    error = PQerrorMessage(c);
  } else {
    PGresult* r = PQexec(c, sql.c_str());
    if (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK) error = PQerrorMessage(c);
    for (int i = 0; error.empty() && i < PQntuples(r); ++i) {
      rows.emplace_back();
      for (int j = 0; j < PQnfields(r); ++j) rows.back().emplace_back(PQgetvalue(r, i, j));
    }
    PQclear(r);
  }
  PQfinish(c);
  if (!error.empty()) throw std::runtime_error(sql + ": " + error);
  return rows;
}
inline void serverAdmin(const std::string& sql, const std::string& conninfo = testServer()) {
  serverSelect(sql, conninfo);
}

inline std::string serverDatabase(const std::string& name) { return testServer() + " dbname=" + name; }

// Creates the template `name` once per server: the first process to come fills it, the others wait for it.
inline void ensureTemplate(const std::string& name, const std::function<void(const std::string&)>& fill) {
  PGconn* c = PQconnectdb(testServer().c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    std::string e = PQerrorMessage(c);
    PQfinish(c);
    throw std::runtime_error(e);
  }
  auto exec = [c](const std::string& sql) {
    PGresult* r = PQexec(c, sql.c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    bool one = ok && PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) > 0;
    std::string e = ok ? "" : PQerrorMessage(c);
    PQclear(r);
    if (!ok) throw std::runtime_error(sql + ": " + e);
    return one;
  };
  try {
    exec("SELECT pg_advisory_lock(4242)");
    if (!exec("SELECT 1 FROM pg_database WHERE datname = '" + name + "'")) {
      exec("CREATE DATABASE " + name);
      try {
        fill(serverDatabase(name));
      } catch (...) {
        exec("DROP DATABASE " + name);
        throw;
      }
    }
    exec("SELECT pg_advisory_unlock(4242)");
  } catch (...) {
    PQfinish(c);
    throw;
  }
  PQfinish(c);
}

// A database of its own for one test, dropped at the end; a copy of a template when one is named.
class ServerDatabase {
 public:
  explicit ServerDatabase(const std::string& templateName = "") {
    static std::atomic<int> made{0};
    name_ = "vorna_t" + std::to_string(::getpid()) + "_" + std::to_string(++made);
    serverAdmin("CREATE DATABASE " + name_ + (templateName.empty() ? "" : " TEMPLATE " + templateName));
  }
  ~ServerDatabase() {
    try {
      serverAdmin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception&) {
    }
  }
  ServerDatabase(const ServerDatabase&) = delete;
  ServerDatabase& operator=(const ServerDatabase&) = delete;
  std::string conninfo() const { return serverDatabase(name_); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace vorna::dbtest

// A small host database for the shell's tests: the session table, the IN-list table, the company and configuration
// tables, and the host's session routines (which record their calls), on a private in-memory connection in Oracle's
// transaction mode.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/db.h"

namespace vorna::testing {

struct ShellDatabase {
  std::unique_ptr<Connection> connection;
  std::vector<std::string> calls;  // "SET_NLS_PARAMETERS", "SET_EMPRESA(4)", ...
  double company = 1;

  ShellDatabase() {
    ConnectionOptions options;
    options.mode = TransactionMode::Oracle;
    options.userName = "DEMO";
    connection = std::make_unique<Connection>(options);
    Connection& c = *connection;
    c.execute("CREATE TABLE VORNA.VORNA_SESSION (NAME VARCHAR2(200), C_VALUE VARCHAR2(2000), N_VALUE NUMBER)");
    c.execute("CREATE TABLE VORNA.CLAUSULA_IN (CHAVE NUMBER(10), NUMERO NUMBER, CARACTER VARCHAR2(2000), DATA DATE)");
    c.execute("CREATE TABLE VORNA_FIS.EMPRESA (CODIGO_EMPRESA NUMBER(6), RAZAO_SOCIAL VARCHAR2(100), "
              "RAMO_ATIVIDADE VARCHAR2(60))");
    c.execute("CREATE TABLE VORNA.CONFIG_VORNA (CONTROLA_FORMULARIO VARCHAR2(1), CALCULO_FATURAMENTO NUMBER, "
              "CODIGO_COOPERATIVA NUMBER)");
    c.registerProcedure("VORNA.SET_NLS_PARAMETERS", [this](Connection&, const std::vector<Variant>&) {
      calls.push_back("SET_NLS_PARAMETERS");
      return Variant();
    });
    c.registerProcedure("VORNA.PKG_VORNA.SET_EMPRESA", [this](Connection&, const std::vector<Variant>& args) {
      calls.push_back("SET_EMPRESA(" + (args.empty() ? std::string() : args[0].toString()) + ")");
      if (!args.empty()) company = args[0].toDouble();
      return Variant();
    });
    c.registerFunction("VORNA.PKG_VORNA.GET_EMPRESA", RoutineResult::Number,
                       [this](Connection&, const std::vector<Variant>&) { return Variant::fromDouble(company); });
  }

  DbHandle handle() const { return connection.get(); }
  std::uintptr_t word() const { return reinterpret_cast<std::uintptr_t>(connection.get()); }

  // Rows of a query as "a|b|c" texts.
  std::vector<std::string> rows(const std::string& sql) {
    TDatabase db(nullptr);
    db.setDatabaseName("fixture_rows");
    db.Attach(connection.get());
    TQuery q;
    q.setDatabaseName("fixture_rows");
    q.SQL().Add(sql);
    q.Open();
    std::vector<std::string> out;
    for (q.First(); !q.Eof(); q.Next()) {
      std::string row;
      for (int i = 0; i < q.FieldCount(); ++i) row += (i ? "|" : "") + q.Fields()[i].AsString();
      out.push_back(row);
    }
    q.Close();
    db.Detach();
    return out;
  }
};

}  // namespace vorna::testing

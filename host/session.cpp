#include "host/session.h"

#include <filesystem>
#include <string>
#include <utility>

#include "platform/settings/settings.h"

namespace vorna::host {

void writeSessionParams(Connection& connection, const std::string& databasePath) {
  TDatabase db(nullptr);
  db.setDatabaseName("vorna_host_session");
  db.Attach(&connection);
  const std::string language = settingValue("VORNA_LANGUAGE").value_or("");
  const std::string server = settingValue("VORNA_DB_SERVER_NAME").value_or("");
  std::vector<std::pair<std::string, std::string>> params = {
      {"SERVER NAME", !server.empty() ? server : "VORNA"},
      {"USER NAME", connection.options().userName},
      {"PATH", std::filesystem::absolute(databasePath).string()},
      {"SQLPASSTHRU MODE", "NOT SHARED"},
      {"LANGUAGE", !language.empty() ? language : "1"},
      {"DEFAULT COMPANY", "1"},
  };
  TQuery q;
  q.setDatabaseName("vorna_host_session");
  q.SQL().Add("INSERT INTO VORNA.VORNA_SESSION (NAME, C_VALUE, N_VALUE) VALUES (:NAME, :VALOR, :ORDEM)");
  int order = 0;
  for (const auto& [name, value] : params) {
    q.ParamByName("NAME").setAsString("*BDE*" + name);
    q.ParamByName("VALOR").setAsString(value);
    q.ParamByName("ORDEM").setAsInteger(++order);
    q.ExecSQL();
  }
  db.Detach();
}

void putDocumentKeys(Connection& connection, const std::vector<long long>& keys, int key) {
  TDatabase db(nullptr);
  db.setDatabaseName("vorna_host_keys");
  db.Attach(&connection);
  TQuery q;
  q.setDatabaseName("vorna_host_keys");
  q.SQL().Add("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = :CHAVE");
  q.ParamByName("CHAVE").setAsFloat(key);
  q.ExecSQL();
  q.SQL().Clear();
  q.SQL().Add("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (:CHAVE, :NUMERO)");
  for (long long k : keys) {
    q.ParamByName("CHAVE").setAsFloat(key);
    q.ParamByName("NUMERO").setAsFloat(static_cast<double>(k));
    q.ExecSQL();
  }
  db.Detach();
}

void setSessionCompany(Connection& connection, std::optional<long long> company) {
  connection.execute("BEGIN VORNA.PKG_VORNA.SET_EMPRESA(" + (company ? std::to_string(*company) : "NULL") + "); END;");
}

}  // namespace vorna::host

#include "shell/datamodule_library.h"

#include <filesystem>
#include <stdexcept>

#include "shell/settings.h"
#include "shell/sql.h"

namespace vorna {

TDataModule_Library* DataModule_Library = nullptr;

namespace {

// Role passwords of this system are upper-case letters and digits; anything else would change the statement it is
// spliced into, so it is refused instead of sent.
bool plainRolePassword(const std::string& password) {
  if (password.empty()) return false;
  for (char c : password)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

std::string masked(std::string text, const std::string& secret) {
  if (secret.empty()) return text;
  for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 4))
    text.replace(at, secret.size(), "****");
  return text;
}

double companyParameter(const TStrings& params) {
  try {
    return StrToFloat(Trim(params.Values("DEFAULT COMPANY")));
  } catch (const EConvertError&) {
    return 1;
  }
}

}  // namespace

TStrings DesignTimeDatabaseParams() {
  TStrings p;
  p.Add("SERVER NAME=" + DeploymentSetting(kSettingServerName).value_or(""));
  p.Add("NET PROTOCOL=TNS");
  p.Add("OPEN MODE=READ/WRITE");
  p.Add("SCHEMA CACHE SIZE=8");
  p.Add("LANGDRIVER=BLLT1PT0");
  p.Add("SQLQRYMODE=SERVER");
  p.Add("SQLPASSTHRU MODE=SHARED AUTOCOMMIT");
  p.Add("SCHEMA CACHE TIME=-1");
  p.Add("MAX ROWS=-1");
  p.Add("BATCH COUNT=200");
  p.Add("ENABLE SCHEMA CACHE=FALSE");
  p.Add("SCHEMA CACHE DIR=");
  p.Add("ENABLE BCD=FALSE");
  p.Add("ENABLE INTEGERS=FALSE");
  p.Add("LIST SYNONYMS=NONE");
  p.Add("ROWSET SIZE=20");
  p.Add("BLOBS TO CACHE=6144");
  p.Add("BLOB SIZE=8192");
  p.Add("USER NAME=" + DeploymentSetting(kSettingUserName).value_or(""));
  p.Add("PASSWORD=" + DeploymentSetting(kSettingPassword).value_or(""));
  p.Add("DEFAULT COMPANY=1");
  return p;
}

TDataModule_Library::TDataModule_Library(TComponent* owner) : TComponent(owner) {
  Name = "DataModule_Library";
  Database1 = new TDatabase(this);
  Database1->Name = "Database1";
  Database1->setDatabaseName("Data_Base");
  Database1->DriverName = "ORACLE";
  Database1->LoginPrompt = false;
  Database1->Params() = DesignTimeDatabaseParams();
  Database1->AfterConnect = [this](TDatabase& sender) { Database1AfterConnect(sender); };
  siLangDispatcher_Main = new TsiLangDispatcher(this, {"Portuguese", "Spanish", "English"});
  siLangDispatcher_Main->Name = "siLangDispatcher_Main";
  cxLocalizer = new TcxLocalizer(this);
  cxLocalizer->Name = "cxLocalizer";
  DataModuleCreate();
}

void TDataModule_Library::DataModuleCreate() {
  std::filesystem::path file = std::filesystem::path(ExecutableDirectory()) / "traducaodevexpress.ini";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return;
  cxLocalizer->LoadFromFile(file.string());
  cxLocalizer->setLanguageIndex(1);
  cxLocalizer->setActive(true);
}

void TDataModule_Library::Database1AfterConnect(TDatabase& sender) {
  std::optional<std::string> password = DeploymentSetting(kSettingRolePassword);
  if (!password || password->empty())
    throw EDatabaseError(std::string("Configuração ausente: ") + kSettingRolePassword +
                         " (senha do papel VORNA_USER)");
  if (!plainRolePassword(*password))
    throw EDatabaseError(std::string("Configuração inválida: ") + kSettingRolePassword +
                         " deve ter apenas letras maiúsculas e dígitos");
  TQuery q;
  q.setDatabaseName("Data_Base");
  q.SQL().Add("SET ROLE VORNA_USER IDENTIFIED BY " + *password);
  try {
    q.ExecSQL();
  } catch (const EDBEngineError& e) {
    throw EDBEngineError(e.oracleCode(), masked(e.oracleMessage(), *password));
  } catch (const std::exception& e) {
    throw EDatabaseError(masked(e.what(), *password));
  }
  q.SQL().Clear();
  AdicionaSql(q, "define_parametros_nls");
  q.ExecSQL();
  q.SQL().Clear();
  AdicionaSql(q, "define_empresa_sessao");
  q.ParamByName("empresa").setAsFloat(companyParameter(sender.Params()));
  q.ExecSQL();
}

void TDataModule_Library::SetEmpresa(double empresa) {
  TQuery q;
  q.setDatabaseName("Data_Base");
  AdicionaSql(q, "define_empresa_sessao");
  q.ParamByName("empresa").setAsFloat(empresa);
  q.ExecSQL();
}

}  // namespace vorna

#include "shell/library.h"

#include <stdexcept>
#include <string>

#include "platform/app/app.h"
#include "platform/db/db.h"
#include "platform/ui/kit.h"
#include "platform/ui/preview_window.h"
#include "platform/ui/qt_views.h"
#include "shell/datamodule_library.h"
#include "shell/erro.h"
#include "shell/pesquisa_global.h"
#include "shell/pesquisa_global2.h"
#include "shell/pesquisa_global5.h"
#include "shell/pesquisa_global5_report.h"
#include "shell/sql.h"

namespace vorna {

namespace {

// Why the start-up did not finish, for the DBSync that follows (a load-time failure cannot leave the loader).
std::string& startUpFailure() {
  static std::string failure;
  return failure;
}

void removeAll(std::string& text, const std::string& what) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

int languageParameter(const TStrings& params) {
  try {
    return static_cast<int>(StrToInt(params.Values("LANGUAGE")));
  } catch (const EConvertError&) {
    return 1;
  }
}

// The application-wide handler: the error window while it exists (after LibExit the application object's own).
void translateError(TComponent* sender, const std::exception& error) {
  if (F_Erro) F_Erro->Translate(sender, error);
  else Application().ShowException(error);
}

template <class T>
void clearAndFree(T*& reference) {
  T* object = reference;
  reference = nullptr;
  delete object;
}

}  // namespace

void LibraryStartUp() {
  try {
    // The session outlives the application object, whose objects still reach it while they are freed at unload.
    (void)defaultSession();
    dxInitialize();
    // The library's windows show through Qt when the host runs a Qt application, else on the console.
    useQtViewsWhenAvailable();
    // A report previewed while windows can be shown opens the preview window; otherwise its sheets go to files.
    useWindowPreviewWhenWindowed();
    Application().CreateForm(F_PesquisaGlobal);
    Application().CreateForm(F_PesquisaGlobal2);
    Application().CreateForm(F_PesquisaGlobal5);
    Application().CreateForm(F_PesquisaGlobal5Report);
    Application().CreateForm(F_Erro);
    Application().CreateForm(DataModule_Library);
    FormatSettings().ShortDateFormat = "dd/mm/yyyy";
    startUpFailure().clear();
  } catch (const std::exception& e) {
    startUpFailure() = e.what();
  }
}

void DBSync(std::uintptr_t, std::uintptr_t handle, std::uintptr_t) {
  if (!DataModule_Library)
    throw EDatabaseError("A biblioteca não foi iniciada" +
                         (startUpFailure().empty() ? std::string(".") : ": " + startUpFailure()));
  Application().CreateHandle();
  Application().OnException = translateError;
  TDatabase& db = *DataModule_Library->Database1;
  db.CloseDataSets();
  db.Close();
  if (handle == 0) throw EDatabaseError("DBSync: a conexão do banco de dados não foi informada");
  auto connection = reinterpret_cast<DbHandle>(handle);
  db.Attach(connection);
  std::string lines;
  ReadSessionParams(lines);
  db.Detach();
  db.Params().SetText(lines);
  db.Attach(connection);
  DataModule_Library->siLangDispatcher_Main->setActiveLanguage(languageParameter(db.Params()));
}

void ReadSessionParams(std::string& lines) {
  TQuery q;
  q.setDatabaseName("data_base");
  AdicionaSql(q, "le_parametros_sessao");
  q.Open();
  TStrings list;
  for (q.First(); !q.Eof(); q.Next()) {
    std::string name = q.FieldByName("name").AsString();
    removeAll(name, "*BDE*");
    list.Add(name + "=" + q.FieldByName("c_value").AsString());
  }
  lines = list.Text();
  q.Close();
  q.SQL().Clear();
  AdicionaSql(q, "apaga_parametros_sessao");
  q.ExecSQL();
}

void LibExit() {
  // F_PesquisaGlobal5Report stays: the application object frees it when the library unloads.
  clearAndFree(F_PesquisaGlobal);
  clearAndFree(F_PesquisaGlobal2);
  clearAndFree(F_PesquisaGlobal5);
  clearAndFree(F_Erro);
  if (TDataModule_Library* module = DataModule_Library) {
    DataModule_Library = nullptr;
    // The statements cached on the host's connection were prepared by this library's copy of the database layer;
    // they must go before the library is unloaded, or the host's later close would run code that is gone.
    if (module->Database1 && module->Database1->Handle()) module->Database1->Handle()->clearTranslationCache();
    delete module;
  }
  // Windows released during the last actions go now, before the library can be unloaded.
  processMessages();
  setWindowedPreviewProvider(nullptr);
  dxFinalize();
}

}  // namespace vorna

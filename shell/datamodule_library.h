// TDataModule_Library: the library's single data module and the global references of its start-up objects.
//
// - Database1 is the database "Data_Base" every query of the library runs on. At creation its parameter list holds
//   the design-time driver settings (alias, user and password come from the deployment settings); DBSync replaces
//   the whole list with the host's session parameters.
// - Database1AfterConnect runs only when Database1 connects by itself from its parameter list (never when DBSync
//   attaches it to the host's connection): it sets the role VORNA_USER with the role password setting (a missing
//   setting is an error naming it; the password never appears in a message), the session's NLS parameters and the
//   company of parameter "DEFAULT COMPANY" (1 when missing or not a number).
// - DataModuleCreate loads "traducaodevexpress.ini" from the host executable's directory into cxLocalizer when the
//   file exists and activates it with language 1.
#pragma once

#include "platform/app/app.h"
#include "platform/db/db.h"

namespace vorna {

class TDataModule_Library : public TComponent {
 public:
  explicit TDataModule_Library(TComponent* owner);

  TDatabase* Database1 = nullptr;
  TsiLangDispatcher* siLangDispatcher_Main = nullptr;
  TcxLocalizer* cxLocalizer = nullptr;

  void DataModuleCreate();
  void Database1AfterConnect(TDatabase& sender);
  void SetEmpresa(double empresa);
};

// The design-time parameter list of Database1 ("NAME=value" lines, in order).
TStrings DesignTimeDatabaseParams();

extern TDataModule_Library* DataModule_Library;

}  // namespace vorna

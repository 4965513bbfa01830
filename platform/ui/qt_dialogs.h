// The dialogs port's Qt form: for a host that runs a Qt application, every question and message of the library is a
// modal Qt dialog on the display.
//
// Contract (over the port's own, see dialogs.h):
// - messageBox: a message box with the icon, the caption "VORNA" and "OK"; systemMessageBox the same with its
//   caption; the database's messages in the text read in Portuguese (databaseMessageInPortuguese). inputBox: the
//   caption, the prompt and a line edit holding the default, selected and with the focus (typing replaces it); "OK"
//   answers the text typed, "Cancelar" and the close box the default. executePrintDialog: "Imprimir" /
//   "Cancelar" (true on "Imprimir").
//   reportSetup: the report's port, lines and columns, a "Visualizar" check starting as the request's preview switch,
//   "OK" (confirm with the check as left) and "Cancelar".
// - The answers given (ConsoleDialogs::Settings, as a console host takes them from its command line) are where each
//   dialog starts: the input box's text, the print dialog's default button, the set-up dialog's check as
//   answerFor(setup, request) leaves it.
// - With answerByItself each dialog shows, then answers itself with those answers a moment later, as a person who
//   accepts what is offered would (smoke runs, tests). Such a dialog carries the property kAnswersByItself, so that
//   a watcher that closes windows leaves it alone.
// - Needs a QApplication; calls come on its thread.
// - Each dialog is application-modal and stands in front of the window it comes from (the open modal dialog, else
//   the active window), as its transient window.
// - usePortugueseToolkitTexts(): the toolkit's own texts in Brazilian Portuguese whatever the machine's locale: the
//   default locale (the calendar's month and day names, dates) and Qt's own translations (context menus, standard
//   buttons) when the system has them (Debian's qt6-translations-l10n). Call once the QApplication exists, before
//   any window is made.
#pragma once

#include "platform/port/dialogs.h"

namespace vorna {

inline constexpr const char* kAnswersByItself = "vornaAnswersByItself";

class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(ConsoleDialogs::Settings answers = {}, bool answerByItself = false);

  void messageBox(std::string_view text, MessageIcon icon) override;
  void systemMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) override;
  std::string inputBox(std::string_view caption, std::string_view prompt, std::string_view defaultValue) override;
  bool executePrintDialog() override;
  SetupAnswer reportSetup(const SetupRequest& request) override;

  ConsoleDialogs::Settings answers;
  bool answerByItself = false;
  int answerAfterMs = 150;
};

void usePortugueseToolkitTexts();

}  // namespace vorna

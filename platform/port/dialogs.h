// The dialogs port: every question and message the library puts to a person goes through this interface, so that a
// windowed host, a console host and a test each answer in their own way.
//
// Contract (what every caller may rely on):
// - messageBox(text, icon): a message dialog with the icon and one OK button; returns when the person closed it.
// - systemMessageBox(text, caption, icon): the system's message box, with a caption, the icon and one OK button.
// - inputBox(caption, prompt, default): the text the person typed, or the default unchanged when cancelled.
// - executePrintDialog(): the host's print dialog (a window's PrintDialog1.Execute); true when confirmed.
// - reportSetup(request): the report component's set-up dialog. The answer is confirm (with the preview switch as the
//   person left it, starting from request.preview) or cancel. TRDprint::Setup is its only caller.
// - Implementations never throw for a person's answer; a cancelled dialog is an answer, not an error.
//
// Which port a routine uses (no global shared by host and library: the host and the library each link their own copy
// of platform/, so a port must travel on an object that crosses the boundary):
// - The report component carries its port: TRDprint::Dialogs (a pointer the host sets; not owned). A print routine
//   asks dialogsOf(report) for it.
// - A print dialog carries its port: TPrintDialog::Dialogs; TPrintDialog::Execute asks that port.
// - A routine that holds neither (the application's exception handler, a dispatch step) calls hostDialogs(): the
//   port the running program publishes under the C-linkage name `vorna_host_dialogs`, a function
//   `vorna::Dialogs* vorna_host_dialogs()` that a host program defines and exports (dlsym on the main program, as for
//   vorna_host_windows). When the program publishes none, or it returns null, hostDialogs() gives this module's
//   ConsoleDialogs with the settings of the environment.
// - A null port anywhere means "the host's port": dialogsOf(nullptr-carrying object) falls back to hostDialogs().
//
// Implementations here:
// - ConsoleDialogs: for a host without windows. Messages go to standard error as "[icon] text" (with the caption
//   first for the system box), the database's messages in them in Portuguese (databaseMessageInPortuguese); answers come from its settings, whose defaults are read from the environment:
//     VORNA_SETUP          confirm | cancel | preview   (the set-up dialog; default confirm, preview switch unchanged)
//     VORNA_PRINT_DIALOG   yes | no                      (the print dialog; default yes)
//     VORNA_ANSWER         text                          (every input box; unset = the default, as on cancel)
//   An unknown value of VORNA_SETUP or VORNA_PRINT_DIALOG throws std::invalid_argument naming the variable.
// - RecordingDialogs: the test double. Answers are queued in advance (setup, print dialog, input box); when a queue is
//   empty the default answer is used (setup confirm without changing the preview switch, print dialog true, input box
//   its default). Every call is recorded in order with its kind, texts and icon.
#pragma once

#include <deque>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorna {

enum class MessageIcon { None, Information, Warning, Error, Question };

// "information", "warning", "error", "question", "none".
const char* iconName(MessageIcon icon);

// What the set-up dialog shows when it opens.
struct SetupRequest {
  bool preview = false;         // OpcoesPreview.Preview of the component
  bool spooler = false;         // UsaGerenciadorImpr
  std::string port;             // PortaComunicacao
  int lines = 0, columns = 0;   // TamanhoQteLinhas, TamanhoQteColunas
};

enum class SetupChoice { Confirm, Cancel, Preview, Print };
// Confirm keeps the preview switch as it was; Preview confirms with the switch on; Print confirms with it off.
// Cancel drops the report.

struct SetupAnswer {
  bool confirmed = true;
  bool preview = false;  // meaningful when confirmed
};

// Turns a choice into the answer for a request. "confirm", "cancel", "preview", "print" parse to the choices
// (parseSetupChoice throws std::invalid_argument on any other text).
SetupAnswer answerFor(SetupChoice choice, const SetupRequest& request);
SetupChoice parseSetupChoice(std::string_view text);

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void messageBox(std::string_view text, MessageIcon icon) = 0;
  virtual void systemMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) = 0;
  virtual std::string inputBox(std::string_view caption, std::string_view prompt, std::string_view defaultValue) = 0;
  virtual bool executePrintDialog() = 0;
  virtual SetupAnswer reportSetup(const SetupRequest& request) = 0;
};

// The port the running program publishes (see above), or this module's console port.
Dialogs& hostDialogs();

// The host window's print dialog component. Execute() asks its port (hostDialogs() when Dialogs is null).
class TPrintDialog {
 public:
  explicit TPrintDialog(vorna::Dialogs* dialogs = nullptr) : Dialogs(dialogs) {}
  bool Execute();
  vorna::Dialogs* Dialogs = nullptr;
};

class ConsoleDialogs : public Dialogs {
 public:
  struct Settings {
    SetupChoice setup = SetupChoice::Confirm;
    bool printDialog = true;
    std::optional<std::string> answer;  // every input box's answer; none = the default
    static Settings fromEnvironment();
  };

  ConsoleDialogs();  // settings from the environment, messages to std::cerr
  ConsoleDialogs(Settings settings, std::ostream& out);

  void messageBox(std::string_view text, MessageIcon icon) override;
  void systemMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) override;
  std::string inputBox(std::string_view caption, std::string_view prompt, std::string_view defaultValue) override;
  bool executePrintDialog() override;
  SetupAnswer reportSetup(const SetupRequest& request) override;

  Settings settings;

 private:
  std::ostream* out_;
};

class RecordingDialogs : public Dialogs {
 public:
  enum class Kind { Message, SystemMessage, Input, PrintDialog, Setup };
  struct Call {
    Kind kind;
    std::string text;     // message text, or the input box's prompt
    std::string caption;  // system box and input box caption
    MessageIcon icon = MessageIcon::None;
    std::string answer;   // what was answered: the input text, "yes"/"no", "confirm"/"preview"/"cancel"
  };

  // Answers given in advance, used first in, first out.
  std::deque<SetupChoice> setupAnswers;
  std::deque<bool> printDialogAnswers;
  std::deque<std::optional<std::string>> inputAnswers;  // nullopt = the person cancels

  std::vector<Call> calls;
  // The messages (both kinds) in order, as "icon: text".
  std::vector<std::string> messages() const;

  void messageBox(std::string_view text, MessageIcon icon) override;
  void systemMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) override;
  std::string inputBox(std::string_view caption, std::string_view prompt, std::string_view defaultValue) override;
  bool executePrintDialog() override;
  SetupAnswer reportSetup(const SetupRequest& request) override;
};

}  // namespace vorna

/*
 * Finds the port that answers a dialog and supplies two that need no window. A lookup in the
 * running program comes first, and a console port built on first need takes over when it yields
 * nothing. The console port answers from settings that stay the same from call to call, while the
 * recording port uses up one queued entry per question, so its queues must be filled before the
 * code under test runs. Both pass a set-up choice through answerFor, which keeps their treatment
 * of the preview switch identical.
 */
#include "platform/port/dialogs.h"

#include <dlfcn.h>

#include <cstdlib>
#include <iostream>
#include <stdexcept>

#include "platform/db/messages_pt.h"
#include "platform/settings/settings.h"

namespace vorna {

const char* iconName(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return "information";
    case MessageIcon::Warning: return "warning";
    case MessageIcon::Error: return "error";
    case MessageIcon::Question: return "question";
    case MessageIcon::None: break;
  }
  return "none";
}

// Confirm leaves the switch and takes the request's own preview value: with request.preview true,
// Confirm gives {true, true} but Print gives {true, false}. Cancel also carries the request's
// value, though confirmed is false.
SetupAnswer answerFor(SetupChoice choice, const SetupRequest& request) {
  switch (choice) {
    case SetupChoice::Cancel: return {false, request.preview};
    case SetupChoice::Preview: return {true, true};
    case SetupChoice::Print: return {true, false};
    case SetupChoice::Confirm: break;
  }
  return {true, request.preview};
}

// The match is exact and case-sensitive, so "Preview" or an empty text throws.
SetupChoice parseSetupChoice(std::string_view text) {
  if (text == "confirm") return SetupChoice::Confirm;
  if (text == "cancel") return SetupChoice::Cancel;
  if (text == "preview") return SetupChoice::Preview;
  if (text == "print") return SetupChoice::Print;
  throw std::invalid_argument("a resposta do set-up \"" + std::string(text) +
                              "\" não é confirm, cancel, preview nem print");
}

namespace {

// Names the outcome rather than the choice: Print is reported as "confirm", and Confirm becomes
// "preview" when the request already had the switch on.
const char* choiceName(SetupChoice choice, const SetupAnswer& answer) {
  if (choice == SetupChoice::Cancel) return "cancel";
  return answer.preview ? "preview" : "confirm";
}

// The port the running program publishes, looked up each time: a host may install it after this module loaded.
Dialogs* publishedDialogs() {
  using Publisher = Dialogs* (*)();
  // A null file name gives a handle on the main program, whose lookup also covers the libraries
  // loaded with it at startup.
  void* self = dlopen(nullptr, RTLD_LAZY);
  if (!self) return nullptr;
  void* symbol = dlsym(self, "vorna_host_dialogs");
  // Only the reference taken above is dropped; the main program stays loaded, so the symbol found
  // remains valid.
  dlclose(self);
  if (!symbol) return nullptr;
  // C linkage carries no signature, so nothing checks this cast: the exported function must take
  // no arguments and return a Dialogs pointer.
  return reinterpret_cast<Publisher>(symbol)();
}

}  // namespace

Dialogs& hostDialogs() {
  // The published port is returned by reference and stays the host's property.
  if (Dialogs* published = publishedDialogs()) return *published;
  // This module's own fallback; it holds only settings read once from the environment.
  static ConsoleDialogs console;
  return console;
}

bool TPrintDialog::Execute() { return (Dialogs ? *Dialogs : hostDialogs()).executePrintDialog(); }

// ---- console ----

ConsoleDialogs::Settings ConsoleDialogs::Settings::fromEnvironment() {
  Settings s;
  // An empty variable counts as unset and keeps the default.
  if (const auto v = settingValue("VORNA_SETUP"); v && !v->empty()) {
    try {
      s.setup = parseSetupChoice(*v);
    } catch (const std::invalid_argument&) {
      // The parser's message does not say where the text came from, so it is replaced by one that
      // names the variable.
      throw std::invalid_argument("VORNA_SETUP: \"" + *v + "\" não é confirm, cancel, preview nem print");
    }
  }
  if (const auto v = settingValue("VORNA_PRINT_DIALOG"); v && !v->empty()) {
    if (*v == "yes") s.printDialog = true;
    else if (*v == "no") s.printDialog = false;
    else throw std::invalid_argument("VORNA_PRINT_DIALOG: \"" + *v + "\" não é yes nem no");
  }
  // Unlike the two above, an empty value is kept here, and inputBox then answers with an empty
  // text instead of the default.
  if (const auto v = settingValue("VORNA_ANSWER")) s.answer = *v;
  return s;
}

ConsoleDialogs::ConsoleDialogs() : ConsoleDialogs(Settings::fromEnvironment(), std::cerr) {}

// The stream is held by pointer and not owned, so it must outlive this object.
ConsoleDialogs::ConsoleDialogs(Settings s, std::ostream& out) : settings(std::move(s)), out_(&out) {}

void ConsoleDialogs::messageBox(std::string_view text, MessageIcon icon) {
  *out_ << "[" << iconName(icon) << "] " << databaseMessageInPortuguese(text) << '\n' << std::flush;
}

void ConsoleDialogs::systemMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
  *out_ << "[" << iconName(icon) << "] " << caption << ": " << databaseMessageInPortuguese(text) << '\n' << std::flush;
}

std::string ConsoleDialogs::inputBox(std::string_view caption, std::string_view prompt,
                                     std::string_view defaultValue) {
  std::string answer = settings.answer ? *settings.answer : std::string(defaultValue);
  *out_ << "[input] " << caption << ": " << prompt << " -> " << answer << '\n' << std::flush;
  return answer;
}

bool ConsoleDialogs::executePrintDialog() {
  *out_ << "[print dialog] " << (settings.printDialog ? "yes" : "no") << '\n' << std::flush;
  return settings.printDialog;
}

SetupAnswer ConsoleDialogs::reportSetup(const SetupRequest& request) {
  SetupAnswer answer = answerFor(settings.setup, request);
  *out_ << "[report set-up] " << choiceName(settings.setup, answer) << '\n' << std::flush;
  return answer;
}

// ---- recording double ----

std::vector<std::string> RecordingDialogs::messages() const {
  std::vector<std::string> out;
  for (const Call& c : calls) {
    if (c.kind == Kind::Message || c.kind == Kind::SystemMessage)
      out.push_back(std::string(iconName(c.icon)) + ": " + c.text);
  }
  return out;
}

void RecordingDialogs::messageBox(std::string_view text, MessageIcon icon) {
  calls.push_back({Kind::Message, std::string(text), "", icon, "ok"});
}

void RecordingDialogs::systemMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) {
  calls.push_back({Kind::SystemMessage, std::string(text), std::string(caption), icon, "ok"});
}

std::string RecordingDialogs::inputBox(std::string_view caption, std::string_view prompt,
                                       std::string_view defaultValue) {
  std::string answer(defaultValue);
  if (!inputAnswers.empty()) {
    // A queued nullopt leaves the default in place but is still removed, so it cancels exactly one
    // input box.
    if (inputAnswers.front()) answer = *inputAnswers.front();
    inputAnswers.pop_front();
  }
  calls.push_back({Kind::Input, std::string(prompt), std::string(caption), MessageIcon::None, answer});
  return answer;
}

bool RecordingDialogs::executePrintDialog() {
  bool answer = true;
  if (!printDialogAnswers.empty()) {
    answer = printDialogAnswers.front();
    printDialogAnswers.pop_front();
  }
  calls.push_back({Kind::PrintDialog, "", "", MessageIcon::None, answer ? "yes" : "no"});
  return answer;
}

SetupAnswer RecordingDialogs::reportSetup(const SetupRequest& request) {
  SetupChoice choice = SetupChoice::Confirm;
  if (!setupAnswers.empty()) {
    choice = setupAnswers.front();
    setupAnswers.pop_front();
  }
  SetupAnswer answer = answerFor(choice, request);
  // The entry is recorded after the choice is resolved, so a queued Print appears as "confirm".
  calls.push_back({Kind::Setup, "", "", MessageIcon::None, choiceName(choice, answer)});
  return answer;
}

}  // namespace vorna

/*
 * Checks the abort exception and how dialog requests are answered from a setup choice, from
 * console settings, from environment variables and from queued answers. The recording port notes
 * its calls, so the tests compare what was returned with what was asked. The last test shares two
 * namespace variables with the exported hook: while the flag is set, hostDialogs() finds the
 * published port, and once it is cleared the console port.
 */
#include "platform/port/dialogs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sstream>

#include "platform/port/abort.h"

using namespace vorna;
using ::testing::ElementsAre;

// This test program publishes a port as a host program does, switched on by the test that needs it.
namespace {
RecordingDialogs publishedPort;
bool publishing = false;
}  // namespace
// C linkage keeps the name unmangled and default visibility keeps it exported where a build hides
// symbols. The flag is read on each call, so one test can turn the port on and off.
extern "C" __attribute__((visibility("default"))) vorna::Dialogs* vorna_host_dialogs() {
  return publishing ? &publishedPort : nullptr;
}

TEST(Abort, IsSilentAndTellsItselfApart) {
  EXPECT_TRUE(isAbort(std::make_exception_ptr(Abort())));
  EXPECT_FALSE(isAbort(std::make_exception_ptr(std::runtime_error("x"))));
  // A null exception_ptr must be answered without rethrowing it, since rethrowing null is
  // undefined.
  EXPECT_FALSE(isAbort(nullptr));
  // Cleanup written for std::exception sees it; catch sites for runtime errors do not swallow it.
  bool seenAsRuntime = false, seenAsException = false;
  // The inner handler would stop the exception if it derived from std::runtime_error, and the
  // outer one would then see nothing.
  try {
    try {
      SilentAbort();
    } catch (const std::runtime_error&) {
      seenAsRuntime = true;
    }
  } catch (const std::exception& e) {
    seenAsException = true;
    EXPECT_STREQ(e.what(), "Operation aborted");
  }
  EXPECT_FALSE(seenAsRuntime);
  EXPECT_TRUE(seenAsException);
}

TEST(SetupChoice, AnswersFollowTheChoiceAndTheRequest) {
  // Confirm keeps the request's preview flag, while Preview turns it on and Print turns it off
  // whatever was asked.
  struct Case {
    SetupChoice choice;
    bool requestPreview, confirmed, preview;
  } cases[] = {
      {SetupChoice::Confirm, false, true, false}, {SetupChoice::Confirm, true, true, true},
      {SetupChoice::Preview, false, true, true},  {SetupChoice::Print, true, true, false},
      {SetupChoice::Cancel, false, false, false},
  };
  for (const Case& c : cases) {
    SetupRequest r;
    r.preview = c.requestPreview;
    SetupAnswer a = answerFor(c.choice, r);
    EXPECT_EQ(a.confirmed, c.confirmed);
    // A cancelled answer has no meaningful preview flag, so it is not compared.
    if (a.confirmed) {
      EXPECT_EQ(a.preview, c.preview);
    }
  }
  EXPECT_EQ(parseSetupChoice("preview"), SetupChoice::Preview);
  EXPECT_THROW(parseSetupChoice("Preview"), std::invalid_argument);
}

TEST(ConsoleDialogs, WritesMessagesAndAnswersFromSettings) {
  std::ostringstream err;
  ConsoleDialogs::Settings s;
  s.setup = SetupChoice::Cancel;
  s.printDialog = false;
  ConsoleDialogs d(s, err);
  d.messageBox("A nota possui mais itens que o permitido!", MessageIcon::Information);
  d.systemMessageBox("Nota Fiscal não encontrada para impressão.", ".:: Advertência ::.", MessageIcon::Warning);
  EXPECT_EQ(d.inputBox("Cap", "Prompt", "padrão"), "padrão");
  EXPECT_FALSE(d.executePrintDialog());
  EXPECT_FALSE(d.reportSetup({}).confirmed);
  // Settings are read at each call: a change made after construction replaces the default text
  // from here on.
  d.settings.answer = "resposta";
  EXPECT_EQ(d.inputBox("Cap", "Prompt", "padrão"), "resposta");
  EXPECT_THAT(err.str(), ::testing::HasSubstr("[information] A nota possui mais itens que o permitido!\n"));
  EXPECT_THAT(err.str(),
              ::testing::HasSubstr("[warning] .:: Advertência ::.: Nota Fiscal não encontrada para impressão.\n"));
}

TEST(ConsoleDialogs, SettingsFromEnvironment) {
  setenv("VORNA_SETUP", "preview", 1);
  setenv("VORNA_PRINT_DIALOG", "no", 1);
  setenv("VORNA_ANSWER", "42", 1);
  auto s = ConsoleDialogs::Settings::fromEnvironment();
  EXPECT_EQ(s.setup, SetupChoice::Preview);
  EXPECT_FALSE(s.printDialog);
  EXPECT_EQ(s.answer, "42");
  // VORNA_SETUP still holds a valid value here, so only the print dialog's word can cause the
  // throw; below, the roles are swapped.
  setenv("VORNA_PRINT_DIALOG", "maybe", 1);
  EXPECT_THROW(ConsoleDialogs::Settings::fromEnvironment(), std::invalid_argument);
  setenv("VORNA_PRINT_DIALOG", "yes", 1);
  setenv("VORNA_SETUP", "later", 1);
  EXPECT_THROW(ConsoleDialogs::Settings::fromEnvironment(), std::invalid_argument);
  unsetenv("VORNA_SETUP");
  unsetenv("VORNA_PRINT_DIALOG");
  unsetenv("VORNA_ANSWER");
  s = ConsoleDialogs::Settings::fromEnvironment();
  EXPECT_EQ(s.setup, SetupChoice::Confirm);
  EXPECT_TRUE(s.printDialog);
  // An unset variable leaves the answer without a value, which lets inputBox fall back to its
  // default.
  EXPECT_FALSE(s.answer);
}

TEST(RecordingDialogs, UsesQueuedAnswersThenDefaultsAndRecordsEverything) {
  RecordingDialogs d;
  d.setupAnswers = {SetupChoice::Preview, SetupChoice::Cancel};
  d.printDialogAnswers = {false};
  // An empty optional in the queue plays the user cancelling, and it uses up its turn.
  d.inputAnswers = {std::string("7"), std::nullopt};

  SetupRequest r;
  EXPECT_TRUE(d.reportSetup(r).preview);
  EXPECT_FALSE(d.reportSetup(r).confirmed);
  EXPECT_TRUE(d.reportSetup(r).confirmed);  // queue empty: confirm
  EXPECT_FALSE(d.executePrintDialog());
  EXPECT_TRUE(d.executePrintDialog());
  EXPECT_EQ(d.inputBox("c", "p", "def"), "7");
  EXPECT_EQ(d.inputBox("c", "p", "def"), "def");  // cancelled
  EXPECT_EQ(d.inputBox("c", "p", "def"), "def");  // nothing queued
  d.messageBox("Não há produtos para imprimir!", MessageIcon::Error);
  d.systemMessageBox("texto", "titulo", MessageIcon::Warning);

  // Three setups, two print dialogs, three inputs and two messages make ten, so index 3 is the
  // first print dialog and 9 the last message.
  ASSERT_EQ(d.calls.size(), 10u);
  EXPECT_EQ(d.calls[0].answer, "preview");
  EXPECT_EQ(d.calls[1].answer, "cancel");
  EXPECT_EQ(d.calls[3].kind, RecordingDialogs::Kind::PrintDialog);
  EXPECT_EQ(d.calls[3].answer, "no");
  EXPECT_EQ(d.calls[9].caption, "titulo");
  EXPECT_THAT(d.messages(), ElementsAre("error: Não há produtos para imprimir!", "warning: texto"));
}

TEST(TPrintDialog, AsksItsPortOrTheHostsPort) {
  RecordingDialogs own;
  own.printDialogAnswers = {false};
  TPrintDialog dialog(&own);
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(own.calls.size(), 1u);

  // The flag must be set before the dialog without a port asks, and cleared again so that later
  // lookups get the console port.
  publishing = true;
  publishedPort.printDialogAnswers = {false};
  TPrintDialog hostOnly;
  EXPECT_FALSE(hostOnly.Execute());
  EXPECT_EQ(publishedPort.calls.size(), 1u);
  EXPECT_EQ(&hostDialogs(), &publishedPort);
  publishing = false;
  EXPECT_NE(dynamic_cast<ConsoleDialogs*>(&hostDialogs()), nullptr);
}

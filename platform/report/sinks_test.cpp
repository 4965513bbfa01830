// Printer sinks: what Fechar sends is exactly the ESC/P stream, and a sink that fails says so.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/files.h"
#include "platform/report/rdprint.h"

using namespace vorna;
namespace fs = std::filesystem;

namespace {

class Sinks : public ::testing::Test {
 protected:
  Sinks() {
    dir = fs::temp_directory_path() / ("vorna-sinks-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  ~Sinks() override { fs::remove_all(dir); }

  static std::string read(const fs::path& p) { return vorna::testing::readFile(p); }
  // A small report with accents, pitches and two sheets.
  static void print(TRDprint& rd) {
    rd.TamanhoQteLinhas = 20;
    rd.TamanhoQteColunas = 70;
    rd.Abrir();
    rd.ImpF(1, 5, "NOTA FISCAL Nº 000045", 8 | 1);
    rd.ImpF(3, 5, "Açúcar cristal", 64);
    rd.Imp(3, 50, "1.234,56");
    rd.NovaPagina();
    rd.Imp(2, 1, "folha 2");
    rd.Fechar();
  }
  std::string expected(const TRDprint& rd) const {
    return renderEscp(rd.history().back().model, rd.Settings.codePage, rd.controlSequences());
  }

  fs::path dir;
};

}  // namespace

TEST_F(Sinks, FileSinkGetsExactlyTheRenderersBytes) {
  PrinterSettings s;
  s.outputFile = (dir / "out.prn").string();
  TRDprint rd{s};
  print(rd);
  EXPECT_EQ(read(dir / "out.prn"), expected(rd));
  EXPECT_EQ(rd.history().back().outcome, ReportOutcome::Printed);
}

TEST_F(Sinks, OutputFileKeepsEveryReportOfTheComponent) {
  std::ofstream(dir / "out.prn") << "left from an earlier run";
  PrinterSettings s;
  s.outputFile = (dir / "out.prn").string();
  TRDprint rd{s};
  print(rd);
  std::string first = expected(rd);
  print(rd);
  EXPECT_EQ(read(dir / "out.prn"), first + expected(rd));
  TRDprint next{s};  // another component starts the file afresh
  print(next);
  EXPECT_EQ(read(dir / "out.prn"), expected(next));
}

TEST_F(Sinks, DeviceSinkFollowsThePortMap) {
  fs::path device = dir / "lp0";
  std::ofstream(device).close();  // stands for the device node
  PrinterSettings s;
  s.ports["LPT1"] = device.string();
  TRDprint rd{s};
  rd.PortaComunicacao = "lpt1";
  print(rd);
  EXPECT_EQ(read(device), expected(rd));
}

TEST_F(Sinks, PortNamesAreNeverTakenAsPaths) {
  PrinterSettings s;
  TRDprint rd{s};
  for (const std::string& port : std::vector<std::string>{"LPT9", "../../tmp/x", (dir / "made-up").string()}) {
    rd.PortaComunicacao = port;
    EXPECT_THROW(print(rd), EReportError) << port;
    EXPECT_FALSE(rd.isOpen());
    EXPECT_EQ(rd.history().back().outcome, ReportOutcome::Failed);
  }
  EXPECT_FALSE(fs::exists(dir / "made-up"));
}

TEST_F(Sinks, PortMapAndSettingsFromTheEnvironment) {
  setenv("VORNA_PORT_LPT7", "/dev/usb/lp7", 1);
  setenv("VORNA_PRINTER_CODEPAGE", "1252", 1);
  setenv("VORNA_SPOOLER", "lpr -l", 1);
  PrinterSettings s = PrinterSettings::fromEnvironment();
  EXPECT_EQ(s.ports.at("LPT7"), "/dev/usb/lp7");
  EXPECT_EQ(s.ports.at("LPT1"), "/dev/lp0");
  EXPECT_EQ(s.codePage, 1252);
  EXPECT_EQ(s.spoolerCommand, "lpr -l");
  for (const char* bad : {"cp850", "437", ""}) {
    setenv("VORNA_PRINTER_CODEPAGE", bad, 1);
    if (*bad) {
      EXPECT_THROW(PrinterSettings::fromEnvironment(), EReportError) << bad;
    }
  }
  EXPECT_EQ(PrinterSettings::fromEnvironment().codePage, 850);  // empty: the default
  unsetenv("VORNA_PORT_LPT7");
  unsetenv("VORNA_PRINTER_CODEPAGE");
  unsetenv("VORNA_SPOOLER");
}

TEST_F(Sinks, MissingDeviceFailsWithoutLeavingAFile) {
  PrinterSettings s;
  s.device = (dir / "no-such-device").string();
  TRDprint rd{s};
  try {
    print(rd);
    FAIL() << "printed to a missing device";
  } catch (const EReportError& e) {
    EXPECT_NE(std::string(e.what()).find("no-such-device"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(dir / "no-such-device"));
  EXPECT_EQ(rd.history().back().outcome, ReportOutcome::Failed);
}

TEST_F(Sinks, UnwritableFileFails) {
  PrinterSettings s;
  s.outputFile = (dir / "no-dir" / "out.prn").string();
  TRDprint rd{s};
  EXPECT_THROW(print(rd), EReportError);
  EXPECT_NE(rd.history().back().error.find("out.prn"), std::string::npos);
}

TEST_F(Sinks, SpoolerRunsTheCommandDirectlyWithTheStreamOnItsInput) {
  fs::path out = dir / "spooled.prn";
  fs::path planted = dir / "planted";
  PrinterSettings s;
  // Were this run through a shell, the ';' would start a second command that creates the planted file.
  s.spoolerCommand = "dd status=none of=" + out.string() + ";touch" + " " + planted.string();
  TRDprint rd{s};
  rd.UsaGerenciadorImpr = true;
  EXPECT_THROW(print(rd), EReportError);  // dd refuses the stray operand
  EXPECT_FALSE(fs::exists(planted));

  rd.Settings.spoolerCommand = "dd status=none of=" + out.string();
  print(rd);
  EXPECT_EQ(read(out), expected(rd));
}

// A spooler command that has its whole stream and does not end is stopped after the printer's wait: the print fails
// instead of waiting for it for ever.
TEST_F(Sinks, ASpoolerCommandThatDoesNotEndFailsAfterTheWait) {
  auto sink = commandSink({"sh", "-c", "cat >/dev/null; exec sleep 600"}, 1);
  try {
    sink->send("the stream");
    ADD_FAILURE() << "reported as printed";
  } catch (const EReportError& e) {
    EXPECT_NE(std::string(e.what()).find("VORNA_PRINTER_WAIT_SECONDS"), std::string::npos) << e.what();
  }
}

TEST_F(Sinks, SpoolerFailuresAreReported) {
  struct Case {
    const char* command;
    const char* says;
  } cases[] = {
      {"false", "exit status 1"},
      {"vorna-no-such-spooler -o raw", "cannot start"},
      {"true", "failed"},  // exits without reading: the stream was not all sent
  };
  for (const Case& c : cases) {
    PrinterSettings s;
    s.spoolerCommand = c.command;
    TRDprint rd{s};
    rd.UsaGerenciadorImpr = true;
    try {
      rd.TamanhoQteColunas = 200;
      rd.Abrir();
      for (int sheet = 0; sheet < 6; ++sheet) {  // about 1 MB: more than a socket buffer holds
        if (sheet) rd.NovaPagina();
        for (int line = 1; line <= 999; ++line) rd.Imp(line, 1, std::string(190, 'x'));
      }
      rd.Fechar();
      ADD_FAILURE() << c.command << " reported as printed";
    } catch (const EReportError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.command << ": " << e.what();
    }
    EXPECT_EQ(rd.history().back().outcome, ReportOutcome::Failed);
  }
}

TEST_F(Sinks, HostSinkTakesPrecedence) {
  struct Capture : PrinterSink {
    std::string bytes;
    std::string describe() const override { return "capture"; }
    void send(std::string_view b) override { bytes = b; }
  } capture;
  PrinterSettings s;
  s.outputFile = (dir / "ignored.prn").string();
  TRDprint rd{s};
  rd.Sink = &capture;
  print(rd);
  EXPECT_EQ(capture.bytes, expected(rd));
  EXPECT_FALSE(fs::exists(dir / "ignored.prn"));
}

TEST_F(Sinks, AClosedFileGoesWholeAndRawToTheSink) {
  const std::string bytes = std::string("\x1b\x0f", 2) + "linha \xe7\r\n\x1b\x12\r\n";  // control codes, a 1252 byte
  std::ofstream(dir / "dup.txt", std::ios::binary) << bytes;
  PrinterSettings s;
  s.outputFile = (dir / "printer.out").string();
  sendFile((dir / "dup.txt").string(), *s.sinkForPrn());
  EXPECT_EQ(read(dir / "printer.out"), bytes);

  // A missing file and a failing sink both name the file.
  for (const auto& [file, device] : {std::pair{dir / "none.txt", dir / "printer.out"},
                                     std::pair{dir / "dup.txt", dir / "no-such-device"}}) {
    PrinterSettings d;
    d.ports["PRN"] = device.string();
    try {
      sendFile(file.string(), *d.sinkForPrn());
      ADD_FAILURE() << "no error for " << file;
    } catch (const EReportError& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
    }
  }
  EXPECT_FALSE(fs::exists(dir / "no-such-device"));
}

TEST_F(Sinks, PrnFollowsLpt1UnlessItsOwnPortIsSet) {
  setenv("VORNA_PORT_LPT1", "/dev/usb/lp0", 1);
  EXPECT_EQ(PrinterSettings::fromEnvironment().ports.at("PRN"), "/dev/usb/lp0");
  setenv("VORNA_PORT_PRN", "/dev/usb/lp3", 1);
  setenv("VORNA_PRN_SPOOLER", "1", 1);
  setenv("VORNA_TEXT_CODEPAGE", "850", 1);
  PrinterSettings s = PrinterSettings::fromEnvironment();
  EXPECT_EQ(s.ports.at("PRN"), "/dev/usb/lp3");
  EXPECT_TRUE(s.prnSpooler);
  EXPECT_EQ(s.textCodePage, 850);
  EXPECT_EQ(s.sinkForPrn()->describe(), "command lp -o raw");
  for (const auto& [name, bad] : {std::pair{"VORNA_PRN_SPOOLER", "yes"}, std::pair{"VORNA_TEXT_CODEPAGE", "437"}}) {
    setenv(name, bad, 1);
    EXPECT_THROW(PrinterSettings::fromEnvironment(), EReportError) << name;
    unsetenv(name);
  }
  EXPECT_EQ(PrinterSettings::fromEnvironment().textCodePage, 1252);
  unsetenv("VORNA_PORT_LPT1");
  unsetenv("VORNA_PORT_PRN");
}

// The printer the operator names is the spooler queue for a report through the spooler, and the port or device for
// one that prints to a port; either way the stream reaches what was named or the report fails.
TEST_F(Sinks, TheNamedPrinterIsTheQueueOrThePortOrTheDevice) {
  fs::path script = dir / "spooler";
  fs::path args = dir / "args", spooled = dir / "spooled.prn";
  std::ofstream(script) << "#!/bin/sh\necho \"$@\" > '" << args.string() << "'\ncat > '" << spooled.string() << "'\n";
  fs::permissions(script, fs::perms::owner_all);
  PrinterSettings s;
  s.spoolerCommand = script.string() + " -o raw";
  s.printer = "fila_expedicao";
  s.device = (dir / "installation-device").string();
  TRDprint queue{s};
  queue.UsaGerenciadorImpr = true;
  print(queue);
  EXPECT_EQ(read(args), "-o raw -d fila_expedicao\n");
  EXPECT_EQ(read(spooled), expected(queue));

  fs::path lp = dir / "lp0";
  std::ofstream(lp).close();  // stands for the device node
  s.ports["LPT2"] = lp.string();
  for (const std::string& name : {std::string("lpt2"), lp.string()}) {
    s.printer = name;
    TRDprint port{s};
    port.PortaComunicacao = "LPT1";
    print(port);
    EXPECT_EQ(read(lp), expected(port)) << name;
    fs::resize_file(lp, 0);
  }
  s.printer = (dir / "no-such-printer").string();
  TRDprint missing{s};
  EXPECT_THROW(print(missing), EReportError);
  EXPECT_FALSE(fs::exists(dir / "no-such-printer"));
  EXPECT_FALSE(fs::exists(dir / "installation-device"));
}

// A printer that takes nothing (a FIFO whose reader never reads) holds the stream for the sink's wait, then the print
// fails saying so; a FIFO without a reader fails at once.
TEST_F(Sinks, APrinterThatTakesNothingFailsAfterItsWait) {
  const std::string fifo = (dir / "printer").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string stream(1 << 20, 'x');  // more than the FIFO holds
  std::unique_ptr<PrinterSink> sinks[] = {fileSink(fifo, false, 1), deviceSink(fifo, 1)};
  for (auto& sink : sinks) {
    try {
      sink->send(stream);
      ADD_FAILURE() << sink->describe() << " took a stream nobody reads";
    } catch (const EReportError& e) {
      EXPECT_NE(std::string(e.what()).find("o FIFO não tem leitor"), std::string::npos) << e.what();
    }
  }
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  try {
    fileSink(fifo, false, 1)->send(stream);
    ADD_FAILURE() << "a stream nobody reads was taken";
  } catch (const EReportError& e) {
    EXPECT_NE(std::string(e.what()).find("em 1 segundos (VORNA_PRINTER_WAIT_SECONDS)"), std::string::npos) << e.what();
  }
  ::close(reader);
}

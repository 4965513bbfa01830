// The five duplicata exports as a user reaches them: vorna-host creates the demo database, loads the library and
// prints the demo duplicatas through each export by name; the printer text files go to the host's output file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/host_program.h"

namespace {

namespace fs = std::filesystem;
using vorna::testing::HostDemo;
using vorna::testing::runHost;

std::string read(const fs::path& p) { return vorna::testing::readFile(p); }

int blocks(const std::string& file) {
  int n = 0;
  for (auto p = file.find("\x1b\x0f"); p != std::string::npos; p = file.find("\x1b\x0f", p + 1)) ++n;
  return n;
}

TEST(DuplicatasHost, TheFiveFormsPrintTheDemoDuplicatas) {
  HostDemo demo("vorna-duplicatas");
  ASSERT_TRUE(demo.created);
  const fs::path& dir = demo.dir;
  const auto antes = fs::current_path();
  fs::current_path(dir);  // Kelmor's file is written in the current directory
  setenv("VORNA_DUPLICATA_FILE", (dir / "dup.txt").c_str(), 1);
  auto print = [&](const std::string& args) { return runHost("print " + args + demo.lib); };

  // Text files: written, then handed whole to the host's printer, here its output file.
  EXPECT_EQ(print("ex_impressao_duplicata_kelmor --keys 17001 --output " + (dir / "kelmor.prn").string()), 0);
  EXPECT_EQ(read(dir / "kelmor.prn"), read(dir / "Dup.txt"));
  EXPECT_EQ(blocks(read(dir / "kelmor.prn")), 2);  // both receivables of the invoice
  EXPECT_EQ(print("ex_impressao_duplicata_kelmor --keys 17004 --output " + (dir / "marchant.prn").string()), 0);
  EXPECT_NE(read(dir / "marchant.prn").find("4804-1"), std::string::npos);  // the marchant load's one duplicata
  EXPECT_EQ(print("ex_impressao_duplicata_rulmet --keys 17002 --output " + (dir / "rulmet.prn").string()), 0);
  EXPECT_EQ(blocks(read(dir / "rulmet.prn")), 1);
  EXPECT_EQ(print("ex_impressao_duplicata_gadrin --keys 17003 --output " + (dir / "gadrin.prn").string()), 0);
  const std::string gadrin = read(dir / "gadrin.prn");
  EXPECT_EQ(gadrin, read(dir / "dup.txt"));
  EXPECT_EQ(blocks(gadrin), 3);  // the invoice's three instalments
  for (const char* vencimento : {"11/01/2027", "18/01/2027", "25/01/2027"})
    EXPECT_NE(gadrin.find(vencimento), std::string::npos) << vencimento;

  // The duplicata printer: an invoice of three receivables previewed, and as the printer's stream.
  EXPECT_EQ(print("ex_impressao_duplicata_pelgar --keys 17006 --preview " + (dir / "preview").string()), 0);
  for (int k = 1; k <= 3; ++k) {  // a form per receivable, named by the duplicata's number
    const std::string duplicata = "duplicata-4806-" + std::to_string(k);
    EXPECT_TRUE(fs::exists(dir / "preview" / (duplicata + "-folha-1.png"))) << duplicata;
    EXPECT_TRUE(fs::exists(dir / "preview" / (duplicata + ".pdf"))) << duplicata;
  }
  EXPECT_EQ(print("ex_impressao_duplicata_pelgar --keys 17005 --output " + (dir / "pelgar.escp").string()), 0);
  EXPECT_NE(read(dir / "pelgar.escp").find("150,00"), std::string::npos);  // 100 in an index of 1,5
  EXPECT_EQ(print("ex_impressao_duplicata_lusvar --keys 17052,17053,17054 --answer 2% --output " +
                  (dir / "lusvar.escp").string()),
            0);
  const std::string lusvar = read(dir / "lusvar.escp");
  EXPECT_NE(lusvar.find("REF. ACORDO COMERCIAL"), std::string::npos);
  EXPECT_NE(lusvar.find("PERMANEN.DE 2% AO MES"), std::string::npos);

  unsetenv("VORNA_DUPLICATA_FILE");
  fs::current_path(antes);
}

}  // namespace

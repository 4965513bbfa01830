// Multi-line texts in both forms, on a small document; print maps into printer text files: runs of blanks after
// values of varying length, the file's bytes and its hand-over to the printer device.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/files.h"
#include "printing/engine/quebra.h"
#include "printing/engine/texto.h"
#include "tests/support/documento_teste.h"

namespace vorna::engine {
namespace {

namespace fs = std::filesystem;
using testing::DocumentoTeste;

std::string le(const fs::path& p) { return vorna::testing::readFile(p); }

struct Caso {
  const char* texto;
  bool mantemQuebra;
  std::vector<DocumentoTeste::Placed> pecas;
  int linhaFinal;
  bool semAvanco = false;
};

// A body of rows (a text row is one row of the sheet however many lines it prints) with 4 rows a sheet from line 20:
// "A TRANSPORTAR" on the line after the sheet's last row, "DE TRANSPORTE" on the next sheet's first line.
constexpr Campo kATransportar[] = {{0, 28, Modelo("A TRANSPORTAR {Soma:0}")}};
constexpr Campo kDeTransporte[] = {{0, 10, Modelo("DE TRANSPORTE {Soma:0}")}};
constexpr Quebra kPorItem = Transporta(kPorLinhas.Com(&Regras::lugares, Lugares::PorItem),
                                               {.areas = {{{.linhaInicial = 19,
                                                            .limite = 4,
                                                            .aTransportar = kATransportar,
                                                            .deTransporte = kDeTransporte}}}});

// A multi-line text row on its body: the body knows its last line, whatever the row's place on the sheet.
TEST(Multilinha, ARowOfSeveralLinesOnItsBodyLeavesTheLineAtItsLast) {
  struct Caso {
    const char* nome;
    std::vector<int> linhas;  // the rows: 0 an item, k a text of k lines
    std::vector<DocumentoTeste::Placed> esperado;
  };
  const Caso casos[] = {
      {"three lines then an item", {3, 0},
       {{1, 20, 3, "t1.1"}, {1, 21, 3, "t1.2"}, {1, 22, 3, "t1.3"}, {1, 23, 12, "item 2"}}},
      {"two lines then a text", {0, 2, 1},
       {{1, 20, 12, "item 1"}, {1, 21, 3, "t2.1"}, {1, 22, 3, "t2.2"}, {1, 23, 3, "t3.1"}}},
      // The fourth row fills the sheet; the carry line goes below its last line, the next row to the next sheet.
      {"three lines as the sheet's last row", {0, 0, 0, 3, 0},
       {{1, 23, 3, "t4.1"}, {1, 25, 3, "t4.3"}, {1, 26, 28, "A TRANSPORTAR 3"}, {2, 20, 10, "DE TRANSPORTE 3"},
        {2, 21, 12, "item 5"}}},
      {"one line as the sheet's last row", {0, 0, 0, 1, 0},
       {{1, 23, 3, "t4.1"}, {1, 24, 28, "A TRANSPORTAR 3"}, {2, 21, 12, "item 5"}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    DocumentoTeste doc;
    doc.rd.Abrir();
    Corpo corpo(doc, kPorItem);
    corpo.Inicia();
    for (std::size_t i = 0; i < c.linhas.size(); ++i) {
      const int linha = corpo.Linha();
      const std::string n = std::to_string(i + 1);
      if (c.linhas[i] == 0) {
        doc.Imp(linha, 12, "item " + n);
        corpo.Soma(1);
        continue;
      }
      std::string texto = "t" + n + ".1";
      for (int j = 2; j <= c.linhas[i]; ++j) texto += "\r\nt" + n + "." + std::to_string(j);
      const int ultima = ImprimeMultilinhaNoCorpo(doc, corpo, {.coluna = 3}, texto, linha);
      EXPECT_EQ(ultima, linha + c.linhas[i] - 1);
      EXPECT_EQ(corpo.LinhaDaArea(), ultima);
    }
    corpo.Fim();
    for (const DocumentoTeste::Placed& p : c.esperado) {
      const auto& todos = doc.placed();
      EXPECT_NE(std::find(todos.begin(), todos.end(), p), todos.end()) << std::get<3>(p);
    }
  }
}

TEST(Multilinha, PiecesLinesAndTheBreaksTheyKeep) {
  const Caso casos[] = {
      {"sem quebra\nnem retorno", true, {{1, 10, 16, "sem quebra nem retorno"}}, 10},
      {"A\r\nB", true, {{1, 10, 16, "A "}, {1, 11, 16, "B"}}, 11},
      {"A\r\n", true, {{1, 10, 16, "A "}}, 11},
      {"A\r\nB", false, {{1, 10, 16, "A"}, {1, 11, 16, "B"}}, 11},
      // A line feed ahead of the first break no longer shifts the cut.
      {"\nA\rB", true, {{1, 10, 16, "A "}, {1, 11, 16, "B"}}, 11},
      {"Ação \"x\"\r\nfim", true, {{1, 10, 16, "Acao  x  "}, {1, 11, 16, "fim"}}, 11},
      // Without the line feeds: a text with none of its carriage returns loses them as well, also a slice of a
      // longer text that begins between a carriage return and its line feed.
      {"sem quebra\nnem retorno", false, {{1, 10, 16, "sem quebranem retorno"}}, 10, true},
      {"\nresto da fatia", false, {{1, 10, 16, "resto da fatia"}}, 10, true},
      {"A\r\nB\r\n", false, {{1, 10, 16, "A"}, {1, 11, 16, "B"}}, 12, true},
  };
  for (const Caso& c : casos) {
    DocumentoTeste doc;
    doc.rd.Abrir();
    int chamadas = 0;
    int linha = 10;
    const int fim = ImprimeMultilinha(doc, {.coluna = 16, .mantemQuebra = c.mantemQuebra, .semAvanco = c.semAvanco}, c.texto, linha, [&] {
      ++chamadas;
      return ++linha;
    });
    EXPECT_EQ(doc.placed(), c.pecas) << c.texto;
    EXPECT_EQ(fim, c.linhaFinal) << c.texto;
    EXPECT_EQ(chamadas, c.linhaFinal - 10) << c.texto;
  }
}

// The line-by-line form of a body text: as stored, line feeds gone even without a break, a blank line for two breaks
// in a row, and the last piece after a break on the line the caller's own rule gives (never for an empty one).
TEST(Multilinha, LineByLineAsStoredWithTheLastPieceOnItsOwnRule) {
  struct CasoLinhas {
    const char* texto;
    std::vector<DocumentoTeste::Placed> pecas;
    int proximas, ultimas, linhaFinal;
  } casos[] = {
      {"AB\r\nCD", {{1, 10, 1, "AB"}, {1, 11, 1, "CD"}}, 0, 1, 11},
      {"AB\r\rCD", {{1, 10, 1, "AB"}, {1, 12, 1, "CD"}}, 1, 1, 12},
      {"linha\nsem retorno", {{1, 10, 1, "linhasem retorno"}}, 0, 0, 10},
      {"Ação \"x\"\r", {{1, 10, 1, "Ação \"x\""}}, 0, 0, 10},
      {"\rA\rB\rC", {{1, 11, 1, "A"}, {1, 12, 1, "B"}, {1, 13, 1, "C"}}, 2, 1, 13},
      {"\n", {}, 0, 0, 10},
  };
  for (const CasoLinhas& c : casos) {
    DocumentoTeste doc;
    doc.rd.Abrir();
    int linha = 10, proximas = 0, ultimas = 0;
    const int fim = ImprimeMultilinha(
        doc, {.coluna = 1, .semAvanco = true, .comoArmazenado = true, .semPecaVazia = true}, c.texto, linha,
        [&] {
          ++proximas;
          return ++linha;
        },
        [&] {
          ++ultimas;
          return ++linha;
        });
    EXPECT_EQ(doc.placed(), c.pecas) << c.texto;
    EXPECT_EQ(proximas, c.proximas) << c.texto;
    EXPECT_EQ(ultimas, c.ultimas) << c.texto;
    EXPECT_EQ(fim, c.linhaFinal) << c.texto;
  }
}

TEST(Texto, FieldsFollowOneAnotherByTheirRunsOfBlanks) {
  DocumentoTeste doc;
  constexpr Campo kMapa[] = {
      {1, 0, Lit("\x1b\x0f")},
      {3, 2, Cab("VALOR"), "###,###,##0.00"},
      {3, 3, Cab("NOME"), nullptr, 4, Ajuste::Corta},
      {3, 1, Cab("VAZIO")},  // prints nothing, its blanks stay
      {.linha = 4, .coluna = 1, .dado = Lit("x"), .condicao = SeNaoNulo(Cab("VAZIO"))},
  };
  const auto linhas = LinhasTexto(doc, kMapa, 4);
  EXPECT_EQ(linhas, (std::vector<std::string>{"\x1b\x0f", "", "  1.234,50   José ", " "}));

  constexpr Campo kFora[] = {{5, 0, Lit("x")}};
  EXPECT_THROW(LinhasTexto(doc, kFora, 4), std::out_of_range);
}

class Arquivo : public ::testing::Test {
 protected:
  Arquivo() {
    dir = fs::temp_directory_path() / ("vorna-texto-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  ~Arquivo() override {
    unsetenv("VORNA_PRINTER_FILE");
    unsetenv("VORNA_PORT_PRN");
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(Arquivo, LinesInTheCodePageWithCrLfAndTheFileSentWhole) {
  std::ofstream stream;
  ArquivoTexto arquivo(stream, 1252);
  std::ofstream(dir / "dup.txt") << "old contents that must go";
  const auto antes = fs::current_path();
  fs::current_path(dir);
  arquivo.Abre("dup.txt");
  fs::current_path(antes);
  EXPECT_EQ(arquivo.Caminho(), (dir / "dup.txt").string());  // absolute against the current directory
  arquivo.Linhas({"MARçO", "São Paulo — ok"});
  arquivo.Linha("\x1b\x12");
  arquivo.Fecha();
  const std::string esperado = "MAR\xe7O\r\nS\xe3o Paulo \x97 ok\r\n\x1b\x12\r\n";
  EXPECT_EQ(le(dir / "dup.txt"), esperado);

  setenv("VORNA_PRINTER_FILE", (dir / "printer.out").c_str(), 1);
  EnviaArquivo(arquivo.Caminho(), TRDprint{});  // the component's settings, from the environment
  EXPECT_EQ(le(dir / "printer.out"), esperado);

  // A host's own sink on the component takes the file instead.
  testing::MemoryStreamSink sink;
  TRDprint host;
  host.Sink = &sink;
  EnviaArquivo(arquivo.Caminho(), host);
  EXPECT_EQ(sink.streams, std::vector<std::string>{esperado});
}

// A form of 6 lines a page: a header, two places for rows, the carry line and a blank line; the next page's header,
// the brought-forward line and the row that follows.
constexpr Campo kCabecalhoTexto[] = {{1, 0, Lit("\x1b" "0")}, {2, 3, Lit("NF")}, {2, 1, Numero(), "000"}};
constexpr Campo kLinhaTexto[] = {{0, 1, Item("DESCRICAO"), nullptr, 8, Ajuste::PadRightCut}, {0, 0, Lit("|")}};
constexpr Campo kATransportarTexto[] = {{0, 0, Lit("\x1b\x12")}, {0, 2, Trab(ValorTrabalho::Soma), "0.00", 6,
                                                                   Ajuste::PadLeftSpaces}};
constexpr Campo kDeTransporteTexto[] = {{0, 1, Lit("DE")}, {0, 1, Trab(ValorTrabalho::Soma), "0.00"}};
constexpr Campo kFimDaPagina[] = {{6, 0, Lit("")}};
constexpr Quebra kQuebraTexto = Transporta(kPorLinhas.Com(&Regras::deTransporte, Quando::NaProximaLinha)
                                               .Com(&Regras::fim, FimDoCorpo::QuebraAoEncher),
                                           {.areas = {{{.linhaInicial = 2,
                                                        .limite = 2,
                                                        .aTransportar = kATransportarTexto,
                                                        .deTransporte = kDeTransporteTexto}}},
                                            .rodapeFolha = kFimDaPagina,
                                            .cabecalhoFolha = kCabecalhoTexto});

TEST_F(Arquivo, ADocumentsPagesGoToTheFileAsLinesWithoutFormFeedOrAddressing) {
  DocumentoTeste doc;
  doc.Trabalho().Numero = 7;
  doc.linhas(3, 2.5, "São");
  std::ofstream stream;
  ArquivoTexto arquivo(stream, 1252);
  arquivo.Abre((dir / "nota.txt").string());
  PaginasTexto paginas(arquivo);
  doc.ImprimeEmTexto(&paginas);
  ImprimeMapa(doc, kCabecalhoTexto);
  Corpo corpo(doc, kQuebraTexto);
  corpo.Inicia();
  for (doc.itens.First(); !doc.itens.Eof(); doc.itens.Next()) {
    ImprimeMapa(doc, kLinhaTexto, corpo.Linha());
    corpo.Soma(2.5);
  }
  corpo.Fim();
  doc.Imp(5, 0, "");  // the last page ends after a blank line
  doc.NovaPagina();
  doc.NovaPagina();   // an empty page writes nothing
  arquivo.Fecha();
  EXPECT_EQ(le(dir / "nota.txt"),
            "\x1b" "0\r\n   NF 007\r\n S\xe3o 1   |\r\n S\xe3o 2   |\r\n\x1b\x12    5,00\r\n\r\n"
            "\x1b" "0\r\n   NF 007\r\n DE 5,00\r\n S\xe3o 3   |\r\n\x1b\x12    7,50\r\n\r\n"
            // the brought-forward line and row 3 filled the second page: a third one starts, without a label
            "\x1b" "0\r\n   NF 007\r\n\r\n\r\n\r\n");
  EXPECT_FALSE(doc.rd.isOpen());  // nothing reached the report
  EXPECT_TRUE(doc.rd.history().empty());

  EXPECT_THROW(paginas.Imp(0, 0, "x"), std::out_of_range);
  EXPECT_THROW(paginas.Imp(PaginasTexto::kMaxLinhasPagina + 1, 0, "x"), std::out_of_range);
}

TEST_F(Arquivo, RefusedFilesAndFailingPrintersRaiseNamingTheFile) {
  std::ofstream stream;
  ArquivoTexto arquivo(stream, 1252);
  try {
    arquivo.Abre((dir / "no-dir" / "dup.txt").string());
    ADD_FAILURE() << "an unwritable place was opened";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("no-dir/dup.txt"), std::string::npos) << e.what();
  }

  arquivo.Abre((dir / "dup.txt").string());
  arquivo.Linha("x");
  arquivo.Fecha();
  setenv("VORNA_PORT_PRN", (dir / "no-such-printer").c_str(), 1);
  try {
    EnviaArquivo(arquivo.Caminho(), TRDprint{});
    ADD_FAILURE() << "a missing printer took the file";
  } catch (const EReportError& e) {
    EXPECT_NE(std::string(e.what()).find("dup.txt"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("no-such-printer"), std::string::npos) << e.what();
  }
  EXPECT_EQ(le(dir / "dup.txt"), "x\r\n");  // the file stays
}


// The host opens the run's text file before anything is numbered: the file is written and read back for the printer
// through that descriptor, whatever is put at its name afterwards; a text file the host did not open is refused.
TEST_F(Arquivo, APrinterTextFileIsWrittenAndReadBackThroughTheDescriptorTheHostOpened) {
  const std::string dup = (dir / "Dup.txt").string();
  const std::string out = (dir / "o.escp").string();
  const std::string alvo = (dir / "alvo").string();
  std::ofstream(alvo) << "fica como estava";
  auto files = std::make_shared<RunFiles>();
  for (const auto& [path, use] : {std::pair{dup, RunUse::Text}, std::pair{out, RunUse::Printer}}) {
    std::string why;
    bool created = false;
    const int fd = openRunFile(path, use, why, created);
    ASSERT_GE(fd, 0) << why;
    files->add(path, fd, created);
  }
  PrinterSettings settings;
  settings.outputFile = out;
  settings.runFiles = files;
  const TRDprint rd{settings};
  std::ofstream stream;
  ArquivoTexto arquivo(stream, 1252);
  arquivo.Abre(dup, rd);
  fs::rename(dup, dup + ".aberto");
  fs::create_symlink(alvo, dup);
  arquivo.Linha("DUPLICATA 17001");
  arquivo.Fecha();
  EnviaArquivo(arquivo, rd);
  EXPECT_EQ(le(alvo), "fica como estava");
  EXPECT_EQ(le(dup + ".aberto"), "DUPLICATA 17001\r\n");
  EXPECT_EQ(le(out), "DUPLICATA 17001\r\n");
  std::ofstream other;
  ArquivoTexto outro(other, 1252);
  EXPECT_THROW(outro.Abre((dir / "outro.txt").string(), rd), std::runtime_error);
  EXPECT_FALSE(fs::exists(dir / "outro.txt"));
}

}  // namespace
}  // namespace vorna::engine

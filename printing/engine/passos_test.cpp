// The run steps on a small document: the selection's SQL, numbering, blocks bound from their sources, and the loop
// over the documents with each ownership of the report when a document, its printer or its write-back fails.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "platform/port/abort.h"
#include "printing/engine/layout.h"
#include "printing/engine/passos.h"
#include "printing/engine/sql.h"
#include "printing/engine/texto.h"
#include "tests/support/documento_teste.h"

namespace vorna::engine {
namespace {

using testing::DocumentoTeste;

struct Passos : ::testing::Test {
  DocumentoTeste doc;
  std::vector<std::string> escritos;

  Passos() {
    doc.connection->executeScript(
        "CREATE TABLE VORNA.CLAUSULA_IN (CHAVE NUMBER, NUMERO NUMBER);\n"
        "CREATE TABLE VORNA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA NUMBER, SEQUENCIA_NOTA NUMBER);\n"
        "CREATE TABLE VORNA.TESTE_ESCRITA (CHAVE NUMBER, NOME VARCHAR2(100));\n"
        "INSERT INTO VORNA.TESTE_CAB VALUES (2, 'I', 77, 2, 'Maria', 10, NULL);\n"
        "INSERT INTO VORNA.TESTE_CAB VALUES (3, 'N', 0, 9, 'Pedro', 20, NULL);\n"
        "INSERT INTO VORNA.CLAUSULA_IN VALUES (0, 3);\n"
        "INSERT INTO VORNA.CLAUSULA_IN VALUES (0, 1);\n"
        "INSERT INTO VORNA.CLAUSULA_IN VALUES (1, 2);\n"
        "INSERT INTO VORNA_MAT.NOTA_SAIDA_SEQUENCIA VALUES (2, 320);\n"
        "COMMIT;\n");
    auto q = std::make_unique<TQuery>();
    q->setDatabaseName("Data_Base");
    q->SQL().Add("INSERT INTO VORNA.TESTE_ESCRITA VALUES (:chave, :nome)");
    doc.consultas["Q_Escrita"] = std::move(q);
    doc.janela["ModoNumeracao"] = Variant::fromDouble(0);
    doc.janela["NumeroProximaNota"] = Variant::fromDouble(0);
  }
  std::string escrita() {
    TQuery q;
    q.setDatabaseName("Data_Base");
    q.SQL().Add("SELECT CHAVE, NOME FROM VORNA.TESTE_ESCRITA ORDER BY CHAVE");
    q.Open();
    std::string out;
    for (q.First(); !q.Eof(); q.Next()) out += q.FieldByName("CHAVE").AsString() + ":" + q.FieldByName("NOME").AsString() + " ";
    return out;
  }
  // The invoices as the database holds them now, for the numbering's re-read under its lock.
  void notasAtuais() {
    doc.connection->executeScript(
        "CREATE VIEW VORNA_MAT.NOTA_SAIDA AS SELECT CHAVE SEQUENCIAL_NOTA_SAIDA, SITUACAO, NOTA_SAIDA "
        "FROM VORNA.TESTE_CAB;\n");
  }
  void seleciona() {
    Seleciona(doc.cab, "SELECT NOTA_SAIDA.*, NOTA_SAIDA.CHAVE SEQUENCIAL_NOTA_SAIDA FROM VORNA.TESTE_CAB NOTA_SAIDA WHERE 1 = 1",
              {.coluna = "NOTA_SAIDA.CHAVE", .ordem = "NOTA_SAIDA.CHAVE DESC"});
  }
  std::string sequencia() {
    TQuery q;
    q.setDatabaseName("Data_Base");
    q.SQL().Add("SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 2");
    q.Open();
    return q.FieldByName("SEQUENCIA_NOTA").AsString();
  }
};

constexpr Parametro kParametros[] = {{"chave", Cab("CHAVE")}, {"nome", Cab("NOME"), TipoParametro::Texto}};
constexpr EscritaRetorno kEscrita{.bloco = {.consulta = "Q_Escrita", .parametros = kParametros}};
constexpr Campo kMapa[] = {{1, 1, Cab("NOME")}};

TEST_F(Passos, SelectionTakesTheKeysOfItsClauseInItsOrder) {
  seleciona();
  EXPECT_EQ(doc.cab.SQL()[doc.cab.SQL().Count() - 2],
            " AND NOTA_SAIDA.CHAVE IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 0)");
  EXPECT_EQ(doc.cab.SQL()[doc.cab.SQL().Count() - 1], " ORDER BY NOTA_SAIDA.CHAVE DESC");
  std::string chaves;
  for (; !doc.cab.Eof(); doc.cab.Next()) chaves += doc.cab.FieldByName("CHAVE").AsString();
  EXPECT_EQ(chaves, "31");
}

TEST_F(Passos, AQueryOfTheOwnerStaysWithItAndGoesWithIt) {
  auto dono = std::make_unique<TComponent>();
  TQuery& q = ConsultaDoDono(*dono, std::vector<std::string>{"SELECT NOME", "FROM VORNA.TESTE_CAB WHERE CHAVE = 1"});
  q.Open();
  EXPECT_EQ(q.FieldByName("NOME").AsString(), "José da Silva");
  ASSERT_EQ(dono->ComponentCount(), 1);
  EXPECT_EQ(dono->Components(0), &q);
  dono.reset();  // frees the query (AddressSanitizer would see it leak otherwise)
}

TEST_F(Passos, NumberingByModeStoredNumberAndMissingSequence) {
  notasAtuais();
  seleciona();  // on 3 (company 9, no sequence), then 1 (company 2)
  EXPECT_THROW(
      {
        try {
          NumeraPelaJanela(doc);
        } catch (const std::exception& e) {
          EXPECT_NE(std::string(e.what()).find("A empresa 9"), std::string::npos);
          throw;
        }
      },
      std::runtime_error);
  doc.cab.Next();
  EXPECT_EQ(NumeraPelaJanela(doc), 321);
  EXPECT_EQ(doc.Janela("NumeroProximaNota").toDouble(), 321);
  doc.janela["ModoNumeracao"] = Variant::fromDouble(1);
  doc.janela["NumeroProximaNota"] = Variant::fromDouble(900);
  EXPECT_EQ(NumeraPelaJanela(doc), 900);
  AvancaNumeracao(doc);
  EXPECT_EQ(doc.Janela("NumeroProximaNota").toDouble(), 901);
  EXPECT_EQ(doc.Trabalho().Numero, 900);
  EXPECT_EQ(NumeroArmazenado(doc), 0);  // the stored number, whatever the mode
  EXPECT_EQ(doc.Janela("NumeroProximaNota").toDouble(), 0);
  // The stored number in mode 0 only; in any other mode the window's, which stays as it is.
  doc.janela["NumeroProximaNota"] = Variant::fromDouble(900);
  EXPECT_EQ(NumeroArmazenadoOuJanela(doc), 900);
  EXPECT_EQ(doc.Janela("NumeroProximaNota").toDouble(), 900);
  doc.janela["ModoNumeracao"] = Variant::fromDouble(0);
  EXPECT_EQ(NumeroArmazenadoOuJanela(doc), 0);
  EXPECT_EQ(doc.Trabalho().Numero, 0);
}

TEST_F(Passos, NumberingThatRenumbersPrintedDocumentsAndSkipsSixZeros) {
  doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB WHERE CHAVE = 2");  // SITUACAO 'I', number 77, company 2
  EXPECT_EQ(NumeraPelaJanela(doc, {.renumeraImpresso = true}), 321);
  doc.connection->execute("UPDATE VORNA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999");
  EXPECT_EQ(NumeraPelaJanela(doc, {.renumeraImpresso = true}), 1000000);
  EXPECT_EQ(NumeraPelaJanela(doc, {.renumeraImpresso = true, .saltaSeisZeros = true}), 1000001);
  doc.connection->commit();
}

// A run that writes every document's titles takes the sequence lock for each one before anything of it is written,
// also where it takes no number (printed before, a mode above 0); otherwise only a number taken in mode 0 locks.
TEST_F(Passos, TheSequenceLockComesFirstForEveryDocumentOfARunThatWritesEachOne) {
  notasAtuais();
  struct Caso {
    int chave;  // 1: not printed, company 2; 2: printed, number 77
    double modo;
    bool bloqueiaSempre;
    double numero;
    bool bloqueada;
  };
  const Caso casos[] = {
      {1, 0, false, 321, true}, {1, 0, true, 321, true},   {2, 0, false, 77, false}, {2, 0, true, 77, true},
      {1, 1, false, 900, false}, {1, 1, true, 900, true}, {2, 1, false, 77, false}, {2, 1, true, 77, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.chave) + " mode " + std::to_string(c.modo) + (c.bloqueiaSempre ? " always" : ""));
    doc.cabecalho("SELECT T.*, T.CHAVE SEQUENCIAL_NOTA_SAIDA FROM VORNA.TESTE_CAB T WHERE T.CHAVE = " +
                  std::to_string(c.chave));
    doc.NovoDocumento();
    doc.janela["ModoNumeracao"] = Variant::fromDouble(c.modo);
    doc.janela["NumeroProximaNota"] = Variant::fromDouble(900);
    ASSERT_FALSE(doc.connection->engineTransactionOpen());
    EXPECT_EQ(NumeraPelaJanela(doc, {.bloqueiaSempre = c.bloqueiaSempre}), c.numero);
    EXPECT_EQ(doc.connection->engineTransactionOpen(), c.bloqueada);
    doc.connection->rollback();
  }
}

// The header was read before the run numbered anything; another workstation printed the invoice since (number 555).
// Under the lock each rule finds that out and treats the invoice as printed before the run: its stored number, no
// number taken, the window's next number left alone, and the write-back (reading the same status) skipped.
TEST_F(Passos, AnInvoicePrintedElsewhereSinceTheHeaderWasReadKeepsItsNumber) {
  notasAtuais();
  constexpr Parametro kMarca[] = {{"chave", Cab("CHAVE")}, {"nome", Cab("SITUACAO"), TipoParametro::Texto}};
  const Bloco marca{.consulta = "Q_Escrita", .parametros = kMarca};
  const std::vector<std::pair<const char*, std::function<double()>>> regras = {
      {"pela janela", [&] { return NumeraPelaJanela(doc); }},
      {"em transação", [&] { return NumeraEmTransacao(doc, marca); }},
  };
  for (const auto& [nome, numera] : regras) {
    doc.connection->execute("UPDATE VORNA.TESTE_CAB SET SITUACAO = 'N', NOTA_SAIDA = 0 WHERE CHAVE = 1");
    doc.connection->commit();
    doc.cabecalho("SELECT NOTA_SAIDA.*, CHAVE SEQUENCIAL_NOTA_SAIDA FROM VORNA.TESTE_CAB NOTA_SAIDA WHERE CHAVE = 1");
    doc.NovoDocumento();
    doc.connection->execute("UPDATE VORNA.TESTE_CAB SET SITUACAO = 'I', NOTA_SAIDA = 555 WHERE CHAVE = 1");
    doc.connection->commit();
    doc.janela["NumeroProximaNota"] = Variant::fromDouble(0);
    EXPECT_EQ(numera(), 555) << nome;
    EXPECT_EQ(doc.Trabalho().Numero, 555) << nome;
    EXPECT_EQ(doc.N("NOTA_SAIDA"), 555) << nome;
    EXPECT_EQ(doc.Le(Cab("SITUACAO")).toString(), "I") << nome;
    EXPECT_EQ(sequencia(), "320") << nome;
    EXPECT_FALSE(EscreveRetorno(doc, kEscrita, false)) << nome;
    doc.connection->commit();
    EXPECT_EQ(escrita(), "") << nome;
    // The next document reads its own header again.
    doc.NovoDocumento();
    EXPECT_EQ(doc.S("SITUACAO"), "N") << nome;
  }
  EXPECT_EQ(doc.Janela("NumeroProximaNota").toDouble(), 555);  // in a transaction the window takes the stored number

  // Not printed elsewhere: each rule takes the next number as before.
  doc.connection->execute("UPDATE VORNA.TESTE_CAB SET SITUACAO = 'N', NOTA_SAIDA = 0 WHERE CHAVE = 1");
  doc.connection->commit();
  for (const auto& [nome, numera] : regras) {
    doc.cabecalho("SELECT NOTA_SAIDA.*, CHAVE SEQUENCIAL_NOTA_SAIDA FROM VORNA.TESTE_CAB NOTA_SAIDA WHERE CHAVE = 1");
    doc.NovoDocumento();
    EXPECT_EQ(numera(), 321) << nome;
    EXPECT_EQ(doc.S("SITUACAO"), "N") << nome;
    doc.connection->commit();
  }
  EXPECT_EQ(escrita(), "1:N ");  // the transaction's block ran
}

// The transaction's rule whose test is the configuration's: controla_formulario 0 and the document not "I" take the
// next number with the block in one committed transaction; any other setting (a NULL one too) and a printed document
// bear the stored number. The window's numbering is neither read nor written.
TEST_F(Passos, NumberingInATransactionByTheConfigurationLeavesTheWindowAlone) {
  notasAtuais();
  doc.connection->executeScript(
      "CREATE TABLE VORNA.CONFIG_VORNA (CONTROLA_FORMULARIO NUMBER);\n"
      "INSERT INTO VORNA.CONFIG_VORNA VALUES (1);\n"
      "COMMIT;\n");
  constexpr Parametro kMarca[] = {{"chave", Cab("CHAVE")}, {"nome", Cab("SITUACAO"), TipoParametro::Texto}};
  const Bloco marca{.consulta = "Q_Escrita", .parametros = kMarca};
  doc.janela["ModoNumeracao"] = Variant::fromDouble(3);
  doc.janela["NumeroProximaNota"] = Variant::fromDouble(999);
  const struct {
    const char* nome;
    const char* controla;
    int chave;
    double numero;
    const char* escrita;
  } casos[] = {
      {"another setting: the stored number", "1", 2, 77, ""},
      {"no setting", "NULL", 1, 0, ""},
      {"setting 0, a printed document", "0", 2, 77, ""},
      {"setting 0: the next number, the block, the commit", "0", 1, 321, "1:N "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    doc.connection->execute(std::string("UPDATE VORNA.CONFIG_VORNA SET CONTROLA_FORMULARIO = ") + c.controla);
    doc.connection->commit();
    doc.cabecalho("SELECT NOTA_SAIDA.*, CHAVE SEQUENCIAL_NOTA_SAIDA FROM VORNA.TESTE_CAB NOTA_SAIDA WHERE CHAVE = " +
                  std::to_string(c.chave));
    doc.NovoDocumento();
    EXPECT_EQ(NumeraEmTransacao(doc, marca, {.pelaConfiguracao = true}), c.numero);
    EXPECT_EQ(doc.Trabalho().Numero, c.numero);
    EXPECT_FALSE(doc.connection->engineTransactionOpen());
    EXPECT_EQ(escrita(), c.escrita);
    EXPECT_EQ(doc.Janela("NumeroProximaNota").toDouble(), 999);
  }
}

// A document without a numbering window: the "controla formulário" setting decides in the mode's place, the window
// is neither read nor written, the number is the working one, and the next-number query carries the layout's tag.
TEST_F(Passos, NumberingInATransactionWithoutTheWindow) {
  notasAtuais();
  doc.janela.clear();  // any read or write of a window value would raise
  doc.connection->executeScript("CREATE TABLE VORNA.CONFIG_VORNA (CONTROLA_FORMULARIO NUMBER);\nCOMMIT;\n");
  constexpr Parametro kMarca[] = {{"chave", Cab("CHAVE")}, {"nome", Cab("SITUACAO"), TipoParametro::Texto}};
  const Bloco marca{.consulta = "Q_Escrita", .parametros = kMarca};
  const Numeracao porConfiguracao{.etiqueta = "/*PRG#1*/", .pelaConfiguracao = true};
  const struct {
    const char* nome;
    const char* configuracao;  // the row of CONFIG_VORNA, or none
    int chave;                 // 1: not printed, number 0; 2: printed, number 77
    double numero;
    const char* escrita;
    const char* sequencia;
    bool semTeste = false;  // the form that numbers whatever the configuration says
  } casos[] = {
      {"sem linha de configuração: o número guardado", nullptr, 1, 0, "", "320"},
      {"configuração NULL: o número guardado", "NULL", 1, 0, "", "320"},
      {"configuração 1: o número guardado", "1", 1, 0, "", "320"},
      {"configuração 0, já impressa: o número guardado", "0", 2, 77, "", "320"},
      {"configuração 0: o próximo número, o bloco na transação", "0", 1, 321, "1:N ", "320"},
      {"sem teste, configuração 1: o próximo número", "1", 1, 321, "1:N ", "320", true},
      {"sem teste, sem linha de configuração: o próximo número", nullptr, 1, 321, "1:N ", "320", true},
      {"sem teste, já impressa: o número guardado", "1", 2, 77, "", "320", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    doc.connection->execute("DELETE FROM VORNA.CONFIG_VORNA");
    if (c.configuracao)
      doc.connection->execute(std::string("INSERT INTO VORNA.CONFIG_VORNA VALUES (") + c.configuracao + ")");
    doc.connection->execute("DELETE FROM VORNA.TESTE_ESCRITA");
    doc.connection->commit();
    doc.cabecalho("SELECT NOTA_SAIDA.*, CHAVE SEQUENCIAL_NOTA_SAIDA FROM VORNA.TESTE_CAB NOTA_SAIDA WHERE CHAVE = " +
                  std::to_string(c.chave));
    doc.NovoDocumento();
    Numeracao numeracao = porConfiguracao;
    numeracao.semTeste = c.semTeste;
    EXPECT_EQ(NumeraEmTransacao(doc, marca, numeracao), c.numero);
    EXPECT_EQ(doc.Trabalho().Numero, c.numero);
    EXPECT_FALSE(doc.database->InTransaction());
    EXPECT_EQ(escrita(), c.escrita);
    EXPECT_EQ(sequencia(), c.sequencia);  // the block here writes no sequence
  }
}

// A document of a kind that bears its stored number (a return of a transfer) is treated as one already numbered:
// no lock, no number taken, no block; any other kind of the same document is numbered.
TEST_F(Passos, NumberingInATransactionPassesOverTheKindsThatBearTheirStoredNumber) {
  notasAtuais();
  doc.connection->executeScript(
      "CREATE TABLE VORNA.CONFIG_VORNA (CONTROLA_FORMULARIO NUMBER);\n"
      "INSERT INTO VORNA.CONFIG_VORNA VALUES (0);\n"
      "COMMIT;\n");
  constexpr Parametro kMarca[] = {{"chave", Cab("CHAVE")}, {"nome", Cab("SITUACAO"), TipoParametro::Texto}};
  const Bloco marca{.consulta = "Q_Escrita", .parametros = kMarca};
  constexpr const char* kTransferencia[] = {"José da Silva"};
  constexpr const char* kOutro[] = {"Maria"};
  const NumeroEmTransacao dados{.semJanela = true, .colunaArmazenado = "NOME", .valoresArmazenados = kTransferencia};
  NumeroEmTransacao outro = dados;
  outro.valoresArmazenados = kOutro;
  doc.cabecalho("SELECT NOTA_SAIDA.*, CHAVE SEQUENCIAL_NOTA_SAIDA FROM VORNA.TESTE_CAB NOTA_SAIDA WHERE CHAVE = 1");
  EXPECT_EQ(NumeraEmTransacao(doc, marca, {.pelaConfiguracao = true}, dados), 0);
  EXPECT_FALSE(doc.database->InTransaction());
  EXPECT_EQ(escrita(), "");
  EXPECT_EQ(NumeraEmTransacao(doc, marca, {.pelaConfiguracao = true}, outro), 321);
  EXPECT_EQ(escrita(), "1:N ");
}

TEST_F(Passos, WriteBackBindsItsSourcesAndSkipsPreviewAndPrintedDocuments) {
  doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB ORDER BY CHAVE");
  EXPECT_FALSE(EscreveRetorno(doc, kEscrita, true));
  EXPECT_TRUE(EscreveRetorno(doc, kEscrita, false));
  doc.cab.Next();  // SITUACAO 'I'
  EXPECT_FALSE(EscreveRetorno(doc, kEscrita, false));
  EXPECT_TRUE(EscreveRetorno(doc, {.bloco = kEscrita.bloco, .emPreview = true, .documentoImpresso = true}, true));
  EXPECT_EQ(escrita(), "1:José da Silva 2:Maria ");
  EXPECT_THROW(ExecutaBloco(doc, {.consulta = "Q_Nao_Existe"}), std::runtime_error);
}

TEST_F(Passos, AnExplicitTransactionCommitsItsStepOrRollsItBack) {
  const auto insere = [&](const char* chave) {
    doc.connection->execute(std::string("INSERT INTO VORNA.TESTE_ESCRITA VALUES (") + chave + ", 'x')");
  };
  EmTransacao(*doc.database, [&] { insere("7"); });
  EXPECT_THROW(EmTransacao(*doc.database,
                           [&] {
                             insere("8");
                             throw std::runtime_error("numbering failed");
                           }),
               std::runtime_error);
  EXPECT_FALSE(doc.database->InTransaction());
  doc.connection->commit();  // a later commit keeps nothing of the step that was rolled back
  EXPECT_EQ(escrita(), "7:x ");
}

TEST_F(Passos, AStatementConfirmedOnItsOwnHoldsWhateverFollows) {
  constexpr const char* kInsere[] = {"INSERT INTO VORNA.TESTE_ESCRITA", "VALUES (:chave, :nome)"};
  doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB ORDER BY CHAVE");
  ExecutaEConfirma(doc, kInsere, kParametros);
  EXPECT_FALSE(doc.connection->engineTransactionOpen());
  doc.connection->rollback();  // the host's rollback after a later error undoes nothing of it
  EXPECT_EQ(escrita(), "1:José da Silva ");
  constexpr const char* kFalha[] = {"INSERT INTO VORNA.NAO_EXISTE VALUES (:chave)"};
  EXPECT_THROW(ExecutaEConfirma(doc, kFalha, std::span(kParametros, 1)), EDBEngineError);
}

// The lines of a statement file (Sql) confirm as the layout's own lines do.
TEST_F(Passos, AStatementOfAFileConfirmedOnItsOwnHoldsWhateverFollows) {
  const std::vector<std::string> insere = {"INSERT INTO VORNA.TESTE_ESCRITA", "VALUES (:chave, :nome)"};
  doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB ORDER BY CHAVE");
  ExecutaEConfirma(doc, insere, kParametros);
  doc.connection->rollback();
  EXPECT_EQ(escrita(), "1:José da Silva ");
}

TEST(Geometria, LinesPerInchOfTheComponentStayWhenTheLayoutLeavesThem) {
  TRDprint rd{PrinterSettings{}};
  rd.TamanhoQteLPP = 1;
  rd.UsaGerenciadorImpr = true;
  AplicaGeometria(rd, {.linhas = 24, .colunas = 82, .lpp = kLppDoComponente, .tamanhoPadrao = TamanhoFonte::Cpi12, .gerenciadorDoHost = true});
  EXPECT_EQ(std::make_tuple(rd.TamanhoQteLinhas, rd.TamanhoQteColunas, rd.TamanhoQteLPP, rd.FonteTamanhoPadrao,
                            rd.UsaGerenciadorImpr),
            std::make_tuple(24, 82, 1, 2, true));
  AplicaGeometria(rd, {.linhas = 32, .colunas = 82, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi12});
  EXPECT_EQ(std::make_tuple(rd.TamanhoQteLPP, rd.UsaGerenciadorImpr), std::make_tuple(0, false));
}

TEST(Geometria, AFormThatAlwaysPreviewsSwitchesThePreviewOnAndOthersLeaveIt) {
  TRDprint rd{PrinterSettings{}};
  AplicaGeometria(rd, {.linhas = 72, .colunas = 83, .tamanhoPadrao = TamanhoFonte::Cpi10});
  EXPECT_FALSE(rd.OpcoesPreview.Preview);
  AplicaGeometria(rd, {.linhas = 72, .colunas = 83, .tamanhoPadrao = TamanhoFonte::Cpi10, .preview = true});
  EXPECT_TRUE(rd.OpcoesPreview.Preview);
  AplicaGeometria(rd, {.linhas = 72, .colunas = 83, .tamanhoPadrao = TamanhoFonte::Cpi10});
  EXPECT_TRUE(rd.OpcoesPreview.Preview);  // the host's switch, as the last form left it
}

TEST_F(Passos, AFormThatAlwaysPreviewsKeepsTheComponentsOwnSettings) {
  seleciona();
  doc.rd.TamanhoQteLinhas = 72;
  doc.rd.TamanhoQteColunas = 170;
  engine::Run run{.aplicaGeometria = false,
                  .geometria = {.linhas = 66, .colunas = 80},
                  .relatorio = {.posse = PosseRelatorio::UmParaARun, .setup = false},
                  .sempreEmPreview = true};
  std::vector<std::tuple<bool, int, int>> vistos;
  PassosRun passos;
  passos.imprime = [&](Documento& d) {
    vistos.emplace_back(d.RD().OpcoesPreview.Preview, d.RD().TamanhoQteLinhas, d.RD().TamanhoQteColunas);
    d.RD().OpcoesPreview.Preview = false;  // this test's report goes to its sink
  };
  Executa(doc, run, passos);
  ASSERT_EQ(vistos.size(), 2u);
  EXPECT_EQ(vistos[0], std::make_tuple(true, 72, 170));
}

// A printer that takes nothing.
struct FailingSink : PrinterSink {
  std::string describe() const override { return "failing"; }
  void send(std::string_view) override { throw EReportError("failing: out of paper"); }
};

// On paper a document's write-back is committed before its form leaves: a printer that fails afterwards leaves it
// stored as printed, and the host's rollback after the error takes nothing of it back.
TEST_F(Passos, OneReportPerDocumentCommitsItsWriteBackBeforeItSends) {
  doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB WHERE SITUACAO = 'N' ORDER BY CHAVE");
  doc.dialogs.setupAnswers = {SetupChoice::Confirm, SetupChoice::Confirm};
  FailingSink failing;
  int impressos = 0;
  std::vector<std::size_t> enviadosAoEscrever;
  const PassosDocumento passos{
      .imprime =
          [&](Documento& d) {
            ImprimeMapa(d, kMapa);
            if (++impressos == 2) doc.rd.Sink = &failing;
          },
      .escreve =
          [&](Documento& d, bool preview) {
            enviadosAoEscrever.push_back(doc.sink.streams.size());
            EscreveRetorno(d, kEscrita, preview);
          }};
  EXPECT_THROW(ParaCadaDocumento(doc, {}, passos), EReportError);
  doc.connection->rollback();  // what the host does after an export that threw
  EXPECT_EQ(enviadosAoEscrever, (std::vector<std::size_t>{0, 1}));
  EXPECT_EQ(escrita(), "1:José da Silva 3:Pedro ");  // the second was stored before its printer failed
  ASSERT_EQ(doc.rd.history().size(), 2u);
  EXPECT_EQ(doc.rd.history()[0].outcome, ReportOutcome::Printed);
  EXPECT_EQ(doc.rd.history()[1].outcome, ReportOutcome::Failed);
}

// A preview is not paper: the write-back follows the preview as the layout orders it, and nothing is committed.
TEST_F(Passos, APreviewCommitsNothing) {
  static struct : PreviewTarget {
    bool show(const PageModel&, int) override { return false; }
  } preview;
  doc.rd.Preview = &preview;
  for (const Relatorio relatorio :
       {Relatorio{.setup = false}, Relatorio{.posse = PosseRelatorio::UmParaARun, .setup = false}}) {
    doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB WHERE SITUACAO = 'N' ORDER BY CHAVE");
    doc.rd.OpcoesPreview.Preview = true;
    std::vector<bool> abertoAoEscrever;
    const PassosDocumento passos{
        .imprime = [&](Documento& d) { ImprimeMapa(d, kMapa); },
        .escreve =
            [&](Documento& d, bool) {
              abertoAoEscrever.push_back(d.RD().isOpen());
              EscreveRetorno(d, {.bloco = kEscrita.bloco, .emPreview = true}, true);
            }};
    ParaCadaDocumento(doc, relatorio, passos);
    EXPECT_EQ(abertoAoEscrever, (std::vector<bool>(2, relatorio.posse == PosseRelatorio::UmParaARun)));
    EXPECT_TRUE(doc.connection->engineTransactionOpen());
    doc.connection->rollback();
    EXPECT_EQ(escrita(), "");
    doc.rd.OpcoesPreview.Preview = false;
  }
}

TEST_F(Passos, OneReportPerDocumentDropsWhatWasPlacedOnAnErrorAndACancelledSetupStops) {
  doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB ORDER BY CHAVE");
  doc.dialogs.setupAnswers = {SetupChoice::Confirm, SetupChoice::Confirm, SetupChoice::Cancel};
  int n = 0;
  const PassosDocumento passos{
      .imprime =
          [&](Documento& d) {
            ImprimeMapa(d, kMapa);
            if (++n == 2) d.S("NAO_EXISTE");
          },
      .escreve = [&](Documento& d, bool preview) { EscreveRetorno(d, kEscrita, preview); }};
  EXPECT_THROW(ParaCadaDocumento(doc, {}, passos), EDatabaseError);
  ASSERT_EQ(doc.rd.history().size(), 2u);
  EXPECT_TRUE(doc.rd.history()[1].model.placements.empty());  // closed without what was placed
  EXPECT_EQ(doc.rd.history()[1].outcome, ReportOutcome::Empty);
  EXPECT_EQ(doc.sink.streams.size(), 1u);
  EXPECT_EQ(escrita(), "1:José da Silva ");
  EXPECT_TRUE(doc.cab.Active());                                // a run that stopped leaves the rows open

  doc.cab.First();
  doc.cab.Next();
  doc.cab.Next();
  EXPECT_THROW(ParaCadaDocumento(doc, {}, passos), Abort);  // the third setup is cancelled
  EXPECT_EQ(escrita(), "1:José da Silva ");
}

// The second of three documents fails while it is printed, while it is written back, or stops silently (an overflow
// refusal): in every ownership of the report nothing of it reaches the printer, the first one does, the third is
// never reached.
TEST_F(Passos, ADocumentThatFailsNeverReachesPaperInAnyOwnership) {
  enum class Falha { Imprime, Escreve, Aborta };
  struct Caso {
    const char* nome;
    Relatorio relatorio;
    Falha falha;
  };
  const Relatorio porDocumento{.setup = false};
  const Relatorio escreveAntes{.setup = false, .escreveAntesDeEnviar = true};
  const Relatorio umParaARun{.posse = PosseRelatorio::UmParaARun, .setup = false};
  const Relatorio doHost{.posse = PosseRelatorio::DoHost};
  const Caso casos[] = {
      {"per document, printing", porDocumento, Falha::Imprime},
      {"per document, write-back", porDocumento, Falha::Escreve},
      {"per document, overflow", porDocumento, Falha::Aborta},
      {"per document written back first, printing", escreveAntes, Falha::Imprime},
      {"per document written back first, write-back", escreveAntes, Falha::Escreve},
      {"per document written back first, overflow", escreveAntes, Falha::Aborta},
      {"per run, printing", umParaARun, Falha::Imprime},
      {"per run, write-back", umParaARun, Falha::Escreve},
      {"per run, overflow", umParaARun, Falha::Aborta},
      {"host's report, printing", doHost, Falha::Imprime},
      {"host's report, write-back", doHost, Falha::Escreve},
      {"host's report, overflow", doHost, Falha::Aborta},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    doc.connection->execute("DELETE VORNA.TESTE_ESCRITA");
    doc.connection->commit();
    doc.sink.streams.clear();
    doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB ORDER BY CHAVE");
    std::vector<std::string> impressos;
    const PassosDocumento passos{
        .imprime =
            [&](Documento& d) {
              impressos.push_back(d.S("CHAVE"));
              ImprimeMapa(d, kMapa);
              d.RD().NovaPagina();  // a document of two sheets
              ImprimeMapa(d, kMapa);
              if (d.N("CHAVE") != 2) return;
              if (c.falha == Falha::Imprime) throw std::runtime_error("falhou");
              if (c.falha == Falha::Aborta) throw Abort();
            },
        .escreve =
            [&](Documento& d, bool preview) {
              if (d.N("CHAVE") == 2 && c.falha == Falha::Escreve) throw std::runtime_error("falhou");
              EscreveRetorno(d, {.bloco = kEscrita.bloco, .documentoImpresso = true}, preview);
            }};
    if (c.relatorio.posse == PosseRelatorio::DoHost) doc.rd.Abrir();
    if (c.falha == Falha::Aborta)
      EXPECT_THROW(ParaCadaDocumento(doc, c.relatorio, passos), Abort);
    else
      EXPECT_THROW(ParaCadaDocumento(doc, c.relatorio, passos), std::runtime_error);
    if (c.relatorio.posse == PosseRelatorio::DoHost) {
      EXPECT_EQ(doc.rd.current().sheets, 2);  // the host closes what the run left: the first document
      doc.rd.Fechar();
    }
    EXPECT_FALSE(doc.rd.isOpen());
    doc.connection->rollback();  // the host's, after the error: the first document was committed before it
    EXPECT_EQ(impressos, (std::vector<std::string>{"1", "2"}));
    std::string papel;
    for (const std::string& s : doc.sink.streams) papel += s;
    EXPECT_NE(papel.find("Silva"), std::string::npos);
    EXPECT_EQ(papel.find("Maria"), std::string::npos);
    EXPECT_EQ(escrita(), "1:José da Silva ");
  }
}

// A write-back that commits the number the form bears comes before the form leaves: the document is written back
// while its report is still open, and a printer that fails afterwards leaves it written back (a reprint bears the
// stored number).
TEST_F(Passos, OneReportPerDocumentWritesBackBeforeItSendsWhenAskedTo) {
  doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB WHERE SITUACAO = 'N' ORDER BY CHAVE");
  doc.dialogs.setupAnswers = {SetupChoice::Confirm, SetupChoice::Confirm};
  FailingSink failing;
  std::vector<std::pair<std::string, std::size_t>> escritas;  // the key, the streams sent when it was written back
  const PassosDocumento passos{
      .imprime =
          [&](Documento& d) {
            ImprimeMapa(d, kMapa);
            if (d.N("CHAVE") == 3) doc.rd.Sink = &failing;
          },
      .escreve =
          [&](Documento& d, bool preview) {
            EXPECT_TRUE(d.RD().isOpen());
            escritas.emplace_back(d.S("CHAVE"), doc.sink.streams.size());
            EscreveRetorno(d, kEscrita, preview);
          }};
  EXPECT_THROW(ParaCadaDocumento(doc, {.escreveAntesDeEnviar = true}, passos), EReportError);
  EXPECT_EQ(escritas, (std::vector<std::pair<std::string, std::size_t>>{{"1", 0}, {"3", 1}}));
  EXPECT_EQ(escrita(), "1:José da Silva 3:Pedro ");  // the second went to a printer that failed after it
  ASSERT_EQ(doc.rd.history().size(), 2u);
  EXPECT_EQ(doc.rd.history()[1].outcome, ReportOutcome::Failed);
}

TEST_F(Passos, ACheckBeforeTheReportOpensStopsWithNothingOfThatDocumentOpened) {
  doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB ORDER BY CHAVE");
  const PassosDocumento passos{
      .antesDoDocumento = [&](Documento& d) { if (d.N("CHAVE") == 2) throw Abort(); },
      .imprime = [&](Documento& d) { ImprimeMapa(d, kMapa); },
      .escreve = [&](Documento& d, bool preview) { EscreveRetorno(d, kEscrita, preview); }};
  EXPECT_THROW(ParaCadaDocumento(doc, {.setup = false}, passos), Abort);
  EXPECT_EQ(escrita(), "1:José da Silva ");
  ASSERT_EQ(doc.rd.history().size(), 1u);  // the second document's report was never opened
  EXPECT_FALSE(doc.rd.isOpen());
}

TEST_F(Passos, OneReportForTheRunDropsTheSheetsOfTheDocumentThatStopped) {
  doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB ORDER BY CHAVE");
  doc.dialogs.setupAnswers = {SetupChoice::Confirm};
  const PassosDocumento passos{
      .imprime =
          [&](Documento& d) {
            ImprimeMapa(d, kMapa);
            d.RD().NovaPagina();
            ImprimeMapa(d, kMapa);
          },
      .escreve =
          [&](Documento& d, bool preview) {
            if (d.N("CHAVE") == 3) throw std::runtime_error("write-back failed");
            EscreveRetorno(d, {.bloco = kEscrita.bloco, .documentoImpresso = true}, preview);
          }};
  EXPECT_THROW(ParaCadaDocumento(doc, {.posse = PosseRelatorio::UmParaARun}, passos), std::runtime_error);
  EXPECT_EQ(escrita(), "1:José da Silva 2:Maria ");
  ASSERT_EQ(doc.rd.history().size(), 1u);
  const PageModel& m = doc.rd.history()[0].model;
  EXPECT_EQ(doc.rd.history()[0].outcome, ReportOutcome::Printed);
  EXPECT_EQ(m.sheets, 4);  // two sheets for each document written back; the third's are dropped
  EXPECT_EQ(m.placements.back().text, "Maria");
}

TEST_F(Passos, TheStatusTestNamesItsColumnAndItsStatuses) {
  doc.cabecalho("SELECT CHAVE, NOME, DECODE(CHAVE, 1, 'C', 'G') SITUACAO_DEVOLUCAO FROM VORNA.TESTE_CAB ORDER BY CHAVE");
  constexpr const char* kImpressaOuCancelada[] = {"I", "C"};
  const EscritaRetorno devolucao{.bloco = kEscrita.bloco, .emPreview = true, .colunaSituacao = "SITUACAO_DEVOLUCAO",
                                 .situacoesImpressas = kImpressaOuCancelada};
  EXPECT_FALSE(EscreveRetorno(doc, devolucao, true));  // "C"
  doc.cab.Next();
  EXPECT_TRUE(EscreveRetorno(doc, devolucao, true));   // "G", in preview too
  EXPECT_EQ(escrita(), "2:Maria ");
}

TEST_F(Passos, OneReportForTheRunRunsItsFirstStepsAfterTheSetupAndSendsNoBlankForm) {
  doc.dialogs.setupAnswers = {SetupChoice::Cancel, SetupChoice::Confirm, SetupChoice::Confirm};
  int antes = 0;
  PassosDocumento passos{.antes =
                             [&](Documento&) {
                               ++antes;  // reached only once the dialog was confirmed
                               doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB WHERE CHAVE = 0");
                             },
                         .imprime = [&](Documento& d) { ImprimeMapa(d, kMapa); }};
  EXPECT_THROW(ParaCadaDocumento(doc, {.posse = PosseRelatorio::UmParaARun}, passos), Abort);
  EXPECT_EQ(antes, 0);
  ParaCadaDocumento(doc, {.posse = PosseRelatorio::UmParaARun}, passos);  // no document: nothing goes out
  EXPECT_EQ(antes, 1);
  ASSERT_EQ(doc.rd.history().size(), 2u);
  EXPECT_EQ(doc.rd.history()[1].model.sheets, 0);
  EXPECT_TRUE(doc.sink.streams.empty());

  passos.antes = [&](Documento& d) { d.Consulta("Q_Nao_Existe"); };
  EXPECT_THROW(ParaCadaDocumento(doc, {.posse = PosseRelatorio::UmParaARun}, passos), std::runtime_error);
  EXPECT_FALSE(doc.rd.isOpen());
  EXPECT_EQ(doc.rd.history().back().model.sheets, 0);
  EXPECT_TRUE(doc.sink.streams.empty());
}

TEST_F(Passos, OneReportForARunWithoutDocumentsFeedsNoBlankFormAndCanLeaveThePrintButton) {
  doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB WHERE CHAVE < 0");
  doc.rd.OpcoesPreview.BotaoImprimir = 2;
  doc.dialogs.setupAnswers = {SetupChoice::Preview};
  const PassosDocumento passos{.imprime = [&](Documento& d) { ImprimeMapa(d, kMapa); }, .escreve = {}};
  ParaCadaDocumento(doc, {.posse = PosseRelatorio::UmParaARun, .botaoImprimir = false}, passos);
  ASSERT_EQ(doc.rd.history().size(), 1u);
  EXPECT_EQ(doc.rd.history()[0].model.sheets, 0);
  EXPECT_EQ(doc.rd.OpcoesPreview.BotaoImprimir, 2);
}

// The step before the run's close runs once, on the open report after the last document, and not on an error's close.
TEST_F(Passos, TheStepBeforeTheCloseRunsOnTheOpenReportOnceTheDocumentsAreDone) {
  for (const PosseRelatorio posse : {PosseRelatorio::UmParaARun, PosseRelatorio::PorDocumento}) {
    SCOPED_TRACE(static_cast<int>(posse));
    doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB ORDER BY CHAVE");
    const std::size_t fechados = doc.rd.history().size();
    std::vector<std::string> passos;
    doc.rd.Tag = 7;
    const PassosDocumento p{
        .imprime = [&](Documento& d) { passos.push_back("imprime " + d.S("CHAVE")); },
        .antesDeFechar =
            [&](Documento& d) {
              passos.push_back(d.RD().isOpen() ? "aberto" : "fechado");
              d.RD().Tag = 0;
            }};
    ParaCadaDocumento(doc, {.posse = posse, .setup = false}, p);
    const std::vector<std::string> umParaARun{"imprime 1", "imprime 2", "imprime 3", "aberto"};
    const std::vector<std::string> porDocumento{"imprime 1", "aberto", "imprime 2", "aberto", "imprime 3", "aberto"};
    EXPECT_EQ(passos, posse == PosseRelatorio::UmParaARun ? umParaARun : porDocumento);
    EXPECT_EQ(doc.rd.Tag, 0);
    EXPECT_GT(doc.rd.history().size(), fechados);

    passos.clear();
    doc.rd.Tag = 7;
    doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB ORDER BY CHAVE");
    const PassosDocumento falha{.imprime = [&](Documento& d) { d.S("NAO_EXISTE"); },
                                .antesDeFechar = [&](Documento&) { passos.push_back("antes de fechar"); }};
    EXPECT_THROW(ParaCadaDocumento(doc, {.posse = posse, .setup = false}, falha), EDatabaseError);
    EXPECT_TRUE(passos.empty());
    EXPECT_EQ(doc.rd.Tag, 7);
  }
}

TEST_F(Passos, AReportOfTheHostIsNeitherOpenedNorClosed) {
  doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB ORDER BY CHAVE");
  doc.rd.Abrir();
  const PassosDocumento passos{.imprime = [&](Documento& d) { ImprimeMapa(d, kMapa); }, .escreve = {}};
  ParaCadaDocumento(doc, {.posse = PosseRelatorio::DoHost}, passos);
  EXPECT_TRUE(doc.rd.isOpen());
  EXPECT_EQ(doc.rd.current().sheets, 3);
  EXPECT_TRUE(doc.rd.history().empty());
  EXPECT_FALSE(doc.cab.Active());
}

TEST_F(Passos, WithoutAReportEveryDocumentIsPrintedAndWrittenBackAndTheComponentIsNeverTouched) {
  doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB ORDER BY CHAVE");
  std::vector<std::string> passos;
  const PassosDocumento p{
      .antes = [&](Documento&) { passos.push_back("antes"); },
      .imprime = [&](Documento& d) { passos.push_back("imprime " + d.S("CHAVE")); },
      .escreve = [&](Documento& d, bool preview) { passos.push_back("escreve " + d.S("CHAVE") + (preview ? "!" : "")); }};
  doc.rd.OpcoesPreview.Preview = true;  // the component's switches mean nothing here
  doc.AoConfirmar([&] { passos.push_back("confirmado"); });
  ParaCadaDocumento(doc, {.posse = PosseRelatorio::SemRelatorio}, p);
  EXPECT_EQ(passos, (std::vector<std::string>{"antes", "imprime 1", "escreve 1", "confirmado", "imprime 2",
                                               "escreve 2", "confirmado", "imprime 3", "escreve 3", "confirmado"}));
  EXPECT_FALSE(doc.rd.isOpen());
  EXPECT_TRUE(doc.rd.history().empty());
  EXPECT_FALSE(doc.cab.Active());
}

// A printer text file of a run that fails leaves with the documents committed before the failure only (and what
// the file ends with), or not at all when none was.
TEST_F(Passos, ATextFileOfAFailedRunLeavesWithItsCommittedDocumentsOnly) {
  const std::filesystem::path caminho =
      std::filesystem::temp_directory_path() / ("vorna_confirmado_" + std::to_string(getpid()) + ".txt");
  for (const int falhaEm : {2, 1}) {
    SCOPED_TRACE(falhaEm);
    doc.sink.streams.clear();
    doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB ORDER BY CHAVE");
    std::ofstream stream;
    ArquivoTexto arquivo(stream, 1252);
    arquivo.Abre(caminho.string());
    ArquivoConfirmado confirmado(stream, arquivo);
    doc.AoConfirmar([&] { confirmado.Confirma(); });
    const PassosDocumento p{.imprime = [&](Documento& d) {
      arquivo.Linha("nota " + d.S("CHAVE"));
      if (d.N("CHAVE") == falhaEm) throw std::runtime_error("falhou");
    }};
    try {
      confirmado.Envia(doc.rd, [&] { ParaCadaDocumento(doc, {.posse = PosseRelatorio::SemRelatorio}, p); },
                       [&] { arquivo.Linha("fim"); });
    } catch (const std::runtime_error&) {
    }
    if (falhaEm == 2) {
      ASSERT_EQ(doc.sink.streams.size(), 1u);
      EXPECT_EQ(doc.sink.streams[0], "nota 1\r\nfim\r\n");
    } else {
      EXPECT_TRUE(doc.sink.streams.empty());
    }
  }
  std::filesystem::remove(caminho);
}

TEST(ListaDeChaves, KeysAreRebuiltFromTheirNumbersAndAnythingElseIsRefused) {
  const std::pair<const char*, const char*> aceitas[] = {{"7", "7"}, {" 12 , 3,0045", "12,3,45"}, {"-1", "-1"}};
  for (const auto& [lista, in] : aceitas) EXPECT_EQ(ChavesDaLista(lista), in) << lista;
  const std::pair<const char*, const char*> recusadas[] = {
      {"", "Nenhuma nota foi selecionada."},
      {"  ", "Nenhuma nota foi selecionada."},
      {"1,,2", "Nota selecionada inválida: \"\""},
      {"1,2)", "Nota selecionada inválida: \"2)\""},
      {"1 OR 1=1", "Nota selecionada inválida: \"1 OR 1=1\""},
      {"1.5", "Nota selecionada inválida: \"1.5\""},
      {"-", "Nota selecionada inválida: \"-\""},
      {"1234567890123456789", "Nota selecionada inválida: \"1234567890123456789\""},
  };
  for (const auto& [lista, erro] : recusadas) {
    try {
      ChavesDaLista(lista);
      ADD_FAILURE() << lista;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), erro) << lista;
    }
  }
}

TEST(NumeroSeisDigitos, TheSixZeroNumberIsPassedOverAndTheBoxTakesTheLastSix) {
  const struct {
    double numero, salta;
    const char* impresso;
  } casos[] = {{4567, 4567, "4567"}, {999999, 999999, "999999"}, {1000000, 1000001, "000000"},
               {1000001, 1000001, "000001"}, {2000000, 2000001, "000000"}, {12345678, 12345678, "345678"}};
  for (const auto& c : casos) {
    EXPECT_EQ(SaltaSeisZeros(c.numero), c.salta) << c.numero;
    EXPECT_EQ(UltimosSeis(c.numero), c.impresso) << c.numero;
  }
}

TEST_F(Passos, RunningTextsWrapWhenTheyWouldPassTheLimit) {
  struct Case {
    int rows;
    std::string descricao;
    std::vector<std::pair<int, int>> places;  // line, column of each text
  };
  const Case cases[] = {
      // texts of 40 characters ("x... N" and "  9"): 1 + 40 + 10 = 51, 101; 151 + 40 passes 146
      {4, std::string(35, 'x'), {{18, 1}, {18, 51}, {18, 101}, {19, 1}}},
      // texts of 35 characters: 91 + 35 stays within the limit
      {3, std::string(30, 'y'), {{18, 1}, {18, 46}, {18, 91}}},
      {0, "", {}},
  };
  constexpr Campo texto[] = {{.dado = Item("DESCRICAO")}, {.dado = Item("TOTAL"), .mascara = "0", .prefixo = "  "}};
  for (const Case& c : cases) {
    doc.linhas(c.rows, 9, c.descricao);
    doc.rd.Abrir();
    const int ultima = ImprimeCorrido(doc, doc.itens, texto, {.linha = 18, .coluna = 1, .limite = 146, .distancia = 10});
    std::vector<std::pair<int, int>> places;
    for (const auto& [sheet, line, column, text] : doc.placed()) {
      places.emplace_back(line, column);
      EXPECT_EQ(text.substr(text.size() - 3), "  9");
    }
    EXPECT_EQ(places, c.places) << c.descricao;
    EXPECT_EQ(ultima, c.places.empty() ? 18 : c.places.back().first);
    doc.rd.Fechar();
  }
}

// The dispatch: the selection's highest company decides, of any origin; a route runs with the caller's arguments and
// the caller then ends silently; no route leaves the caller to go on.
std::vector<std::pair<TComponent*, TRDprint*>> chamadas;
void planta(TComponent* dono, TRDprint* rd) { chamadas.emplace_back(dono, rd); }
void falha(TComponent*, TRDprint*) { throw std::runtime_error("ORA-00942 na planta"); }

TEST_F(Passos, TheSelectionsHighestCompanyTakesItsRouteAndTheCallerEndsSilently) {
  doc.connection->executeScript(
      "CREATE TABLE VORNA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA NUMBER, CODIGO_EMPRESA NUMBER, ORIGEM CHAR(1));\n"
      "INSERT INTO VORNA_MAT.NOTA_SAIDA VALUES (1, 4, 'M');\n"
      "INSERT INTO VORNA_MAT.NOTA_SAIDA VALUES (3, 5, 'P');\n"
      "INSERT INTO VORNA_MAT.NOTA_SAIDA VALUES (2, 9, 'M');\n"
      "COMMIT;\n");
  const std::vector<std::string> selecao = Sql("empresa_notas_selecionadas_avulsa");
  EXPECT_EQ(EmpresaDaSelecao(selecao), 5);  // keys 3 and 1 under key 0; key 3 is not standalone and still counts
  doc.connection->executeScript("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0;\nCOMMIT;\n");
  EXPECT_EQ(EmpresaDaSelecao(selecao), 0);  // nothing selected: NULL reads 0

  constexpr DesvioEmpresa desvios[] = {{4, planta}, {5, falha}};
  const Despacho<TComponent*, TRDprint*> despacho{.rotas = desvios};
  TComponent dono;
  chamadas.clear();
  EXPECT_THROW(Despacha(4, despacho, &dono, &doc.rd), Abort);
  EXPECT_EQ(chamadas, (std::vector<std::pair<TComponent*, TRDprint*>>{{&dono, &doc.rd}}));
  EXPECT_NO_THROW(Despacha(0, despacho, &dono, &doc.rd));
  EXPECT_NO_THROW(Despacha(9, despacho, &dono, &doc.rd));
  EXPECT_EQ(chamadas.size(), 1u);
  try {
    Despacha(5, despacho, &dono, &doc.rd);
    ADD_FAILURE() << "the sister routine's error must go on";
  } catch (const Abort&) {
    ADD_FAILURE() << "an error is not the silent end";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "ORA-00942 na planta");
  }
}

}  // namespace
}  // namespace vorna::engine

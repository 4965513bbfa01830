// The run of one document on the host's report: a source whose rows are all one form (the certificate window)
// prints once, into the report the host opened, with the page length the form sets; an error leaves what was placed
// for the host to close. The company dispatch of a record: the sister form of a routed company takes the whole run,
// with the export's own arguments, before the layout's document is made (or after, where the export made it first).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/port/abort.h"
#include "printing/engine/layout.h"
#include "tests/support/documento_teste.h"

namespace vorna::engine {
namespace {

using testing::DocumentoTeste;

constexpr Campo kMapa[] = {{1, 1, Cab("NOME")}};

struct UmDocumento : ::testing::Test {
  DocumentoTeste doc;

  UmDocumento() {
    doc.connection->executeScript(
        "INSERT INTO VORNA.TESTE_CAB VALUES (2, 'I', 77, 2, 'Maria', 10, NULL);\n"
        "INSERT INTO VORNA.TESTE_CAB VALUES (3, 'N', 0, 9, 'Pedro', 20, NULL);\n"
        "COMMIT;\n");
    doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB ORDER BY CHAVE");
    doc.rd.TamanhoQteLPP = 0;
    doc.rd.Abrir();  // the host's report
  }
  ~UmDocumento() override {
    if (doc.rd.isOpen()) doc.rd.Fechar();
  }

  const engine::Run run{.aplicaGeometria = false,
                        .relatorio = {.posse = PosseRelatorio::DoHost},
                        .documentos = Documentos::UmDocumento,
                        .comprimento = {.lpp = 1, .linhas = 48}};
};

TEST_F(UmDocumento, PrintsOnceIntoTheHostsReportAndLeavesTheRowsWhereThePrintLeftThem) {
  doc.Trabalho().Numero = 5;  // what a former run left
  std::vector<std::tuple<double, int, int, int>> vistos;
  PassosRun passos;
  passos.imprime = [&](Documento& d) {
    vistos.emplace_back(d.Trabalho().Numero, d.RD().TamanhoQteLPP, d.RD().TamanhoQteLinhas,
                        d.RD().TamanhoQteColunas);
    for (int linha = 0; !d.Cabecalho().Eof(); d.Cabecalho().Next()) ImprimeMapa(d, kMapa, linha++);
    d.Cabecalho().First();
    d.Cabecalho().Next();
  };
  Executa(doc, run, passos);
  EXPECT_EQ(vistos, (std::vector<std::tuple<double, int, int, int>>{{0, 1, 48, 170}}));
  EXPECT_TRUE(doc.rd.isOpen());    // never closed: the host closes it
  ASSERT_TRUE(doc.cab.Active());   // never closed nor moved by the run
  EXPECT_EQ(doc.cab.FieldByName("CHAVE").AsFloat(), 2);
  EXPECT_EQ(doc.placed().size(), 3u);
}

TEST_F(UmDocumento, AnErrorGoesOnWithWhatWasPlacedLeftOnTheOpenReport) {
  PassosRun passos;
  passos.imprime = [&](Documento& d) {
    ImprimeMapa(d, kMapa);
    throw std::runtime_error("falhou");
  };
  EXPECT_THROW(Executa(doc, run, passos), std::runtime_error);
  EXPECT_TRUE(doc.rd.isOpen());
  EXPECT_EQ(doc.placed(), (std::vector<DocumentoTeste::Placed>{{1, 1, 1, "José da Silva"}}));
}

TEST(UmDocumentoSemRelatorio, AMissingReportIsRefusedBeforeAnythingOfTheRun) {
  struct SemRelatorio : DocumentoTeste {
    TRDprint& RD() override { MembroInexistente("teste", "o componente", "RDprint1"); }
  } doc;
  bool checou = false;
  PassosRun passos;
  passos.antesDoDocumento = [&](Documento&) { checou = true; };
  EXPECT_THROW(Executa(doc, {.aplicaGeometria = false, .documentos = Documentos::UmDocumento}, passos), std::runtime_error);
  EXPECT_FALSE(checou);
}


// The export's arguments: what happened, in order.
using Diario = std::vector<std::string>;

void irma(Diario* diario, double) { diario->push_back("irmã"); }
double empresa(Diario* diario, double codigo) {
  diario->push_back("empresa");
  return codigo;
}

struct DocumentoDaExportacao : DocumentoTeste {
  DocumentoDaExportacao(Diario* diario, double) { diario->push_back("documento"); }
};

void imprime(DocumentoDaExportacao& d, const SemFamilia&) { d.Trabalho().Numero = 1; }

constexpr Layout<DocumentoDaExportacao> kPropria{.run = {.aplicaGeometria = false,
                                                         .relatorio = {.posse = PosseRelatorio::SemRelatorio}},
                                                 .imprime = imprime};
constexpr Desvio<Diario*, double> kRotas[] = {{3, irma}};

TEST(DesvioDoLayout, ARoutedCompanyTakesTheWholeRunBeforeTheDocumentIsMade) {
  struct Caso {
    const char* nome;
    double codigo;
    AposDesvio apos;
    Diario esperado;
    bool aborta;
  };
  const Caso casos[] = {
      {"a company without a route", 2, AposDesvio::Encerra, {"empresa", "documento"}, false},
      {"a routed company, silent end", 3, AposDesvio::Encerra, {"empresa", "irmã"}, true},
      {"a routed company, back to the export", 3, AposDesvio::Retorna, {"empresa", "irmã"}, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto layout = ComDesvio(
        kPropria, DesvioPorEmpresa<Diario*, double>{.empresa = empresa, .despacho = {.rotas = kRotas, .apos = c.apos}});
    Diario diario;
    if (c.aborta)
      EXPECT_THROW(ExecutaNoDocumento(layout, &diario, c.codigo), Abort);
    else
      ExecutaNoDocumento(layout, &diario, c.codigo);
    EXPECT_EQ(diario, c.esperado);
  }
}

TEST(DesvioDoLayout, OnADocumentMadeFirstTheRouteStillTakesTheRunAndNoRouteRunsTheLayout) {
  constexpr auto kLayout =
      ComDesvio(kPropria, DesvioPorEmpresa<Diario*, double>{.empresa = empresa,
                                                            .despacho = {.rotas = kRotas, .apos = AposDesvio::Retorna}});
  Diario diario;
  DocumentoDaExportacao doc(&diario, 3);
  Executa(doc, kLayout, &diario, 3);
  EXPECT_EQ(diario, (Diario{"documento", "empresa", "irmã"}));
  EXPECT_EQ(doc.Trabalho().Numero, 0);  // the layout's own run never started

  diario.clear();
  Executa(doc, kLayout, &diario, 2);
  EXPECT_EQ(diario, (Diario{"empresa"}));
  EXPECT_EQ(doc.Trabalho().Numero, 1);
}

}  // namespace
}  // namespace vorna::engine

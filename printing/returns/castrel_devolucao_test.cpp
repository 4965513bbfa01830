// The Castrel return forms, run on the demo returns with the host's own returns window as the owner: golden
// placement lists, the sheets and rows each edge gives, the company dispatch, the print confirmation and the database
// after a run.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/text/text.h"
#include "printing/engine/sql.h"
#include "shell/text_helpers.h"
#include "tests/support/devolucao_fixture.h"
#include "printing/returns/layouts.h"
#include "tests/support/golden.h"

namespace vorna {
namespace {

using testing::BancoDevolucoes;
using testing::Opcoes;
using testing::ResultadoRun;
using testing::RunEnd;

using testing::expectGoldenPage;
using testing::naColuna;
using testing::textoEm;

using Rotina = void (*)(TComponent*, TRDprint*);

class Banco : public BancoDevolucoes {
 public:
  Banco() : BancoDevolucoes("host/demo/returns_castrel.sql") {}
};

std::vector<int> de(int primeira, int ultima) {
  std::vector<int> out;
  for (int l = primeira; l <= ultima; ++l) out.push_back(l);
  return out;
}
// The lines of a sheet whose text at the column is a product code (the item rows).
std::vector<int> linhasDeProduto(const PageModel& m, int coluna, int folha) {
  std::vector<int> out;
  for (const auto& [linha, texto] : naColuna(m, coluna, folha))
    if (Trim(texto).rfind("436", 0) == 0 && Length(Trim(texto)) == 5) out.push_back(linha);
  return out;
}
// The lines of a sheet whose text at the column begins with a prefix.
std::vector<int> linhasCom(const PageModel& m, int coluna, int folha, const std::string& prefixo) {
  std::vector<int> out;
  for (const auto& [linha, texto] : naColuna(m, coluna, folha))
    if (texto.rfind(prefixo, 0) == 0) out.push_back(linha);
  return out;
}

// ---- the forms --------------------------------------------------------------------------------------------------

TEST(DevolucoesCastrel, EachFormAgainstItsGoldenWithItsWriteBack) {
  struct Caso {
    const char* nome;
    Rotina rotina;
    double devolucao;
    const char* golden;
    int sheets;
  };
  const Caso casos[] = {
      {"Castrel, 14 rows", ImpressaoNotaDevolucaoCastrel, 43601, "castrel_43601.txt", 2},
      {"Castrel, 27 rows", ImpressaoNotaDevolucaoCastrel, 43602, "castrel_43602.txt", 3},
      {"company 6, IPI", ImpressaoNotaDevolucaoCastrelQuimica, 43606, "castrel_empresa6_43606.txt", 1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    const std::string antes = banco.sequencia(6);
    ResultadoRun r = banco.roda(c.rotina, {c.devolucao});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_TRUE(r.messages.empty());
    ASSERT_EQ(r.reports.size(), 1u);
    EXPECT_EQ(r.reports[0].outcome, ReportOutcome::Printed);
    const PageModel& m = r.reports[0].model;
    EXPECT_EQ(m.geometry.lines, 66);
    EXPECT_EQ(m.geometry.columns, 166);
    EXPECT_EQ(m.geometry.lpp, 0);
    EXPECT_EQ(m.geometry.pitch, 4);
    EXPECT_EQ(m.sheets, c.sheets);
    expectGoldenPage(m, c.golden);
    const std::string numero = std::to_string(static_cast<int>(c.devolucao));
    EXPECT_EQ(banco.situacao(static_cast<int>(c.devolucao)), "I/" + numero);
    // The entry invoice's company follows the printed number.
    EXPECT_EQ(banco.sequencia(c.devolucao == 43606 ? 6 : 43601), numero);
    if (c.devolucao != 43606) {
      EXPECT_EQ(banco.sequencia(6), antes);
    }
  }
}

// The sheets of the Castrel form, each edge with the placements that decide it: the rows per sheet (product codes at
// column 2), the carry lines, the sheet marks.
TEST(DevolucoesCastrel, RowsRunOverSheetsOfFourteenThenThirteenUnderTheBroughtForwardLine) {
  struct Caso {
    const char* nome;
    double devolucao;
    int sheets;
    std::vector<std::vector<int>> produtos;  // the product rows' lines per sheet
    std::vector<std::vector<int>> deTransporte;
    int aTransportar;  // its line on sheet 1; 0: none
  };
  const Caso casos[] = {
      {"no item rows: one sheet", 43603, 1, {{}}, {{}}, 0},
      {"13 rows: no break", 43604, 1, {de(20, 32)}, {{}}, 0},
      {"14 rows: a second sheet without rows", 43601, 2, {de(20, 33), {}}, {{}, {}}, 34},
      {"26 rows: the brought-forward line on 21, twelve rows under it", 43605, 2, {de(20, 33), de(22, 33)},
       {{}, {21}}, 34},
      {"27 rows: 14, 13 and a sheet of totals", 43602, 3, {de(20, 33), de(22, 34), {}}, {{}, {21}, {}}, 34},
      // A total of 0 at the break: the first row of sheet 2 goes on 21, the line comes before the next row.
      {"16 rows, the first 14 of 0", 43607, 2, {de(20, 33), {21, 23}}, {{}, {22}}, 34},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoCastrel, {c.devolucao});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    const PageModel& m = r.reports.at(0).model;
    ASSERT_EQ(m.sheets, c.sheets);
    for (int folha = 1; folha <= c.sheets; ++folha) {
      SCOPED_TRACE("sheet " + std::to_string(folha));
      const auto f = static_cast<std::size_t>(folha - 1);
      EXPECT_EQ(linhasDeProduto(m, 2, folha), c.produtos[f]);
      EXPECT_EQ(linhasCom(m, 10, folha, "DE TRANSPORTE .....  "), c.deTransporte[f]);
      // The header on every sheet; the foot's number on every sheet.
      EXPECT_EQ(textoEm(m, 4, 123, folha), "XX");
      EXPECT_EQ(textoEm(m, 62, 144, folha), "0" + std::to_string(static_cast<int>(c.devolucao)));
      const std::string total = FormatFloat("00", c.sheets);
      const std::string marca = folha < c.sheets ? "Folha " + FormatFloat("00", folha) + " / " + total + " - Continua..."
                                : c.sheets > 1   ? "Folha " + total + " / " + total
                                                 : "<nada>";
      EXPECT_EQ(textoEm(m, 56, 2, folha), marca);
      // The continued sheets fill the boxes with asterisks and carry the authorisation text.
      EXPECT_EQ(textoEm(m, 39, 138, folha).rfind("*", 0) == 0, folha < c.sheets);
      EXPECT_EQ(textoEm(m, 36, 12, folha) != "<nada>", folha < c.sheets);
    }
    EXPECT_EQ(linhasCom(m, 28, 1, "A TRANSPORTAR....    "), c.aTransportar ? std::vector<int>{c.aTransportar}
                                                                             : std::vector<int>{});
  }
}

// Company 6's form goes on a line higher after a break, with its own places of the continued sheet's foot.
TEST(DevolucoesCastrel, CompanySixsContinuedSheetStartsALineHigher) {
  Banco banco;
  ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoCastrelQuimica, {43605});
  ASSERT_EQ(r.end, RunEnd::returned) << r.error;
  const PageModel& m = r.reports.at(0).model;
  ASSERT_EQ(m.sheets, 2);
  EXPECT_EQ(linhasDeProduto(m, 6, 1), de(20, 33));
  EXPECT_EQ(linhasCom(m, 28, 1, "A TRANSPORTAR....    "), std::vector<int>{34});
  EXPECT_EQ(textoEm(m, 37, 12, 1), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
  EXPECT_EQ(textoEm(m, 44, 4, 1), "****************");
  EXPECT_EQ(textoEm(m, 48, 22, 1), "*****");
  EXPECT_EQ(textoEm(m, 56, 3, 1), "Folha 01 / 02 - Continua...");
  EXPECT_EQ(textoEm(m, 62, 142, 1), "043605");
  EXPECT_EQ(linhasCom(m, 10, 2, "DE TRANSPORTE .....  "), std::vector<int>{20});
  EXPECT_EQ(linhasDeProduto(m, 6, 2), de(21, 32));
  EXPECT_EQ(textoEm(m, 56, 3, 2), "Folha 02 / 02");
  EXPECT_EQ(textoEm(m, 37, 12, 2), "<nada>");
}

TEST(DevolucoesCastrel, TheCarriedTotalIsTheProductsOfTheSheetsBefore) {
  Banco banco;
  const PageModel m = banco.roda(ImpressaoNotaDevolucaoCastrel, {43605}).reports.at(0).model;
  // The item totals of sheet 1, read back from their column.
  double soma = 0;
  for (const auto& [linha, texto] : naColuna(m, 120, 1))
    if (linha >= 20 && linha <= 33) soma += StrToFloat(ReplaceAllText(Trim(texto), ".", ""));
  const std::string levado = FormatFloat("###,###,##0.00", soma);
  EXPECT_EQ(textoEm(m, 34, 28, 1), "A TRANSPORTAR....    " + levado);
  EXPECT_EQ(textoEm(m, 21, 10, 2), "DE TRANSPORTE .....  " + levado);
  // The 0,00 carried by a sheet of rows without value.
  const PageModel z = banco.roda(ImpressaoNotaDevolucaoCastrel, {43607}).reports.at(0).model;
  EXPECT_EQ(textoEm(z, 34, 28, 1), "A TRANSPORTAR....    0,00");
}

// The body observations of the referenced invoices, as rows at column 2 after the products and the discounts.
TEST(DevolucoesCastrel, BodyObservationsPrintAsRowsInTheirOrder) {
  // Each invoice's text repeats its sentence up to its length.
  const auto repete = [](const std::string& frase, long n) {
    std::string t;
    while (static_cast<long>(Length(t)) < n) t += frase;
    return Copy(t, 1, n);
  };
  const std::string a = repete(
      "Nota A: retorno de lote com data de validade curta, devolvido conforme acordo comercial vigente com o cliente. ",
      200);
  const std::string b =
      repete("Nota B: embalagens violadas na descarga, conferidas pelo motorista e pelo cliente no ato. ", 150);
  struct Caso {
    const char* nome;
    double devolucao;
    std::vector<std::pair<int, std::string>> coluna2;  // every text at column 2 below the header, by line
  };
  const Caso casos[] = {
      {"131 characters: two rows, the second of one", 43608,
       {{20, "  43601"},
        // The pieces go through the special-character filter.
        {21, "Mercadoria devolvida por avaria no transporte; caixas amassadas conferidas na recepcao pelo encarregado "
             "do turno da manha sem ress"},
        {22, "a"}}},
      {"two invoices: each one's pieces in order, after the discount", 43611,
       {{20, "  43601"}, {22, Copy(a, 1, 130)}, {23, Copy(a, 131, 130)}, {24, Copy(b, 1, 130)}, {25, Copy(b, 131, 130)}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    const PageModel m = banco.roda(ImpressaoNotaDevolucaoCastrel, {c.devolucao}).reports.at(0).model;
    std::vector<std::pair<int, std::string>> corpo;
    for (const auto& [linha, texto] : naColuna(m, 2, 1))
      if (linha >= 20 && linha < 36) corpo.emplace_back(linha, texto);
    EXPECT_EQ(corpo, c.coluna2);
    EXPECT_EQ(textoEm(m, 56, 2, 1), "<nada>");
  }
  Banco banco;
  // The discount row between the product and the observations.
  const PageModel d = banco.roda(ImpressaoNotaDevolucaoCastrel, {43611}).reports.at(0).model;
  EXPECT_EQ(textoEm(d, 21, 12, 1), "DESCONTO PROMOCIONAL.....:  2.00%");
  EXPECT_EQ(textoEm(d, 21, 120, 1), "      4,50");
  // 400 characters: three rows of 130, the last ten characters lost.
  const PageModel q = banco.roda(ImpressaoNotaDevolucaoCastrel, {43609}).reports.at(0).model;
  std::vector<std::pair<int, std::string>> l;
  for (const auto& [linha, texto] : naColuna(q, 2, 1))
    if (linha >= 20 && linha < 36) l.emplace_back(linha, texto);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[3].first, 23);
  EXPECT_EQ(Length(l[3].second), 130u);
  EXPECT_EQ(l[3].second.find("0123456789"), std::string::npos);
  EXPECT_EQ(Copy(l[3].second, 121, 10), "o da vigil");  // characters 381 to 390
  // Two carriage returns: three lines for one row, so thirteen rows stay on one sheet.
  const PageModel cr = banco.roda(ImpressaoNotaDevolucaoCastrel, {43610}).reports.at(0).model;
  EXPECT_EQ(cr.sheets, 1);
  EXPECT_EQ(linhasDeProduto(cr, 2, 1), de(20, 31));
  EXPECT_EQ(linhasCom(cr, 2, 1, "Primeira linha"), std::vector<int>{32});
  EXPECT_EQ(linhasCom(cr, 2, 1, "Segunda linha"), std::vector<int>{33});
  EXPECT_EQ(linhasCom(cr, 2, 1, "Terceira linha"), std::vector<int>{34});
}

TEST(DevolucoesCastrel, ReferencesAtMostFourAndTheCustomersMaskedNumber) {
  Banco banco;
  const PageModel m = banco.roda(ImpressaoNotaDevolucaoCastrel, {43612}).reports.at(0).model;
  EXPECT_EQ(textoEm(m, 53, 23, 1), "ENTRADA DEVOLUCAO REFERENTE A:");
  EXPECT_EQ(linhasCom(m, 23, 1, "NOTA FISCAL Nro. "), de(54, 57));
  EXPECT_EQ(textoEm(m, 12, 104, 1), "45.678.901/0001-23");
  // No CNPJ: the separators of the mask alone.
  const PageModel v = banco.roda(ImpressaoNotaDevolucaoCastrel, {43613}).reports.at(0).model;
  EXPECT_EQ(textoEm(v, 12, 104, 1), "../-");
}

// ---- the dispatch and the confirmation ----------------------------------------------------------------------------

TEST(DevolucoesCastrel, TheCurrentReturnsCompanyChoosesTheFormOfEveryListedReturn) {
  struct Caso {
    const char* nome;
    double corrente;
    RunEnd fim;
    int colunaXX;  // the entry mark's column on every sheet
  };
  const Caso casos[] = {
      {"company 6: the sister form, then the silent end", 43606, RunEnd::aborted, 108},
      {"another company: Castrel's form, also for company 6's return", 43601, RunEnd::returned, 123},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoCastrel, {43601, 43606}, {.corrente = c.corrente});
    EXPECT_EQ(r.end, c.fim) << r.error;
    EXPECT_TRUE(r.messages.empty());
    ASSERT_EQ(r.reports.size(), 1u);
    const PageModel& m = r.reports[0].model;
    ASSERT_EQ(m.sheets, 3);
    for (int folha = 1; folha <= 3; ++folha) EXPECT_EQ(textoEm(m, 4, c.colunaXX, folha), "XX") << folha;
    EXPECT_EQ(banco.situacao(43601), "I/43601");
    EXPECT_EQ(banco.situacao(43606), "I/43606");
  }
}

TEST(DevolucoesCastrel, ARefusedConfirmationPrintsAndWritesNothing) {
  for (double corrente : {43601.0, 43606.0}) {
    SCOPED_TRACE(corrente);
    Banco banco;
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoCastrel, {43601, 43606},
                                {.corrente = corrente, .printDialog = {false}});
    // The sister form's refusal returns to Castrel's routine, which ends silently all the same.
    EXPECT_EQ(r.end, corrente == 43606 ? RunEnd::aborted : RunEnd::returned) << r.error;
    EXPECT_TRUE(r.reports.empty());
    EXPECT_TRUE(r.messages.empty());
    EXPECT_EQ(banco.situacao(43601), "G/");
    EXPECT_EQ(banco.situacao(43606), "G/");
  }
}

// Castrel's statements carry its tag after their first keyword, but for the rural property's and the status block;
// nothing of company 6's form carries one. The queries stay with the owner after the run.
TEST(DevolucoesCastrel, OnlyCastrelsOwnStatementsCarryItsTag) {
  for (const auto& [rotina, etiquetadas] :
       {std::pair<Rotina, std::vector<std::string>>{ImpressaoNotaDevolucaoCastrel, {"Cabecalho", "Itens", "Referencias"}},
        std::pair<Rotina, std::vector<std::string>>{ImpressaoNotaDevolucaoCastrelQuimica, {}}}) {
    Banco banco;
    std::vector<std::string> comTag, consultas;
    const auto olha = [&](TF_Devolucao_Nota_Saida& dono) {
      for (int i = 0; i < dono.ComponentCount(); ++i)
        if (auto* q = dynamic_cast<TQuery*>(dono.Components(i)); q != nullptr && !q->Name.empty()) {
          consultas.push_back(q->Name);
          if (q->SQL()[0].find("/*PRG#6214*/") != std::string::npos) comTag.push_back(q->Name);
        }
    };
    ASSERT_EQ(banco.roda(rotina, {43601}, {.aoFim = olha}).end, RunEnd::returned);
    EXPECT_EQ(consultas, (std::vector<std::string>{"PropriedadeRural", "Cabecalho", "Itens", "Referencias"}));
    EXPECT_EQ(comTag, etiquetadas);
  }
}

// ---- the database ---------------------------------------------------------------------------------------------

TEST(DevolucoesCastrel, TheStatusBlockFollowsTheEntryInvoicesStatusInPreviewToo) {
  struct Caso {
    const char* nome;
    int devolucao;
    bool preview;
    std::string depois;
  };
  const Caso casos[] = {
      {"printed", 43601, false, "I/43601"},
      {"previewed", 43601, true, "I/43601"},
      {"entry invoice printed", 43614, false, "G/"},
      {"entry invoice cancelled", 43615, false, "G/"},
      {"the return printed, its entry invoice not", 43616, false, "I/43616"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Banco banco;
    ResultadoRun r = banco.roda(ImpressaoNotaDevolucaoCastrel, {static_cast<double>(c.devolucao)},
                                {.preview = c.preview, .reverte = true});
    ASSERT_EQ(r.end, RunEnd::returned) << r.error;
    EXPECT_EQ(r.reports.at(0).model.sheets, 1 + (c.devolucao == 43601));
    EXPECT_EQ(banco.situacao(c.devolucao), c.depois);
  }
}

// Company 6's items: the ICMS group's observation by the tax regime of the group item and of the customer, and the
// IPI of each item.
TEST(DevolucoesCastrel, CompanySixItemsTakeTheGroupsObservationByTaxRegime) {
  Banco banco;
  std::string sql;
  for (const std::string& l : engine::Sql("itens_devolucao_castrel_quimica")) sql += l + "\n";
  const auto coluna = [&](int devolucao, int produto, const char* expressao) {
    std::string texto = sql;
    while (texto.find(":ID_DEVOLUCAO_CLIENTE") != std::string::npos)
      texto.replace(texto.find(":ID_DEVOLUCAO_CLIENTE"), 21, std::to_string(devolucao));
    return banco.value(std::string("SELECT ") + expressao + " FROM (" + texto + ") X WHERE CODIGO_PRODUTO = " +
                       std::to_string(produto));
  };
  EXPECT_EQ(coluna(43606, 43601, "OBSERVACAO"), "Tributação integral");
  EXPECT_EQ(coluna(43606, 43603, "NVL(OBSERVACAO, '-')"), "-");  // group marked, customer not
  EXPECT_EQ(coluna(43617, 43603, "OBSERVACAO"), "Diferimento parcial do imposto");  // both marked
  EXPECT_EQ(coluna(43606, 43603, "ALIQUOTA_IPI || '/' || VALOR_IPI"), "10/4,5");
}

}  // namespace
}  // namespace vorna

// The certificate window on the demo database: the goods query of the chosen invoices, the company's parameters and
// the design values of the components.
#include "host/windows/certificado_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "host/demo_database.h"
#include "host/host.h"
#include "tests/support/demo_fixture.h"
#include "tests/support/fixture_database.h"

namespace vorna::host {
namespace {

class CertificadoWindowTest : public ::testing::Test {
 protected:
  // Each test gets its own connection in Oracle mode, with the host's routines registered before
  // the demo scripts run.
  CertificadoWindowTest() {
    ConnectionOptions options;
    options.mode = TransactionMode::Oracle;
    connection = std::make_unique<Connection>(options);
    routines = registerHostRoutines(*connection);
    testing::runScriptsOnce(*connection, testing::hostDemoScripts());
  }

  // Writes the key list first because the window opens its goods query while it is being built.
  // The first key doubles as the current invoice, so the list must not be empty.
  std::unique_ptr<CertificadoWindow> build(const std::vector<long long>& keys) {
    putDocumentKeys(*connection, keys);
    CertificadoSetup setup;
    setup.notaCorrente = static_cast<double>(keys.front());
    return std::make_unique<CertificadoWindow>(*connection, std::move(setup));
  }

  // Leaves the query at its end; a test that then wants a particular row has to move the cursor
  // itself.
  static std::vector<std::string> column(TQuery& q, const char* name) {
    std::vector<std::string> values;
    for (q.First(); !q.Eof(); q.Next()) values.push_back(q.FieldByName(name).AsString());
    return values;
  }

  std::unique_ptr<Connection> connection;
  std::shared_ptr<HostSessionState> routines;
};

TEST_F(CertificadoWindowTest, OneInvoiceGivesOneRowPerDescriptionOrderedByIt) {
  auto window = build({7101});
  TQuery& q = *window->form().Q_Relatorio;
  // Five rows although the second sums two items: items that share product, description and unit
  // fall into one group.
  EXPECT_EQ(q.RecordCount(), 5);
  EXPECT_EQ(column(q, "DESCRICAO"),
            (std::vector<std::string>{"Alcatra bovino congelado", "CARNE BOVINA DESOSSADA RESFRIADA",
                                      "Contrafilé bovino congelado", "Fraldinha bovino congelado",
                                      "Picanha bovino congelado"}));
  q.First();
  q.Next();  // the certificate text of the product, its two items summed
  EXPECT_DOUBLE_EQ(q.FieldByName("PESO").AsFloat(), 2000);
  EXPECT_DOUBLE_EQ(q.FieldByName("QUANTIDADE").AsFloat(), 20);
  EXPECT_EQ(q.FieldByName("NATUREZA_VOLUME").AsString(), "CAIXAS");
  EXPECT_EQ(q.FieldByName("CONSIGNATARIO").AsString(), "Açougue São João Ltda");
  EXPECT_EQ(q.FieldByName("DESTINO").AsString(), "São Paulo - SP");
  // Lowest and highest number are equal for a single invoice, so the number stands alone without "
  // a ".
  EXPECT_EQ(q.FieldByName("NOTAS").AsString(), "3101");
  EXPECT_EQ(q.FieldByName("REMETENTE").AsString(), "Frigorífico Brenvale S/A - Unidade Campo Verde");
  // Both columns select the company's RAZAO_SOCIAL.
  EXPECT_EQ(q.FieldByName("EMBARCADOR").AsString(), q.FieldByName("REMETENTE").AsString());
  EXPECT_EQ(q.FieldByName("PONTO_EMBARQUE").AsString(), "Campo Verde - MT");
  EXPECT_EQ(q.FieldByName("CIDADE").AsString(), "Campo Verde");
  EXPECT_EQ(q.FieldByName("ESTABELECIMENTO_ORIGEM").AsString(), "UNIDADE CAMPO VERDE");
  EXPECT_EQ(q.FieldByName("SIF").AsString(), "2468");
  EXPECT_EQ(q.FieldByName("MARCA").AsString(), "BRENVALE");
  EXPECT_EQ(q.FieldByName("CODIGO_PRODUTO_SIF").AsString(), "8101/2468");
  EXPECT_EQ(q.FieldByName("PRODUTO").AsString(), "8101");
  EXPECT_EQ(q.FieldByName("NOTA_SAIDA").AsString(), "3101");
  EXPECT_EQ(q.FieldByName("DATA_EMISSAO").AsString(), "10/12/2026");
}

TEST_F(CertificadoWindowTest, RowsOfTheSelection) {
  struct Case {
    std::vector<long long> keys;
    int rows;
    std::string notas, marca, naturezaPrimeira;
  };
  // The last case has 10 rows because the invoice number is part of the grouping: the 5 rows of
  // 7101 stay apart from those of 7104, while NOTAS shows the whole range on each.
  const Case cases[] = {
      {{7102}, 20, "3102", " ", "CAIXAS"},           // no brand: a single blank
      {{7103}, 34, "3103", "BRENVALE", "CAIXAS"},
      {{7106}, 0, "", "", ""},                        // not printed: no rows
      {{7108}, 1, "3108", " ", "SV"},                 // no product: the item's unit
      {{7101, 7104}, 10, "3101 a 3104", "BRENVALE", "CAIXAS"},  // lowest and highest number over the selection
  };
  for (const Case& c : cases) {
    auto window = build(c.keys);
    TQuery& q = *window->form().Q_Relatorio;
    EXPECT_EQ(q.RecordCount(), c.rows) << c.keys.front();
    // An empty result has no row whose fields could be compared.
    if (c.rows == 0) continue;
    q.First();
    EXPECT_EQ(q.FieldByName("NOTAS").AsString(), c.notas) << c.keys.front();
    EXPECT_EQ(q.FieldByName("MARCA").AsString(), c.marca) << c.keys.front();
    EXPECT_EQ(q.FieldByName("NATUREZA_VOLUME").AsString(), c.naturezaPrimeira) << c.keys.front();
  }
}

// Rows per invoice: each row its own invoice's number, the rows by invoice and then by description.
TEST_F(CertificadoWindowTest, RowsPerInvoiceCarryTheirOwnNumber) {
  // The keys go in with the higher one first, so the ascending result cannot be an echo of the
  // list's order. The setup is filled by hand because build() leaves linhasPorNota off.
  putDocumentKeys(*connection, {7104, 7101});
  CertificadoSetup setup;
  setup.notaCorrente = 7101;
  setup.linhasPorNota = true;
  CertificadoWindow window(*connection, std::move(setup));
  TQuery& q = *window.form().Q_Relatorio;
  ASSERT_EQ(q.RecordCount(), 10);
  const std::vector<std::string> notas = column(q, "NOTAS");
  EXPECT_EQ(std::count(notas.begin(), notas.end(), "3101"), 5);
  // Comparing as text agrees with numeric order here, as both numbers have four digits.
  EXPECT_TRUE(std::is_sorted(notas.begin(), notas.end()));
  const std::vector<std::string> descricoes = column(q, "DESCRICAO");
  // With five rows of 3101 sorted to the front, the second invoice starts at index 5. Descriptions
  // are ordered only within each invoice, so the halves are checked separately.
  EXPECT_TRUE(std::is_sorted(descricoes.begin(), descricoes.begin() + 5));
  EXPECT_TRUE(std::is_sorted(descricoes.begin() + 5, descricoes.end()));
  EXPECT_EQ(q.FieldByName("NOTA_INI").AsString(), "3101");  // the selection's range stays in its own columns
}

TEST_F(CertificadoWindowTest, ConsigneeAndDestinationAreDiversosWhenARowGoesToSeveral) {
  // Rows are per invoice number and date, so only two invoices under one number and date, to customers in two
  // cities, make a row whose items go to several.
  connection->execute("INSERT INTO VORNA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA, CODIGO_EMPRESA, "
                      "CODIGO_CLIENTE, SITUACAO, ORIGEM, DATA_EMISSAO) "
                      "VALUES (7199, 3101, 7, 101, 'I', 'M', TO_DATE('10/12/2026', 'DD/MM/YYYY'))");
  // Product, description and unit must match those of an item on invoice 7101, because all three
  // are grouping columns; a different text would open a sixth row instead of joining the second.
  connection->execute("INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                      "CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO, QUANTIDADE) "
                      "VALUES (71999, 7199, 8101, 'Carne bovina desossada', 'KG', 10, 1)");
  auto window = build({7101, 7199});
  TQuery& q = *window->form().Q_Relatorio;
  // Still five rows: the added item was absorbed by an existing group.
  EXPECT_EQ(q.RecordCount(), 5);
  q.First();
  q.Next();
  EXPECT_EQ(q.FieldByName("CONSIGNATARIO").AsString(), "DIVERSOS");
  EXPECT_EQ(q.FieldByName("DESTINO").AsString(), "DIVERSOS");
  // The 2000 of invoice 7101 plus the 10 of the added item.
  EXPECT_DOUBLE_EQ(q.FieldByName("PESO").AsFloat(), 2010);
}

TEST_F(CertificadoWindowTest, DesignValuesAndCompanyParameters) {
  auto window = build({7107});
  auto& f = window->form();
  // The company is not passed in; the window reads it from invoice 7107 and binds it to this
  // query.
  EXPECT_EQ(f.Q_Verifica_Imprime_Dados->FieldByName("CODIGO_EMPRESA").AsFloat(), 8);
  EXPECT_EQ(f.Q_Verifica_Imprime_Dados->FieldByName("IMPRIME_DADOS_CERTIFICADO").AsFloat(), 0);
  const TRDprint& p = *f.RDprint1;
  EXPECT_EQ(p.TamanhoQteLinhas, 44);
  EXPECT_EQ(p.TamanhoQteColunas, 142);
  EXPECT_EQ(p.TamanhoQteLPP, 0);
  // The window stores the font setting as 3, which pitchCpi turns into 17 characters per inch.
  EXPECT_EQ(pitchCpi(p.FonteTamanhoPadrao), 17);
  EXPECT_TRUE(p.UsaGerenciadorImpr);
  EXPECT_FALSE(p.OpcoesPreview.Preview);
  EXPECT_EQ(p.PortaComunicacao, "LPT1");
  EXPECT_EQ(p.Acentuacao, TAcentuacao::SemAcento);
  EXPECT_EQ(f.edSerie->Text, "1");
  EXPECT_EQ(f.edGrau1->Text, "0");
  EXPECT_EQ(f.edGrau2->Text, "GRAUS");
  EXPECT_EQ(f.edVias->Text, "3");
  EXPECT_EQ(f.EdtSif->Text, "EdtSif");
  EXPECT_EQ(f.EdtSif->Name, "EdtSif");
  EXPECT_EQ(f.Memo1->LineCount(), 0);
  EXPECT_EQ(f.AdrockDateTimeEdit3->Time, 0);
  // The variable that ref() exposes must point to the same window that form() returns.
  EXPECT_EQ(*window->ref(), &f);
  EXPECT_FALSE(f.DiversosVerificado);
  EXPECT_EQ(f.DeslocamentoColuna, 0);
}

// The inner block ends the window's life, so the two checks after it see the state the destructor
// leaves.
TEST_F(CertificadoWindowTest, PublishesTheInvoiceAndCompanyWhileItLives) {
  {
    auto window = build({7107});
    auto* avulsa = static_cast<TF_Nota_Avulsa*>(publishedWindow(kJanelaNotaAvulsa));
    ASSERT_EQ(avulsa, &window->notaAvulsa());
    // Invoice 7107 carries number 3101, as 7101 does, but belongs to company 8. The number alone
    // does not identify an invoice, which is why the window looks it up by its key.
    EXPECT_EQ(avulsa->Q_NotaSaida->FieldByName("NOTA_SAIDA").AsFloat(), 3101);
    EXPECT_EQ(avulsa->Q_NotaSaida->FieldByName("CODIGO_EMPRESA").AsFloat(), 8);
    EXPECT_EQ(avulsa->Q_Empresa->FieldByName("CIDADE").AsString(), "Rio Verde");
    auto* empresa = static_cast<THostCompanyWindow*>(publishedWindow(kJanelaEmpresa));
    ASSERT_EQ(empresa, &window->empresa());
    EXPECT_EQ(empresa->HostCompanyDataset->FieldByName("NOME_EMPRESA").AsString(),
              "Frigorífico Brenvale S/A - Unidade Nevrak");
  }
  EXPECT_EQ(publishedWindow(kJanelaNotaAvulsa), nullptr);
  EXPECT_EQ(publishedWindow(kJanelaEmpresa), nullptr);
}

// The lookup of the current invoice comes back empty and the constructor throws before it
// publishes, so the name must still resolve to null.
TEST_F(CertificadoWindowTest, AnInvoiceThatDoesNotExistIsRefused) {
  EXPECT_THROW(build({999999}), std::runtime_error);
  EXPECT_EQ(publishedWindow(kJanelaNotaAvulsa), nullptr);
}

TEST(MemoLines, CountAndText) {
  TMemo memo(nullptr, "Memo1");
  memo.SetLines({"primeira", "segunda"});
  // Lines are joined with CR LF, with none after the last.
  EXPECT_EQ(memo.Text, "primeira\r\nsegunda");
  // A line break ends a line and does not open another, so "a\r\n" counts 1 and "\r\n\r\n" counts
  // 2 empty lines. A lone LF counts as a break, a lone CR does not.
  const std::pair<const char*, int> cases[] = {{"", 0}, {"a", 1}, {"a\r\nb", 2}, {"a\nb\n", 2}, {"a\r\n", 1},
                                               {"\r\n\r\n", 2}, {"a\rb", 1}};
  for (const auto& [text, lines] : cases) {
    memo.Text = text;
    EXPECT_EQ(memo.LineCount(), lines) << text;
  }
}

}  // namespace
}  // namespace vorna::host

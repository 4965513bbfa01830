// The certificate window's shared methods, its document and its formats, on a window built here.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "printing/certificates/layouts/esqueleto_brenvale.h"
#include "printing/certificates/window/documento_certificado.h"
#include "printing/certificates/window/janela.h"

namespace vorna::certificados {
namespace {

using Linha = std::pair<std::string, std::string>;  // CONSIGNATARIO, DESTINO

// Ties a window to a real table: a connection, a named database over it, and Q_Relatorio selecting
// through that name. linhas() fills the table and reopens the query, percorre() walks it. The
// window is a plain member, so Diversos and DiversosVerificado last for the whole test, and a test
// that runs twice must reset them itself if it wants a new decision.
class JanelaTest : public ::testing::Test {
 protected:
  JanelaTest() {
    ConnectionOptions o;
    connection = std::make_unique<Connection>(o);
    connection->execute("CREATE TABLE VORNA.TESTE_REL (N NUMBER, CONSIGNATARIO VARCHAR2(100), DESTINO VARCHAR2(100), "
                        "PESO NUMBER, QUANTIDADE NUMBER)");
    database = std::make_unique<TDatabase>(nullptr);
    database->setDatabaseName("JANELA_TESTE");
    database->Attach(connection.get());
    janela.Q_Relatorio = std::make_unique<TQuery>();
    janela.Q_Relatorio->setDatabaseName("JANELA_TESTE");
    janela.Q_Relatorio->SQL().Add("SELECT * FROM VORNA.TESTE_REL ORDER BY N");
    janela.RDprint1 = std::make_unique<TRDprint>();
    janela.edVias = std::make_unique<TControl>("edVias", "3");
  }
  ~JanelaTest() override {
    // Members are destroyed only after this body, so without the reset the query would still exist
    // when its database is detached.
    janela.Q_Relatorio.reset();
    database->Detach();
  }

  void linhas(const std::vector<Linha>& rows, double peso = 0, double quantidade = 0) {
    // Closed before the rows change and reopened after, so the query reads the new set.
    janela.Q_Relatorio->Close();
    connection->execute("DELETE VORNA.TESTE_REL");
    int n = 0;
    char numeros[64];
    // One text serves both number columns of every row: 1234.5 and 12 give "1234.500, 12.000".
    std::snprintf(numeros, sizeof numeros, "%.3f, %.3f", peso, quantidade);
    for (const auto& [c, d] : rows)
      connection->execute("INSERT INTO VORNA.TESTE_REL VALUES (" + std::to_string(++n) + ", '" + c + "', '" + d +
                          "', " + numeros + ")");
    janela.Q_Relatorio->Open();
  }

  // What the layouts do: the first row's pair stored, then the check after moving to each next row.
  void percorre() {
    TQuery& q = *janela.Q_Relatorio;
    q.First();
    janela.ConsignatarioAnterior = q.FieldByName("CONSIGNATARIO").AsString();
    janela.DestinoAnterior = q.FieldByName("DESTINO").AsString();
    // On the last row Next() sets Eof and stays there, so the check runs once more on that same
    // row; with a single row this is the only check. Without rows the loop never starts.
    while (!q.Eof()) {
      q.Next();
      VerificaConsignatarioDestino(janela);
    }
  }

  std::unique_ptr<Connection> connection;
  std::unique_ptr<TDatabase> database;
  TF_Rel_Nota_Avulsa_Certificado_Inspecao janela;
  TF_Rel_Nota_Avulsa_Certificado_Inspecao* variavel = nullptr;  // the host's variable
};

TEST_F(JanelaTest, OnlyTheFirstTwoRowsDecideDiversos) {
  struct Caso {
    std::vector<Linha> rows;
    bool diversos;
  };
  // The deciding comparison is the one after the first Next(). With A/X, B/Y both parts differ and
  // Diversos becomes true; with A/X, A/X, B/Y the second row equals the first, so false is settled
  // there and the third row is no longer compared.
  const Caso casos[] = {
      {{{"A", "X"}}, false},                          // one row: compared with itself
      {{{"A", "X"}, {"B", "X"}}, false},              // consignees differ only
      {{{"A", "X"}, {"A", "Y"}}, false},              // destinations differ only
      {{{"A", "X"}, {"B", "Y"}}, true},               // both differ
      {{{"A", "X"}, {"a", "x"}}, true},               // the comparison is exact
      {{{"A", "X"}, {"A", "X"}, {"B", "Y"}}, false},  // only the third differs
  };
  for (const Caso& c : casos) {
    // The window is shared by the cases, so without this the first case's false would hold for the
    // rest.
    janela.DiversosVerificado = false;
    linhas(c.rows);
    percorre();
    EXPECT_EQ(janela.Diversos, c.diversos) << c.rows.size() << c.rows.back().first;
    EXPECT_TRUE(janela.DiversosVerificado);
    EXPECT_EQ(janela.ConsignatarioAtual, c.rows.back().first);
    EXPECT_EQ(janela.DestinoAtual, c.rows.back().second);
    EXPECT_EQ(ConsignatarioOuDiversos(janela), c.diversos ? "DIVERSOS" : "A");
  }
}

TEST_F(JanelaTest, ASecondRunWithoutAResetComparesNothing) {
  linhas({{"A", "X"}});
  percorre();
  ASSERT_FALSE(janela.Diversos);
  linhas({{"A", "X"}, {"B", "Y"}});
  // DiversosVerificado is still true from the first run, so the B/Y row updates the Atual fields
  // but leaves Diversos false.
  percorre();
  EXPECT_FALSE(janela.Diversos);
  EXPECT_EQ(janela.ConsignatarioAtual, "B");
  EXPECT_EQ(DestinoOuDiversos(janela), "Y");
}

TEST(RemoveQuebraLinha, BreaksBecomeBlanksWithinTheTrimmedLength) {
  TF_Rel_Nota_Avulsa_Certificado_Inspecao janela;
  const std::pair<const char*, const char*> casos[] = {
      {"a\r\nb", "a  b"}, {"abc", "abc"}, {"", ""}, {"são\npaulo", "são paulo"},
      {" a\n", " a\n"},  // one character once trimmed: only the first is looked at
  };
  for (const auto& [texto, esperado] : casos) EXPECT_EQ(RemoveQuebraLinha(janela, texto), esperado) << texto;
}

TEST(ConsultaComestivel, TheTextPerTagAndTheCorpusCopy) {
  const std::pair<const char*, const char*> casos[] = {
      {nullptr, "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "},
      {kTagCertificadoBrenvaleAbrisk, "SELECT /*PRG#8276*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "},
      {kTagCertificadoFyldor, "SELECT /*PRG#8156*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "},
      {kTagGuiaBrenvaleAbrisk, "SELECT /*PRG#8275*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "},
      {kTagCertificadoJastorIlvane, "SELECT /*PRG#8938*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "},
      {kTagGuiaJastor, "SELECT /*PRG#8939*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "},
      {kTagCertificadoHadrel, "SELECT /*PRG#8990*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL "},
  };
  for (const auto& [tag, primeira] : casos) {
    const std::vector<std::string> linhas = TextoConsultaComestivel(tag);
    // Eight lines with or without a tag: the tag goes into the first line and adds none.
    ASSERT_EQ(linhas.size(), 8u);
    EXPECT_EQ(linhas[0], primeira);
    EXPECT_EQ(linhas[7], "   AND NOTA.CODIGO_EMPRESA        = :CODIGO_EMPRESA");
  }
  std::ifstream corpus(std::filesystem::path(VORNA_SOURCE_DIR) / "printing/certificates/sql/produtos_comestiveis.sql");
  std::vector<std::string> enviadas;
  for (std::string l; std::getline(corpus, l);) enviadas.push_back(l);
  // A file that cannot be opened leaves enviadas empty, which differs from the eight lines and
  // fails here.
  EXPECT_EQ(enviadas, TextoConsultaComestivel(nullptr));
}

TEST_F(JanelaTest, SharedFormats) {
  linhas({{"A", "X"}}, 1234.5, 12);
  janela.Q_Relatorio->First();
  // The document keeps the address of the pointer, so the window assigned on the next line is the
  // one it reads.
  DocumentoCertificado doc(&variavel);
  variavel = &janela;
  constexpr auto item = LinhaItemBrenvale({.descricao = 8, .peso = 80, .quantidade = 103, .embalagem = 122});
  // Nine characters, 1.234,500, padded to 15; the count below, 12,00, is five characters padded to
  // 10.
  EXPECT_EQ(engine::TextoCampo(doc, item[1]), "      1.234,500");
  EXPECT_EQ(engine::TextoCampo(doc, item[2]), "     12,00");
  constexpr auto rodape = RodapeBrenvale({});
  EXPECT_EQ(engine::TextoCampo(doc, rodape[15]), "03");
  janela.edVias->Text = "edVias";  // still its own name: no number yet
  EXPECT_EQ(engine::TextoCampo(doc, rodape[15]), "00");
}

TEST_F(JanelaTest, TheDocumentNamesWhatIsMissing) {
  DocumentoCertificado doc(&variavel);
  // Returns the message of what f throws. Without an exception it gives a fixed text that contains
  // none of the names searched for, so the expectation fails.
  auto erro = [](auto&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("<none>");
  };
  // The variable is still null here, so the error names the window type.
  EXPECT_NE(erro([&] { doc.RD(); }).find("TF_Rel_Nota_Avulsa_Certificado_Inspecao"), std::string::npos);
  variavel = &janela;
  EXPECT_NE(erro([&] { doc.Janela("edSerie"); }).find("edSerie"), std::string::npos);
  EXPECT_NE(erro([&] { doc.Janela("Inexistente"); }).find("Inexistente"), std::string::npos);
  EXPECT_NE(erro([&] { doc.Consulta("Q_Outra"); }).find("Q_Outra"), std::string::npos);
  // Diversos is a field of the window, yet DefineJanela refuses it; PrimeiroConsignatario below is
  // accepted and read back.
  EXPECT_NE(erro([&] { doc.DefineJanela("Diversos", Variant::fromBool(true)); }).find("Diversos"),
            std::string::npos);
  EXPECT_EQ(doc.Janela("edVias.Numero").toDouble(), 3);
  doc.DefineJanela("PrimeiroConsignatario", Variant::fromString("Fulano"));
  EXPECT_EQ(doc.Janela("PrimeiroConsignatario").toString(), "Fulano");
}

}  // namespace
}  // namespace vorna::certificados

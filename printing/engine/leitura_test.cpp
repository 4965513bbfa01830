// Reads bound from their sources and opened in one call: the header, the item row, the window, constants and values
// the run computed; an empty text binds NULL; a parameter the statement lacks is an error that names the statement.
#include "printing/engine/leitura.h"

#include <gtest/gtest.h>

#include "tests/support/documento_teste.h"

namespace vorna::engine {
namespace {

using testing::DocumentoTeste;

struct Leituras : ::testing::Test {
  DocumentoTeste doc;

  Leituras() {
    doc.connection->executeScript(
        "INSERT INTO VORNA.TESTE_CAB VALUES (2, 'I', 77, 2, 'Maria', 10, NULL);\n"
        "INSERT INTO VORNA.TESTE_CAB VALUES (3, 'N', 0, 9, 'Pedro', 20, NULL);\n"
        "CREATE VIEW VORNA_MAT.NOTA_SAIDA AS SELECT CHAVE SEQUENCIAL_NOTA_SAIDA, SITUACAO, NOTA_SAIDA "
        "FROM VORNA.TESTE_CAB;\n"
        "COMMIT;\n");
    auto q = std::make_unique<TQuery>();
    q->setDatabaseName("Data_Base");
    q->SQL().Add("SELECT CHAVE, NOME FROM VORNA.TESTE_CAB");
    q->SQL().Add(" WHERE CHAVE >= :chave AND CODIGO_EMPRESA <= :empresa AND SITUACAO = :situacao");
    q->SQL().Add("   AND (:vazio IS NULL) AND VALOR >= :minimo ORDER BY CHAVE");
    doc.consultas["Q_Leitura"] = std::move(q);
    doc.janela["Empresa"] = Variant::fromDouble(9);
    doc.cabecalho("SELECT * FROM VORNA.TESTE_CAB ORDER BY CHAVE");  // on key 1
    doc.linhas(2, 15);                                              // on N 1, TOTAL 15
  }
  static std::string chaves(TQuery& q) {
    std::string out;
    for (q.First(); !q.Eof(); q.Next()) out += q.FieldByName("CHAVE").AsString() + " ";
    return out;
  }
};

constexpr Parametro kDaNota[] = {{"sequencial_nota_saida", Cab("CHAVE")}};

TEST_F(Leituras, AReadBindsEachSourceAndOpens) {
  constexpr Parametro kTodos[] = {{"chave", Item("N")},
                                  {"empresa", Janela("Empresa")},
                                  {"situacao", Lit("N"), TipoParametro::Texto},
                                  {"vazio", Lit(""), TipoParametro::Texto}};  // an empty text binds NULL
  TQuery& q = Reabre(doc, "Q_Leitura", kTodos, {{"minimo", Variant::fromInteger(5)}});
  EXPECT_EQ(chaves(q), "1 3 ");
  doc.itens.Next();  // N 2: opened again on the row it stands on now
  Reabre(doc, "Q_Leitura", kTodos, {{"minimo", Variant::fromInteger(5)}});
  EXPECT_EQ(chaves(q), "3 ");

  // The statement file's lines, on a query of its own or on one the caller holds.
  doc.cab.Next();  // key 2
  auto propria = Abre(doc, {.instrucao = "situacao_nota_saida", .parametros = kDaNota});
  EXPECT_EQ(propria->FieldByName("NOTA_SAIDA").AsString(), "77");
  TQuery& outra = doc.Consulta("Q_Leitura");
  Carrega(doc, outra, {.instrucao = "situacao_nota_saida", .parametros = kDaNota});
  EXPECT_EQ(outra.FieldByName("SITUACAO").AsString(), "I");
  EXPECT_EQ(outra.SQL().Count(), 1);
}

TEST_F(Leituras, AParameterTheStatementLacksNamesTheStatement) {
  constexpr Parametro kErrado[] = {{"sequencial_nota", Cab("CHAVE")}};
  const auto mensagem = [](const auto& abre) {
    try {
      abre();
    } catch (const EDatabaseError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(mensagem([&] { Abre(doc, {.instrucao = "situacao_nota_saida", .parametros = kErrado}); }),
            "situacao_nota_saida: Parameter 'sequencial_nota' not found");
  EXPECT_EQ(mensagem([&] { Reabre(doc, "Q_Leitura", {}, {{"nao_ha", Variant::fromInteger(1)}}); }),
            "Q_Leitura: Parameter 'nao_ha' not found");
  EXPECT_EQ(mensagem([&] { Executa(doc, {.instrucao = "commit"}, {{"nao_ha", Variant::fromInteger(1)}}); }),
            "commit: Parameter 'nao_ha' not found");
  EXPECT_FALSE(doc.Consulta("Q_Leitura").Active());
  EXPECT_THROW(Reabre(doc, "Q_Nao_Existe", kDaNota), std::runtime_error);
}

}  // namespace
}  // namespace vorna::engine

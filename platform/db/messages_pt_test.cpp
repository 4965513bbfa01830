#include "platform/db/messages_pt.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/db/db.h"

namespace vorna {
namespace {

// The messages as the dialect layer raises them on either engine: the code and the names in them stay, the words
// become Portuguese.
TEST(DatabaseMessages, TheDialectsMessagesReadInPortugueseWithTheirCodesAndNames) {
  const struct {
    const char* english;
    const char* portuguese;
  } cases[] = {
      {"ORA-00942: table or view does not exist (VORNA.PARAMETRO_LOG)",
       "ORA-00942: tabela ou visão inexistente (VORNA.PARAMETRO_LOG)"},
      {"table or view does not exist (VORNA.PARAMETRO_LOG)", "tabela ou visão inexistente (VORNA.PARAMETRO_LOG)"},
      {"ORA-00904: \"VALOR_X\": invalid identifier (column \"valor_x\" does not exist)",
       "ORA-00904: \"VALOR_X\": identificador inválido (column \"valor_x\" does not exist)"},
      {"ORA-00001: unique constraint (VORNA_VEN.PK_PEDIDO) violated",
       "ORA-00001: restrição de unicidade (VORNA_VEN.PK_PEDIDO) violada"},
      {"ORA-01400: cannot insert NULL into (VORNA.PARAMETRO_LOG.USUARIO)",
       "ORA-01400: não é possível inserir NULL em (VORNA.PARAMETRO_LOG.USUARIO)"},
      {"ORA-00054: resource busy and acquire with NOWAIT specified",
       "ORA-00054: recurso ocupado: o registro está bloqueado por outro usuário ou estação (bloqueio pedido sem "
       "espera, NOWAIT)"},
      {"ORA-00909: invalid number of arguments: NVL(A)", "ORA-00909: número de argumentos inválido: NVL(A)"},
      {"ORA-01722: invalid number (x)", "ORA-01722: número inválido (x)"},
      {"ORA-00925: missing INTO keyword", "ORA-00925: falta a palavra-chave INTO"},
      {"ORA-00905: missing keyword END", "ORA-00905: falta a palavra-chave END"},
      {"ORA-03113: end-of-file on communication channel (the connection to the database server was lost)",
       "ORA-03113: fim de arquivo no canal de comunicação (a conexão com o servidor de banco de dados foi perdida)"},
      {"ORA-06550: PLS-00201: identifier 'X.Y' must be declared",
       "ORA-06550: PLS-00201: o identificador 'X.Y' deve ser declarado"},
      {"ORA-12154: cannot open database /x.db (unable to open database file)",
       "ORA-12154: não foi possível abrir o banco de dados /x.db (não foi possível abrir o arquivo do banco de dados)"},
      {"ORA-20999: permission denied for table pedido", "ORA-20999: permissão negada para a tabela pedido"},
      // Two messages in one text, and texts it does not know or that are Portuguese already.
      {"ORA-00942: table or view does not exist (A)\nORA-00054: database is locked",
       "ORA-00942: tabela ou visão inexistente (A)\nORA-00054: o banco de dados está bloqueado por outro processo"},
      {"ORA-20001: falha da rotina", "ORA-20001: falha da rotina"},
      {"something else entirely", "something else entirely"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(databaseMessageInPortuguese(c.english), c.portuguese) << c.english;
}

// What the embedded engine itself raises for a missing table reaches a person in Portuguese.
TEST(DatabaseMessages, AnErrorOfTheEmbeddedEngineReadsInPortuguese) {
  Connection c{ConnectionOptions{}};
  try {
    c.execute("DELETE FROM VORNA.NAO_HA");
    FAIL() << "the statement ran";
  } catch (const EDBEngineError& e) {
    const std::string shown = databaseMessageInPortuguese(e.what());
    EXPECT_NE(shown.find("tabela ou visão inexistente"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("does not exist"), std::string::npos) << shown;
  }
}

}  // namespace
}  // namespace vorna

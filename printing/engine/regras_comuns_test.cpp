// The rules many forms share, on one small document.
#include "printing/engine/regras_comuns.h"

#include <gtest/gtest.h>

#include "platform/text/text.h"
#include "tests/support/documento_teste.h"

namespace vorna::engine {
namespace {

using testing::DocumentoTeste;

TEST(RegrasComuns, NumberClockPostalCodeAndTimeOfADate) {
  DocumentoTeste doc;
  doc.cabecalho(
      "SELECT '79002000' CEP_CLIENTE, '7900' CEP_CURTO, '15/12/2026 09:41:07' DATA_SAIDA, '15/12/2026' DATA_ENTRADA"
      " FROM VORNA.TESTE_CAB");
  const auto relogio = setClock(fixedClock(EncodeDate(2026, 12, 15) + EncodeTime(9, 41, 7, 0)));
  struct Case {
    Regra regra;
    const char* argumento;
    double numero;
    std::optional<std::string> texto;
  };
  const Case cases[] = {
      {NumeroUltimosSeis, nullptr, 5120, "5120"},
      {NumeroUltimosSeis, nullptr, 123456, "123456"},
      {NumeroUltimosSeis, nullptr, 1234567, "234567"},  // the box holds six: the last ones
      {HoraEstacao, nullptr, 0, "09:41:07"},
      {CepComMascara, nullptr, 0, "79002-000"},
      {HoraDaData, "DATA_SAIDA", 0, " 09:41:07"},  // the blank before the time is part of it
      {HoraDaData, "DATA_ENTRADA", 0, ""},          // a date alone has no time
  };
  for (const Case& c : cases) {
    doc.Trabalho().Numero = c.numero;
    EXPECT_EQ(c.regra(doc, c.argumento), c.texto) << (c.argumento ? c.argumento : "") << " " << c.numero;
  }
  setClock(relogio);
}

}  // namespace
}  // namespace vorna::engine

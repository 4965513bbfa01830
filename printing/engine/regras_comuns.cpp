/*
 * Gives the text of fields shared by many forms, each rule keeping no state of its own and reading
 * the document or a clock at the moment of the call.
 */
#include "printing/engine/regras_comuns.h"

#include "platform/text/text.h"
#include "printing/engine/documento.h"
#include "printing/engine/passos.h"
#include "shell/database_helpers.h"

namespace vorna::engine {

std::optional<std::string> NumeroUltimosSeis(Documento& documento, const char*) {
  return UltimosSeis(documento.Trabalho().Numero);
}

std::optional<std::string> HoraServidor(Documento&, const char*) { return Copy(TimeToStr(ServerNow()), 1, 5); }

std::optional<std::string> HoraServidorComSegundos(Documento&, const char*) { return TimeToStr(ServerNow()); }

std::optional<std::string> HoraEstacao(Documento&, const char*) { return TimeToStr(Now()); }

// Copy stops where the text ends, so a short code still gets its hyphen: "7900" gives "7900-".
std::optional<std::string> CepComMascara(Documento& documento, const char*) {
  const std::string cep = documento.S("CEP_CLIENTE");
  return Copy(cep, 1, 5) + "-" + Copy(cep, 6, 3);
}

std::optional<std::string> HoraDaData(Documento& documento, const char* coluna) {
  return Copy(documento.S(coluna), 11, 20);
}

}  // namespace vorna::engine

/*
 * Builds the retention and ICMS summary texts and tests a company's line of business, reading the
 * database afresh at each call that needs it.
 */
#include "printing/common/textos_rulmet.h"

#include "platform/db/db.h"
#include "platform/text/text.h"
#include "printing/engine/leitura.h"
#include "printing/engine/mascaras.h"
#include "printing/engine/passos.h"
#include "printing/engine/sql.h"
#include "shell/database_helpers.h"
#include "shell/text_helpers.h"

namespace vorna::comum {

// For 1234.5 the mask gives 8 characters, so four spaces precede the amount.
std::string LinhaRetencao(const char* rotulo, double valor) {
  return rotulo + AlignRight(FormatFloat(engine::kMascaraValorCurto, valor), 12);
}

std::optional<std::string> ResumoIcmsEmpresa6(double sequencialNotaSaida) {
  auto q = engine::Abre("base_icms_empresa6", {{"sequencial_nota_saida", Variant::fromDouble(sequencialNotaSaida)}});
  // No row gives no text, whereas a row with base 0 still gives a summary.
  if (q->IsEmpty()) return std::nullopt;
  return "BASE ICMS(R$ " + FormatFloat(engine::kMascaraTransporte, q->FieldByName("base_calculo").AsFloat()) + ")";
}

bool RetemIcmsProprio(double empresa) { return CompanyBusinessLine(empresa) == kRamoRetemIcms; }

}  // namespace vorna::comum

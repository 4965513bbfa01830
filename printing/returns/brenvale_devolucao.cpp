// Marvix and Lomber return forms: 96 lines by 150 columns at 8 lines and 20 characters per inch. Lomber's blocks stand
// higher, it has no tax-substitution values and no item list in its stub, and every statement carries its tag.
#include "printing/returns/brenvale_devolucao.h"

namespace vorna::returns {

namespace {

// ---- statements -------------------------------------------------------------------------------------------------

// Lomber selects TIPO_NOTA right after the customer's code and has no tax-substitution columns.
const SqlEdit kCabecalhoLomber[] = {
    {SqlEdit::InsertAfter, 29, {"DEVOLUCAO_CLIENTE.TIPO_NOTA,"}},
    {SqlEdit::Drop, 32, {}},
    {SqlEdit::Replace, 82, {"VORNA_MAT.F_VALOR_IPI(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) VALOR_TOTAL_IPI"}},
    {SqlEdit::Drop, 83, {}},
    {SqlEdit::Drop, 84, {}},
};
const SqlEdit kAtualizaLomber[] = {{SqlEdit::Replace, 1, {"BEGIN  /*PRG#7920*/"}}};

}  // namespace

const ConsultasDevolucao& consultasMarvix() {
  static const ConsultasDevolucao c{};
  return c;
}

const ConsultasDevolucao& consultasLomber() {
  static const ConsultasDevolucao c{.tag = "/*PRG#7920*/", .cabecalho = kCabecalhoLomber, .atualiza = kAtualizaLomber};
  return c;
}

}  // namespace vorna::returns

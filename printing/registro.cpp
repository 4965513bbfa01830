#include "printing/registro.h"

#include "printing/outgoing/layouts.h"
#include "printing/returns/layouts.h"

namespace vorna {

const std::vector<LayoutRegistrado>& LayoutsRegistrados() {
  static const std::vector<LayoutRegistrado> tabela = {
      {"ex_impressao_nota_saida_brenvale", outgoing::RegistroBrenvale},
      {"ex_impressao_nota_saida_brenvale_marvix", outgoing::RegistroBrenvaleMarvix},
      {"ex_impressao_nota_saida_brenvale_lomber", outgoing::RegistroBrenvaleLomber},
      {"ex_ImpressaoNotaSaidaTolvern", outgoing::RegistroTolvern},
      {"ex_impressao_nota_saida_istrane", outgoing::RegistroIstrane},
      {"ex_ImpressaoNotaSaidaSarvik", outgoing::RegistroSarvik},
      {"ex_impressao_nota_saida_quessen", outgoing::RegistroQuessen},
      {"ex_impressao_nota_devolucao_brenvale_marvix", returns::RegistroDevolucaoMarvix},
      {"ex_impressao_nota_devolucao_brenvale_lombar", returns::RegistroDevolucaoLomber},
  };
  return tabela;
}

}  // namespace vorna

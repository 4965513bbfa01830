#include "printing/registro.h"

#include "printing/outgoing/layouts.h"
#include "printing/standalone/layouts.h"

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
      {"ex_impressao_nota_avulsa_brenvale_lomber", standalone::RegistroBrenvaleLomber},
      {"ex_impressao_nota_avulsa_brenvale_marvix", standalone::RegistroBrenvaleMarvix},
      {"ex_impressao_nota_avulsa_brenvale", standalone::RegistroBrenvale},
      {"ex_impressao_nota_avulsa_kelmor", standalone::RegistroKelmor},
      {"ex_impressao_nota_avulsa_jorvelnorte", standalone::RegistroJorvelNorte},
      {"ex_impressao_nota_avulsa_jorvel", standalone::RegistroJorvel},
      {"ex_ImpressaoNotaAvulsaTolvern", standalone::RegistroTolvern},
      {"ex_impressao_nota_avulsa_xandor", standalone::RegistroXandor},
  };
  return tabela;
}

}  // namespace vorna

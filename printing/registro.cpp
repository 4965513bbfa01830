#include "printing/registro.h"

#include "printing/outgoing/boletos.h"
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
      {"ex_impressao_duplicata_pelgar", outgoing::RegistroDuplicataPelgar},
      {"ex_imprime_boletos_nota_saida_real", outgoing::RegistroBoletoReal},
      {"ex_imprime_boletos_nota_saida_credinosp", outgoing::RegistroBoletoCredinosp},
      {"ex_imprime_boletos_nota_saida_bradesco", outgoing::RegistroBoletoBradesco},
      {"ex_imprime_boletos_nota_saida_banco_do_brasil", outgoing::RegistroBoletoBancoDoBrasil},
      {"ex_impressao_boleto_rulmet", outgoing::RegistroBoletoRulmet},
      {"ex_impressao_nota_devolucao_brenvale_marvix", returns::RegistroDevolucaoMarvix},
      {"ex_impressao_nota_devolucao_brenvale_lombar", returns::RegistroDevolucaoLomber},
  };
  return tabela;
}

}  // namespace vorna

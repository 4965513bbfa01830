#include "printing/registro.h"

#include "printing/certificates/layouts/layouts.h"
#include "printing/outgoing/layouts.h"
#include "printing/standalone/layouts.h"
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
      {"ex_impressao_nota_saida_brenvale_continuo", outgoing::RegistroBrenvaleContinuo},
      {"ex_impressao_nota_saida_nevrak", outgoing::RegistroBrenvaleNevrak},
      {"ex_impressao_nota_saida_brenvale_kelvro", outgoing::RegistroBrenvaleKelvro},
      {"ex_impressao_nota_saida_castrel", outgoing::RegistroCastrel},
      {"ex_impressao_nota_saida_dorvik", outgoing::RegistroDorvik},
      {"ex_impressao_nota_saida_helvan", outgoing::RegistroHelvan},
      {"ex_impressao_nota_saida_mavrel", outgoing::RegistroMavrel},
      {"ex_impressao_nota_saida_garvo", outgoing::RegistroGarvo},
      {"ex_impressao_nota_saida_avulsa_servico_Umbreles", outgoing::RegistroServicoUmbreles},
      {"ex_impressao_certificado_sanitario_brenvale", certificados::RegistroBrenvale},
      {"ex_impressao_certificado_sanitario_brenvale_nevrak", certificados::RegistroBrenvaleNevrak},
      {"ex_ImpressaoCertificadoSanitarioBrenvaleAbrisk", certificados::RegistroBrenvaleAbrisk},
      {"ex_impressao_certificado_sanitario_fyldor", certificados::RegistroFyldor},
      {"ex_impressao_guia_transito_brenvale", certificados::RegistroGuiaBrenvale},
      {"ex_impressao_guia_transito_brenvale_nevrak", certificados::RegistroGuiaBrenvaleNevrak},
      {"ex_impressao_guia_transito_abrisk", certificados::RegistroGuiaAbrisk},
      {"ex_impressao_certificado_sanitario_rulmet", certificados::RegistroRulmet},
      {"ex_impressaoGuiaTransitoBelcor", certificados::RegistroBelcor},
      {"ex_impressao_guia_transito_tarmell", certificados::RegistroTarmell},
      {"ex_impressao_nota_saida_jorvel", outgoing::RegistroJorvel},
      {"ex_impressao_nota_saida_jorvelnorte", outgoing::RegistroJorvelNorte},
      {"ex_impressao_nota_saida_gadrin", outgoing::RegistroGadrin},
      {"ex_impressao_nota_saida_rulmet", outgoing::RegistroRulmet},
      {"ex_impressao_nota_saida_lusvar", outgoing::RegistroLusvar},
      {"ex_ImpressaoNotaSaidaLusvarNovo", outgoing::RegistroLusvarNovo},
      {"ex_impressao_nota_saida_pelgar", outgoing::RegistroPelgar},
      {"ex_impressao_nota_saida_orvane", outgoing::RegistroOrvane},
      {"ex_impressao_nota_avulsa_brenvale_lomber", standalone::RegistroBrenvaleLomber},
      {"ex_impressao_nota_avulsa_brenvale_marvix", standalone::RegistroBrenvaleMarvix},
      {"ex_impressao_nota_avulsa_brenvale", standalone::RegistroBrenvale},
      {"ex_impressao_nota_avulsa_brenvale_continuo", standalone::RegistroBrenvaleContinuo},
      {"ex_impressao_nota_avulsa_brenvale_nevrak", standalone::RegistroBrenvaleNevrak},
      {"ex_impressao_nota_avulsa_brenvale_kelvro", standalone::RegistroBrenvaleKelvro},
      {"ex_impressao_nota_avulsa_kelmor", standalone::RegistroKelmor},
      {"ex_ImpressaoNotaAvulsaUmbrelesValdix", standalone::RegistroUmbrelesValdix},
      {"ex_impressao_nota_avulsa_jorvelnorte", standalone::RegistroJorvelNorte},
      {"ex_impressao_nota_avulsa_jorvel", standalone::RegistroJorvel},
      {"ex_ImpressaoNotaAvulsaTolvern", standalone::RegistroTolvern},
      {"ex_impressao_nota_avulsa_xandor", standalone::RegistroXandor},
      {"ex_impressao_nota_avulsa_mavrel", standalone::RegistroMavrel},
      {"ex_impressao_duplicata_pelgar", outgoing::RegistroDuplicataPelgar},
      {"ex_imprime_boletos_nota_saida_real", outgoing::RegistroBoletoReal},
      {"ex_imprime_boletos_nota_saida_credinosp", outgoing::RegistroBoletoCredinosp},
      {"ex_imprime_boletos_nota_saida_bradesco", outgoing::RegistroBoletoBradesco},
      {"ex_imprime_boletos_nota_saida_banco_do_brasil", outgoing::RegistroBoletoBancoDoBrasil},
      {"ex_impressao_boleto_rulmet", outgoing::RegistroBoletoRulmet},
      {"ex_impressao_nota_devolucao_brenvale_marvix", returns::RegistroDevolucaoMarvix},
      {"ex_impressao_nota_devolucao_brenvale_lombar", returns::RegistroDevolucaoLomber},
      {"ex_impressao_nota_devolucao_brenvale", returns::RegistroDevolucaoBrenvale},
      {"ex_impressao_nota_devolucao_istrane", returns::RegistroDevolucaoIstrane},
      {"ex_ImpressaoNotaDevolucaoSarvik", returns::RegistroDevolucaoSarvik},
      {"ex_impressao_nota_devolucao_brenvale_nevrak", returns::RegistroDevolucaoNevrak},
      {"ex_impressao_nota_devolucao_brenvale_kelvro", returns::RegistroDevolucaoKelvro},
  };
  return tabela;
}

}  // namespace vorna

// Banco do Brasil bank slip: 24 lines of 82 columns at 12 characters per inch (the lines per inch as the component
// has them). The bank's frame is pre-printed; the form takes the dates, the amount, the slip number, the instruction
// texts and the payer.
#include "printing/engine/engine.h"
#include "printing/outgoing/boletos.h"
#include "printing/outgoing/boletos_run.h"

namespace vorna {
namespace {

using namespace comum;
using namespace engine;

constexpr Campo kBoleto[] = {
    {.linha = 2, .coluna = 67, .dado = PorRegra(Data, "DATA_VENCIMENTO"),
     .fonte = FonteImpressao::Negrito | FonteImpressao::Comprimir12},
    {5, 2, PorRegra(Data, "DATA_EMISSAO")},
    {5, 14, Cab("NUMERO_TITULO")},
    {5, 38, Lit("DM")},
    {5, 47, Lit("N")},
    {5, 51, PorRegra(Data, "DATA_EMISSAO")},
    {.linha = 6, .coluna = 80, .dado = Cab("VALOR"), .mascara = kMascaraValorBoleto, .ancora = Ancora::Fim},
    {8, 2, Numero(), kMascaraNumeroBoleto},
    {.linha = 9, .coluna = 2, .dado = PorRegra(Moeda, "MORA_DIARIA"), .prefixo = "Permanencia por dia: "},
    {10, 2, Lit("Apos o vencimento pagar somente no Banco do Brasil.")},
    {.linha = 11, .coluna = 2, .dado = Cab("CNPJ"), .prefixo = "CNPJ cedente : "},
    {12, 2, Lit("PROTESTAR 05 DIAS APÓS O VENCIMENTO")},
    {15, 6, Cab("NOME_CGC_CLIENTE")},
    {16, 6, Juncao(kEnderecoBairro)},
    {17, 6, Juncao(kCepCidade)},
    {.linha = 17, .coluna = 80, .dado = Cab("CODIGO_CLIENTE_REPRESENTANTE"), .ancora = Ancora::Fim},
};

constexpr LayoutBoleto kBancoDoBrasil = FormaBoleto({.mapa = kBoleto}, kGeometriaBoleto);

}  // namespace

engine::RegistroLayout outgoing::RegistroBoletoBancoDoBrasil() { return RegistroBoleto(kBancoDoBrasil); }

void ImprimeBoletosNotaSaidaBancoDoBrasil(TQuery** boletos, TRDprint** impressora) {
  DocumentoBoleto boleto(boletos, impressora);
  Executa(boleto, kBancoDoBrasil);
}

}  // namespace vorna

// Real bank slip: the Banco do Brasil geometry (24 lines of 82 columns at 12 characters per inch). The slip number is
// recorded on the receivable but not printed; a cooperative's installation prints the receivable's observations, and
// the payer's lines are compressed to 20 characters per inch.
#include "printing/engine/engine.h"
#include "printing/outgoing/boletos.h"
#include "printing/outgoing/boletos_run.h"

namespace vorna {
namespace {

using namespace comum;
using namespace engine;

constexpr Campo kBoleto[] = {
    {2, 1, Cab("CIDADE")},
    {.linha = 2, .coluna = 68, .dado = PorRegra(Data, "DATA_VENCIMENTO"),
     .fonte = FonteImpressao::Negrito | FonteImpressao::Comprimir12},
    {6, 1, PorRegra(Data, "DATA_EMISSAO")},
    {6, 13, Cab("NUMERO_TITULO")},
    {6, 47, PorRegra(Data, "DATA_EMISSAO")},
    {.linha = 7, .coluna = 77, .dado = Cab("VALOR"), .mascara = kMascaraValorBoleto, .ancora = Ancora::Fim},
    {9, 1, Lit("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%")},
    {10, 1, Lit("AO MES")},
    {.linha = 12, .coluna = 1, .dado = PorRegra(LinhaObservacao, "1"), .fonte = FonteImpressao::Comprimir20},
    {.linha = 13, .coluna = 1, .dado = PorRegra(LinhaObservacao, "2"), .fonte = FonteImpressao::Comprimir20},
    {.linha = 15, .coluna = 5, .dado = Juncao(kRazaoCnpj), .fonte = FonteImpressao::Comprimir20},
    {.linha = 16, .coluna = 5, .dado = Juncao(kEnderecoBairro), .fonte = FonteImpressao::Comprimir20},
    {.linha = 17, .coluna = 5, .dado = Juncao(kCepCidadeUf), .fonte = FonteImpressao::Comprimir20},
};

constexpr LayoutBoleto kReal = FormaBoleto({.mapa = kBoleto, .observacoes = true}, kGeometriaBoleto);

}  // namespace

engine::RegistroLayout outgoing::RegistroBoletoReal() { return RegistroBoleto(kReal); }

void ImprimeBoletosNotaSaidaReal(TQuery** boletos, TRDprint** impressora) {
  DocumentoBoleto boleto(boletos, impressora);
  Executa(boleto, kReal);
}

}  // namespace vorna

// Rulmet's bank slip: printed with the page settings the host's component has (the routine sets none), in the
// default pitch throughout. The slip number is recorded on the receivable but not printed; the daily late-payment
// charge is the receivable's rate times its amount.
#include "printing/engine/engine.h"
#include "printing/outgoing/boletos.h"
#include "printing/outgoing/boletos_run.h"

namespace vorna {
namespace {

using namespace comum;
using namespace engine;

// The daily late-payment charge: MORA is a fraction of the amount per day.
std::optional<std::string> MoraSobreValor(Documento& boleto, const char*) {
  return FormatCurrency(boleto.N("MORA") * boleto.N("VALOR"));
}

constexpr Campo kBoleto[] = {
    {2, 2, Cab("CIDADE")},
    {2, 62, PorRegra(Data, "DATA_VENCIMENTO")},
    {6, 2, PorRegra(Data, "DATA_EMISSAO")},
    {6, 14, Cab("NUMERO_TITULO")},
    {6, 30, Lit("DUPL.")},
    {6, 39, Lit("N")},
    {9, 36, PorRegra(MoraSobreValor)},
    {.linha = 7, .coluna = 71, .dado = Cab("VALOR"), .mascara = kMascaraValorBoleto, .ancora = Ancora::Fim},
    {11, 2, Lit("PROTESTAR APOS 03 DIAS DO VENCIMENTO")},
    {12, 2, Lit("NAO EFETUAR DEPOSITOS")},
    {16, 9, Cab("NOME_CGC_CLIENTE")},
    {17, 9, Juncao(kEnderecoBairro)},
    {18, 9, Juncao(kCepCidade)},
};

constexpr LayoutBoleto kRulmet = FormaBoleto({.mapa = kBoleto}, std::nullopt);

}  // namespace

engine::RegistroLayout outgoing::RegistroBoletoRulmet() { return RegistroBoleto(kRulmet); }

void ImpressaoBoletoRulmet(TQuery** boletos, TRDprint** impressora) {
  DocumentoBoleto boleto(boletos, impressora);
  Executa(boleto, kRulmet);
}

}  // namespace vorna

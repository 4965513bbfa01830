// Bradesco bank slip: the Banco do Brasil geometry (24 lines of 82 columns at 12 characters per inch), with the
// discount, the daily late-payment amount and, for a slip below the bank's minimum amount, the extra fee.
#include "printing/engine/engine.h"
#include "printing/outgoing/boletos.h"
#include "printing/outgoing/boletos_run.h"

namespace vorna {
namespace {

using namespace comum;
using namespace engine;

// The bank charges its extra fee on a slip whose amount is below its minimum.
bool AbaixoDoMinimo(Documento& boleto) { return boleto.N("VALOR_MINIMO_BOLETO") > boleto.N("VALOR"); }

constexpr Campo kCodigos[] = {{.dado = Cab("CODIGO_CLIENTE")},
                              {.dado = Cab("CODIGO_REPRESENTANTE"), .prefixo = "/"}};

constexpr Campo kBoleto[] = {
    {2, 1, Cab("CIDADE")},
    {.linha = 1, .coluna = 68, .dado = PorRegra(Data, "DATA_VENCIMENTO"),
     .fonte = FonteImpressao::Negrito | FonteImpressao::Comprimir12},
    {5, 1, PorRegra(Data, "DATA_EMISSAO")},
    {5, 13, Cab("NUMERO_TITULO")},
    {5, 43, PorRegra(Data, "DATA_EMISSAO")},
    {8, 1, PorRegra(Moeda, "VALOR_DESCONTO")},
    {8, 23, PorRegra(Data, "DATA_DESCONTO")},
    {8, 35, PorRegra(Moeda, "MORA_DIARIA")},
    {.linha = 6, .coluna = 77, .dado = Cab("VALOR"), .mascara = kMascaraValorBoleto, .ancora = Ancora::Fim},
    {10, 1, Numero(), kMascaraNumeroBoleto},
    {.linha = 11, .coluna = 1, .dado = Cab("CNPJ"), .prefixo = "CNPJ cedente: "},
    {12, 1, Lit("PROTESTAR 05 DIAS APÓS O VENCIMENTO")},
    {.linha = 13, .coluna = 1, .dado = Cab("TAXA_ADICIONAL"), .mascara = "###,##0.00", .prefixo = "Taxa Adicional: ",
     .condicao = Se(AbaixoDoMinimo)},
    {14, 1, Cab("observacao_especie")},
    {15, 5, Juncao(kRazaoCnpj)},
    {16, 5, Juncao(kEnderecoBairro)},
    {17, 5, Juncao(kCepCidadeUf)},
    {.linha = 17, .coluna = 77, .dado = Juncao(kCodigos), .ancora = Ancora::Fim},
};

constexpr LayoutBoleto kBradesco = FormaBoleto({.mapa = kBoleto}, kGeometriaBoleto);

}  // namespace

engine::RegistroLayout outgoing::RegistroBoletoBradesco() { return RegistroBoleto(kBradesco); }

void ImprimeBoletosNotaSaidaBradesco(TQuery** boletos, TRDprint** impressora) {
  DocumentoBoleto boleto(boletos, impressora);
  Executa(boleto, kBradesco);
}

}  // namespace vorna

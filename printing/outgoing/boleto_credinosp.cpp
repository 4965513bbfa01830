// Credinosp bank slip: 32 lines of 82 columns at 12 characters and 8 lines per inch. The slip number is recorded on
// the receivable but not printed (the form carries the bank's own); a cooperative's installation prints the
// receivable's observations, and the payer's lines are compressed to 20 characters per inch.
#include "printing/engine/engine.h"
#include "printing/outgoing/boletos.h"
#include "printing/outgoing/boletos_run.h"

namespace vorna {
namespace {

using namespace comum;
using namespace engine;

constexpr Campo kBoleto[] = {
    {.linha = 3, .coluna = 62, .dado = PorRegra(Data, "DATA_VENCIMENTO"),
     .fonte = FonteImpressao::Negrito | FonteImpressao::Comprimir12},
    {7, 1, PorRegra(Data, "DATA_EMISSAO")},
    {7, 13, Cab("NUMERO_TITULO")},
    {.linha = 7, .coluna = 44, .dado = PorRegra(Data, "DATA_EMISSAO"), .fonte = FonteImpressao::Comprimir17},
    {.linha = 9, .coluna = 69, .dado = Cab("VALOR"), .mascara = kMascaraValorBoleto, .ancora = Ancora::Fim},
    {.linha = 12, .coluna = 1, .dado = Lit("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA"),
     .fonte = FonteImpressao::Comprimir12},
    {.linha = 13, .coluna = 1, .dado = Lit("DE 5% AO MES"), .fonte = FonteImpressao::Comprimir12},
    {.linha = 15, .coluna = 1, .dado = PorRegra(LinhaObservacao, "1"), .fonte = FonteImpressao::Comprimir20},
    {.linha = 16, .coluna = 1, .dado = PorRegra(LinhaObservacao, "2"), .fonte = FonteImpressao::Comprimir20},
    {.linha = 21, .coluna = 3, .dado = Juncao(kRazaoCnpj), .fonte = FonteImpressao::Comprimir20},
    {.linha = 22, .coluna = 3, .dado = Juncao(kEnderecoBairro), .fonte = FonteImpressao::Comprimir20},
    {.linha = 23, .coluna = 3, .dado = Juncao(kCepCidadeUf), .fonte = FonteImpressao::Comprimir20},
};

constexpr LayoutBoleto kCredinosp = FormaBoleto({.mapa = kBoleto, .observacoes = true}, Geometria{.linhas = 32, .colunas = 82, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi12, .gerenciadorDoHost = true});

}  // namespace

engine::RegistroLayout outgoing::RegistroBoletoCredinosp() { return RegistroBoleto(kCredinosp); }

void ImprimeBoletosNotaSaidaCredinosp(TQuery** boletos, TRDprint** impressora) {
  DocumentoBoleto boleto(boletos, impressora);
  Executa(boleto, kCredinosp);
}

}  // namespace vorna

// Quessen's standalone-invoice form, 100 lines by 165 columns at 8 lines and 20 characters per inch, with the stored
// numbers; the preview, the port and the spooler as the host left them. A selection whose highest company is 3 goes
// whole to Yeltar's form instead, and the run then ends silently.
//
// One sheet an invoice: the items from line 34, their further description lines, the body observation and the
// ICMS-group texts are body lines, at most 20 (no CIF line); beyond that the run stops before the invoice's totals.
#include "printing/standalone/blocos.h"
#include "printing/standalone/layouts.h"
#include "printing/standalone/nota_avulsa.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace engine;
using namespace standalone;

constexpr DesvioEmpresa kDesvios[] = {{3, ImpressaoNotaAvulsaYeltar}};

constexpr FormatoNota kFormato = kFormatoPesoEmGramas;

// ---- the header --------------------------------------------------------------------------------------------------

constexpr Campo kNumero[] = {
    {.linha = 7, .coluna = 106, .dado = Numero(), .mascara = kMascaraNumeroNota, .fonte = FonteImpressao::Comprimir12},
};
// The exit date stands above the address line and prints before it.
constexpr Antes<LugaresCliente> kSaidaAntesDoEndereco[] = {{&LugaresCliente::saida, &LugaresCliente::endereco}};
constexpr LugaresCliente kCliente{.natureza = {13, 12}, .cfop = {13, 58}, .nome = {17, 12}, .documento = {17, 110},
    .emissao = {17, 149}, .endereco = {20, 12}, .bairro = {20, 86}, .cep = {20, 120}, .saida = {19, 149},
    .cidade = {22, 12}, .fone = {22, 66}, .uf = {22, 97}, .inscricao = {22, 104}, .antes = kSaidaAntesDoEndereco};
constexpr auto kCabecalho = Junta(ComoMapa(kNumero), Cliente(kCliente, kFormato));

// ---- the instalments: four column blocks from column 59 ----------------------------------------------------------

constexpr comum::LugarParcela kLugaresParcela[] = {{0, false, 0}, {0, false, 26}, {0, false, 54}, {0, false, 80}};
constexpr auto kParcela = Parcela({.numero = {27, 59}, .vencimento = {29, 59}, .valor = {30, 59}, .largura = 20,
                                   .larguraValor = 20, .desloca = true, .consulta = kParcelas},
                                  kFormato);
constexpr Parcelas kParcelas4{0, kLugaresParcela, kParcela, kParcela};

// ---- the body ----------------------------------------------------------------------------------------------------

constexpr CorpoNotaAvulsa kCorpo = CorpoVinteLinhas165Colunas(34);

// ---- totals, carrier, volumes, additional data -------------------------------------------------------------------

constexpr LugaresFecho kLugaresFecho{.baseIcms = {60, 23}, .icms = {60, 52}, .baseSubstituicao = {60, 83},
    .icmsSubstituicao = {60, 111}, .produtos = {60, 141}, .frete = {63, 23}, .seguro = {63, 52}, .despesas = {63, 83},
    .ipi = {63, 111}, .total = {63, 141}, .transportadora = {67, 12}, .tipoFrete = {67, 99}, .placa = {67, 104},
    .cgc = {67, 133}, .endereco = {70, 12}, .cidade = {70, 87}, .uf = {70, 127}, .inscricao = {70, 133},
    .volumes = {72, 15}, .especie = {72, 45}, .pesoBruto = {72, 120}, .pesoLiquido = {72, 141},
    .fontePlaca = FonteImpressao::Comprimir12};
constexpr auto kFecho = Fecho(kLugaresFecho, kFormato);
constexpr Fatiado kAdicionais{12, 70, 6};
constexpr int kLinhaAdicionais = 79;

// ---- the layout --------------------------------------------------------------------------------------------------

struct Quessen;
void imprime(DocumentoNotaAvulsa& doc, const Quessen&);

// The invoice query without the exit time, the issuing company and the substitution columns, with a base of 0 where
// the invoice has no ICMS and a blank carrier name where it has no carrier; the items with their own unit code.
struct Quessen {
  NotaAvulsa nota{.notas = "cabecalho_nota_avulsa_quessen", .itens = "itens_nota_avulsa_tolvern"};
  CorpoNotaAvulsa corpo = kCorpo;
  void (*blocos)(DocumentoNotaAvulsa&, const Quessen&) = imprime;
};

void imprime(DocumentoNotaAvulsa& doc, const Quessen& f) {
  ImprimeMapa(doc, kCabecalho);
  ImprimeParcelas(doc, kParcelas4);
  ImprimeCorpo(doc, f.corpo);
  ImprimeMapa(doc, kFecho);
  ImprimeFatias(doc, JoinLines(doc.S("OBSERVACOES_ADICIONAIS")), kAdicionais, kLinhaAdicionais);
}

constexpr Geometria kGeometria{.linhas = 100, .colunas = 165, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi20,
                               .gerenciadorDoHost = true};
const LayoutNotaAvulsa<Quessen> kQuessen = NotaAvulsaComRun(kRunNotaAvulsa, kGeometria, Quessen{});

}  // namespace

void ImpressaoNotaAvulsaQuessen(TComponent* owner, TRDprint* printer) {
  DocumentoNotaAvulsa doc(owner, printer, kQuessen.familia.nota.tag);  // refuses a missing owner or report first
  Executa(doc, ComDesvio(kQuessen, DesvioNotaAvulsa(kDesvios)), owner, printer);
}

engine::RegistroLayout standalone::RegistroQuessen() {
  return RegistroDaAvulsa(kQuessen, {{"cabecalho", kCabecalho},
                                     {"parcela", kParcela},
                                     {"item", kQuessen.familia.corpo.item, Linhas::DaBase},
                                     {"fecho", kFecho}});
}

}  // namespace vorna

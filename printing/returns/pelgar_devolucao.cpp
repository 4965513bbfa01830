// The Pelgar return form: 66 lines by 140 columns at 6 lines per inch and 12 characters per inch, one report for the
// run after the set-up dialog (a cancel reads, numbers and writes nothing). The owner only owns the queries. The
// returns go by their entry invoice's number; the rural property of the first return's first referenced invoice
// takes the customer's address block on every return of the run.
//
// While the configuration's controla_formulario is 0, a return neither printed nor of kind "T" takes its company's
// next number inside a transaction before anything of it prints, and, unless its entry invoice is printed or
// cancelled, is marked printed with it (else the sequence moves on to the number), all committed; any other return
// bears its stored number. The items are the product rows with their observation and batches, the tax group's
// observations and the references row, over sheets of 15 counted lines (14 under a brought-forward line), a row
// never parted; the last sheet ends with the packaging declaration. After printing (in preview too) a return not
// printed or cancelled when the run began is marked again and its batch movements carry its number.
#include <memory>
#include <optional>
#include <string>

#include "platform/text/text.h"
#include "printing/engine/atalhos.h"
#include "printing/common/formulario_pelgar.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/engine.h"
#include "printing/engine/leitura.h"
#include "printing/engine/linhas.h"
#include "printing/engine/regras_comuns.h"
#include "printing/returns/campos_devolucao.h"
#include "printing/returns/devolucao_run.h"
#include "printing/returns/layouts.h"

namespace vorna {
namespace returns {

namespace {

using namespace engine;

constexpr const char* kTag = "/*PRG #6470*/";
constexpr int k17 = FonteImpressao::Comprimir17;

// ---- rules ---------------------------------------------------------------------------------------------------

// The rural property's value when the property query has a row, else the customer's column.
struct DaPropriedade {
  const char* propriedade;
  const char* cliente;
};
constexpr DaPropriedade kDaPropriedade[] = {
    {"endereco", "ENDERECO_CLIENTE"}, {"bairro", "BAIRRO_CLIENTE"}, {"cep", "CEP_CLIENTE"},
    {"cidade", "CIDADE_CLIENTE"},     {"uf", "UF_CLIENTE"},         {"inscricao_produtor", "INSCRICAO_ESTADUAL_CLIENTE"},
};
std::optional<std::string> PropriedadeOuCliente(Documento& doc, const char* coluna) {
  TQuery& propriedade = doc.Consulta(kConsultaPropriedade);
  if (!propriedade.IsEmpty()) return propriedade.FieldByName(coluna).AsString();
  for (const DaPropriedade& d : kDaPropriedade)
    if (std::string_view(d.propriedade) == coluna) return doc.S(d.cliente);
  return std::nullopt;
}

// A carried sheet's number: its plain digits, the last six when longer.

std::optional<std::string> Registro(Documento&, const char*) { return outgoing::RegistroMinisterioPelgar(); }

std::optional<std::string> Declaracao(Documento&, const char*) { return common::DeclaracaoEmbalagem(); }

// The volumes of the outgoing invoices the return refers to, on a query of its own freed once read.
std::optional<std::string> Volumes(Documento& doc, const char*) {
  constexpr Parametro kDevolucao[] = {{"id_devolucao_cliente", Cab("ID_DEVOLUCAO_CLIENTE")}};
  std::unique_ptr<TQuery> q = Abre(doc, {.instrucao = "volumes_devolucao", .etiqueta = kTag, .parametros = kDevolucao});
  if (q->IsEmpty()) return std::nullopt;
  return q->FieldByName("volumes").AsString();
}

// ---- the form ------------------------------------------------------------------------------------------------

// Every sheet's header: no number and no time; the rural property in the customer's address block.
constexpr Campo kCabecalho[] = {
    {2, 75, Lit("XX")},
    {7, 2, Cab("DESCRICAO_NATUREZA_OPERACAO"), nullptr, 25, Ajuste::Corta},
    {7, 34, Cab("CODIGO_NATUREZA_OPERACAO")},
    {10, 2, Cab("RAZAO_SOCIAL_CLIENTE")},
    {10, 64, PorRegra(DocumentoClienteDevolucao)},
    {10, 87, Cab("DATA_EMISSAO")},
    {12, 2, PorRegra(PropriedadeOuCliente, "endereco")},
    {12, 48, PorRegra(PropriedadeOuCliente, "bairro")},
    {12, 73, PorRegra(PropriedadeOuCliente, "cep")},
    {12, 87, Cab("DATA_ENTRADA"), nullptr, 10, Ajuste::Corta},
    {14, 2, PorRegra(PropriedadeOuCliente, "cidade")},
    {14, 60, PorRegra(PropriedadeOuCliente, "uf")},
    {14, 64, PorRegra(PropriedadeOuCliente, "inscricao_produtor")},
};

// A product row. The unit stands where the right-aligned quantity starts, placed first: the quantity's leading blanks
// leave it legible.
constexpr Campo kProduto[] = {
    {0, 2, Item("CODIGO_PRODUTO")},
    {0, 8, Item("DESCRICAO_PRODUTO"), nullptr, 39, Ajuste::Corta},
    {0, 48, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 53, Item("CODIGO_UNIDADE_MEDIDA")},
    {0, 53, Item("QUANTIDADE"), "##0.000#", 10, Ajuste::AlignRight},
    {0, 65, Item("VALOR_UNITARIO"), kMascaraValor, 10, Ajuste::AlignRight},
    {0, 79, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 11, Ajuste::AlignRight},
    {.coluna = 94, .dado = Item("ALIQUOTA_ICMS"), .mascara = "0%", .condicao = SeNaoNulo()},
    {.coluna = 94, .dado = Item("ALIQUOTA_ICMS"), .mascara = "###%", .condicao = SeNulo()},
};

// A product's observation and batches below it, and a text row from its own line: 55 characters, then 100.
constexpr FatiaTexto kFatiasObservacao[] = {{1, 55, 8}, {56, 100, 8}};
constexpr FatiaTexto kFatiasTexto[] = {{1, 55, 2}, {56, 100, 2}};
constexpr FatiasDaLinha kObservacaoProduto{.coluna = "OBSERVACAO_PRODUTO", .fatias = kFatiasObservacao, .fonte = k17};
constexpr FatiasDaLinha kTexto{.coluna = "OBSERVACAO", .fatias = kFatiasTexto, .fonte = k17};

// The references row travels as a bound text: its invoice numbers stay text whatever they hold.
constexpr Parametro kParametrosItens[] = {
    {"REFERENCIAS", PorRegra(ReferenciasEmTexto, "DEVOLUCAO REFERENTE NF(s): "), TipoParametro::Texto}};

// Carry labels.
constexpr Campo kATransportar[] = {{0, 28, Trab(ValorTrabalho::Soma), "##,###,##0.00", 0, Ajuste::Nenhum,
                                    Filtro::Nenhum, "A TRANSPORTAR....    "}};
constexpr Campo kDeTransporte[] = {{0, 1, Trab(ValorTrabalho::Soma), kMascaraValor, 0, Ajuste::Nenhum,
                                    Filtro::Nenhum, "DE TRANSPORTE .....  "}};

// A carried sheet: the foot's boxes voided with asterisks (the form's, as its standalone invoices void them), the
// registration label and the number.
constexpr Campo kRegistro{40, 78, PorRegra(Registro)};
constexpr Campo kFolhaCarregada[] = {kRegistro, {63, 5, PorRegra(NumeroUltimosSeis)}};
constexpr auto kFolhaQueContinua =
    Junta(Anulado(comum::kLugaresFechoPelgar, comum::kCaixasAnuladasPelgar), ComoMapa(kFolhaCarregada));


// The last sheet: totals, carrier, volumes, the declaration and the number; the observation comes first.
constexpr Campo kFecho[] = {
    kRegistro,
    Valor(42, 8, Cab("BASE_ICMS")),
    Valor(42, 24, Cab("IMPOSTO_ICMS")),
    {42, 50, Lit("0,00")},
    {42, 70, Lit("0,00")},
    Valor(42, 82, Cab("TOTAL_PRODUTOS")),
    Valor(44, 8, Cab("FRETE")),
    {44, 24, Lit("0,00")},
    {44, 50, Lit("0,00")},
    Valor(44, 70, Cab("VALOR_TOTAL_IPI")),
    Valor(44, 82, Cab("VALOR_TOTAL")),
    {47, 4, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
    {47, 58, Cab("TIPO_FRETE")},
    {47, 60, Cab("PLACA_VEICULO")},
    {47, 75, Cab("CGC_TRANSPORTADORA")},
    {49, 4, Cab("ENDERECO_TRANSPORTADORA")},
    {49, 48, Cab("CIDADE_TRANSPORTADORA")},
    {49, 71, Cab("UF_TRANSPORTADORA")},
    {49, 75, Cab("INSCRICAO_ESTADUAL_TRANSP")},
    {51, 10, PorRegra(Volumes)},
    {51, 20, Cab("ESPECIE_VOLUMES")},
    {51, 72, Cab("PESO_BRUTO"), kMascaraPesoDevolucao, 9, Ajuste::AlignRight},
    {51, 85, Cab("PESO_LIQUIDO"), kMascaraPesoDevolucao, 9, Ajuste::AlignRight},
    {.linha = 53, .coluna = 2, .dado = PorRegra(Declaracao), .fonte = k17, .linhas = true},
    {61, 5, Numero(), kMascaraNumeroNota},
};
// The return's observation, joined: characters 1-60, 61-120 and 121-180 on lines 36 to 38.
constexpr CampoFatiado kObservacao{
    .campo = {.linha = 36, .coluna = 2, .dado = Cab("OBSERVACAO"), .filtro = Filtro::JoinLines, .fonte = k17},
    .largura = 60,
    .fatias = 3};

// 15 counted lines on every sheet from line 22; the brought-forward line waits for a total that is not 0 and takes a
// place. A sheet is left when full and a row follows: no sheet follows a full last one.
constexpr Quebra kQuebra = Transporta(kPorItensComFolhas.Com(&Regras::lugares, Lugares::PorLinha)
                                          .Com(&Regras::total, Total::NaoZero),
                                      {.areas = {{{.linhaInicial = 21,
                                                   .limite = 15,
                                                   .aTransportar = kATransportar,
                                                   .deTransporte = kDeTransporte}}},
                                       .rodapeFolha = kFolhaQueContinua,
                                       .cabecalhoFolha = kCabecalho});

constexpr Geometria kGeometria{
    .linhas = 66, .colunas = 140, .lpp = 0, .tamanhoPadrao = TamanhoFonte::Cpi12, .gerenciadorDoHost = true};

constexpr const char* kTransferencia[] = {"T"};
constexpr Parametro kParametrosAposImpressao[] = {{"id_devolucao_cliente", Cab("ID_DEVOLUCAO_CLIENTE")},
                                                  {"nota", Numero()}};

constexpr LayoutDevolucao forma() {
  LayoutDevolucao layout = FormaDevolucao(
      kGeometria, {.consultas = {.propriedade = "propriedade_rural_agricola",
                                 .cabecalho = "cabecalho_devolucao_pelgar",
                                 .itens = "itens_devolucao_pelgar",
                                 .referencias = "referencias_devolucao_propriedade",
                                 .atualiza = "atualiza_devolucao_impressa_pelgar",
                                 .aposImpressao = "atualiza_devolucao_conta_corrente"},
                   .cabecalho = kCabecalho,
                   .primeiraLinhaCorpo = 22,
                   .produto = kProduto,
                   .desconto = kProduto,  // the references row of a return that refers to none: a line of zeros
                   .quebra = kQuebra,
                   .fecho = kFecho,
                   .colunaSoma = "VALOR_TOTAL_PRODUTO",
                   .observacao = ObservacaoDevolucao::Nenhuma,
                   .dono = DonoDevolucao::SoDasConsultasComPropriedadeDaReferencia,
                   .numero = NumeroDevolucao::DaRun,
                   .observacaoFixa = kObservacao,
                   .textoEmFatias = kTexto,
                   .observacaoEmFatias = kObservacaoProduto,
                   .parametrosItens = kParametrosItens});
  // Numbered, and marked printed, in a transaction before the return is placed while controla_formulario is 0; the
  // after-print block marks it again and stamps its batch movements.
  layout.run.regra = RegraNumero::EmTransacao;
  layout.run.numeracao = {.etiqueta = kTag, .pelaConfiguracao = true};
  layout.run.blocoNumero = kEscritaSituacaoDevolucao.bloco;
  layout.run.emTransacao = {.colunaSituacao = "SITUACAO_DEVOLUCAO",
                            .colunaNumero = "NOTA_ENTRADA",
                            .semJanela = true,
                            .colunaBloco = "SITUACAO",
                            .situacoesSemBloco = kImpressaOuCancelada,
                            .avanco = "avanca_sequencia_devolucao_pelgar",
                            .colunaArmazenado = "TIPO_NOTA",
                            .valoresArmazenados = kTransferencia};
  layout.run.escrita = {.bloco = {.consulta = kConsultaAposImpressao, .parametros = kParametrosAposImpressao},
                        .emPreview = true,
                        .colunaSituacao = "SITUACAO_DEVOLUCAO",
                        .situacoesImpressas = kImpressaOuCancelada};
  layout.escreve = LiberaAposImpressao;
  return layout;
}

constexpr LayoutDevolucao kPelgar = forma();

}  // namespace

RegistroLayout RegistroDevolucaoPelgar() {
  RegistroLayout r = RegistroDaDevolucao(kPelgar);
  r.sobreposicoes.push_back({0, 53});  // the unit under the quantity's leading blanks
  return r;
}

}  // namespace returns

void ImpressaoNotaDevolucaoPelgar(TComponent* dono, TRDprint* rd) { returns::ExecutaDevolucao(dono, rd, returns::kPelgar); }

}  // namespace vorna

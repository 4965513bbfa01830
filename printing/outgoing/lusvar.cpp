// Lusvar outgoing invoices: a form of 68 lines at 17 characters and 8 lines per inch on the window's second printer,
// one report for the whole selection, each invoice numbered and marked printed in its own transaction before its
// form is placed, 20 counted body rows on a sheet with the carried total between sheets. The newer form ("novo")
// moves the item columns, adds the IPI columns and takes the rural property's CNPJ.
#include "printing/outgoing/lusvar.h"

#include <string>

#include "platform/text/text.h"
#include "printing/common/formulario_lusvar.h"
#include "printing/common/outgoing_texts.h"
#include "printing/common/rotulos_transporte.h"
#include "printing/engine/engine.h"
#include "printing/engine/layout.h"
#include "printing/engine/leitura.h"
#include "printing/engine/sql.h"
#include "printing/engine/regras_comuns.h"
#include "printing/outgoing/corpo_de_itens.h"
#include "printing/outgoing/layouts.h"
#include "printing/outgoing/documento_nota_faturada.h"
#include "shell/text_helpers.h"

namespace vorna {
namespace {

using namespace outgoing;
using namespace engine;

// The window's second printer and the Lusvar item query.
class DocumentoLusvar : public DocumentoNotaFaturada {
 public:
  using DocumentoNotaFaturada::DocumentoNotaFaturada;
  TRDprint& RD() override { return membro(F().RDprint1, "RDprint1"); }
  TQuery& Itens() override { return Consulta("Q_Item_Nota_Lusvar"); }
};

// ---- rules ---------------------------------------------------------------------------------------------------

std::optional<std::string> Parcela(Documento& nota, const char*) {
  auto q = Abre(nota, {.instrucao = "parcelas_pedido", .parametros = kPeloPedido});
  if (q->IsEmpty()) return std::nullopt;
  return TituloLusvar(nota.Trabalho().Numero, *q);
}

// ---- the form ------------------------------------------------------------------------------------------------

// First-sheet and continuation header.
constexpr auto kCabecalho = comum::CabecalhoLusvar(comum::kLusvarSaida);
constexpr Campo kParcela[] = {{16, 45, PorRegra(Parcela)}};

// Item columns of a product row: the first ones are where both forms have them, the others where each form has them.
constexpr Campo kItem[] = {
    {0, 20, Item("CODIGO_GRUPO")},
    {0, 24, Item("CODIGO_PRODUTO"), "######", 7, Ajuste::AlignRight},
    {0, 33, Item("NOME_PRODUTO"), nullptr, 25, Ajuste::Corta},
    {0, 60, Item("QUANTIDADE"), "###", 3, Ajuste::AlignRight},
    {0, 65, Lit("PC")},
};
constexpr Campo kColunasLusvar[] = {
    {0, 89, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 93, Item("CODIGO_UNIDADE_MEDIDA")},
    {0, 95, Item("PESO_LIQUIDO"), "##0.000#", 10, Ajuste::AlignRight},
};
constexpr auto kItemLusvar = Junta(kColunasLusvar, comum::kFimDoItemLusvar);
constexpr Campo kColunasLusvarNovo[] = {
    {0, 80, Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 88, Item("CODIGO_UNIDADE_MEDIDA")},
    {0, 89, Item("PESO_LIQUIDO"), "##0.000#", 10, Ajuste::AlignRight},
};
constexpr auto kItemLusvarNovo = Junta(kColunasLusvarNovo, comum::kFimDoItemLusvarNovo);
constexpr Campo kDesconto[] = {
    {0, 33, Item("NOME_PRODUTO"), nullptr, 35, Ajuste::Corta},
    {0, 101, Item("VALOR_TOTAL_PRODUTO"), kMascaraValor, 11, Ajuste::AlignRight},
};
constexpr Campo kObservacaoItem[] = {{.coluna = 24, .dado = Item("OBSERVACAO"), .filtro = Filtro::JoinLines}};

// Carry-forward labels.
constexpr auto kATransportar = comum::ATransportar({0, 32});
constexpr auto kDeTransporte = comum::DeTransporte({0, 32});

// A sheet that goes on: the totals and carrier boxes voided, then the invoice's foot.
constexpr auto kFolhaQueContinua = comum::FolhaQueContinuaLusvar(comum::kLusvarSaida);

constexpr Campo kObservacaoNota[] = {{.coluna = 24, .dado = Cab("OBSERVACAO_NOTA"), .filtro = Filtro::JoinLines}};

// Totals (T), carrier and volumes (C), the invoice's foot (E).
constexpr auto kFecho = comum::FechoLusvar(comum::kLusvarSaida);

// 20 counted rows on a sheet; the brought-forward label waits for a carried total and then takes a place. A row
// that is not a product weighs two places on its line, and an observation row a blank line below it as well.
constexpr Quebra kQuebra = Transporta(kPorLinhasComTotal.Com(&Regras::peso, PesoDoCorpoDeItens({1, 0})),
                                      {.areas = {{{.linhaInicial = 18,
                                                   .limite = 20,
                                                   .aTransportar = kATransportar,
                                                   .deTransporte = kDeTransporte}}},
                                       .rodapeFolha = kFolhaQueContinua,
                                       .cabecalhoFolha = kCabecalho});

// What the family adds to its run: the header statement and the item columns of its form.
struct Lusvar {
  const char* cabecalho = nullptr;  // the header statement's file
  bool cnpjPropriedade = false;     // the header carries CNPJ_PR and a rural property's CNPJ makes it a CNPJ
  Mapa item;
};
using LayoutLusvar = Layout<DocumentoLusvar, Lusvar>;

bool clienteJuridico(Documento& nota) {
  constexpr Parametro kCliente[] = {{"codigo_cliente", Cab("CODIGO_CLIENTE")}};
  auto q = Abre(nota, {.instrucao = "tipo_pessoa_cliente", .parametros = kCliente});
  return !q->IsEmpty() && q->FieldByName("tipo_pessoa").AsString() == "J";
}

// The invoices of the window's list, in the order of their stored number.
void seleciona(DocumentoLusvar& nota, const Lusvar& L) {
  SelecionaPorLista(nota.Cabecalho(), SqlSemSelecao(L.cabecalho), nota.Janela("ListaNotasSelecionadas").toString());
}

void imprimeNota(DocumentoLusvar& nota, const Lusvar& L) {
  const bool cnpj = clienteJuridico(nota) || (L.cnpjPropriedade && !nota.S("CNPJ_PR").empty());
  nota.Trabalho().defineMarca(comum::kMarcaCnpjLusvar, cnpj);
  TQuery& itens = nota.Itens();
  constexpr Parametro kItens[] = {{"seq_nota", Cab("SEQUENCIAL_NOTA_SAIDA")}};
  Reabre(nota, itens, "Q_Item_Nota", kItens);
  ImprimeMapa(nota, kCabecalho);
  ImprimeMapa(nota, kParcela);
  // The body from line 18.
  const int linha = ImprimeCorpoDeItens(
      nota, kQuebra, {.produto = kItem, .produtoDaForma = L.item, .desconto = kDesconto, .observacao = kObservacaoItem});
  if (!nota.Nulo("OBSERVACAO_NOTA")) ImprimeMapa(nota, kObservacaoNota, linha + 1);
  ImprimeMapa(nota, kFecho);
}

// The family's run: the selection before the one report of the run, opened without the set-up dialog; each invoice
// numbered and marked printed (Q_Atualiza_Nota) in its own transaction before its form is placed; nothing written
// after it.
constexpr Run kRunLusvar{
    .relatorio = {.posse = PosseRelatorio::UmParaARun, .setup = false},
    .regra = RegraNumero::EmTransacao,
    .blocoNumero = kAtualizaNotaNumerada,
};

constexpr LayoutLusvar kLusvar{
    .run = ComGeometria(kRunLusvar, {.linhas = 68, .colunas = 137, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi17}),
    .familia = {.cabecalho = "cabecalho_nota_lusvar", .item = kItemLusvar},
    .seleciona = seleciona,
    .imprime = imprimeNota,
};
constexpr LayoutLusvar kLusvarNovo{
    .run = ComGeometria(kRunLusvar, {.linhas = 68, .colunas = 137, .lpp = 1, .tamanhoPadrao = TamanhoFonte::Cpi17, .usaGerenciadorImpr = true}),
    .familia = {.cabecalho = "cabecalho_nota_lusvar_novo", .cnpjPropriedade = true, .item = kItemLusvarNovo},
    .seleciona = seleciona,
    .imprime = imprimeNota,
};

RegistroLayout registro(const LayoutLusvar& layout) {
  return {.geometria = layout.run.geometria,
          .mapas = {{"cabecalho", kCabecalho},
                    {"parcela", kParcela},
                    {"item", kItem, Linhas::DaBase},
                    {"item do formulario", layout.familia.item, Linhas::DaBase},
                    {"desconto", kDesconto, Linhas::DaBase},
                    {"observacao do item", kObservacaoItem, Linhas::DaBase},
                    {"a transportar", kATransportar, Linhas::DaBase},
                    {"de transporte", kDeTransporte, Linhas::DaBase},
                    {"folha que continua", kFolhaQueContinua},
                    {"observacao da nota", kObservacaoNota, Linhas::DaBase},
                    {"fecho", kFecho}}};
}

}  // namespace

RegistroLayout outgoing::RegistroLusvar() { return registro(kLusvar); }
RegistroLayout outgoing::RegistroLusvarNovo() { return registro(kLusvarNovo); }

void ImpressaoNotaSaidaLusvar(TF_Nota_Faturada** form) {
  DocumentoLusvar nota(form);
  Executa(nota, kLusvar);
}
void ImpressaoNotaSaidaLusvarNovo(TF_Nota_Faturada** form) {
  DocumentoLusvar nota(form);
  Executa(nota, kLusvarNovo);
}

}  // namespace vorna

// The printing conventions of the standalone-invoice forms, as blocks a layout gives its coordinates to.
//
// - Rules (engine::Regra) for the fields of the maps: the recipient's tax number by position ("00.000.000/0000-00"
//   for a foreign recipient, "E"; or the pieces for every recipient), its state registration ("ISENTO" for "E"),
//   the operation code in its printed form (5101 as 5.101), the freight box (FRETE when the freight is the
//   recipient's, TIPO_FRETE "2"; else "0,00"), the amount in words of VALOR_TOTAL (a TExtenso of its own per
//   invoice, upper-cased as outgoing::ExtensoMaiusculo: letters a to z only) and the producer line as one text
//   (outgoing::LinhaProdutor; nothing without a SIF; with or without company 9's fixed name).
// - ImprimeParcelas: the instalment rows (numero_titulo, data_vencimento, valor of the instalment query) at their
//   places from the first instalment line (comum::ImprimeParcelas); rows past the last place are not printed.
// - ImprimeCorpo: the body, counted against the layout's overflow style: each item at the next body line (its map),
//   its cleaned description (special characters out, lines joined) in slices, the first on the item's line and each
//   further one on a body line of its own; then the observation area on the line after the last item: the invoice's
//   OBSERVACOES_CORPO joined and sliced, the ICMS-group texts joined and sliced (first slice at one column, the others
//   at another); then, for CIF freight above 0 on a form that has the line, the CIF line, with one line left blank
//   before it while the body has fewer lines than the layout's threshold; then the overflow test (QuebraAborta: the
//   message and the silent abort). A carry-forward form names the column each item adds to the carried total.
// - ImprimeAreaObservacao: the same observation area alone, from a given line, counted against its own overflow
//   style (the forms whose items are printed by a loop of their own).
// - ImprimeProdutorEAdicionais: from the foot's first line, the producer line (outgoing::LinhaProdutor: only when the
//   company has a SIF) and the joined OBSERVACOES_ADICIONAIS, each in slices on lines of their own.
// - ImprimeTabelaIcms: the rows of the ICMS-table query as the ICMS lines of comum::ImprimeResumoIcms; gives the
//   number of rows.
// - ImprimeNcm: the invoice's distinct fiscal classifications as comum::ImprimeClassificacoes prints them, so many
//   to a line on at most so many lines.
// - ImprimeItensRepetidos: every item again, one line each from a first line, with its map.
// - Rules of the carry-forward forms, read again on every sheet's header: the state registration as the database
//   formats it (VORNA.FORMATA_RG_INSCRICAO of the row's registration, kind of person and UF, a query of its own each
//   time). The server's time and the number's six-digit box are the engine's (printing/engine/regras_comuns.h,
//   atalhos.h).
// - ImprimeItensTransportados: the item rows through a carry-forward body (engine::Corpo): each row's map at its
//   line, its VALOR_TOTAL (or the layout's column) added to the carried total, its cleaned description in slices,
//   the first on the row's line and each further one on a body line of its own (a continuation: the sheet may be
//   left before it); then the body's end (a full last sheet is left when the style says so). A form with a second
//   kind of row (ItensTransportados::outra) prints those rows with their own map and slices and carries nothing of
//   them.
// - ImprimeFatias: a text's slices on consecutive lines from a first line.
// - ImprimeTextosGrupoIcms: the ICMS-group texts of the invoice (its tagged query), each joined and in its slices,
//   one a line from a first line; gives the line after the last one.
// The named queries (instalments, ICMS-group texts, ICMS table, NCM list) carry the layout's tag.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "printing/common/blocos_comuns.h"
#include "printing/common/outgoing_texts.h"
#include "printing/standalone/nota_avulsa.h"
#include "printing/engine/engine.h"
#include "printing/engine/texto.h"
#include "printing/engine/regras_comuns.h"

namespace vorna::standalone {

// The masks of the family's maps.
using engine::kMascaraAliquotaItem;
using engine::kMascaraNumeroNota;
using engine::kMascaraPesoProduto;
using engine::kMascaraQuantidade;
using engine::kMascaraValor;

std::optional<std::string> DocumentoDestinatario(engine::Documento& documento, const char*);
// The same pieces for every recipient: a foreign one gets no substitute.
std::optional<std::string> DocumentoDestinatarioPorPosicao(engine::Documento& documento, const char*);
std::optional<std::string> InscricaoDestinatario(engine::Documento& documento, const char*);
std::optional<std::string> Cfop(engine::Documento& documento, const char*);
std::optional<std::string> CaixaFrete(engine::Documento& documento, const char*);
std::optional<std::string> ExtensoDoTotal(engine::Documento& documento, const char*);
std::optional<std::string> ProdutorDaNota(engine::Documento& documento, const char*);
// The same with company 9's fixed legal name too (outgoing::LinhaProdutor's company-9 switch).
std::optional<std::string> ProdutorDaNotaComEmpresa9(engine::Documento& documento, const char*);

// How the stored-number forms print the catalogue's blocks (printing/engine/catalogo.h).
inline constexpr engine::FormatoNota kFormatoNotaAvulsa{.cfop = engine::PorRegra(Cfop),
                                                        .documento = engine::PorRegra(DocumentoDestinatario),
                                                        .inscricao = engine::PorRegra(InscricaoDestinatario),
                                                        .frete = {.dado = engine::PorRegra(CaixaFrete)},
                                                        .mascaraValor = engine::kMascaraValor,
                                                        .mascaraPeso = engine::kMascaraPesoTotal};
// The headers that print the exit time before the recipient's state registration.
inline constexpr engine::Antes<engine::LugaresCliente> kHoraAntesDaInscricao[] = {
    {&engine::LugaresCliente::hora, &engine::LugaresCliente::inscricao}};

struct Parcelas {
  int primeiraLinha;
  std::span<const comum::LugarParcela> lugares;  // lines from the first instalment line
  engine::Mapa esquerda;
  engine::Mapa direita;
  const char* arquivo = kSqlParcelas;  // the instalment query's statement file
};
void ImprimeParcelas(DocumentoNotaAvulsa& documento, const Parcelas& parcelas);

struct Fatiado {
  int coluna;
  int largura;
  int fatias;              // at most this many slices
  int colunaOutras = 0;    // the column of the slices after the first (0: the same)
  int fonte = engine::kImp;  // ImpF with this font set, or Imp
  // The slices without a maximum (`fatias` is not read), taken while the rest of the text, trimmed, is not empty
  // (engine::FatiasAteORestoVazio): the forms whose texts run on as long as they are.
  bool aparado = false;
};
struct CorpoNotaAvulsa {
  int primeiraLinhaItem;
  engine::Mapa item;
  Fatiado descricao{16, 50, 4};
  Fatiado observacao{16, 122, 2};
  Fatiado textoGrupoIcms{16, 122, 3, 11};
  int colunaCif = 16;
  int limiarLinhaBranca = 19;  // a body of fewer lines leaves a blank line before the CIF line
  engine::Quebra quebra{.aborta = {.limite = 20}};
  bool linhaCif = true;               // false: the form has no CIF line, whatever the freight
  // Each item adds this column to the carried total after its line and before its further description slices, so
  // that a carry on a slice carries the item and one in place of its line does not; nullptr: nothing is carried.
  const char* colunaTotal = nullptr;
};
void ImprimeCorpo(DocumentoNotaAvulsa& documento, const CorpoNotaAvulsa& corpo);

// What the 100-line forms of 165 columns (Istrane's, Sarvik's, Quessen's) print alike: the volumes' weights to the
// gram; the item row (the description's slices are the body's); the body of at most 20 lines from the form's first
// item line, descriptions in four slices of 45 and the texts in slices of 133 at column 20, no CIF line.
inline constexpr engine::FormatoNota kFormatoPesoEmGramas = [] {
  engine::FormatoNota f = kFormatoNotaAvulsa;
  f.mascaraPeso = "###.000";
  return f;
}();
inline constexpr engine::Campo kItem165Colunas[] = {
    {0, 11, engine::Item("CODIGO_PRODUTO"), nullptr, 7, engine::Ajuste::PadLeftSpaces},
    {0, 79, engine::Item("QUANTIDADE"), kMascaraQuantidade, 7, engine::Ajuste::PadLeftSpaces},
    {0, 91, engine::Item("CODIGO_SITUACAO_TRIBUTARIA")},
    {0, 99, engine::Item("CODIGO_UNIDADE_MEDIDA"), nullptr, 3, engine::Ajuste::Corta},
    {0, 109, engine::Item("PESO"), kMascaraPesoProduto, 6, engine::Ajuste::PadLeftSpaces},
    {0, 124, engine::Item("VALOR_UNITARIO"), "###,###,##0.0000", 10, engine::Ajuste::PadLeftSpaces},
    {0, 145, engine::Item("VALOR_TOTAL"), kMascaraValor, 10, engine::Ajuste::PadLeftSpaces},
    {0, 157, engine::Item("ICMS"), kMascaraAliquotaItem},
};
constexpr CorpoNotaAvulsa CorpoVinteLinhas165Colunas(int primeiraLinhaItem) {
  return {.primeiraLinhaItem = primeiraLinhaItem,
          .item = kItem165Colunas,
          .descricao = {20, 45, 4},
          .observacao = {20, 133, 2},
          .textoGrupoIcms = {20, 133, 3},
          .quebra = {.aborta = {.limite = 20}},
          .linhaCif = false};
}

// The carry labels of the two-list goods-and-services forms (Yeltar's, Helvan's, Garvo's): each list's own total,
// the services' "A TRANSPORTAR" at column 28, the brought-forward labels at the products' column 8 (without a total
// of its own) and at the services' column 2.
inline constexpr auto kATransportarServicosDuasListas = engine::RotuloTransporte(
    {.rotulo = {0, 28}, .texto = "A TRANSPORTAR....    ", .mascara = "##,###,##0.00", .soma = engine::ValorTrabalho::Soma2});
inline constexpr auto kDeTransporteProdutosDuasListas = engine::RotuloTransporte(
    {.rotulo = {0, 8}, .texto = "DE TRANSPORTE ..... ", .mascara = "###,###,##0.00"});
inline constexpr auto kDeTransporteServicosDuasListas = engine::RotuloTransporte(
    {.rotulo = {0, 2}, .texto = "DE TRANSPORTE ..... ", .mascara = "###,###,##0.00", .soma = engine::ValorTrabalho::Soma2});

// The observation area alone (the forms whose items are printed by a loop of their own): the body observation and
// the ICMS-group texts from `primeiraLinha`, their slices counted against the overflow style (QuebraAborta: the
// message and the silent abort after the area is printed). Gives the line after the last slice.
struct AreaObservacao {
  Fatiado observacao{16, 133, 2};
  Fatiado textoGrupoIcms{16, 133, 3};
  engine::Quebra quebra{.aborta = {.limite = 20}};
};
int ImprimeAreaObservacao(DocumentoNotaAvulsa& documento, const AreaObservacao& area, int primeiraLinha);

struct Produtor {
  int primeiraLinha;
  Fatiado produtor{5, 48, 3};
  Fatiado adicionais{5, 48, 6};
};
void ImprimeProdutorEAdicionais(DocumentoNotaAvulsa& documento, const Produtor& produtor);

int ImprimeTabelaIcms(DocumentoNotaAvulsa& documento, const comum::ColunasResumo& colunas);

struct ListaNcm {
  int linha;
  std::array<int, 4> colunas;
  int porLinha = 4;   // entries to a line, at the first columns
  int maxLinhas = 2;  // at most this many lines; 0: as many as there are entries
};
void ImprimeNcm(DocumentoNotaAvulsa& documento, const ListaNcm& lista);

void ImprimeItensRepetidos(DocumentoNotaAvulsa& documento, int primeiraLinha, engine::Mapa linha);

// The rule's argument is the layout's tag for the statement (nullptr: untagged).
std::optional<std::string> InscricaoFormatada(engine::Documento& documento, const char* tag);
// The operation's code, "-" and its description, as one text.
std::optional<std::string> NaturezaComCodigo(engine::Documento& documento, const char*);


// The carry labels of the carry-forward forms, at the line the body gives them.
inline constexpr auto kATransportar = engine::RotuloTransporte(
    {.rotulo = {0, 28}, .texto = "A TRANSPORTAR....    ", .mascara = "##,###,##0.00"});
inline constexpr auto kDeTransporte = engine::RotuloTransporte(
    {.rotulo = {0, 10}, .texto = "DE TRANSPORTE .....  ", .mascara = "###,###,##0.00"});

// A sheet that a carry-forward invoice leaves voids every box of its foot, at the foot's places (Anulado).
inline constexpr engine::Asterisco<engine::LugaresFecho> kCaixasAnuladas[] = {
    {&engine::LugaresFecho::baseIcms, "******"}, {&engine::LugaresFecho::icms, "******"},
    {&engine::LugaresFecho::baseSubstituicao, "******"}, {&engine::LugaresFecho::icmsSubstituicao, "******"},
    {&engine::LugaresFecho::produtos, "******"}, {&engine::LugaresFecho::frete, "******"},
    {&engine::LugaresFecho::seguro, "******"}, {&engine::LugaresFecho::despesas, "******"},
    {&engine::LugaresFecho::ipi, "******"}, {&engine::LugaresFecho::total, "******"},
    {&engine::LugaresFecho::transportadora, "****************"}, {&engine::LugaresFecho::tipoFrete, "**"},
    {&engine::LugaresFecho::placa, "********"}, {&engine::LugaresFecho::cgc, "********"},
    {&engine::LugaresFecho::endereco, "****************"}, {&engine::LugaresFecho::cidade, "****************"},
    {&engine::LugaresFecho::uf, "***"}, {&engine::LugaresFecho::inscricao, "*********"},
    {&engine::LugaresFecho::volumes, "***"}, {&engine::LugaresFecho::especie, "*****"},
    {&engine::LugaresFecho::pesoBruto, "*******"}, {&engine::LugaresFecho::pesoLiquido, "*******"},
};

struct ItensTransportados {
  engine::Mapa item;
  Fatiado descricao{7, 40, 5};
  const char* colunaTotal = "VALOR_TOTAL";
  // The text rows of an items query that also returns a body text: a row without CODIGO_PRODUTO prints this column
  // (when not null) piece by piece through engine::ImprimeMultilinha with `texto`, each piece after a carriage return
  // a body line of its own (the sheet may be left before it) and the last one after a break a line that takes its
  // place without the sheet step (Corpo::Ocupa); it adds nothing to the total. Such a row whose column is null prints
  // nothing but takes its line after the sheet step, without a place (Corpo::LinhaVazia). nullptr: every row is an
  // item.
  const char* colunaTexto = nullptr;
  engine::Multilinha texto{};
  // The product's observation under its row, as stored (no filter, no joining), each slice a body line of its own
  // (the sheet may be left before it): the first `primeira` characters, then the next `segunda`, the rest not
  // printed. A row without one prints nothing more. nullptr: the form prints no observation.
  const char* colunaObservacao = nullptr;
  int colunaObs = 0;
  int primeira = 0;
  int segunda = 0;
  int fonteObs = engine::kImp;
  // A second kind of item row (the row, its cleaned description): such a row prints `itemOutro` and its description
  // in `descricaoOutra`'s slices, and adds nothing to the total. nullptr: every item row is of the first kind.
  bool (*outra)(TQuery& itens, const std::string& descricao) = nullptr;
  engine::Mapa itemOutro{};
  Fatiado descricaoOutra{7, 40, 5};
  // Each printed piece of the product's observation through this filter (a form that cleans its data texts).
  engine::Filtro filtroObservacao = engine::Filtro::Nenhum;
};
void ImprimeItensTransportados(DocumentoNotaAvulsa& documento, engine::Corpo& corpo, const ItensTransportados& itens);

// What the rows of such a body weigh when it counts them first (engine::Regras::peso): 1 for an item, and 1, or 2
// past `largura` characters, for a text.
constexpr engine::Peso PesoDasLinhasContadas(int largura) { return {.texto = "OBSERVACAO", .largura = largura}; }

// The rows of an items query of items and ICMS-group texts (OBSERVACAO not NULL) through a body that counts them
// first (engine::Lugares::ContadosAntes, weighing them by PesoDasLinhasContadas). An item row: its map at its line,
// colunaTotal added to the carried total, its NOME_PRODUTO cleaned (special characters out, lines joined) in slices,
// each further one on a continuation line. A text row: a blank line that takes the row's place, then its first
// characters up to the width its weight was counted by and, when longer, the next 100, each on a text line at
// `colunaTexto` with ImpF `fonteTexto`. Then the body's end.
struct LinhasContadas {
  engine::Mapa item;
  Fatiado descricao;
  int colunaTexto;
  int fonteTexto = engine::kImp;
  const char* colunaTotal = "VALOR_TOTAL_PRODUTO";
};
void ImprimeLinhasContadas(DocumentoNotaAvulsa& documento, engine::Corpo& corpo, const LinhasContadas& linhas);

void ImprimeFatias(engine::Documento& documento, const std::string& texto, const Fatiado& fatiado, int primeiraLinha);

int ImprimeTextosGrupoIcms(DocumentoNotaAvulsa& documento, const Fatiado& fatiado, int primeiraLinha);

}  // namespace vorna::standalone

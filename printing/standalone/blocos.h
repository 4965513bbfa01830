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
// - ImprimeProdutorEAdicionais: from the foot's first line, the producer line (outgoing::LinhaProdutor: only when the
//   company has a SIF) and the joined OBSERVACOES_ADICIONAIS, each in slices on lines of their own.
// - ImprimeTabelaIcms: the rows of the ICMS-table query as the ICMS lines of comum::ImprimeResumoIcms; gives the
//   number of rows.
// - ImprimeNcm: the invoice's distinct fiscal classifications as comum::ImprimeClassificacoes prints them, so many
//   to a line on at most so many lines.
// - ImprimeItensRepetidos: every item again, one line each from a first line, with its map.
// - Rules of the carry-forward forms, read again on every sheet's header: the state registration as the database
//   formats it (VORNA.FORMATA_RG_INSCRICAO of the row's registration, kind of person and UF, a query of its own each
//   time), the server's time "hh:nn" (ServerNow at that moment), the number's last six characters (UltimosSeis) and
//   the tests of a number of at most six characters or of more.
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

namespace vorna::standalone {

// The masks of the family's maps.
using engine::kMascaraAliquotaItem;
using engine::kMascaraNumeroNota;
using engine::kMascaraPesoItem;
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

std::optional<std::string> InscricaoFormatada(engine::Documento& documento, const char*);
std::optional<std::string> HoraServidor(engine::Documento& documento, const char*);
std::optional<std::string> NumeroUltimosSeis(engine::Documento& documento, const char*);
bool NumeroAteSeisDigitos(engine::Documento& documento);
bool NumeroDeMaisDeSeisDigitos(engine::Documento& documento);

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
  // place without the sheet step (Corpo::Ocupa); it adds nothing to the total. nullptr: every row is an item.
  const char* colunaTexto = nullptr;
  engine::Multilinha texto{};
  // A second kind of item row (the row, its cleaned description): such a row prints `itemOutro` and its description
  // in `descricaoOutra`'s slices, and adds nothing to the total. nullptr: every item row is of the first kind.
  bool (*outra)(TQuery& itens, const std::string& descricao) = nullptr;
  engine::Mapa itemOutro{};
  Fatiado descricaoOutra{7, 40, 5};
};
void ImprimeItensTransportados(DocumentoNotaAvulsa& documento, engine::Corpo& corpo, const ItensTransportados& itens);

void ImprimeFatias(engine::Documento& documento, const std::string& texto, const Fatiado& fatiado, int primeiraLinha);

int ImprimeTextosGrupoIcms(DocumentoNotaAvulsa& documento, const Fatiado& fatiado, int primeiraLinha);

}  // namespace vorna::standalone

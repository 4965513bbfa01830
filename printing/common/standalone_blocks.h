// The printing conventions of the standalone-invoice forms, as blocks a layout gives its coordinates to.
//
// - Rules (engine::Regra) for the fields of the maps: the recipient's tax number by position ("00.000.000/0000-00"
//   for a foreign recipient, "E"), its state registration ("ISENTO" for "E"), the operation code in its printed form
//   (5101 as 5.101), the freight box (FRETE when the freight is the recipient's, TIPO_FRETE "2"; else "0,00").
// - ImprimeParcelas: the instalment rows (numero_titulo, data_vencimento, valor of the instalment query) at their
//   places: row k at lugares[k], printed with the left or the right map at primeiraLinha + the place's line; rows past
//   the last place are not printed.
// - ImprimeCorpo: the body, counted against the layout's overflow style: each item at the next body line (its map),
//   its cleaned description (special characters out, lines joined) in slices, the first on the item's line and each
//   further one on a body line of its own; then the observation area on the line after the last item: the invoice's
//   OBSERVACOES_CORPO joined and sliced, the ICMS-group texts joined and sliced (first slice at one column, the others
//   at another); then, for CIF freight above 0, the CIF line, with one line left blank before it while the body has
//   fewer lines than the layout's threshold; then the overflow test (QuebraAborta: the message and the silent abort).
// - ImprimeProdutorEAdicionais: from the foot's first line, the producer line (only when the company has a SIF) and
//   the joined OBSERVACOES_ADICIONAIS, each in slices on lines of their own.
// - ImprimeTabelaIcms: each row of the ICMS-table query on the next line from the table's first line (its map), as
//   many as there are.
// - ImprimeNcm: the invoice's distinct fiscal classifications "code-NCM", four to a line on two lines at four
//   columns; the rest is not printed.
// - ImprimeItensRepetidos: every item again, one line each from a first line, with its map.
// The named queries (instalments, ICMS-group texts, ICMS table, NCM list) carry the layout's tag.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "printing/common/standalone_run.h"
#include "printing/engine/engine.h"

namespace vorna::standalone {

std::optional<std::string> DocumentoDestinatario(engine::Documento& documento, const char*);
std::optional<std::string> InscricaoDestinatario(engine::Documento& documento, const char*);
std::optional<std::string> Cfop(engine::Documento& documento, const char*);
std::optional<std::string> CaixaFrete(engine::Documento& documento, const char*);

// "MERCADORIA PRODUZIDA POR <firm> SIF <sif>": the firm is the fixed legal name of companies 2 and 6, the company's
// RAZAO_SOCIAL_EMPRESA for any other. Empty when the company has no SIF.
std::string LinhaProdutorNotaAvulsa(engine::Documento& documento);

struct LugarParcela {
  int linha;     // from the first instalment line
  bool direita;  // the right map, else the left one
};
struct Parcelas {
  int primeiraLinha;
  std::span<const LugarParcela> lugares;
  engine::Mapa esquerda;
  engine::Mapa direita;
};
void ImprimeParcelas(DocumentoNotaAvulsa& documento, const Parcelas& parcelas);

struct Fatiado {
  int coluna;
  int largura;
  int fatias;              // at most this many slices
  int colunaOutras = 0;    // the column of the slices after the first (0: the same)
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
};
void ImprimeCorpo(DocumentoNotaAvulsa& documento, const CorpoNotaAvulsa& corpo);

struct Produtor {
  int primeiraLinha;
  Fatiado produtor{5, 48, 3};
  Fatiado adicionais{5, 48, 6};
};
void ImprimeProdutorEAdicionais(DocumentoNotaAvulsa& documento, const Produtor& produtor);

struct TabelaIcms {
  int primeiraLinha;
  engine::Mapa linha;
};
void ImprimeTabelaIcms(DocumentoNotaAvulsa& documento, const TabelaIcms& tabela);

struct ListaNcm {
  int linha;
  std::array<int, 4> colunas;
};
void ImprimeNcm(DocumentoNotaAvulsa& documento, const ListaNcm& lista);

void ImprimeItensRepetidos(DocumentoNotaAvulsa& documento, int primeiraLinha, engine::Mapa linha);

}  // namespace vorna::standalone

// The printing conventions of the standalone-invoice forms, as blocks a layout gives its coordinates to.
//
// - Rules (engine::Regra) for the fields of the maps: the recipient's tax number by position ("00.000.000/0000-00"
//   for a foreign recipient, "E"), its state registration ("ISENTO" for "E"), the operation code in its printed form
//   (5101 as 5.101), the freight box (FRETE when the freight is the recipient's, TIPO_FRETE "2"; else "0,00"), the
//   amount in words of VALOR_TOTAL (a TExtenso of its own per invoice, upper-cased as outgoing::ExtensoMaiusculo:
//   letters a to z only) and the producer line as one text (outgoing::LinhaProdutor; nothing without a SIF).
// - ImprimeParcelas: the instalment rows (numero_titulo, data_vencimento, valor of the instalment query) at their
//   places from the first instalment line (comum::ImprimeParcelas); rows past the last place are not printed.
// - ImprimeCorpo: the body, counted against the layout's overflow style: each item at the next body line (its map),
//   its cleaned description (special characters out, lines joined) in slices, the first on the item's line and each
//   further one on a body line of its own; then the observation area on the line after the last item: the invoice's
//   OBSERVACOES_CORPO joined and sliced, the ICMS-group texts joined and sliced (first slice at one column, the others
//   at another); then, for CIF freight above 0, the CIF line, with one line left blank before it while the body has
//   fewer lines than the layout's threshold; then the overflow test (QuebraAborta: the message and the silent abort).
// - ImprimeProdutorEAdicionais: from the foot's first line, the producer line (outgoing::LinhaProdutor: only when the
//   company has a SIF) and the joined OBSERVACOES_ADICIONAIS, each in slices on lines of their own.
// - ImprimeTabelaIcms: the rows of the ICMS-table query as the ICMS lines of comum::ImprimeResumoIcms; gives the
//   number of rows.
// - ImprimeNcm: the invoice's distinct fiscal classifications as comum::ImprimeClassificacoes prints them.
// - ImprimeItensRepetidos: every item again, one line each from a first line, with its map.
// The named queries (instalments, ICMS-group texts, ICMS table, NCM list) carry the layout's tag.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "printing/common/blocos_comuns.h"
#include "printing/common/standalone_run.h"
#include "printing/engine/engine.h"

namespace vorna::standalone {

std::optional<std::string> DocumentoDestinatario(engine::Documento& documento, const char*);
std::optional<std::string> InscricaoDestinatario(engine::Documento& documento, const char*);
std::optional<std::string> Cfop(engine::Documento& documento, const char*);
std::optional<std::string> CaixaFrete(engine::Documento& documento, const char*);
std::optional<std::string> ExtensoDoTotal(engine::Documento& documento, const char*);
std::optional<std::string> ProdutorDaNota(engine::Documento& documento, const char*);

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

int ImprimeTabelaIcms(DocumentoNotaAvulsa& documento, const comum::ColunasResumo& colunas);

struct ListaNcm {
  int linha;
  std::array<int, 4> colunas;
};
void ImprimeNcm(DocumentoNotaAvulsa& documento, const ListaNcm& lista);

void ImprimeItensRepetidos(DocumentoNotaAvulsa& documento, int primeiraLinha, engine::Mapa linha);

}  // namespace vorna::standalone

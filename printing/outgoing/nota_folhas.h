// The multi-sheet, pre-numbered outgoing-invoice family: the invoice already holds its number, its items run over
// as many sheets as they need (QuebraFolhas: "A TRANSPORTAR" / "DE TRANSPORTE", "Folha 01 / 03 - Continua..."),
// and the run marks each invoice printed with its company's series.
//
// ExecutaNotaSaidaFolhas(janela, layout, ganchos) runs it:
//   the print confirmation (PrintDialog1) where the layout asks it: not confirmed, nothing is set or printed;
//   the geometry; the selection (key 0 of VORNA.CLAUSULA_IN in the order of the stored number); then per invoice:
//   - before its report opens: the printer port of its invoicing type where the layout looks it up (no port: the
//     warning "Não há cadastro de porta para impressão para o tipo de faturamento." and the silent stop), and the
//     company's series (none, where the layout requires it: the warning naming the company and the silent stop),
//     so that an invoice that cannot be marked is not printed either;
//   - Abrir (with the set-up dialog where the layout asks it), NumeroProximaNota := the stored number;
//   - the header map with the first sheet's own fields and hook, the item rows through QuebraFolhas (the sheet count from a
//     dry pass over the rows the walk prints), the layout's `aposItens` hook for the rest of the last sheet, the
//     last sheet's map and the foot map;
//   - Fechar, then the write-back block with the layout's tag (every invoice, preview too, unless the layout skips
//     invoices already printed). A failing printer leaves its invoice unmarked; the error goes on to the host.
#pragma once

#include <functional>
#include <string>

#include "printing/engine/engine.h"
#include "printing/outgoing/documento_nota_faturada.h"

namespace vorna::outgoing {

inline constexpr const char* kMensagemSemPorta = "Não há cadastro de porta para impressão para o tipo de faturamento.";

// A statement's line with the layout's tag: `antes`, the tag and a blank (nothing when the tag is ""), `depois`.
std::string ComTag(const char* antes, const char* tag, const char* depois);

// The invoicing type of an invoice: 4 for especie "NS" of category "99", 5 for "NA" of "150", 3 otherwise.
int TipoFaturamento(const std::string& especie, const std::string& categoria);

enum class RegraSerie : std::uint8_t {
  Obrigatoria,    // PARAMETROS.serie; a company without one is refused
  UmSemControle,  // "1" when controla_numeracao_nota is 0 (a company without parameters too), else PARAMETROS.serie
                  // as it stands (none writes none)
};

struct RunFolhas {
  const char* tag = "";            // the statements' tag, "/*PRG#6197*/"; "" for none
  bool portaPorTipo = false;       // the printer port by invoicing type
  bool confirma = false;           // PrintDialog1 before anything
  bool setup = false;              // Abrir is followed by the set-up dialog
  RegraSerie serie = RegraSerie::Obrigatoria;
  bool pulaImpressa = false;       // no write-back for an invoice already printed
};

struct ItensFolhas {
  const char* consulta = "Q_Item_Nota_Frig";  // the window's query whose SQL the item rows take
  engine::Mapa produto;            // a row with a product code
  engine::Mapa texto;              // a row without product code nor body text
  int colunaTextoCorpo = 0;        // a body text row, through ImprimeTextoCorpo without count
  engine::Mapa corpo{};            // a body text row on one line, as this map prints it (instead of ImprimeTextoCorpo)
  engine::PulaLinha pula = nullptr;
};

struct LayoutNotaFolhas {
  engine::Geometria geometria;
  RunFolhas run;
  engine::Quebra quebra;           // QuebraFolhas: places, labels, continuation foot, header of a new sheet
  engine::Mapa cabecalho;          // every sheet (also the quebra's cabecalhoFolha)
  engine::Mapa primeiraFolha{};    // fields of the first sheet only
  void (*aposPrimeiraFolha)(DocumentoNotaFaturada&) = nullptr;  // what else the first sheet alone prints
  ItensFolhas itens;
  engine::Mapa ultimaFolha{};      // after the hook: "Folha m / m" and whatever the last sheet alone prints
  engine::Mapa rodape{};           // the foot of every sheet (repeated in the continuation foot)
};

using GanchoFolhas = std::function<void(DocumentoNotaFaturada&)>;

void ExecutaNotaSaidaFolhas(TF_Nota_Faturada** janela, const LayoutNotaFolhas& layout, const GanchoFolhas& aposItens);

}  // namespace vorna::outgoing

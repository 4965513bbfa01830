// The Jorvel family of outgoing invoices (Jorvel, JorvelNorte, Gadrin, Rulmet): one report for the whole selection,
// a new sheet per invoice, a fixed item area with no overflow handling, and every printed invoice written back.
//
// A layout is one LayoutJorvel written with designated initialisers: its gate, its printer component and geometry,
// the billing methods that take the item SQL of Q_Item_Nota_MetodoC, its number rule, the item area's places, its
// maps (header, item row, foot, stub), the observation lines and the slaughter lines as data, and one hook for what
// stays code. ExecutaNotaSaidaJorvel runs it:
//   the billing method (ConfigValue calculo_faturamento); the gate: PrintDialog1 before anything (a refusal ends the
//   run with nothing opened, printed or written) or the set-up dialog after Abrir (a cancel is the silent abort);
//   the geometry, one Abrir, then the selection (key 0 of VORNA.CLAUSULA_IN in the order of the stored number). Per
//   invoice: a number in mode 0 whatever the invoice's situation (an invoice already printed is renumbered), the
//   header map, the item rows, the body observations wrapped at 61 from a start line chosen by the item count, the
//   company's parameters, the destination's freight and the invoice's weight, the foot map, the observation lines,
//   the hook, the slaughter lines and the stub map; then Q_Atualiza_Nota (in preview too, since a previewed invoice
//   can still be printed from the preview) and the next number in a mode above 0; NovaPagina between invoices and
//   one Fechar. Failure: the sheets of the invoice that stopped are dropped, the report is closed and the error goes
//   on; invoices written back before it stay printed and numbered.
#pragma once

#include <array>

#include "printing/engine/engine.h"
#include "printing/outgoing/documento_nota_faturada.h"
#include "printing/outgoing/nota_saida.h"

namespace vorna::outgoing {

enum class PortaoJorvel : std::uint8_t { DialogoImpressao, Setup };

// The lines of Q_Observacao, each wrapped at 61: from `linha` while the line is at most `ultima`, at `coluna` with
// `fonte`. linha 0: they follow the body observations on the next lines, with no limit.
struct ObservacoesJorvel {
  int linha = 0;
  int ultima = 0;
  int coluna = 0;
  int fonte = engine::kImp;
};

// The slaughter lines: the plant's name and its city, state and CNPJ (an installation setting) on two lines from
// `linha`, for company 1 with an order category below 210 (with the layout's text `empresa1`) and for company 2.
// linha 0: none.
struct LinhasAbate {
  int linha = 0;
  int fonte = engine::kImp;
  const char* empresa1 = nullptr;
};

struct LayoutJorvel {
  PortaoJorvel portao = PortaoJorvel::DialogoImpressao;
  bool rdprint4 = false;                   // prints on RDprint4, else on RDprint
  bool comGeometria = true;                // false: the component's own lines, columns and pitch
  engine::Geometria geometria{};
  std::array<const char*, 2> metodos{};    // billing methods whose items come from Q_Item_Nota_MetodoC
  bool evitaSeisZeros = false;             // numbering: 1000000 becomes 1000001
  int primeiraLinhaItem = 0;
  std::array<int, 3> linhaCorpo{};         // body observations: up to 9 items, 10 to 12, more than 12
  int colunaCorpo = 11;
  engine::Mapa cabecalho;
  engine::Mapa item;                       // an item row, at its line
  engine::Mapa fecho;                      // totals, carrier, volumes
  ObservacoesJorvel observacoes{};
  LinhasAbate abate{};
  engine::Mapa canhoto;
  GanchoNota aposObservacoes = nullptr;    // after the observation lines, before the slaughter lines
};

void ExecutaNotaSaidaJorvel(TF_Nota_Faturada** janela, const LayoutJorvel& layout);

// ---- the family's rules and steps ------------------------------------------------------------------------------

// The number in "000000", a longer number by its last six digits.
std::optional<std::string> NumeroSeisDigitos(engine::Documento& nota, const char*);
// The client's tax number: the CNPJ pieces for a legal person ("J"), the CPF pieces for any other.
std::optional<std::string> CpfCnpjCliente(engine::Documento& nota, const char*);
// The state registration as the database function VORNA.formata_rg_inscricao formats it.
std::optional<std::string> InscricaoFormatada(engine::Documento& nota, const char*);
// The first five characters of the server's time.
std::optional<std::string> HoraServidor(engine::Documento& nota, const char*);
// The carrier's tax number in the CNPJ pieces when it has exactly 14 characters, else as stored.
std::optional<std::string> CnpjTransportadora(engine::Documento& nota, const char*);
// The species of volumes: the invoice's when the last item's quantity is at most 1, else "DIVERSOS".
std::optional<std::string> EspecieVolumes(engine::Documento& nota, const char*);
// The slaughter lines are printed for this invoice.
bool ComAbate(engine::Documento& nota);
// The second slaughter line of company 1 or 2 (VORNA_ABATE_EMPRESA_1, VORNA_ABATE_EMPRESA_2, with defaults).
std::string LinhaPlantaAbate(int empresa);

// The fiscal-seal line: "ESTA NF ACOMPANHA SELO FISCAL N. " and SELO_FISCAL, when Q_Parametros (as it stands) uses
// seals.
constexpr engine::Campo LinhaSeloFiscal(int linha, int coluna, int fonte) {
  return {.linha = linha, .coluna = coluna, .dado = engine::Cab("SELO_FISCAL"),
          .prefixo = "ESTA NF ACOMPANHA SELO FISCAL N. ", .fonte = fonte,
          .condicao = engine::SeIgual(engine::Consulta("Q_Parametros", "UTILIZA_SELO_FISCAL"), "1")};
}

}  // namespace vorna::outgoing

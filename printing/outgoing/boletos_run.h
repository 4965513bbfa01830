// Bank slips: one slip per row of the host's slip query on a bank's pre-printed form, numbered consecutively from
// the host's first number, each number recorded on its receivable. A layout is a LayoutBoleto (the preset run
// kRunBoletos with the form's geometry or none, its print map, whether it prints the observation lines), run by
// engine::Executa:
//   the host's query is opened and `numero_primeiro_boleto` of its first row is the first slip number; the layout's
//   geometry (if any); one report for the run, its set-up dialog right after Abrir (cancelled: nothing is numbered,
//   marked or printed); for each row, a new sheet after the first, the map (the slip number as the working value
//   Numero), then the record statement (registra_boleto: NUMERO_TITULO_BANCO := the number, SITUACAO := 'I', both
//   keys bound as floats, in preview as well) and "commit" on the same query; the number grows by 1 per row; Fechar.
//   Failure: the slips recorded before it stay recorded and are printed, the sheet of the slip that stopped is
//   dropped, the report is closed and the error goes on to the host. An empty query opens and closes the report and
//   records nothing.
//
// The columns the maps read are those of the host's query (compared without regard to case); a missing one stops the
// run with an error naming it. The host's query and printer are reached through the host's variables.
//
// Shared texts of the slip maps:
// - Data(coluna): the column's date as "dd/mm/yyyy" ("" when NULL).
// - Moeda(coluna): the column as currency, FormatCurrency ("R$ 1.234,50"; NULL is R$ 0,00).
// - LinhaObservacao("1" / "2"): the observation text of the slip, characters 1 to 55 on the first line, 56 to 166 on
//   the second; nothing when the text (or that part of it) is empty. The text is read per slip for a layout with
//   `observacoes`: when ConfigValue("CODIGO_COOPERATIVA") is above 0, "Nota Fiscal: " and the Observacao2 of every
//   observation row of the receivable joined by "/" (observacao_boleto, seq bound as an integer); else, or without
//   a row, empty.
// - kMascaraValorBoleto / kMascaraNumeroBoleto: the amount with thousands separators and two decimals ("1.234,50"),
//   the slip number without decimals ("1.000").
// - kEnderecoBairro, kCepCidade, kCepCidadeUf, kRazaoCnpj: the payer's lines joined by " - " (engine::Juncao).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "printing/engine/engine.h"
#include "printing/engine/layout.h"
#include "printing/engine/registro.h"

namespace vorna::comum {

inline constexpr const char* kMascaraValorBoleto = "#,##0.00";
inline constexpr const char* kMascaraNumeroBoleto = "#,##0";

std::optional<std::string> Data(engine::Documento& boleto, const char* coluna);
std::optional<std::string> Moeda(engine::Documento& boleto, const char* coluna);
std::optional<std::string> LinhaObservacao(engine::Documento& boleto, const char* linha);

inline constexpr engine::Campo kEnderecoBairro[] = {{.dado = engine::Cab("ENDERECO")},
                                                    {.dado = engine::Cab("BAIRRO"), .prefixo = " - "}};
inline constexpr engine::Campo kCepCidade[] = {{.dado = engine::Cab("CEP")},
                                               {.dado = engine::Cab("CIDADE"), .prefixo = " - "}};
inline constexpr engine::Campo kCepCidadeUf[] = {{.dado = engine::Cab("CEP")},
                                                 {.dado = engine::Cab("CIDADE"), .prefixo = " - "},
                                                 {.dado = engine::Cab("UF"), .prefixo = " - "}};
inline constexpr engine::Campo kRazaoCnpj[] = {{.dado = engine::Cab("RAZAO_SOCIAL")},
                                               {.dado = engine::Cab("CNPJ_CLIENTE"), .prefixo = " - "}};

// The slip forms of the banks: 24 lines of 82 columns at 12 characters per inch; the lines per inch and the spooler
// as the component has them.
inline constexpr engine::Geometria kGeometriaBoleto{
    .linhas = 24, .colunas = 82, .lpp = engine::kLppDoComponente, .tamanhoPadrao = TamanhoFonte::Cpi12, .gerenciadorDoHost = true};

// The host's slip query and printer as a document: the query is the header, the observation text of the slip being
// printed its one window value; it keeps the number the next slip bears.
class DocumentoBoleto : public engine::Documento {
 public:
  DocumentoBoleto(TQuery** boletos, TRDprint** impressora) : boletos_(boletos), impressora_(impressora) {}

  TRDprint& RD() override;
  TQuery& Cabecalho() override;
  TQuery& Itens() override;
  TQuery& Consulta(std::string_view nome) override;
  Variant Janela(std::string_view nome) override;
  void DefineJanela(std::string_view nome, const Variant& valor) override;

  double proximoNumero = 0;

 private:
  TQuery** boletos_;
  TRDprint** impressora_;
  std::string observacao_;
};

// The family's data: the slip's map and whether it prints the observation lines.
struct Boletos {
  engine::Mapa mapa;
  bool observacoes = false;  // the map prints LinhaObservacao
};

// The family's run: one report for the run with its set-up dialog right after Abrir (the print button as the host
// left it), the host's query read before it.
inline constexpr engine::Run kRunBoletos{
    .relatorio = {.posse = engine::PosseRelatorio::UmParaARun, .botaoImprimir = false},
    .especie = DocumentKind::Boleto};

using LayoutBoleto = engine::Layout<DocumentoBoleto, Boletos>;

// The host's query opened; the first slip's number is its first row's numero_primeiro_boleto.
void SelecionaBoletos(DocumentoBoleto& boleto, const Boletos& layout);
// The slip (its number the working value Numero).
void ImprimeBoleto(DocumentoBoleto& boleto, const Boletos& layout);
// The slip's number on its receivable, committed at once; the next slip takes the next number. Each slip's number
// holds as soon as it is laid out, also in preview: the bank knows it by it.
void RegistraBoleto(DocumentoBoleto& boleto, const Boletos& layout, bool preview);

// A slip layout: the preset run with the form's geometry, or with the component's own page settings (none given;
// its map is checked against the component's default page).
constexpr LayoutBoleto FormaBoleto(const Boletos& familia, std::optional<engine::Geometria> geometria) {
  engine::Run run = kRunBoletos;
  run.aplicaGeometria = geometria.has_value();
  if (geometria) run.geometria = *geometria;
  return {.run = run, .familia = familia, .seleciona = SelecionaBoletos, .imprime = ImprimeBoleto,
          .escreve = RegistraBoleto};
}

// What a slip layout registers: its geometry and its map.
engine::RegistroLayout RegistroBoleto(const LayoutBoleto& layout);

}  // namespace vorna::comum

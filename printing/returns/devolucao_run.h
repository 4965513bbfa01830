// The return print run: the family's preset run (kRunDevolucao) and its hooks, on the engine's one run.
//
// The owner a return export receives is the host's returns window (TF_Devolucao_Nota_Saida). A layout is a
// `LayoutDevolucao` (geometry and the family's data: statements, maps, body, references, stub); its routine builds
// the `DocumentoDevolucao` and runs the layout (engine::Executa), after a `DespachaDevolucao` where the layout
// dispatches by company.
//
// The run (one report for the run, engine::PosseRelatorio::UmParaARun):
//   1. the owner must be the returns window, else a clear error before anything is opened;
//   2. geometry; Abrir and the set-up dialog (a cancelled dialog is the silent stop: nothing printed or written);
//   3. PropriedadeRural read once; the rural-property query; the main query, with the property's address in place of
//      the customer's when the property has a row; every query is created with the owner as its owner;
//   4. per return (a new sheet from the second on): the stored number (NOTA_ENTRADA); the header; a new item query,
//      its rows from the first body line, one per row by kind (text, discount, product); a blank line and the
//      observations in slices, one body line each; the paging check (QuebraAborta: the message and the silent stop);
//      the foot (totals, carrier, volumes); the references; the stub; the status block on a new query unless the
//      status test finds the return already printed or cancelled (in preview as well);
//   5. Fechar. A stop or an error drops the sheets of the return that stopped, sends those of the returns written
//      back before it, and goes on to the host; a report with nothing on it sends nothing.
// Queries created with the owner go with the owner, but for the names the layout frees when its run ends.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "printing/engine/engine.h"
#include "printing/engine/fatias.h"
#include "printing/engine/layout.h"
#include "printing/engine/linhas.h"
#include "printing/engine/registro.h"
#include "printing/returns/devolucao_despacho.h"
#include "printing/returns/devolucao_documento.h"
#include "printing/returns/devolucao_familia.h"
#include "vorna/devolucao_nota_saida.h"

namespace vorna::returns {

// The stored number: the entry invoice's NOTA_ENTRADA.
double NumeroDaNotaEntrada(engine::Documento& documento);
// The customer's CPF or CNPJ by position, by TIPO_PESSOA (rule of a field).
std::optional<std::string> DocumentoClienteDevolucao(engine::Documento& documento, const char*);
// The carrier's CNPJ or CPF by its entity type (TIPO_PESSOA_TRANSP; rule of a field): "J" through FormatCnpj, "F"
// through FormatCpf, when CGC_TRANSPORTADORA holds a digit; a text without digit (".", "ISENTO"), another type or
// none (a return without carrier) prints as stored.
std::optional<std::string> DocumentoTransportadoraPorTipo(engine::Documento& documento, const char*);
// "NOTA FISCAL Nro. <n> EMITIDA EM: <date>" of the references query's current row (rule of a field).
std::optional<std::string> ReferenciaNota(engine::Documento& documento, const char*);
// The carrier's CNPJ whatever its entity type (rule of a field): through FormatCnpj when CGC_TRANSPORTADORA holds a
// digit; a text without digit ("." or none: a return without carrier) prints as stored.
std::optional<std::string> CnpjTransportadora(engine::Documento& documento, const char*);
// The header's operation code as printed ("1202": "1.202"; rule of a field).
std::optional<std::string> CodigoOperacaoDevolucao(engine::Documento& documento, const char*);
// The client's CPF or CNPJ by TIPO_PESSOA with the fixed zero CNPJ for a foreign client ("E"), and its state
// registration, "ISENTO" for a foreign client (rules of fields).
std::optional<std::string> DocumentoClienteOuEstrangeiro(engine::Documento& documento, const char*);
std::optional<std::string> InscricaoClienteOuIsento(engine::Documento& documento, const char*);
// The lines the references block of the return just printed took: its label and the references listed (at most
// the layout's maximum); 0 when the return refers to no outgoing invoice or the layout prints no references.
int LinhasDasReferencias(DocumentoDevolucao& documento, const Devolucao& layout);

// The status block's parameters and the return's own status test ("I" and "C" are not written).
inline constexpr engine::Parametro kParametrosAtualiza[] = {
    {"nota", engine::Numero()},
    {"ID_DEVOLUCAO_CLIENTE", engine::Cab("ID_DEVOLUCAO_CLIENTE")},
    {"empresa", engine::Cab("CODIGO_EMPRESA")},
};
inline constexpr const char* kImpressaOuCancelada[] = {"I", "C"};
inline constexpr engine::EscritaRetorno kEscritaSituacaoDevolucao{
    .bloco = {.consulta = kConsultaAtualiza, .parametros = kParametrosAtualiza},
    .emPreview = true,
    .colunaSituacao = "SITUACAO_DEVOLUCAO",
    .situacoesImpressas = kImpressaOuCancelada,
};
// The same block where the test reads the entry invoice's status.
inline constexpr engine::EscritaRetorno kEscritaSituacaoEntrada{
    .bloco = kEscritaSituacaoDevolucao.bloco,
    .emPreview = true,
    .colunaSituacao = "SITUACAO",
    .situacoesImpressas = kImpressaOuCancelada,
};

// The family's run: the geometry, then one report for the run with its set-up dialog (the print button as the host
// left it); the property and the main query once the report is open; the status block, in preview as well.
inline constexpr engine::Run kRunDevolucao{
    .selecao = engine::MomentoSelecao::ComRelatorioAberto,
    .relatorio = {.posse = engine::PosseRelatorio::UmParaARun, .botaoImprimir = false},
    .escrita = kEscritaSituacaoDevolucao,
    .colunaChave = "ID_DEVOLUCAO_CLIENTE",
};

using LayoutDevolucao = engine::Layout<DocumentoDevolucao, Devolucao>;

// The run's first steps, once the report is open: the property (read once per run) and the main query.
void AbreCabecalho(DocumentoDevolucao& documento, const Devolucao& layout);
// One return: its stored number, the header, the body, the foot, the references and the stub.
void ImprimeDevolucao(DocumentoDevolucao& documento, const Devolucao& layout);

// After a return's write-back: the status block's query freed when the layout frees it once used.
void LiberaAposEscrita(DocumentoDevolucao& documento, const Devolucao& layout, bool preview);
// After a return's write-back: the after-print block's query freed.
void LiberaAposImpressao(DocumentoDevolucao& documento, const Devolucao& layout, bool preview);

// The return's references as one text (rule of a field or a parameter): the argument, then the NOTA_SAIDA of each row
// of the references query opened again for the current return, joined by "/"; empty when it refers to none.
std::optional<std::string> ReferenciasEmTexto(engine::Documento& documento, const char* prefixo);

// The observation's lines below the last item row (ObservacaoDevolucao::SobOUltimoItem): the observations joined
// and trimmed, in slices of larguraObservacao, rounded up; 0 for none.
int LinhasDaObservacao(DocumentoDevolucao& documento, const Devolucao& layout);

// The series-6 number (Devolucao::numera). With the configuration's controla_formulario 0 (a NULL or a missing row is
// not 0) a return not yet printed (SITUACAO_DEVOLUCAO other than "I") is numbered under the sequence lock
// (BloqueiaSequencia, held until the next commit: its status block's, or AvancaSequenciaSemEscrita's): the larger of
// the company's series-6 maximum plus one (0 when it has no series-6 invoice) and its sequence plus one, since the
// status block records the number in the sequence only, never in a series-6 invoice, so the maximum alone would give
// the next workstation the same number. A company without a sequence row is refused (ProximaNotaDaEmpresa). Any other
// return bears its stored NOTA_ENTRADA and takes no lock. Sets Trabalho::Numero, marks kMarcaNumeroNovo when it took
// one, and gives it.
inline constexpr int kMarcaNumeroNovo = 31;
double NumeroSerie6(DocumentoDevolucao& documento, const Devolucao& layout);
// After a return's write-back (the layout's escreve): the status block's query freed, and a new number (kMarcaNumeroNovo)
// the status test kept from the block ("I" or "C") recorded all the same: the company's sequence moved up to it and
// committed (which ends the lock), so the next return does not print it again. The return itself stays unwritten.
void AvancaSequenciaSemEscrita(DocumentoDevolucao& documento, const Devolucao& layout, bool preview);

// The family's run with a form's geometry and its switches: the print confirmation before anything and no set-up
// dialog; the entry invoice's status test.
constexpr engine::Run RunDaDevolucao(const engine::Geometria& geometria, const Devolucao& familia) {
  engine::Run run = engine::ComGeometria(kRunDevolucao, geometria);
  if (familia.abertura == AberturaDevolucao::ConfirmaImpressao) {
    run.portao = engine::Portao::AntesDaSelecao;
    run.relatorio.setup = false;
  }
  if (familia.situacaoTestada == SituacaoTestada::DaEntrada) run.escrita = kEscritaSituacaoEntrada;
  return run;
}

// A layout of the family: the preset run with the form's geometry.
constexpr LayoutDevolucao FormaDevolucao(const engine::Geometria& geometria, const Devolucao& familia) {
  return {.run = RunDaDevolucao(geometria, familia),
          .familia = familia,
          .seleciona = AbreCabecalho,
          .imprime = ImprimeDevolucao,
          .escreve = familia.usoDasConsultas == UsoDasConsultas::DeUmUso ? LiberaAposEscrita : nullptr};
}

// A layout's whole run on the owner and report component an export hands over.
void ExecutaDevolucao(TComponent* dono, TRDprint* rd, const LayoutDevolucao& layout);

// What a layout of the family registers: its geometry and its maps.
engine::RegistroLayout RegistroDaDevolucao(const LayoutDevolucao& layout);
// For an export that prints more than one form (a company's form of its own, the forms its dispatch routes to):
// the maps of `outra` added to the registration under "<prefixo> <map>", checked against the registration's
// geometry.
void JuntaForma(engine::RegistroLayout& registro, const LayoutDevolucao& outra, const char* prefixo);

}  // namespace vorna::returns

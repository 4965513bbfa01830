// The shared formats of the certificate and guide forms, as print-map pieces (masks, widths) and named rules that the
// fields of a layout name (engine::PorRegra). Rules read the window through the document (DocumentoCertificado).
//
// - Weights: ",0.000" right-aligned to 15; counts: ",0.00" right-aligned to 10 (decimal comma, thousands point).
// - Copies: the field Janela("edVias.Numero") with the mask "00" (0 while edVias still shows its own name).
// - Temperatura: the text of edGrau1, one blank, the text of edGrau2.
// - HoraLacre: the seal time in the long time format "hh:nn:ss", also when it is 0. HoraLacreSeNaoZero(argument): the
//   same when the time is not 0; at 0 the argument's text, or nothing without one.
// - DataHoje(mask): the workstation's date now in a FormatDateTime mask ("dd", "yyyy", "yy"); MesHoje: MonthName of
//   its month (the date taken apart with SplitDateTime).
// - SifCertificado: "SIF - " and the text of EdtSif as typed when it is not blank once trimmed, else "SIF - " and SIF
//   of Q_Relatorio's current row.
// - TransporteCertificado: the text of edMeioTransporte when it is not empty (blanks are text), else "ROD: " and the
//   text of edPlaca.
// - SerieGuia: "3" when the text of edSerie is exactly "1", else that text as typed.
// - TextoFixo(setting): the installation's fixed text of that name (textos_fixos.h).
// - MetodoC(): the configuration's calculo_faturamento is "METODO_C" (no configuration row is not); one read.
// - The window's page printers read three conditions once per call into flags of their document
//   (Trabalho::defineMarca): kMarcaMetodoC, kMarcaImprimeDados (IMPRIME_DADOS_CERTIFICADO of
//   Q_Verifica_Imprime_Dados is 1) and kMarcaDiversos (the window's Diversos). The rules below that name a flag read
//   it there.
// - MesHojeLongo: MonthNameLong of today's month. DataEmissao(mask) / MesEmissao: the same parts of DATA_EMISSAO of
//   Q_Relatorio's current row.
// - TransporteRodoviario: "Rodoviário - " and the text of edMeioTransporte under kMarcaImprimeDados, else the text
//   alone.
// - kTextoInspecao (a joined value, engine::Juncao): ESTABELECIMENTO_ORIGEM of the current row, "- S.I.F " and the
//   text of EdtSif as it stands (its own name while nobody typed one). EstabelecimentoOuInspecao: the text of
//   edtEstabelecimentoOrigem when it is not empty, else that inspection text.
// - EmpresaHost(column): that column (NOME_EMPRESA, CIDADE) of the host's HostCompanyDataset (GlobalCompanyWindow);
//   a window or dataset the host has not published raises an error naming it.
// - ConsignatarioJanela / DestinoJanela: ConsignatarioOuDiversos / DestinoOuDiversos of the document's window.
// - MarcaOuTextoFixo(setting): MARCA of the current row as it comes when it is not blank once trimmed, else the
//   installation's fixed text of that name (a plant's "SIF nnnn").
// - InspecaoMarcaSif: under IMPRIME_DADOS_CERTIFICADO 1 of Q_Verifica_Imprime_Dados (read as a number), MARCA,
//   " - S.I.F " and SIF of the current row; otherwise ESTABELECIMENTO_ORIGEM, "- S.I.F " and the text of EdtSif as it
//   stands.
// - TransporteRodoviarioPlaca: under IMPRIME_DADOS_CERTIFICADO 1, "RODOVIARIO", then " - " and edMeioTransporte, then
//   " - " and edPlaca, each edit only when not blank once trimmed; otherwise edMeioTransporte when not blank (else
//   nothing), and when edPlaca is not blank " - " and the plate, an empty start becoming "RODOVIARIO" first. What is
//   appended is the edit's text as typed.
// - PrimeiroConsignatarioOuDiversos: "DIVERSOS" when the window's Diversos is set, else the run's
//   PrimeiroConsignatario (empty when Q_Relatorio has no row).
// - LinhaOuDiversos(column): "DIVERSOS" when the window's Diversos is set, else that column of Q_Relatorio's current
//   row (the forms that print the current row's consignee, not the first row's).
// - ImprimeDadosCertificado (a condition, engine::Se): IMPRIME_DADOS_CERTIFICADO of Q_Verifica_Imprime_Dados, read
//   as a number, is 1; NaoImprimeDadosCertificado: it is not.
// - EmpresaNotaAvulsa(column): that column (NOME_EMPRESA, CIDADE) of the issuing company's Q_Empresa on the host's
//   standalone-invoice window (GlobalStandaloneInvoiceWindow); a window or query the host has not published raises an
//   error naming it.
#pragma once

#include <optional>
#include <string>

#include "platform/report/rdprint.h"
#include "printing/engine/campo.h"

namespace vorna::certificados {

// The print-map vocabulary the certificate and guide layouts are written in (a layout that reads window values says
// engine::Janela, Janela being the window here), and the forms' two font sets: condensed 17 cpi for most of the
// text, 10 cpi for what stands large.
using engine::Ajuste;
using engine::Campo;
using engine::Dado;
using engine::Item;
using engine::PorRegra;
inline constexpr int k17 = FonteImpressao::Comprimir17;
inline constexpr int k10 = FonteImpressao::Normal10;

inline constexpr const char* kMascaraPeso = ",0.000";
inline constexpr int kLarguraPeso = 15;
inline constexpr const char* kMascaraQuantidade = ",0.00";
inline constexpr int kLarguraQuantidade = 10;
inline constexpr const char* kMascaraVias = "00";

inline constexpr int kMarcaMetodoC = 0;
inline constexpr int kMarcaImprimeDados = 1;
inline constexpr int kMarcaDiversos = 2;

inline constexpr engine::Campo kTextoInspecao[] = {
    {.dado = engine::Item("ESTABELECIMENTO_ORIGEM")},
    {.dado = engine::Janela("EdtSif"), .prefixo = "- S.I.F "},
};

bool MetodoC();

std::optional<std::string> Temperatura(engine::Documento& documento, const char*);
std::optional<std::string> HoraLacre(engine::Documento& documento, const char*);
std::optional<std::string> HoraLacreSeNaoZero(engine::Documento& documento, const char* textoZero);
std::optional<std::string> DataHoje(engine::Documento& documento, const char* mascara);
std::optional<std::string> MesHoje(engine::Documento& documento, const char*);
std::optional<std::string> SifCertificado(engine::Documento& documento, const char*);
std::optional<std::string> TransporteCertificado(engine::Documento& documento, const char*);
std::optional<std::string> SerieGuia(engine::Documento& documento, const char*);
std::optional<std::string> TextoFixo(engine::Documento& documento, const char* setting);
std::optional<std::string> MesHojeLongo(engine::Documento& documento, const char*);
std::optional<std::string> DataEmissao(engine::Documento& documento, const char* mascara);
std::optional<std::string> MesEmissao(engine::Documento& documento, const char*);
std::optional<std::string> TransporteRodoviario(engine::Documento& documento, const char*);
std::optional<std::string> EstabelecimentoOuInspecao(engine::Documento& documento, const char*);
std::optional<std::string> EmpresaHost(engine::Documento& documento, const char* coluna);
std::optional<std::string> ConsignatarioJanela(engine::Documento& documento, const char*);
std::optional<std::string> DestinoJanela(engine::Documento& documento, const char*);
std::optional<std::string> MarcaOuTextoFixo(engine::Documento& documento, const char* setting);
std::optional<std::string> InspecaoMarcaSif(engine::Documento& documento, const char*);
std::optional<std::string> TransporteRodoviarioPlaca(engine::Documento& documento, const char*);
std::optional<std::string> PrimeiroConsignatarioOuDiversos(engine::Documento& documento, const char*);
std::optional<std::string> LinhaOuDiversos(engine::Documento& documento, const char* coluna);
bool ImprimeDadosCertificado(engine::Documento& documento);
bool NaoImprimeDadosCertificado(engine::Documento& documento);
std::optional<std::string> EmpresaNotaAvulsa(engine::Documento& documento, const char* coluna);

}  // namespace vorna::certificados

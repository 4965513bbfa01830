// What Rulmet's outgoing and standalone forms print alike below their totals: the freight service's retention lines,
// the heading of the ICMS table, company 6's ICMS summary, the stub line, and the line of business whose companies
// keep their own ICMS beside a substitution. Each form keeps its own conditions for when it prints them.
//
// - LinhaRetencao: a retention line, its label followed by the amount in "#,###,##0.00" right-aligned to 12.
// - ResumoIcmsEmpresa6: "BASE ICMS(R$ " + the base in "##,###,##0.00" + ")" for an invoice of company 6 that
//   debits ICMS (base_icms_empresa6, a query of its own freed after use, also on an error); nothing otherwise.
// - RetemIcmsProprio: the company's line of business is "SOAP" (CompanyBusinessLine).
#pragma once

#include <optional>
#include <string>

namespace vorna::comum {

inline constexpr const char* kTituloConvenio = "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)";
inline constexpr const char* kRotuloValorPrestacao = "VALOR DA PRESTACAO R$        ";
inline constexpr const char* kRotuloBaseRetencao = "BASE DE CALCULO    R$        ";
inline constexpr const char* kRotuloIcmsRetido = "ICMS A SER RETIDO  R$        ";
// The firm that answers for the retained ICMS; the standalone form closes the sentence with ".", the outgoing one
// does not.
inline constexpr const char* kResponsavelIcms = "RESPONSAVEL PELO ICMS - BELCOR EXPORT. DE ALIM. E LOGISTICA LTDA";
inline constexpr const char* kTituloTabelaIcms =
    "Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota";
inline constexpr const char* kCanhotoRulmet = "FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO.";
inline constexpr const char* kRamoRetemIcms = "SOAP";

std::string LinhaRetencao(const char* rotulo, double valor);
std::optional<std::string> ResumoIcmsEmpresa6(double sequencialNotaSaida);
bool RetemIcmsProprio(double empresa);

}  // namespace vorna::comum

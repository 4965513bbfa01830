// The certificate window's shared methods and the edible-products query, as library functions taking the window
// (the host's window type holds data only).
//
// - VerificaConsignatarioDestino(w): stores CONSIGNATARIO and DESTINO of Q_Relatorio's current row in
//   ConsignatarioAtual and DestinoAtual (on every call); the first time only (DiversosVerificado false), sets Diversos
//   to whether ConsignatarioAnterior differs from ConsignatarioAtual and DestinoAnterior from DestinoAtual (exact
//   comparison), then DiversosVerificado. Nothing here ever clears DiversosVerificado.
// - ConsignatarioOuDiversos(w) / DestinoOuDiversos(w): "DIVERSOS" when Diversos, else ConsignatarioAnterior / DESTINO
//   of Q_Relatorio's current row.
// - RemoveQuebraLinha(w, t): each CR and LF among the first n characters of t becomes a blank, n being the length of
//   t without its leading and trailing blanks and control characters; same length, not trimmed.
// - ConsultaComestivel(rd, tag): the edible flag of the invoice the host's standalone-invoice window shows (its
//   Q_NotaSaida): COMESTIVEL of the first row of the edible-products query, bound to the invoice's number and company.
//   No row: "Não há produtos para imprimir!" with the error icon through rd's dialogs port, then the silent abort.
//   The query is the library's own on "Data_Base" and is freed on every path. `tag` is one of the kTag* texts, or
//   null for the untagged query.
// - TextoConsultaComestivel(tag): the query's SQL lines, as sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db.h"
#include "platform/report/rdprint.h"
#include "platform/ui/control.h"
#include "platform/ui/kit.h"
#include "vorna/certificado_inspecao.h"

namespace vorna::certificados {

using Janela = TF_Rel_Nota_Avulsa_Certificado_Inspecao;

inline constexpr const char* kMensagemSemProdutos = "Não há produtos para imprimir!";
inline constexpr const char* kDiversos = "DIVERSOS";

// The tag comments some layouts write after SELECT in the edible-products query.
inline constexpr const char* kTagCertificadoBrenvaleAbrisk = "/*PRG#8276*/";
inline constexpr const char* kTagCertificadoFyldor = "/*PRG#8156*/";
inline constexpr const char* kTagGuiaBrenvaleAbrisk = "/*PRG#8275*/";
inline constexpr const char* kTagCertificadoJastorIlvane = "/*PRG#8938*/";
inline constexpr const char* kTagGuiaJastor = "/*PRG#8939*/";
inline constexpr const char* kTagCertificadoHadrel = "/*PRG#8990*/";

void VerificaConsignatarioDestino(Janela& janela);
std::string ConsignatarioOuDiversos(Janela& janela);
std::string DestinoOuDiversos(Janela& janela);
std::string RemoveQuebraLinha(Janela& janela, std::string_view texto);

std::vector<std::string> TextoConsultaComestivel(const char* tag);
double ConsultaComestivel(TRDprint& rd, const char* tag);

}  // namespace vorna::certificados

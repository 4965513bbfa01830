// Rules that many forms print: each written once here, named by the fields of every family that prints it.
//
// A rule is a `Regra` (campo.h): it reads through the document and gives the field's text.
//   NumeroUltimosSeis: the number of the document as its box holds it, the last six characters of its plain text
//     (UltimosSeis, numeracao.h), the whole text when shorter.
//   HoraServidor / HoraServidorComSegundos: the database server's clock when the field is printed, "hh:nn" /
//     "hh:nn:ss" (read anew at each call, never cached for the run).
//   HoraEstacao: the workstation's clock when the field is printed, "hh:nn:ss".
//   CepComMascara: the header's CEP_CLIENTE as ddddd-ddd whatever the stored text (characters 1-5, "-", 6-8).
//   HoraDaData: the header column the field's argument names, from its 11th character on: on a stored date and time
//     "dd/mm/yyyy hh:nn:ss" the blank and the time; nothing of a date without a time.
//
// And the asterisks that void a box on a sheet the invoice leaves (catalogo.h, Anulado), by their number.
#pragma once

#include <optional>
#include <string>

#include "printing/engine/campo.h"

namespace vorna::engine {

std::optional<std::string> NumeroUltimosSeis(Documento& documento, const char*);
std::optional<std::string> HoraServidor(Documento& documento, const char*);
std::optional<std::string> HoraServidorComSegundos(Documento& documento, const char*);
std::optional<std::string> HoraEstacao(Documento& documento, const char*);
std::optional<std::string> CepComMascara(Documento& documento, const char*);
std::optional<std::string> HoraDaData(Documento& documento, const char* coluna);

namespace asteriscos {
inline constexpr const char* k1 = "*";
inline constexpr const char* k2 = "**";
inline constexpr const char* k3 = "***";
inline constexpr const char* k5 = "*****";
inline constexpr const char* k6 = "******";
inline constexpr const char* k7 = "*******";
inline constexpr const char* k8 = "********";
inline constexpr const char* k9 = "*********";
inline constexpr const char* k10 = "**********";
inline constexpr const char* k12 = "************";
inline constexpr const char* k13 = "*************";
inline constexpr const char* k16 = "****************";
inline constexpr const char* k19 = "*******************";
inline constexpr const char* k20 = "********************";
inline constexpr const char* k21 = "*********************";
inline constexpr const char* k40 = "****************************************";
}  // namespace asteriscos

}  // namespace vorna::engine

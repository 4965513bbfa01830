// Fixed texts of the certificate and guide forms (firm names, plant numbers): installation settings read through
// DeploymentSetting, each with the demo installation's default. An unset or empty setting gives its default.
//
//   setting                              default      printed as
//   VORNA_CERTIFICADO_FIRMA_BRENVALE     BRENVALE     the firm of the Brenvale family's certificates and guides
//   VORNA_CERTIFICADO_SIF_BELCOR         4021         the plant number of the Rulmet certificate's and Belcor
//                                                     guide's footers ("S.I.F. 4021")
//   VORNA_CERTIFICADO_SIF_TARMELL        3318         the plant number of the Tarmell guide's footer
//   VORNA_CERTIFICADO_NOME_TARMELL       TARMELL      the firm's short name on the Tarmell guide's footer
//   VORNA_CERTIFICADO_MARCA_ESKARN       SIF 2784     the brand of the Eskarn edible certificate when MARCA is blank
//   VORNA_CERTIFICADO_MARCA_JASTOR       SIF 3051     the brand of the Jastor certificate when MARCA is blank
#pragma once

#include <string>
#include <string_view>

namespace vorna::certificados {

struct TextoFixoInstalacao {
  const char* setting;
  const char* padrao;
};

inline constexpr const char* kFirmaBrenvale = "VORNA_CERTIFICADO_FIRMA_BRENVALE";
inline constexpr const char* kSifBelcor = "VORNA_CERTIFICADO_SIF_BELCOR";
inline constexpr const char* kSifTarmell = "VORNA_CERTIFICADO_SIF_TARMELL";
inline constexpr const char* kNomeTarmell = "VORNA_CERTIFICADO_NOME_TARMELL";
inline constexpr const char* kMarcaEskarn = "VORNA_CERTIFICADO_MARCA_ESKARN";
inline constexpr const char* kMarcaJastor = "VORNA_CERTIFICADO_MARCA_JASTOR";
inline constexpr TextoFixoInstalacao kTextosFixos[] = {
    {kFirmaBrenvale, "BRENVALE"},
    {kSifBelcor, "4021"},
    {kSifTarmell, "3318"},
    {kNomeTarmell, "TARMELL"},
    {kMarcaEskarn, "SIF 2784"},
    {kMarcaJastor, "SIF 3051"},
};

// The text of a setting of the table; a name not in the table is a programming error (std::logic_error).
std::string TextoFixoCertificado(std::string_view setting);

}  // namespace vorna::certificados

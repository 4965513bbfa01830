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
//   VORNA_CERTIFICADO_CIDADE_JORVEL      CAMPO VERDE  the sender the Jorvel certificate's sender rule compares with
//   VORNA_CERTIFICADO_EMBARCADOR_JORVEL  JORVEL ALIMENTOS S/A  the shipper that rule prints
//   VORNA_CERTIFICADO_REMETENTE_JORVELNORTE  JORVEL NORTE ALIMENTOS LTDA  the JorvelNorte certificate's sender
//   VORNA_CERTIFICADO_FIRMA_HELVAN       HELVAN       the firm printed twice on the Helvan certificate's footer
//   VORNA_CERTIFICADO_FIRMA_UMBREL       UMBREL CARNE the Umbrel firm's short name (12 characters) on its guide
//   VORNA_CERTIFICADO_MARCA_GUIA_ESKARN  SIF 2784     the brand of the Eskarn transit guide when MARCA is blank
//   VORNA_CERTIFICADO_MARCA_GUIA_JASTOR  SIF 3051     the brand of the Jastor transit guide when MARCA is blank
//   VORNA_CERTIFICADO_SIF_ZOLTREN        2950         the plant number of the Zoltren footer ("S.I.F. 2950")
//   VORNA_CERTIFICADO_FIRMA_CIMBER       BELCOR CIMBER  the firm on the Belcor Cimber guide's footer, in capitals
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
inline constexpr const char* kCidadeJorvel = "VORNA_CERTIFICADO_CIDADE_JORVEL";
inline constexpr const char* kEmbarcadorJorvel = "VORNA_CERTIFICADO_EMBARCADOR_JORVEL";
inline constexpr const char* kRemetenteJorvelNorte = "VORNA_CERTIFICADO_REMETENTE_JORVELNORTE";
inline constexpr const char* kFirmaHelvan = "VORNA_CERTIFICADO_FIRMA_HELVAN";
inline constexpr const char* kFirmaUmbrel = "VORNA_CERTIFICADO_FIRMA_UMBREL";
inline constexpr const char* kMarcaGuiaEskarn = "VORNA_CERTIFICADO_MARCA_GUIA_ESKARN";
inline constexpr const char* kMarcaGuiaJastor = "VORNA_CERTIFICADO_MARCA_GUIA_JASTOR";
inline constexpr const char* kSifZoltren = "VORNA_CERTIFICADO_SIF_ZOLTREN";
inline constexpr const char* kFirmaCimber = "VORNA_CERTIFICADO_FIRMA_CIMBER";
inline constexpr TextoFixoInstalacao kTextosFixos[] = {
    {kFirmaBrenvale, "BRENVALE"},
    {kSifBelcor, "4021"},
    {kSifTarmell, "3318"},
    {kNomeTarmell, "TARMELL"},
    {kMarcaEskarn, "SIF 2784"},
    {kMarcaJastor, "SIF 3051"},
    {kCidadeJorvel, "CAMPO VERDE"},
    {kEmbarcadorJorvel, "JORVEL ALIMENTOS S/A"},
    {kRemetenteJorvelNorte, "JORVEL NORTE ALIMENTOS LTDA"},
    {kFirmaHelvan, "HELVAN"},
    {kFirmaUmbrel, "UMBREL CARNE"},
    {kMarcaGuiaEskarn, "SIF 2784"},
    {kMarcaGuiaJastor, "SIF 3051"},
    {kSifZoltren, "2950"},
    {kFirmaCimber, "BELCOR CIMBER"},
};

// The text of a setting of the table; a name not in the table is a programming error (std::logic_error).
std::string TextoFixoCertificado(std::string_view setting);

}  // namespace vorna::certificados

// Fixed texts of the certificate and guide forms (firm names, plant numbers): installation settings read through
// DeploymentSetting, each with the demo installation's default. An unset or empty setting gives its default.
//
//   setting                              default      printed as
//   VORNA_CERTIFICADO_FIRMA_BRENVALE     BRENVALE     the firm of the Brenvale family's certificates and guides
#pragma once

#include <string>
#include <string_view>

namespace vorna::certificados {

struct TextoFixoInstalacao {
  const char* setting;
  const char* padrao;
};

inline constexpr const char* kFirmaBrenvale = "VORNA_CERTIFICADO_FIRMA_BRENVALE";
inline constexpr TextoFixoInstalacao kTextosFixos[] = {
    {kFirmaBrenvale, "BRENVALE"},
};

// The text of a setting of the table; a name not in the table is a programming error (std::logic_error).
std::string TextoFixoCertificado(std::string_view setting);

}  // namespace vorna::certificados

// Helvan's and Garvo's pre-printed invoice forms, which their outgoing, standalone and return invoices print on: the
// totals, carrier and volumes boxes each form voids on a sheet the invoice leaves, by their asterisks.
#pragma once

#include "printing/engine/atalhos.h"
#include "printing/engine/regras_comuns.h"

namespace vorna::comum {

namespace caixas_helvan_garvo {
using namespace engine::asteriscos;
using engine::Texto;
inline constexpr engine::Campo kHelvan[] = {
    Texto(47, 2, k10), Texto(47, 20, k10), Texto(47, 36, k10), Texto(47, 50, k10), Texto(47, 67, k10),
    Texto(49, 2, k10), Texto(49, 20, k10), Texto(49, 36, k10), Texto(49, 50, k10), Texto(49, 67, k10),
    Texto(52, 2, k20), Texto(52, 53, k10), Texto(52, 63, k2), Texto(52, 67, k10),
    Texto(54, 2, k20), Texto(54, 44, k20), Texto(54, 63, k2), Texto(54, 67, k10),
    Texto(56, 2, k2), Texto(56, 15, k10), Texto(56, 33, k10), Texto(56, 44, k10), Texto(56, 57, k10),
    Texto(56, 71, k10),
};
inline constexpr engine::Campo kGarvo[] = {
    Texto(60, 3, k10), Texto(60, 40, k10), Texto(60, 77, k10), Texto(60, 115, k10), Texto(60, 145, k10),
    Texto(63, 3, k10), Texto(63, 40, k10), Texto(63, 77, k10), Texto(63, 115, k10), Texto(63, 145, k10),
    Texto(67, 3, k20), Texto(67, 89, k2), Texto(67, 105, k10), Texto(67, 124, k2), Texto(67, 135, k10),
    Texto(69, 3, k20), Texto(69, 75, k20), Texto(69, 124, k2), Texto(69, 135, k10),
    Texto(72, 3, k2), Texto(72, 30, k10), Texto(72, 45, k10), Texto(72, 75, k10), Texto(72, 105, k10),
    Texto(72, 150, k10),
};
}  // namespace caixas_helvan_garvo

inline constexpr const auto& kAnuladoHelvan = caixas_helvan_garvo::kHelvan;
inline constexpr const auto& kAnuladoGarvo = caixas_helvan_garvo::kGarvo;

}  // namespace vorna::comum

// The number masks that the invoice forms of every family share (FormatFloat's masks). A mask that only one form
// prints stays with that form.
#pragma once

namespace vorna::engine {

inline constexpr const char* kMascaraNumeroNota = "000000";
inline constexpr const char* kMascaraValor = "###,###,##0.00";      // totals, prices, instalments
inline constexpr const char* kMascaraValorCurto = "#,###,##0.00";   // CIF text, price list, ICMS lines
inline constexpr const char* kMascaraQuantidade = "00#.###";
inline constexpr const char* kMascaraProduto = "#######";
inline constexpr const char* kMascaraPesoProduto = "#####.00";
inline constexpr const char* kMascaraPesoTotal = "###.00";
inline constexpr const char* kMascaraAliquotaItem = "#0.0";
inline constexpr const char* kMascaraAliquotaResumo = "##0.00";
inline constexpr const char* kMascaraTransporte = "##,###,##0.00";

}  // namespace vorna::engine

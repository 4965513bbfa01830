// The company dispatch: the routes by which a layout hands a company's document to its sister form.
#pragma once

#include <cstdint>
#include <span>

#include "platform/port/abort.h"
#include "platform/report/rdprint.h"

namespace vorna::engine {

// The company dispatch, the one step every family routes its sister forms with: the routine of the company's code
// (the first route of that code, else `outras` when given) runs with the caller's own arguments, unchanged. Then,
// with AposDesvio::Encerra, the silent abort ends the calling routine, so nothing of its own run follows; with
// Retorna the caller learns that the route ran. An error of the sister routine goes on unchanged. No route and no
// `outras`: nothing runs and the caller goes on with its own layout (false).
enum class AposDesvio : std::uint8_t { Encerra, Retorna };
template <class... Args>
struct Desvio {
  double empresa;
  void (*rotina)(Args...);
};
template <class... Args>
struct Despacho {
  std::span<const Desvio<Args...>> rotas{};
  void (*outras)(Args...) = nullptr;
  AposDesvio apos = AposDesvio::Encerra;
};
template <class... Args>
bool Despacha(double empresa, const Despacho<Args...>& despacho, Args... args) {
  void (*rotina)(Args...) = despacho.outras;
  for (const Desvio<Args...>& d : despacho.rotas) {
    if (d.empresa == empresa) {
      rotina = d.rotina;
      break;
    }
  }
  if (rotina == nullptr) return false;
  rotina(args...);
  if (despacho.apos == AposDesvio::Encerra) SilentAbort();
  return true;
}

using DesvioEmpresa = Desvio<TComponent*, TRDprint*>;

}  // namespace vorna::engine

// The carry labels of the forms that print them alike (Orvane's and Lusvar's, in every family): "A TRANSPORTAR"
// with the carried total at the bottom of a sheet that goes on, "DE TRANSPORTE" with it on the next, each at the
// form's place (a body's line offset and column).
#pragma once

#include "printing/engine/catalogo.h"
#include "printing/engine/mascaras.h"

namespace vorna::comum {

constexpr engine::MapaForma<2> ATransportar(engine::Lugar lugar) {
  return engine::RotuloTransporte(
      {.rotulo = lugar, .texto = "A TRANSPORTAR....    ", .mascara = engine::kMascaraTransporte});
}
constexpr engine::MapaForma<2> DeTransporte(engine::Lugar lugar) {
  return engine::RotuloTransporte(
      {.rotulo = lugar, .texto = "DE TRANSPORTE .....  ", .mascara = engine::kMascaraValor});
}

}  // namespace vorna::comum

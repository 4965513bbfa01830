// Sister forms: one layout printed on several pre-printed forms that carry the same fields at other places.
//
// A `CampoFormas<K>` is a field (campo.h) with its place on each of K forms; a table of them is the layout's print
// map for all its forms at once. `NaForma(tabela, k)` gives form k's map: every field of the table in order, at
// form k's line and column. A place whose column is 0 means that form has no such field: it is left out of that
// form's map (a field's own line may be 0, as in the maps printed at a base line, so the column marks it).
//
//   constexpr CampoFormas<2> kCabecalho[] = {
//       {{.dado = Lit("XX")}, {{{6, 108}, {}}}},                        // on the first form only
//       {{.dado = Numero(), .mascara = "000000", .fonte = FonteImpressao::Expandido}, {{{4, 106}, {1, 127}}}},
//   };
//   constexpr auto kCabecalhoSegunda = NaForma(kCabecalho, 1);         // converts to Mapa
//
// `Junta(a, b)` is one map of a's fields, then b's: a map that repeats another's fields (a sheet's foot inside the
// foot of a continuation sheet). Either side may be a form's map or a plain table of fields.
#pragma once

#include <array>
#include <cstddef>

#include "printing/engine/campo.h"

namespace vorna::engine {

struct Lugar {
  int linha = 0;
  int coluna = 0;
};

template <std::size_t K>
struct CampoFormas {
  Campo campo;
  std::array<Lugar, K> lugares;
};

template <std::size_t N>
struct MapaForma {
  std::array<Campo, N> campos{};
  std::size_t n = 0;
  constexpr operator Mapa() const { return {campos.data(), n}; }
};

template <std::size_t N, std::size_t K>
constexpr MapaForma<N> NaForma(const CampoFormas<K> (&tabela)[N], std::size_t forma) {
  MapaForma<N> mapa{};
  for (const CampoFormas<K>& c : tabela) {
    const Lugar& lugar = c.lugares[forma];
    if (lugar.coluna == 0) continue;
    Campo campo = c.campo;
    campo.linha = lugar.linha;
    campo.coluna = lugar.coluna;
    mapa.campos[mapa.n++] = campo;
  }
  return mapa;
}

template <std::size_t N, std::size_t M>
constexpr MapaForma<N + M> Junta(const MapaForma<N>& a, const MapaForma<M>& b) {
  MapaForma<N + M> mapa{};
  for (std::size_t i = 0; i < a.n; ++i) mapa.campos[mapa.n++] = a.campos[i];
  for (std::size_t i = 0; i < b.n; ++i) mapa.campos[mapa.n++] = b.campos[i];
  return mapa;
}

template <std::size_t N>
constexpr MapaForma<N> ComoMapa(const Campo (&tabela)[N]) {
  MapaForma<N> mapa{};
  for (const Campo& c : tabela) mapa.campos[mapa.n++] = c;
  return mapa;
}
template <std::size_t N, std::size_t M>
constexpr MapaForma<N + M> Junta(const Campo (&a)[N], const Campo (&b)[M]) {
  return Junta(ComoMapa(a), ComoMapa(b));
}

}  // namespace vorna::engine

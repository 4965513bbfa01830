// Orvane's pre-printed invoice form, which its outgoing, standalone and return invoices print on: the places of the
// header, of the totals, carrier and volumes boxes and of the asterisks that void them on a sheet that goes on. Each
// family names what it prints its own way in those places (its rule for the customer's tax number, the statement's
// columns, a cut); the places themselves are written here once.
#pragma once

#include "printing/engine/atalhos.h"
#include "printing/engine/catalogo.h"
#include "printing/engine/formas.h"
#include "printing/engine/mascaras.h"
#include "printing/engine/regras_comuns.h"

namespace vorna::comum {

inline constexpr const char* kMascaraPeso = "#,##0.000";  // the gross and net weights

// ---- the header --------------------------------------------------------------------------------------------------

// What a family prints in the header's places.
struct CabecalhoOrvane {
  engine::Dado documento{};  // the customer's tax number, by the family's rule
  const char* marca = "X";   // the exit mark on line 2
  int colunaMarca = 90;
  // The operation's text on line 7: cut to `larguraNatureza` (0: whole); with `naturezaNoCabecalho` false the
  // family places it itself after the header (NaturezaOrvane), when a continuation sheet cuts it otherwise.
  int larguraNatureza = 0;
  bool naturezaNoCabecalho = true;
  engine::Dado saida = engine::Cab("DATA_SAIDA");  // cut to its date
  engine::Dado cep = engine::Cab("CEP_CLIENTE");
  engine::Dado hora = engine::PorRegra(engine::HoraEstacao);
};

constexpr engine::Campo NaturezaOrvane(int largura) {
  return {7, 2, engine::Cab("DESCRICAO_NATUREZA_OPERACAO"), nullptr, largura,
          largura > 0 ? engine::Ajuste::Corta : engine::Ajuste::Nenhum};
}

constexpr engine::MapaForma<15> Cabecalho(const CabecalhoOrvane& c) {
  using namespace engine;
  MapaForma<15> mapa{};
  const auto poe = [&](const Campo& campo) { mapa.campos[mapa.n++] = campo; };
  poe({2, c.colunaMarca, Lit(c.marca)});
  poe({3, 124, PorRegra(NumeroUltimosSeis)});
  if (c.naturezaNoCabecalho) poe(NaturezaOrvane(c.larguraNatureza));
  poe({7, 47, Cab("CODIGO_NATUREZA_OPERACAO")});
  poe({10, 2, Cab("RAZAO_SOCIAL_CLIENTE")});
  poe({10, 90, c.documento});
  poe({10, 125, Cab("DATA_EMISSAO")});
  poe({12, 2, Cab("ENDERECO_CLIENTE")});
  poe({12, 65, Cab("BAIRRO_CLIENTE")});
  poe({12, 104, c.cep});
  poe({12, 125, c.saida, nullptr, 10, Ajuste::Corta});
  poe({14, 2, Cab("CIDADE_CLIENTE")});
  poe({14, 84, Cab("UF_CLIENTE")});
  poe({14, 90, Cab("INSCRICAO_ESTADUAL_CLIENTE")});
  poe({14, 126, c.hora});
  return mapa;
}

// ---- the totals, carrier and volumes -----------------------------------------------------------------------------

// What a family prints in the foot's places.
struct FechoOrvane {
  engine::Dado ipi = engine::Cab("VALOR_TOTAL_IPI");
  int larguraIpi = 12;
  engine::Dado cgc = engine::Cab("CGC_TRANSPORTADORA");
  engine::Dado volumes = engine::Cab("QUANTIDADE_VOLUMES");
};

constexpr engine::MapaForma<21> Fecho(const FechoOrvane& f) {
  using namespace engine;
  return ComoMapa<21>({
      Valor(42, 10, Cab("BASE_ICMS"), 15),
      Valor(42, 35, Cab("IMPOSTO_ICMS"), 15),
      {42, 72, Lit("0,00")},
      {42, 99, Lit("0,00")},
      Valor(42, 114, Cab("TOTAL_PRODUTOS"), 21),
      Valor(44, 10, Cab("FRETE"), 15),
      {44, 72, Lit("0,00")},
      Valor(44, 91, f.ipi, f.larguraIpi),
      Valor(44, 114, Cab("VALOR_TOTAL"), 21),
      {47, 2, Cab("RAZAO_SOCIAL_TRANSPORTADORA")},
      {47, 81, Cab("TIPO_FRETE")},
      {47, 85, Cab("PLACA_VEICULO")},
      {47, 107, f.cgc},
      {49, 2, Cab("ENDERECO_TRANSPORTADORA")},
      {49, 64, Cab("CIDADE_TRANSPORTADORA")},
      {49, 101, Cab("UF_TRANSPORTADORA")},
      {49, 107, Cab("INSCRICAO_ESTADUAL_TRANSP")},
      {51, 4, f.volumes},
      {51, 21, Cab("ESPECIE_VOLUMES")},
      Valor(51, 103, Cab("PESO_BRUTO"), 9, Ajuste::AlignRight, kMascaraPeso),
      Valor(51, 126, Cab("PESO_LIQUIDO"), 9, Ajuste::AlignRight, kMascaraPeso),
  });
}

// The foot's boxes voided on a sheet that goes on, each by its asterisks.
namespace caixas_orvane {
using namespace engine::asteriscos;
using engine::Texto;
inline constexpr engine::Campo kCaixas[] = {
    Texto(42, 14, k6), Texto(42, 40, k6), Texto(42, 63, k6), Texto(42, 93, k6), Texto(42, 123, k6),
    Texto(44, 14, k6), Texto(44, 40, k6), Texto(44, 63, k6), Texto(44, 93, k6), Texto(44, 123, k6),
    Texto(47, 6, k16), Texto(47, 82, k3), Texto(47, 87, k8), Texto(47, 102, k3), Texto(47, 114, k8),
    Texto(49, 6, k16), Texto(49, 65, k16), Texto(49, 102, k3), Texto(49, 114, k9),
    Texto(51, 6, k3), Texto(51, 28, k5), Texto(51, 103, k7), Texto(51, 127, k7),
};
}  // namespace caixas_orvane
inline constexpr const auto& kAnuladoOrvane = caixas_orvane::kCaixas;

// The number in the stub at the foot.
inline constexpr engine::Campo kCanhotoOrvane[] = {{63, 124, engine::PorRegra(engine::NumeroUltimosSeis)}};

}  // namespace vorna::comum

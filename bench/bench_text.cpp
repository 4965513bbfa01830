// The text layer on what a print run does for every field: number masks and the special-character filter.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "shell/text_helpers.h"
#include "vorna/format.h"

namespace {

// Amounts, quantities and weights as an invoice carries them: a spread of magnitudes and awkward decimals.
std::vector<double> invoiceValues() {
  std::vector<double> v;
  double x = 0.005;
  for (int k = 0; k < 1000; ++k) {
    v.push_back(x);
    x = x * 1.37 + 0.01 * (k % 7);
    if (x > 5e8) x = 0.015 * (k % 13 + 1);
  }
  return v;
}

void runMask(benchmark::State& state, const char* mask) {
  const std::vector<double> values = invoiceValues();
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (double value : values) {
      std::string s = vorna::FormatFloat(mask, value);
      bytes += s.size();
      benchmark::DoNotOptimize(s);
    }
  }
  state.SetItemsProcessed(static_cast<long>(state.iterations() * values.size()));
  benchmark::DoNotOptimize(bytes);
}

void BM_FormatFloatMoney(benchmark::State& state) { runMask(state, "###,###,##0.00"); }
void BM_FormatFloatQuantity(benchmark::State& state) { runMask(state, "00#.###"); }
void BM_FormatFloatWeight(benchmark::State& state) { runMask(state, ",0.000"); }
void BM_FormatFloatSections(benchmark::State& state) { runMask(state, "#,##0.00;(#,##0.00);\"zero\""); }

const std::vector<std::string>& descriptions() {
  static const std::vector<std::string> d = {
      "CARNE BOVINA DESOSSADA CONGELADA - CORTE TRASEIRO",
      "Coxão mole resfriado \"especial\" embalado a vácuo",
      "MIÚDOS: FÍGADO, CORAÇÃO E LÍNGUA - CAIXA 18 KG",
      "Razão Social: Frigorífico São João D'Ávila Ltda.",
      "Acém c/ osso — 1ª qualidade, peça inteira ±25 kg",
      "PICANHA MATURADA 1,2KG (PEÇA) - CÓD. 004512",
  };
  return d;
}

void BM_StripSpecialChars(benchmark::State& state) {
  const auto& texts = descriptions();
  for (auto _ : state) {
    for (const std::string& t : texts) {
      std::string s = vorna::StripSpecialChars(t);
      benchmark::DoNotOptimize(s);
    }
  }
  state.SetItemsProcessed(static_cast<long>(state.iterations() * texts.size()));
}

void BM_AlignRightOfMoney(benchmark::State& state) {
  const std::vector<double> values = invoiceValues();
  for (auto _ : state) {
    for (double value : values) {
      std::string s = vorna::AlignRight(vorna::FormatFloat("###,###,##0.00", value), 14);
      benchmark::DoNotOptimize(s);
    }
  }
  state.SetItemsProcessed(static_cast<long>(state.iterations() * values.size()));
}

BENCHMARK(BM_FormatFloatMoney);
BENCHMARK(BM_FormatFloatQuantity);
BENCHMARK(BM_FormatFloatWeight);
BENCHMARK(BM_FormatFloatSections);
BENCHMARK(BM_StripSpecialChars);
BENCHMARK(BM_AlignRightOfMoney);

}  // namespace

// The report layer's cost: a long run of sheets rendered to ESC/P, with its time per sheet, and one sheet drawn as a
// picture.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/report/rdprint.h"

using namespace vorna;

namespace {

// 1,000 sheets of 86 lines by 160 columns, 120 placements each: header fields, item lines in 17 cpi, amounts, a few
// expanded and bold texts, accented words, as an invoice run fills its forms.
PageModel invoiceRun(int sheets) {
  PageModel m;
  m.geometry = {86, 160, 0, 4};  // 86 lines, 160 columns, 6 lpi, 20 cpi
  m.sheets = sheets;
  m.placements.reserve(static_cast<std::size_t>(sheets) * 120);
  const char* words[] = {"CARNE BOVINA TRASEIRO", "FRIGORÍFICO SÃO JOSÉ", "1.250,500", "23.762,50",
                         "RUA DAS ACÁCIAS, 123", "5.101", "15/12/2026", "VENDA DE MERCADORIA"};
  const int fonts[] = {0, 64, 0, 1, 0, 8, 64, 0, 2 | 64, 4};
  for (int s = 1; s <= sheets; ++s) {
    for (int i = 0; i < 120; ++i) {
      int line = 3 + (i * 7) % 80;
      int column = 1 + (i * 37) % 130;
      m.placements.push_back({s, line, column, words[i % 8], fonts[i % 10]});
    }
  }
  return m;
}

const PageModel& run() {
  static const PageModel m = invoiceRun(1000);
  return m;
}

// Counter `per_sheet`: the writer's time for one sheet (a printer takes seconds to print one).
void BM_EscpThousandSheets(benchmark::State& state) {
  const PageModel& m = run();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string out = renderEscp(m, 850);
    bytes = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.counters["stream_bytes"] = static_cast<double>(bytes);
  state.counters["per_sheet"] = benchmark::Counter(
      static_cast<double>(m.sheets), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EscpThousandSheets)->Unit(benchmark::kMillisecond);

// What reading the model alone costs: every placement and a byte of its text, in placing order; the part of the
// ESC/P figure that no writer can save.
void BM_ReadPlacementsAndTexts(benchmark::State& state) {
  const PageModel& m = run();
  for (auto _ : state) {
    std::size_t sum = 0;
    for (const Placement& p : m.placements)
      sum += static_cast<std::size_t>(p.sheet + p.line + p.column + p.fonts) + p.text.size() +
             static_cast<unsigned char>(p.text[p.text.size() / 2]);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ReadPlacementsAndTexts)->Unit(benchmark::kMillisecond);

void BM_PngOneSheet(benchmark::State& state) {
  const PageModel m = invoiceRun(1);
  const std::string dir = std::filesystem::temp_directory_path().string();
  for (auto _ : state) {
    auto files = renderPng(m, dir, "vorna-bench-sheet", 100);
    benchmark::DoNotOptimize(files.data());
  }
  std::filesystem::remove(dir + "/vorna-bench-sheet-001.png");
}
BENCHMARK(BM_PngOneSheet)->Unit(benchmark::kMillisecond);

}  // namespace

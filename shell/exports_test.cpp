// The export mechanism seen from a host: the libraries are loaded with dlopen, as vorna-host loads them.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/export_probe.h"
#include "vorna/exports.h"

namespace {

using vorna::exports::Shape;

struct Row {
  std::string name;
  int ordinal;
  Shape shape;
  std::string window;
  std::string routine;
};

#define VORNA_EXPORT(name, ordinal, shape, window, routine) {#name, ordinal, Shape::shape, #window, #routine},
const std::vector<Row> kLibraryRows = {
#include "vorna/vorna_export_table.inc"
};
const std::vector<Row> kProbeRows = {
#include "vorna/probe_export_table.inc"
};
#undef VORNA_EXPORT

struct Library {
  void* handle;
  explicit Library(const char* path) : handle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
  ~Library() {
    if (handle) dlclose(handle);
  }
  void* symbol(const std::string& name) const { return dlsym(handle, name.c_str()); }
};

std::set<std::string> definedDynamicSymbols(const std::string& path) {
  std::set<std::string> names;
  std::string command = "nm -D --defined-only '" + path + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return names;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, pipe.get())) {
    std::istringstream line(buffer);
    std::string address, kind, name;
    if (line >> address >> kind >> name) names.insert(name);
  }
  return names;
}

TEST(ShellExports, LibraryShowsExactlyTheTableNames) {
  Library library(VORNA_LIBRARY_PATH);
  ASSERT_NE(library.handle, nullptr) << dlerror();
  std::set<std::string> expected;
  for (const Row& row : kLibraryRows) {
    EXPECT_NE(library.symbol(row.name), nullptr) << row.name;
    expected.insert(row.name);
  }
  EXPECT_EQ(definedDynamicSymbols(VORNA_LIBRARY_PATH), expected);
  EXPECT_EQ(library.symbol("_ZN5vorna11ApplicationEv"), nullptr);  // the platform stays inside
  reinterpret_cast<vorna::exports::None*>(library.symbol("LibExit"))();  // the grid suite wants it before unload
}

TEST(ShellExports, EveryShapeForwardsItsArgumentsUnchanged) {
  Library probe(VORNA_PROBE_PATH);
  ASSERT_NE(probe.handle, nullptr) << dlerror();
  EXPECT_EQ(definedDynamicSymbols(VORNA_PROBE_PATH).size(), kProbeRows.size());
  auto* a = reinterpret_cast<void*>(std::uintptr_t{0x1111});
  auto* b = reinterpret_cast<void*>(std::uintptr_t{0x2222});
  for (const Row& row : kProbeRows) {
    void* fn = probe.symbol(row.name);
    ASSERT_NE(fn, nullptr) << row.name;
    if (row.name == "probe_abort" || row.name == "probe_db_error" || row.name == "probe_refuse") continue;  // host_test
    std::vector<std::uintptr_t> expected;
    try {
      switch (row.shape) {
        case Shape::connection:
          expected = {7, 0xABCDEF, 9};
          reinterpret_cast<vorna::exports::Connection*>(fn)(7, 0xABCDEF, 9);
          break;
        case Shape::none:
          reinterpret_cast<vorna::exports::None*>(fn)();
          break;
        case Shape::window:
          expected = {0x1111};
          reinterpret_cast<void (*)(void**)>(fn)(static_cast<void**>(a));
          break;
        case Shape::owner_printer:
          expected = {0x1111, 0x2222};
          reinterpret_cast<vorna::exports::OwnerPrinter*>(fn)(static_cast<vorna::TComponent*>(a),
                                                              static_cast<vorna::TRDprint*>(b));
          break;
        case Shape::slip:
          expected = {0x1111, 0x2222};
          reinterpret_cast<vorna::exports::Slip*>(fn)(static_cast<vorna::TQuery**>(a),
                                                      static_cast<vorna::TRDprint**>(b));
          break;
        case Shape::window_request:
          expected = {0x1111, 1};
          reinterpret_cast<vorna::exports::WindowRequest*>(fn)(0x1111, true);
          break;
      }
      ADD_FAILURE() << row.name << " returned without reaching its routine";
    } catch (const vorna::probe::ProbeCall& call) {
      EXPECT_EQ(call.arguments, expected) << row.name;
    }
  }
}

// A host learns from the table which window an owner-and-printer export reads its owner as.
TEST(ShellExports, OwnerPrinterRowsNameTheirOwnerWindow) {
  std::map<std::string, std::string> windows;
  for (const Row& row : kProbeRows)
    if (row.shape == Shape::owner_printer) windows[row.name] = row.window;
  EXPECT_EQ(windows, (std::map<std::string, std::string>{{"probe_owner_printer", "void"},
                                                          {"probe_owner_window", "TF_Devolucao_Nota_Saida"}}));
}

// The export table written down a second time, apart from the table file, group by group: each group's shape and
// the window type a host hands over with it (void where it hands none), then name, ordinal and the routine behind
// each export, without its namespace. The three library-level exports are their own routines.
struct Documented {
  std::string name;
  int ordinal;
  Shape shape;
  std::string window;
  std::string routine;
};
struct Entry {
  const char* name;
  int ordinal;
  const char* routine;
};
struct Group {
  Shape shape;
  const char* window;
  std::vector<Entry> entries;
};

constexpr const char* kNoWindow = "void";
constexpr const char* kInvoicing = "TF_Nota_Faturada";
constexpr const char* kCertificate = "TF_Rel_Nota_Avulsa_Certificado_Inspecao";
constexpr const char* kReturns = "TF_Devolucao_Nota_Saida";
constexpr const char* kStandalone = "TF_Nota_Avulsa";

const std::vector<Group> kDocumentedGroups = {
    {Shape::connection, kNoWindow, {{"DBSync", 116, "DBSync"}}},
    {Shape::none, kNoWindow, {{"LibExit", 117, "LibExit"}}},
    {Shape::window_request, kNoWindow,
     {{"Ex_F_ManutencaoEspecieCobrancaPedidos", 4, "Ex_F_ManutencaoEspecieCobrancaPedidos"}}},
    // Outgoing invoices, self-numbering layouts.
    {Shape::window, kInvoicing,
     {
         {"ex_impressao_nota_saida_rulmet", 15, "ImpressaoNotaSaidaRulmet"},
         {"ex_impressao_nota_saida_quessen", 16, "ImpressaoNotaSaidaQuessen"},
         {"ex_impressao_nota_saida_pelgar", 17, "ImpressaoNotaSaidaPelgar"},
         {"ex_impressao_nota_saida_gadrin", 19, "ImpressaoNotaSaidaGadrin"},
         {"ex_ImpressaoNotaSaidaSarvik", 21, "ImpressaoNotaSaidaSarvik"},
         {"ex_impressao_nota_saida_istrane", 23, "ImpressaoNotaSaidaIstrane"},
         {"ex_impressao_nota_saida_brenvale_kelvro", 26, "ImpressaoNotaSaidaBrenvaleKelvro"},
         {"ex_impressao_nota_saida_brenvale_lomber", 27, "ImpressaoNotaSaidaBrenvaleLomber"},
         {"ex_impressao_nota_saida_nevrak", 28, "ImpressaoNotaSaidaBrenvaleNevrak"},
         {"ex_impressao_nota_saida_brenvale_marvix", 29, "ImpressaoNotaSaidaBrenvaleMarvix"},
         {"ex_impressao_nota_saida_brenvale_continuo", 30, "ImpressaoNotaSaidaBrenvaleContinuo"},
         {"ex_impressao_nota_saida_brenvale", 31, "ImpressaoNotaSaidaBrenvale"},
         {"ex_ImpressaoNotaSaidaLusvarNovo", 33, "ImpressaoNotaSaidaLusvarNovo"},
         {"ex_impressao_nota_saida_lusvar", 34, "ImpressaoNotaSaidaLusvar"},
         {"ex_impressao_nota_saida_jorvelnorte", 35, "ImpressaoNotaSaidaJorvelNorte"},
         {"ex_impressao_nota_saida_jorvel", 36, "ImpressaoNotaSaidaJorvel"},
         {"ex_ImpressaoNotaSaidaTolvern", 38, "ImpressaoNotaSaidaTolvern"},
     }},
    // Outgoing invoices, pre-numbered multi-sheet layouts.
    {Shape::window, kInvoicing,
     {
         {"ex_impressao_nota_saida_orvane", 18, "ImpressaoNotaSaidaOrvane"},
         {"ex_impressao_nota_saida_garvo", 20, "ImpressaoNotaSaidaGarvo"},
         {"ex_impressao_nota_saida_helvan", 22, "ImpressaoNotaSaidaHelvan"},
         {"ex_impressao_nota_saida_dorvik", 24, "ImpressaoNotaSaidaDorvik"},
         {"ex_impressao_nota_saida_castrel", 25, "ImpressaoNotaSaidaCastrel"},
         {"ex_impressao_nota_saida_mavrel", 32, "ImpressaoNotaSaidaMavrel"},
     }},
    // The service invoice: its owner is the host's standalone-invoice window.
    {Shape::owner_printer, kStandalone,
     {
         {"ex_impressao_nota_saida_avulsa_servico_Umbreles", 37, "ImpressaoNotaSaidaAvulsaServicoUmbreles"},
     }},
    // Duplicatas.
    {Shape::window, kInvoicing,
     {
         {"ex_impressao_duplicata_rulmet", 97, "ImpressaoDuplicataRulmet"},
         {"ex_impressao_duplicata_pelgar", 98, "ImpressaoDuplicataPelgar"},
         {"ex_impressao_duplicata_gadrin", 99, "ImpressaoDuplicataGadrin"},
         {"ex_impressao_duplicata_lusvar", 100, "ImpressaoDuplicataLusvar"},
         {"ex_impressao_duplicata_kelmor", 101, "ImpressaoDuplicataKelmor"},
     }},
    // Bank slips.
    {Shape::slip, kNoWindow,
     {
         {"ex_imprime_boletos_nota_saida_real", 11, "ImprimeBoletosNotaSaidaReal"},
         {"ex_imprime_boletos_nota_saida_credinosp", 12, "ImprimeBoletosNotaSaidaCredinosp"},
         {"ex_imprime_boletos_nota_saida_bradesco", 13, "ImprimeBoletosNotaSaidaBradesco"},
         {"ex_imprime_boletos_nota_saida_banco_do_brasil", 14, "ImprimeBoletosNotaSaidaBancoDoBrasil"},
         {"ex_impressao_boleto_rulmet", 115, "ImpressaoBoletoRulmet"},
     }},
    // Standalone invoices, first customer group: their window is published, not handed over.
    {Shape::owner_printer, kNoWindow,
     {
         {"ex_impressao_nota_avulsa_brenvale_kelvro", 70, "ImpressaoNotaAvulsaBrenvaleKelvro"},
         {"ex_impressao_nota_avulsa_brenvale_lomber", 71, "ImpressaoNotaAvulsaBrenvaleLomber"},
         {"ex_impressao_nota_avulsa_brenvale_nevrak", 72, "ImpressaoNotaAvulsaBrenvaleNevrak"},
         {"ex_impressao_nota_avulsa_brenvale_marvix", 73, "ImpressaoNotaAvulsaBrenvaleMarvix"},
         {"ex_impressao_nota_avulsa_brenvale_continuo", 74, "ImpressaoNotaAvulsaBrenvaleContinuo"},
         {"ex_impressao_nota_avulsa_brenvale", 75, "ImpressaoNotaAvulsaBrenvale"},
         {"ex_impressao_nota_avulsa_mavrel", 76, "ImpressaoNotaAvulsaMavrel"},
         {"ex_ImpressaoNotaAvulsaLusvarNovo", 77, "ImpressaoNotaAvulsaLusvarNovo"},
         {"ex_impressao_nota_avulsa_lusvar", 78, "ImpressaoNotaAvulsaLusvar"},
         {"ex_impressao_nota_avulsa_kelmor", 79, "ImpressaoNotaAvulsaKelmor"},
         {"ex_ImpressaoNotaAvulsaUmbrelesValdix", 80, "ImpressaoNotaAvulsaUmbrelesValdix"},
         {"ex_impressao_nota_avulsa_jorvelnorte", 81, "ImpressaoNotaAvulsaJorvelNorte"},
         {"ex_impressao_nota_avulsa_jorvel", 82, "ImpressaoNotaAvulsaJorvel"},
         {"ex_impressao_nota_avulsa_xandor", 83, "ImpressaoNotaAvulsaXandor"},
         {"ex_impressao_nota_avulsa_yeltar", 84, "ImpressaoNotaAvulsaYeltar"},
         {"ex_ImpressaoNotaAvulsaTolvern", 85, "ImpressaoNotaAvulsaTolvern"},
     }},
    // Standalone invoices, second customer group.
    {Shape::owner_printer, kNoWindow,
     {
         {"ex_impressao_nota_avulsa_rulmet", 59, "ImpressaoNotaAvulsaRulmet"},
         {"ex_impressao_nota_avulsa_quessen", 60, "ImpressaoNotaAvulsaQuessen"},
         {"ex_impressao_nota_avulsa_pelgar", 61, "ImpressaoNotaAvulsaPelgar"},
         {"ex_impressao_nota_avulsa_wexlin", 62, "ImpressaoNotaAvulsaWexlin"},
         {"ex_impressao_nota_avulsa_orvane", 63, "ImpressaoNotaAvulsaOrvane"},
         {"ex_impressao_nota_avulsa_garvo", 64, "ImpressaoNotaAvulsaGarvo"},
         {"ex_ImpressaoNotaAvulsaSarvik", 65, "ImpressaoNotaAvulsaSarvik"},
         {"ex_impressao_nota_avulsa_helvan", 66, "ImpressaoNotaAvulsaHelvan"},
         {"ex_impressao_nota_avulsa_istrane", 67, "ImpressaoNotaAvulsaIstrane"},
         {"ex_impressao_nota_avulsa_dorvik", 68, "ImpressaoNotaAvulsaDorvik"},
         {"ex_impressao_nota_avulsa_castrel", 69, "ImpressaoNotaAvulsaCastrel"},
     }},
    // Return invoices: the owner is the host's returns window.
    {Shape::owner_printer, kReturns,
     {
         {"ex_impressao_nota_devolucao_rulmet", 39, "ImpressaoNotaDevolucaoRulmet"},
         {"ex_impressao_nota_devolucao_pelgar", 40, "ImpressaoNotaDevolucaoPelgar"},
         {"ex_impressao_nota_devolucao_orvante", 41, "ImpressaoNotaDevolucaoOrvante"},
         {"ex_impressao_nota_devolucao_garvo", 42, "ImpressaoNotaDevolucaoGarvo"},
         {"ex_ImpressaoNotaDevolucaoSarvik", 43, "ImpressaoNotaDevolucaoSarvik"},
         {"ex_impressao_nota_devolucao_helvan", 44, "ImpressaoNotaDevolucaoHelvan"},
         {"ex_impressao_nota_devolucao_istrane", 45, "ImpressaoNotaDevolucaoIstrane"},
         {"ex_impressao_nota_devolucao_dorvik", 46, "ImpressaoNotaDevolucaoDorvik"},
         {"ex_impressao_nota_devolucao_castrel", 47, "ImpressaoNotaDevolucaoCastrel"},
         {"ex_impressao_nota_devolucao_brenvale_kelvro", 48, "ImpressaoNotaDevolucaoBrenvaleKelvro"},
         {"ex_impressao_nota_devolucao_brenvale_lombar", 49, "ImpressaoNotaDevolucaoBrenvaleLomber"},
         {"ex_impressao_nota_devolucao_brenvale_nevrak", 50, "ImpressaoNotaDevolucaoBrenvaleNevrak"},
         {"ex_impressao_nota_devolucao_brenvale_marvix", 51, "ImpressaoNotaDevolucaoBrenvaleMarvix"},
         {"ex_impressao_nota_devolucao_brenvale_continuo", 52, "ImpressaoNotaDevolucaoBrenvaleContinuo"},
         {"ex_impressao_nota_devolucao_brenvale", 53, "ImpressaoNotaDevolucaoBrenvale"},
         {"ex_impressao_nota_devolucao_mavrel", 54, "ImpressaoNotaDevolucaoMavrel"},
         {"ex_ImpressaoNotaDevolucaoLusvarNovo", 55, "ImpressaoNotaDevolucaoLusvarNovo"},
         {"ex_impressao_nota_devolucao_lusvar", 56, "ImpressaoNotaDevolucaoLusvar"},
         {"ex_impressao_nota_devolucao_jorvelnorte", 57, "ImpressaoNotaDevolucaoJorvelNorte"},
         {"ex_ImpressaoNotaDevolucaoTolvern", 58, "ImpressaoNotaDevolucaoTolvern"},
     }},
    // Sanitary certificates.
    {Shape::window, kCertificate,
     {
         {"ex_impressao_certificado_sanitario_hadrel", 6, "ImpressaoCertificadoAvulsoHadrel"},
         {"ex_impressao_certificado_sanitario_avulso_ilvane", 8, "ImpressaoCertificadoAvulsoIlvane"},
         {"ex_impressao_certificado_sanitario_jastor", 9, "ImpressaoCertificadoAvulsoJastor"},
         {"ex_impressao_certificado_sanitario_rulmet", 102, "ImpressaoCertificadoAvulsoRulmet"},
         {"ex_impressao_certificado_sanitario_zoltren", 103, "ImpressaoCertificadoAvulsoZoltren"},
         {"ex_impressao_certificado_sanitario_fyldor", 104, "ImpressaoCertificadoAvulsoFyldor"},
         {"ex_impressao_certificado_sanitario_helvan", 105, "ImpressaoCertificadoAvulsoHelvan"},
         {"ex_impressao_certificado_sanitario_castrel", 106, "ImpressaoCertificadoAvulsoCastrel"},
         {"ex_ImpressaoCertificadoSanitarioBrenvaleAbrisk", 107, "ImpressaoCertificadoAvulsoBrenvaleAbrisk"},
         {"ex_impressao_certificado_sanitario_brenvale_kelvro", 108, "ImpressaoCertificadoAvulsoBrenvaleKelvro"},
         {"ex_impressao_certificado_sanitario_brenvale_nevrak", 109, "ImpressaoCertificadoAvulsoBrenvaleNevrak"},
         {"ex_impressao_certificado_sanitario_brenvale", 110, "ImpressaoCertificadoAvulsoBrenvale"},
         {"ex_impressao_certificado_sanitario_eskarn", 111, "ImpressaoCertificadoAvulsoEskarn"},
         {"ex_impressao_certificado_sanitario_kelmor", 112, "ImpressaoCertificadoAvulsoKelmor"},
         {"ex_impressao_certificado_sanitario_jorvelnorte", 113, "ImpressaoCertificadoAvulsoJorvelNorte"},
         {"ex_impressao_certificado_sanitario_jorvel", 114, "ImpressaoCertificadoAvulsoJorvel"},
     }},
    // Transit guides.
    {Shape::window, kCertificate,
     {
         {"ex_impressao_guia_transito_hadrel", 5, "ImpressaoGuiaTransitoAvulsoHadrel"},
         {"ex_impressao_guia_transito_avulso_ilvane", 7, "ImpressaoGuiaTransitoAvulsoIlvane"},
         {"ex_impressao_guia_transito_jastor", 10, "ImpressaoGuiaTransitoAvulsoJastor"},
         {"ex_impressao_guia_transito_zoltren", 86, "ImpressaoGuiaTransitoAvulsoZoltren"},
         {"ex_impressao_guia_transito_abrisk", 87, "ImpressaoGuiaTransitoAvulsoAbrisk"},
         {"ex_impressao_guia_transito_belcor_cimber", 88, "ImpressaoGuiaTransitoAvulsoBelcorCimber"},
         {"ex_impressaoGuiaTransitoBelcor", 89, "ImpressaoGuiaTransitoAvulsoBelcor"},
         {"ex_impressao_guia_transito_tarmell", 90, "ImpressaoGuiaTransitoAvulsoTarmell"},
         {"ex_ImpressaoGuiaTransitoBrenvaleAbrisk", 91, "ImpressaoGuiaTransitoAvulsoBrenvaleAbrisk"},
         {"ex_impressao_guia_transito_brenvale_nevrak", 92, "ImpressaoGuiaTransitoAvulsoBrenvaleNevrak"},
         {"ex_impressao_guia_transito_brenvale", 93, "ImpressaoGuiaTransitoAvulsoBrenvale"},
         {"ex_ImpressaoGuiaTransitoEskarn", 94, "ImpressaoGuiaTransitoAvulsoEskarn"},
         {"ex_impressao_guia_transito_umbrel", 95, "ImpressaoGuiaTransitoAvulsoUmbrel"},
         {"ex_impressao_guia_transito_jorvel", 96, "ImpressaoGuiaTransitoAvulsoJorvel"},
     }},
};

std::vector<Documented> documented() {
  std::vector<Documented> rows;
  for (const Group& group : kDocumentedGroups)
    for (const Entry& e : group.entries) rows.push_back({e.name, e.ordinal, group.shape, group.window, e.routine});
  return rows;
}

// Exports whose routine was not built, each with the reason; the library leaves them out (never a stub).
struct LeftOut {
  const char* name;
  const char* reason;
};
const std::vector<LeftOut> kLeftOut = {};

std::string unqualified(const std::string& routine) {
  const auto colons = routine.rfind("::");
  return colons == std::string::npos ? routine : routine.substr(colons + 2);
}

std::string describe(const std::string& name, int ordinal, Shape shape, const std::string& window,
                     const std::string& routine) {
  std::ostringstream out;
  out << name << " (ordinal " << ordinal << ", " << vorna::exports::shapeName(shape) << " " << window << ") -> "
      << routine;
  return out.str();
}

TEST(ShellExports, TheTableIsTheDocumentedOneRowByRow) {
  std::map<int, const Row*> generated;
  for (const Row& row : kLibraryRows) generated[row.ordinal] = &row;
  std::map<std::string, std::string> leftOut;
  for (const LeftOut& row : kLeftOut) leftOut[row.name] = row.reason;

  const std::vector<Documented> rows = documented();
  std::set<int> documentedOrdinals;
  for (const Documented& want : rows) {
    documentedOrdinals.insert(want.ordinal);
    const std::string expected = describe(want.name, want.ordinal, want.shape, want.window, want.routine);
    auto found = generated.find(want.ordinal);
    if (leftOut.count(want.name)) {
      EXPECT_TRUE(found == generated.end())
          << "left out (" << leftOut[want.name] << "), yet in the table: " << expected;
      continue;
    }
    if (found == generated.end()) {
      ADD_FAILURE() << "missing from the table: " << expected;
      continue;
    }
    const Row& got = *found->second;
    const bool same = got.name == want.name && got.shape == want.shape && got.window == want.window &&
                      unqualified(got.routine) == want.routine && got.routine.rfind("vorna::", 0) == 0;
    if (!same)
      ADD_FAILURE() << "ordinal " << want.ordinal << " differs\n  table:      "
                    << describe(got.name, got.ordinal, got.shape, got.window, got.routine)
                    << "\n  documented: " << expected;
  }
  EXPECT_EQ(documentedOrdinals.size(), rows.size()) << "an ordinal written down twice";
  for (const auto& [ordinal, row] : generated)
    EXPECT_TRUE(documentedOrdinals.count(ordinal))
        << "not documented: " << describe(row->name, ordinal, row->shape, row->window, row->routine);
}

// The ordinals the platform's own three entries take (1 to 3) are not ours; ours follow without a gap, but for the
// exports left out.
TEST(ShellExports, OrdinalsAreFourToOneHundredSeventeenEachOnce) {
  std::multiset<int> ordinals;
  for (const Row& row : kLibraryRows) ordinals.insert(row.ordinal);
  std::set<int> absent;
  for (const LeftOut& out : kLeftOut)
    for (const Documented& row : documented())
      if (row.name == out.name) absent.insert(row.ordinal);
  std::multiset<int> expected;
  for (int ordinal = 4; ordinal <= 117; ++ordinal)
    if (!absent.count(ordinal)) expected.insert(ordinal);
  EXPECT_EQ(ordinals, expected);
}

// The list hands on the routine as the table writes it, namespace and all.
TEST(ShellExports, TheListCarriesEachRoutineAsWritten) {
  std::map<std::string, std::string> routines;
  for (const Row& row : kProbeRows) routines[row.name] = row.routine;
  EXPECT_EQ(routines, (std::map<std::string, std::string>{
                          {"probe_connection", "vorna::probe::Connection"},
                          {"probe_none", "vorna::probe::None"},
                          {"probe_window", "vorna::probe::Window"},
                          {"probe_owner_printer", "vorna::probe::OwnerPrinter"},
                          {"probe_slip", "vorna::probe::Slip"},
                          {"probe_window_request", "vorna::probe::WindowRequest"},
                          {"probe_abort", "vorna::probe::RaiseAbort"},
                          {"probe_db_error", "vorna::probe::RaiseDbError"},
                          {"probe_refuse", "vorna::probe::Refuse"},
                          {"probe_owner_window", "vorna::probe::OwnerPrinter"},
                      }));
}

}  // namespace

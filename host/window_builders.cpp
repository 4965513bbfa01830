#include "host/window_builders.h"

#include <map>
#include <stdexcept>

#include "host/certificado_call.h"
#include "host/reports.h"
#include "host/windows/devolucao_window.h"
#include "host/windows/impressao_boleto.h"
#include "host/windows/nota_avulsa_window.h"
#include "host/windows/nota_faturada_window.h"
#include "host/windows/published_windows.h"
#include "platform/db/db.h"
#include "vorna/host_windows.h"

namespace vorna::host {

namespace {
std::map<std::string, WindowBuilder>& builders() {
  static std::map<std::string, WindowBuilder> map;
  return map;
}

// The settings of the command line on a printer component the window made itself.
void adopt(TRDprint* printer, const PrintSetup& setup, const TRDprint& model) {
  if (!printer) return;
  printer->Settings = model.Settings;
  printer->OpcoesPreview.Preview = !setup.preview.empty();
  printer->Dialogs = model.Dialogs;
}

// The invoice the grid stands on: the first key, or for receivables the invoice of the first one.
double notaDaGrade(Connection& connection, const PrintSetup& setup) {
  if (setup.keys.empty()) return 0;
  const double primeira = static_cast<double>(setup.keys.front());
  if (setup.documentKey != 2) return primeira;
  TDatabase db(nullptr);
  db.setDatabaseName("vorna_host_grid");
  db.Attach(&connection);
  double nota = 0;
  {
    TQuery q;
    q.setDatabaseName("vorna_host_grid");
    q.SQL().Add("SELECT MIN(R.SEQUENCIAL_NOTA_SAIDA) NOTA FROM VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER R");
    q.SQL().Add(" WHERE R.SEQUENCIAL_TITULO_RECEBER = :TITULO");
    q.ParamByName("TITULO").setAsFloat(primeira);
    q.Open();
    if (q.FieldByName("NOTA").IsNull())
      throw std::runtime_error("o título " + std::to_string(setup.keys.front()) + " não tem nota fiscal");
    nota = q.FieldByName("NOTA").AsFloat();
  }
  db.Detach();
  return nota;
}

HostCall buildNotaFaturada(void* symbol, Connection& connection, const PrintSetup& setup) {
  NotaFaturadaSetup window;
  window.notaCorrente = notaDaGrade(connection, setup);
  window.modoNumeracao = setup.mode;
  window.numeroProximaNota = static_cast<double>(setup.next.value_or(0));
  window.printer = makePrinter(setup, &hostPort());
  window.dialogs = &hostPort();
  auto built = std::make_shared<NotaFaturadaWindow>(connection, std::move(window));
  TF_Nota_Faturada& form = built->form();
  // The window's selected-invoice list: the keys of the command line, as the grid's selection gives them.
  for (long long key : setup.keys) {
    if (!form.ListaNotasSelecionadas.empty()) form.ListaNotasSelecionadas += ',';
    form.ListaNotasSelecionadas += std::to_string(key);
  }
  for (TRDprint* p : {form.RDprint1.get(), form.RDprint2.get(), form.RDprint3.get(), form.RDprint4.get(),
                      form.RDPrintDup.get()})
    adopt(p, setup, *form.RDprint);
  auto* fn = reinterpret_cast<exports::Window<TF_Nota_Faturada>*>(symbol);
  NotaFaturadaWindow* w = built.get();
  HostCall call;
  call.run = [fn, w] { fn(w->ref()); };
  call.describe = [w] {
    std::vector<std::string> lines;
    TF_Nota_Faturada& f = w->form();
    for (TRDprint* p : {f.RDprint.get(), f.RDprint1.get(), f.RDprint2.get(), f.RDprint3.get(), f.RDprint4.get(),
                        f.RDPrintDup.get()})
      if (p)
        for (const std::string& line : describeReports(*p)) lines.push_back(line);
    return lines;
  };
  call.printers = [w] {
    TF_Nota_Faturada& f = w->form();
    return std::vector<const TRDprint*>{f.RDprint.get(),  f.RDprint1.get(), f.RDprint2.get(),
                                        f.RDprint3.get(), f.RDprint4.get(), f.RDPrintDup.get()};
  };
  call.keepAlive = built;
  return call;
}

// An owner-and-printer export whose owner is a window of the host: the window and the host's printer live as long as
// the call.
template <class Window>
HostCall ownerWindowCall(void* symbol, std::unique_ptr<Window> window, const PrintSetup& setup) {
  struct Objects {
    std::unique_ptr<TRDprint> printer;
    std::unique_ptr<Window> window;
  };
  auto objects = std::make_shared<Objects>();
  objects->printer = makePrinter(setup, &hostPort());
  objects->window = std::move(window);
  auto* fn = reinterpret_cast<exports::OwnerPrinter*>(symbol);
  Objects* o = objects.get();
  HostCall call;
  call.run = [fn, o] { fn(&o->window->form(), o->printer.get()); };
  call.describe = [o] { return describeReports(*o->printer); };
  call.printers = [o] { return std::vector<const TRDprint*>{o->printer.get()}; };
  call.keepAlive = objects;
  return call;
}

// The returns window as the owner of a return export: standing on the current return (default the first key).
HostCall buildDevolucao(void* symbol, Connection& connection, const PrintSetup& setup) {
  DevolucaoSetup window;
  window.devolucaoCorrente = static_cast<double>(setup.current.value_or(setup.keys.empty() ? 0 : setup.keys.front()));
  window.propriedadeRural = static_cast<double>(setup.ruralProperty);
  window.dialogs = &hostPort();
  return ownerWindowCall(symbol, std::make_unique<DevolucaoWindow>(connection, window), setup);
}

// The standalone-invoice window as the owner of the service-invoice export, with its service queries, published as
// for any standalone-invoice export.
HostCall buildNotaAvulsaServico(void* symbol, Connection& connection, const PrintSetup& setup) {
  return ownerWindowCall(
      symbol, std::make_unique<NotaAvulsaServicoWindow>(connection, NotaAvulsaSetup{setup.ruralProperty, &hostPort()}),
      setup);
}

void registerBuiltInWindows() {
  static const bool done = [] {
    registerWindowBuilder("TF_Nota_Faturada", buildNotaFaturada);
    registerWindowBuilder("TF_Rel_Nota_Avulsa_Certificado_Inspecao", buildCertificado);
    registerWindowBuilder("TF_Devolucao_Nota_Saida", buildDevolucao);
    registerWindowBuilder("TF_Nota_Avulsa", buildNotaAvulsaServico);
    return true;
  }();
  (void)done;
}

}  // namespace

void registerWindowBuilder(const std::string& windowType, WindowBuilder builder) {
  builders()[windowType] = std::move(builder);
}

const WindowBuilder* windowBuilderOf(const std::string& windowType) {
  registerBuiltInWindows();
  auto it = builders().find(windowType);
  return it == builders().end() ? nullptr : &it->second;
}

HostCall buildPlainOwner(void* symbol, Connection& connection, const PrintSetup& setup) {
  // Members go in reverse order: the window is withdrawn before the owner frees it.
  struct Objects {
    TComponent owner;
    std::unique_ptr<TRDprint> printer;
    std::unique_ptr<PublishedWindow> standalone;
  };
  auto objects = std::make_shared<Objects>();
  objects->printer = makePrinter(setup, &hostPort());
  DesenhoImpressoraNota(*objects->printer);
  TF_Nota_Avulsa& avulsa = buildNotaAvulsa(objects->owner, connection, {setup.ruralProperty, &hostPort()});
  objects->standalone = std::make_unique<PublishedWindow>(kJanelaNotaAvulsa, &avulsa);
  auto* fn = reinterpret_cast<exports::OwnerPrinter*>(symbol);
  Objects* o = objects.get();
  HostCall call;
  call.run = [fn, o] { fn(&o->owner, o->printer.get()); };
  call.describe = [o] { return describeReports(*o->printer); };
  call.printers = [o] { return std::vector<const TRDprint*>{o->printer.get()}; };
  call.keepAlive = objects;
  return call;
}

// The slip query and the host's printer, each held by a variable of the host whose address the export receives.
HostCall buildBoletos(const ExportInfo& info, void* symbol, Connection& connection, const PrintSetup& setup) {
  if (!setup.firstSlip) throw std::runtime_error(info.name + " precisa do número do primeiro boleto (--first-slip N)");
  struct Objects {
    std::unique_ptr<ImpressaoBoleto> boletos;
    std::unique_ptr<TRDprint> printer;
    TRDprint* variable = nullptr;
  };
  auto objects = std::make_shared<Objects>();
  objects->boletos = std::make_unique<ImpressaoBoleto>(connection, static_cast<double>(*setup.firstSlip));
  objects->printer = makePrinter(setup, &hostPort());
  objects->variable = objects->printer.get();
  auto* fn = reinterpret_cast<exports::Slip*>(symbol);
  Objects* o = objects.get();
  HostCall call;
  call.run = [fn, o] { fn(o->boletos->ref(), &o->variable); };
  call.describe = [o] { return describeReports(*o->printer); };
  call.printers = [o] { return std::vector<const TRDprint*>{o->printer.get()}; };
  call.keepAlive = objects;
  return call;
}

}  // namespace vorna::host

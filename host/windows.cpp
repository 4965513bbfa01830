#include "host/windows.h"

#include <map>
#include <stdexcept>

#include "platform/db/db.h"

namespace vorna::host {

namespace {
std::map<std::string, WindowBuilder>& builders() {
  static std::map<std::string, WindowBuilder> map;
  return map;
}

const char* outcomeText(ReportOutcome outcome) {
  switch (outcome) {
    case ReportOutcome::Printed: return "impresso";
    case ReportOutcome::Previewed: return "visualizado";
    case ReportOutcome::PreviewedAndPrinted: return "visualizado e impresso";
    case ReportOutcome::Dropped: return "descartado";
    case ReportOutcome::Empty: return "vazio";
    case ReportOutcome::Failed: return "falhou";
  }
  return "?";
}
}  // namespace

std::unique_ptr<TRDprint> makePrinter(const PrintSetup& setup, Dialogs* dialogs) {
  PrinterSettings settings = PrinterSettings::fromEnvironment();
  if (!setup.output.empty()) settings.outputFile = setup.output;
  if (!setup.printer.empty()) settings.device = setup.printer;
  if (!setup.preview.empty()) settings.previewDir = setup.preview;
  auto printer = std::make_unique<TRDprint>(settings);
  printer->OpcoesPreview.Preview = !setup.preview.empty();
  printer->Dialogs = dialogs;
  return printer;
}

std::vector<std::string> describeReports(const TRDprint& printer) {
  std::vector<std::string> lines;
  int n = 0;
  for (const ClosedReport& r : printer.history()) {
    std::string line = "relatório " + std::to_string(++n) + ": " + std::to_string(r.model.sheets) + " folha(s), " +
                       outcomeText(r.outcome);
    if (!r.error.empty()) line += " (" + r.error + ")";
    lines.push_back(line);
  }
  return lines;
}

void registerWindowBuilder(const std::string& windowType, WindowBuilder builder) {
  builders()[windowType] = std::move(builder);
}

HostCall prepareCall(const ExportInfo& info, void* symbol, Connection& connection, const PrintSetup& setup) {
  using exports::Shape;
  HostCall call;
  call.describe = [] { return std::vector<std::string>{}; };
  switch (info.shape) {
    case Shape::connection: {
      auto* fn = reinterpret_cast<exports::Connection*>(symbol);
      Connection* c = &connection;
      call.run = [fn, c] { fn(0, reinterpret_cast<std::uintptr_t>(c), 0); };
      return call;
    }
    case Shape::none: {
      auto* fn = reinterpret_cast<exports::None*>(symbol);
      call.run = [fn] { fn(); };
      return call;
    }
    case Shape::window_request: {
      auto* fn = reinterpret_cast<exports::WindowRequest*>(symbol);
      call.run = [fn] { fn(0, true); };
      return call;
    }
    case Shape::owner_printer: {
      struct Objects {
        TComponent owner;
        std::unique_ptr<TRDprint> printer;
      };
      auto objects = std::make_shared<Objects>();
      objects->printer = makePrinter(setup, &hostPort());
      auto* fn = reinterpret_cast<exports::OwnerPrinter*>(symbol);
      Objects* o = objects.get();
      call.run = [fn, o] { fn(&o->owner, o->printer.get()); };
      call.describe = [o] { return describeReports(*o->printer); };
      call.keepAlive = objects;
      return call;
    }
    case Shape::window: {
      auto it = builders().find(info.window);
      if (it == builders().end())
        throw std::runtime_error("vorna-host ainda não monta a janela " + info.window + " que " + info.name +
                                 " recebe");
      return it->second(symbol, connection, setup);
    }
    case Shape::slip:
      throw std::runtime_error("vorna-host ainda não monta a consulta de boletos que " + info.name + " recebe");
  }
  throw std::runtime_error("formato de argumentos desconhecido: " + info.name);
}

}  // namespace vorna::host

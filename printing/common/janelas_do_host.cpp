#include "printing/common/janelas_do_host.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "platform/db/db.h"
#include "platform/port/dialogs.h"
#include "vorna/host_windows.h"

namespace vorna {

namespace {

VornaHostWindows hostTable() {
  void* self = dlopen(nullptr, RTLD_LAZY);
  if (!self) return nullptr;
  void* symbol = dlsym(self, "vorna_host_windows");
  dlclose(self);
  return reinterpret_cast<VornaHostWindows>(symbol);
}

[[noreturn]] void janelaAusente(const char* nome, const char* tipo, const char* porque) {
  throw std::runtime_error(std::string("A janela ") + nome + " (" + tipo + ") do sistema não está disponível: " +
                           porque + ".");
}

}  // namespace

void* JanelaDoHost(const char* nome, const char* tipo) {
  VornaHostWindows table = hostTable();
  if (!table) janelaAusente(nome, tipo, "o programa não publica suas janelas");
  void* janela = table(nome);
  if (!janela) janelaAusente(nome, tipo, "ela não está aberta");
  return janela;
}

TF_Nota_Avulsa& JanelaNotaAvulsa() {
  return *static_cast<TF_Nota_Avulsa*>(JanelaDoHost(kJanelaNotaAvulsa, "TF_Nota_Avulsa"));
}

bool ConfirmaImpressaoNotaAvulsa() {
  TF_Nota_Avulsa& janela = JanelaNotaAvulsa();
  if (!janela.PrintDialog1) throw std::runtime_error("TF_Nota_Avulsa: o componente PrintDialog1 não existe");
  return janela.PrintDialog1->Execute();
}

double PropriedadeRuralNotaAvulsa() { return JanelaNotaAvulsa().PropriedadeRural; }

}  // namespace vorna

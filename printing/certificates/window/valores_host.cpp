#include "printing/certificates/window/valores_host.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace vorna::certificados {
namespace {

void* janelaDoHost(const char* nome) {
  void* self = dlopen(nullptr, RTLD_LAZY);
  void* symbol = self ? dlsym(self, "vorna_host_windows") : nullptr;
  if (self) dlclose(self);
  void* janela = symbol ? reinterpret_cast<VornaHostWindows>(symbol)(nome) : nullptr;
  if (!janela) throw std::runtime_error(std::string("a janela ") + nome + " do programa não está aberta");
  return janela;
}

}  // namespace

TF_Nota_Avulsa& JanelaNotaAvulsa() { return *static_cast<TF_Nota_Avulsa*>(janelaDoHost(kJanelaNotaAvulsa)); }
THostCompanyWindow& JanelaEmpresa() { return *static_cast<THostCompanyWindow*>(janelaDoHost(kJanelaEmpresa)); }

}  // namespace vorna::certificados

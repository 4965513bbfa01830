#include "printing/engine/fatias.h"

#include "platform/text/text.h"

namespace vorna::engine {

std::vector<std::string> Fatias(std::string_view texto, int largura, int maximo) {
  std::vector<std::string> fatias;
  if (largura <= 0) return fatias;
  const std::string t(texto);
  for (int k = 0; k < maximo; ++k) {
    std::string fatia = Copy(t, static_cast<long>(k) * largura + 1, largura);
    if (fatia.empty()) break;
    fatias.push_back(std::move(fatia));
  }
  return fatias;
}

}  // namespace vorna::engine

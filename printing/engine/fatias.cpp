#include "printing/engine/fatias.h"

#include "platform/text/text.h"
#include "printing/engine/documento.h"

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

int ImprimeFatiado(Documento& documento, const CampoFatiado& f, int linhaBase) {
  const std::optional<std::string> texto = TextoCampo(documento, f.campo);
  if (!texto) return 0;
  int n = 0;
  for (const std::string& fatia : Fatias(*texto, f.largura, f.fatias)) {
    const int coluna = n > 0 && f.colunaOutras != 0 ? f.colunaOutras : f.campo.coluna;
    const std::string impresso = Filtra(fatia, f.filtroFatia);
    const int linha = linhaBase + f.campo.linha + n;
    if (f.campo.fonte == kImp)
      documento.Imp(linha, coluna, impresso);
    else
      documento.ImpF(linha, coluna, impresso, f.campo.fonte);
    ++n;
  }
  return n;
}

}  // namespace vorna::engine

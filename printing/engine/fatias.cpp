/*
 * Cuts long texts into lines and prints them as a field. Fatias and FatiasAteORestoVazio cut at
 * fixed widths but stop differently, while QuebraPalavras moves each cut to a blank or tab.
 * ImprimeFatiado takes its text from TextoCampo, cuts it with Fatias and sends each slice to the
 * document.
 */
#include "printing/engine/fatias.h"

#include "platform/text/text.h"
#include "printing/engine/documento.h"

namespace vorna::engine {

std::vector<std::string> Fatias(std::string_view texto, int largura, int maximo) {
  std::vector<std::string> fatias;
  if (largura <= 0) return fatias;
  const std::string t(texto);
  for (int k = 0; k < maximo; ++k) {
    // Copy counts from 1: with a width of 10, k = 2 starts at character 21. Past the end it gives
    // an empty slice, which ends the loop even under kSemLimite.
    std::string fatia = Copy(t, static_cast<long>(k) * largura + 1, largura);
    if (fatia.empty()) break;
    fatias.push_back(std::move(fatia));
  }
  return fatias;
}

std::vector<std::string> FatiasAteORestoVazio(std::string_view texto, int largura) {
  std::vector<std::string> fatias;
  if (largura <= 0) return fatias;
  std::string resto(texto);
  while (!Trim(resto).empty()) {
    fatias.push_back(Copy(resto, 1, largura));
    resto = Copy(resto, static_cast<long>(largura) + 1, static_cast<long>(Length(resto)));
  }
  return fatias;
}

std::vector<std::string> QuebraPalavras(std::string_view texto, int largura) {
  std::vector<std::string> linhas;
  const std::u32string t = toUtf32(texto);
  if (t.empty()) return linhas;
  if (largura <= 0) return {std::string(texto)};
  const auto quebra = [](char32_t c) { return c == U' ' || c == U'\t'; };
  const auto w = static_cast<std::size_t>(largura);
  std::size_t inicio = 0;
  while (t.size() - inicio > w) {
    // The last break character that keeps the line within the width (the one right after it counts too).
    std::size_t corte = std::u32string::npos;
    // The loop test leaves more than w characters, so t[inicio + w] exists. For "ab cd ef" and
    // width 5, t[5] is a blank: the line is "ab cd" and the next starts at 6.
    for (std::size_t i = inicio + w; i > inicio; --i)
      if (quebra(t[i])) {
        corte = i;
        break;
      }
    if (corte == std::u32string::npos) {
      // A word longer than the width: whole, up to the next break character.
      corte = inicio + w;
      while (corte < t.size() && !quebra(t[corte])) ++corte;
      // The long word ends the text, so the push after the loop takes it.
      if (corte == t.size()) break;
    }
    linhas.push_back(fromUtf32(t.substr(inicio, corte - inicio)));
    // corte is below t.size() here, so inicio never passes it and the unsigned subtraction in the
    // loop test cannot wrap.
    inicio = corte + 1;
  }
  linhas.push_back(fromUtf32(t.substr(inicio)));
  return linhas;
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

#include "printing/engine/texto.h"

#include "platform/text/text.h"
#include "shell/text_helpers.h"

namespace vorna::engine {

int ImprimeMultilinha(Documento& doc, const Multilinha& forma, std::string_view texto, int linha,
                      const std::function<int()>& proxima) {
  if (Pos("\r", texto) == 0) {
    doc.Imp(linha, forma.coluna, StripSpecialChars(texto));
    return linha;
  }
  std::string resto = ReplaceAllText(StripSpecialChars(texto), "\n", "");
  while (!resto.empty()) {
    const long p = Pos("\r", resto);
    if (p == 0) {
      doc.Imp(linha, forma.coluna, resto);
      break;
    }
    doc.Imp(linha, forma.coluna, Copy(resto, 1, forma.mantemQuebra ? p : p - 1));
    resto = Copy(resto, p + 1, static_cast<long>(Length(resto)));
    linha = proxima();
  }
  return linha;
}

}  // namespace vorna::engine

/*
 * Works out how many lines the observation needs, then prints them from a text that the caller
 * holds and each printed line shortens. BlocoDeFormaCheia runs while goods rows are still coming
 * and FimDasMercadorias after the last one. Both build the text afresh and pass it by reference to
 * LinhaDoBloco until their lines are done.
 */
#include "printing/certificates/layouts/bloco_observacao.h"

#include "platform/text/text.h"
#include "shell/text_helpers.h"

namespace vorna::certificados {

namespace {

std::string memoAparado(Esqueleto& e) { return Trim(e.documento().Janela("Memo1").toString()); }

bool temLugar(Esqueleto& e) {
  const FormularioCertificado& f = e.formulario();
  return e.corpo().LinhaDaArea() - f.primeiraLinha < f.linhasBloco;
}

}  // namespace

std::string TextoBloco(Esqueleto& e, const BlocoObservacao& b) {
  return RepeatChar(U'*', b.largura) + "Obs:" + memoAparado(e);
}

int LinhasBloco(Esqueleto& e, const BlocoObservacao& b) {
  if (memoAparado(e).empty()) return 0;
  const auto largura = static_cast<std::size_t>(b.largura);
  // Adding largura - 1 rounds the division up: with 126 and a memo of 130 characters, 126 + 4 +
  // 130 = 260 gives 385 / 126 = 3 lines.
  return static_cast<int>((Length(TextoBloco(e, b)) + largura - 1) / largura);
}

void LinhaDoBloco(Esqueleto& e, const BlocoObservacao& b, std::string& texto) {
  const long comprimento = static_cast<long>(Length(texto));
  // Filling before the cut gives a used-up text a whole line of "X", so FimDasMercadorias can go
  // on calling to the end of the area.
  if (comprimento < b.largura) texto += RepeatText("X", b.largura - static_cast<int>(comprimento));
  const std::string linha = RemoveQuebraLinha(e.janela(), Trim(Copy(texto, 1, b.largura)));
  texto = Copy(texto, b.largura + 1, static_cast<long>(Length(texto)));
  e.documento().ImpF(e.LinhaDeTexto(), b.coluna, linha, b.fonte);
}

void BlocoDeFormaCheia(Esqueleto& e, const BlocoObservacao& b) {
  const int linhas = LinhasBloco(e, b);
  const FormularioCertificado& f = e.formulario();
  // The test is for equality, so the block starts at one point only: with 18 lines and a block of
  // 3, once 15 are taken.
  if (linhas <= 0 || e.corpo().LinhaDaArea() - f.primeiraLinha != f.linhasBloco - linhas) return;
  // Each form's block starts from the whole text again.
  std::string texto = TextoBloco(e, b);
  for (int i = 0; i < linhas; ++i) LinhaDoBloco(e, b, texto);
}

void FimDasMercadorias(Esqueleto& e, const BlocoObservacao& b) {
  if (!temLugar(e) || e.corpo().LinhaDaArea() == e.formulario().primeiraLinha) return;
  if (memoAparado(e).empty()) {
    e.documento().ImpF(e.LinhaDeTexto(), b.coluna, RepeatChar(U'*', b.largura), b.fonte);
    return;
  }
  std::string texto = TextoBloco(e, b);
  while (temLugar(e)) LinhaDoBloco(e, b, texto);
}

}  // namespace vorna::certificados

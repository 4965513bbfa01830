#include "printing/engine/texto.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/text/text.h"
#include "shell/text_helpers.h"

namespace vorna::engine {

int ImprimeMultilinha(Documento& doc, const Multilinha& forma, std::string_view texto, int linha,
                      const std::function<int()>& proxima, const std::function<int()>& ultima) {
  const auto filtra = [&](std::string_view t) { return forma.comoArmazenado ? std::string(t) : StripSpecialChars(t); };
  const auto imprime = [&](int l, const std::string& peca) {
    if (!forma.semPecaVazia || !peca.empty()) doc.Imp(l, forma.coluna, peca);
  };
  if (Pos("\r", texto) == 0) {
    imprime(linha, forma.semAvanco ? ReplaceAllText(filtra(texto), "\n", "") : filtra(texto));
    return linha;
  }
  std::string resto = ReplaceAllText(filtra(texto), "\n", "");
  while (!resto.empty()) {
    const long p = Pos("\r", resto);
    if (p == 0) {
      imprime(linha, resto);
      break;
    }
    imprime(linha, Copy(resto, 1, forma.mantemQuebra ? p : p - 1));
    resto = Copy(resto, p + 1, static_cast<long>(Length(resto)));
    if (!ultima || Pos("\r", resto) != 0)
      linha = proxima();
    else if (!resto.empty())
      linha = ultima();
  }
  return linha;
}

int ImprimeMultilinhaNoCorpo(Documento& doc, Corpo& corpo, const Multilinha& forma, std::string_view texto, int linha,
                             TipoLinha seguinte) {
  return ImprimeMultilinha(doc, forma, texto, linha, [&corpo, seguinte] { return corpo.Linha(seguinte); });
}

std::vector<std::string> LinhasTexto(Documento& documento, Mapa mapa, int linhas) {
  std::vector<std::string> bloco(static_cast<std::size_t>(linhas > 0 ? linhas : 0));
  for (const Campo& campo : mapa) {
    if (campo.linha < 1 || campo.linha > linhas)
      throw std::out_of_range("a linha " + std::to_string(campo.linha) + " está fora do bloco de " +
                              std::to_string(linhas) + " linhas");
    std::string& linha = bloco[static_cast<std::size_t>(campo.linha - 1)];
    linha.append(static_cast<std::size_t>(campo.coluna > 0 ? campo.coluna : 0), ' ');
    if (auto texto = TextoCampo(documento, campo))
      linha += campo.dado.origem == Origem::Literal ? *texto : printableText(*texto);
  }
  return bloco;
}

void ArquivoTexto::falha(const char* oque) const {
  const int erro = errno;
  throw std::runtime_error("não foi possível " + std::string(oque) + " o arquivo " + caminho_ +
                           (erro != 0 ? ": " + std::string(std::strerror(erro)) : std::string()));
}

void ArquivoTexto::Abre(const std::string& caminho) {
  std::error_code erro;
  std::filesystem::path absoluto = std::filesystem::absolute(caminho, erro);
  caminho_ = erro ? caminho : absoluto.string();
  if (arquivo_.is_open()) arquivo_.close();
  arquivo_.clear();
  errno = 0;
  arquivo_.open(caminho_, std::ios::binary | std::ios::out | std::ios::trunc);
  if (!arquivo_) falha("criar");
}

void ArquivoTexto::Linha(std::string_view texto) {
  errno = 0;
  arquivo_ << toCodePage(texto, codigoPagina_) << "\r\n";
  if (!arquivo_) falha("gravar");
}

void ArquivoTexto::Linhas(const std::vector<std::string>& linhas) {
  for (const auto& l : linhas) Linha(l);
}

void ArquivoTexto::Fecha() {
  errno = 0;
  arquivo_.close();
  if (arquivo_.fail()) falha("fechar");
}

void EnviaArquivo(const std::string& caminho, const TRDprint& componente) {
  if (componente.Sink) {
    sendFile(caminho, *componente.Sink);
    return;
  }
  sendFile(caminho, *componente.Settings.sinkForPrn());
}

std::string& PaginasTexto::linha(int linha, int coluna) {
  if (linha < 1 || linha > kMaxLinhasPagina)
    throw std::out_of_range("a linha " + std::to_string(linha) + " está fora da página do arquivo de impressão");
  if (static_cast<std::size_t>(linha) > linhas_.size()) linhas_.resize(static_cast<std::size_t>(linha));
  std::string& l = linhas_[static_cast<std::size_t>(linha - 1)];
  l.append(static_cast<std::size_t>(coluna > 0 ? coluna : 0), ' ');
  return l;
}

void PaginasTexto::Imp(int linha, int coluna, std::string_view texto) {
  this->linha(linha, coluna).append(printableText(texto));
}

void PaginasTexto::ImpCodigos(int linha, int coluna, std::string_view texto) {
  this->linha(linha, coluna).append(texto);
}

void PaginasTexto::NovaPagina() {
  std::vector<std::string> pagina;
  pagina.swap(linhas_);
  arquivo_.Linhas(pagina);
}

}  // namespace vorna::engine

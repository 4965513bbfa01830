/*
 * Turns texts and print maps into lines, either on the report or in a printer text file. Report
 * texts are cut at their carriage returns, the caller or a body supplying each further line. File
 * output starts as a block built from a map or as pages collected by line number, and both pass
 * through ArquivoTexto, which encodes and writes them. That class keeps a descriptor beside the
 * caller's stream, so the file has to be opened before lines are written and closed before it is
 * handed to the printer.
 */
#include "printing/engine/texto.h"

#include <sys/stat.h>
#include <unistd.h>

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
  // Pos counts from 1 and gives 0 for no match. An empty text also ends here, printing one empty
  // piece unless semPecaVazia is set.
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
    // For "A\rB" p is 2, so the piece is "A\r" with mantemQuebra and "A" without it.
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
  // Only further lines are asked of the body, so the caller must already have taken `linha` from
  // it.
  return ImprimeMultilinha(doc, forma, texto, linha, [&corpo, seguinte] { return corpo.Linha(seguinte); });
}

std::vector<std::string> LinhasTexto(Documento& documento, Mapa mapa, int linhas) {
  std::vector<std::string> bloco(static_cast<std::size_t>(linhas > 0 ? linhas : 0));
  for (const Campo& campo : mapa) {
    if (campo.linha < 1 || campo.linha > linhas)
      throw std::out_of_range("a linha " + std::to_string(campo.linha) + " está fora do bloco de " +
                              std::to_string(linhas) + " linhas");
    std::string& linha = bloco[static_cast<std::size_t>(campo.linha - 1)];
    // Blanks are added even when the field then gives no text, which keeps later fields of the
    // line in step; a negative column counts as 0.
    linha.append(static_cast<std::size_t>(campo.coluna > 0 ? campo.coluna : 0), ' ');
    if (auto texto = TextoCampo(documento, campo))
      linha += campo.dado.origem == Origem::Literal ? *texto : printableText(*texto);
  }
  return bloco;
}

void ArquivoTexto::falha(const char* oque) const {
  // errno is saved before any string is built, since that work could change it. Callers zero it
  // before their operation, so 0 here means no system reason is known.
  const int erro = errno;
  throw std::runtime_error("não foi possível " + std::string(oque) + " o arquivo " + caminho_ +
                           (erro != 0 ? ": " + std::string(std::strerror(erro)) : std::string()));
}

ArquivoTexto::~ArquivoTexto() { soltaDescritor(); }

// Closes only a descriptor opened here; one from the host's RunFiles is just forgotten. Resetting
// both fields makes a repeated call harmless.
void ArquivoTexto::soltaDescritor() {
  if (proprio_ && descritor_ >= 0) ::close(descritor_);
  descritor_ = -1;
  proprio_ = false;
}

void ArquivoTexto::Abre(const std::string& caminho, const TRDprint& componente) {
  abre(caminho, componente.Settings.runFiles.get());
}

void ArquivoTexto::Abre(const std::string& caminho) { abre(caminho, nullptr); }

void ArquivoTexto::abre(const std::string& caminho, const RunFiles* arquivos) {
  std::error_code erro;
  std::filesystem::path absoluto = std::filesystem::absolute(caminho, erro);
  caminho_ = erro ? caminho : absoluto.string();
  // The object can be opened again: the stream is closed and its error bits cleared before the old
  // descriptor is let go.
  if (arquivo_.is_open()) arquivo_.close();
  arquivo_.clear();
  soltaDescritor();
  std::string motivo;
  bool criado = false;
  const int fd = arquivos ? arquivos->find(caminho_, false, motivo) : openRunFile(caminho_, RunUse::Text, motivo, criado);
  if (fd < 0) throw std::runtime_error("não foi possível criar o arquivo " + caminho_ + ": " + motivo);
  // Stored before the checks below, so that if they throw, the destructor still closes a
  // descriptor opened here.
  descritor_ = fd;
  proprio_ = !arquivos;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    errno = 0;
    falha("criar");
  }
  // Emptying waits until the descriptor is known to be a regular file.
  abreFluxo(std::ios::trunc);
}

// The stream on the descriptor's own file, not on its name.
void ArquivoTexto::abreFluxo(std::ios::openmode modo) {
  errno = 0;
  arquivo_.clear();
  arquivo_.open("/proc/self/fd/" + std::to_string(descritor_), std::ios::binary | std::ios::out | modo);
  if (!arquivo_) falha("criar");
}

void ArquivoTexto::Corta(std::streamoff tamanho) {
  // Closing first flushes buffered text; left in the buffer, it would reach the file after the
  // cut.
  if (arquivo_.is_open()) arquivo_.close();
  errno = 0;
  if (descritor_ < 0 || ::ftruncate(descritor_, static_cast<off_t>(tamanho)) != 0) falha("gravar");
  abreFluxo(std::ios::app);
}

void ArquivoTexto::Linha(std::string_view texto) {
  errno = 0;
  arquivo_ << toCodePage(texto, codigoPagina_) << "\r\n";
  if (!arquivo_) falha("gravar");
}

void ArquivoTexto::Linhas(const std::vector<std::string>& linhas) {
  for (const auto& l : linhas) Linha(l);
}

// Buffered text may fail to reach the disk only now, so this check matters even after every Linha
// succeeded. The descriptor stays open for EnviaArquivo to read the file back.
void ArquivoTexto::Fecha() {
  errno = 0;
  arquivo_.close();
  if (arquivo_.fail()) falha("fechar");
}

void EnviaArquivo(const ArquivoTexto& arquivo, const TRDprint& componente) {
  if (arquivo.Descritor() < 0) {
    EnviaArquivo(arquivo.Caminho(), componente);
    return;
  }
  if (componente.Sink) {
    sendFile(arquivo.Descritor(), arquivo.Caminho(), *componente.Sink);
    return;
  }
  sendFile(arquivo.Descritor(), arquivo.Caminho(), *componente.Settings.sinkForPrn());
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
  // The page is emptied before it is written, so a failed write leaves none of its lines to the
  // next page.
  pagina.swap(linhas_);
  arquivo_.Linhas(pagina);
}

}  // namespace vorna::engine

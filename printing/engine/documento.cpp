/*
 * Reads the values a document's fields print and sends their text to the print file when texto_ is
 * set, otherwise to the report. Le finds a value by its source; for header columns a value stored
 * through Relida comes before the query's. While the number of sheets is unknown, asking for it
 * throws, so fields that need it go through ImpAdiado, which places a provisional text.
 * FolhasConhecidas then sets the count and rewrites those texts, and must run while their places
 * are still in the report.
 */
#include "printing/engine/documento.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>
#include <utility>

#include "printing/engine/texto.h"

namespace vorna::engine {

namespace {
[[noreturn]] void totalDesconhecido(const char* oque) {
  throw std::logic_error(std::string(oque) + " foi lido antes de a última folha do documento ser conhecida");
}
}  // namespace

double Trabalho::valor(ValorTrabalho v) const {
  switch (v) {
    case ValorTrabalho::Numero: return Numero;
    case ValorTrabalho::Folha: return Folha;
    // Throws while the count is unknown, unlike the other cases.
    case ValorTrabalho::TotalFolhas: return TotalFolhas();
    case ValorTrabalho::Linha: return Linha;
    case ValorTrabalho::LinhasCorpo: return LinhasCorpo;
    case ValorTrabalho::Soma: return Soma[0];
    case ValorTrabalho::Soma2: return Soma[1];
    case ValorTrabalho::Soma3: return Soma[2];
    case ValorTrabalho::Soma4: return Soma[3];
  }
  return 0;
}

int Trabalho::TotalFolhas() const {
  if (!TotalFolhasConhecido()) totalDesconhecido("o total de folhas");
  return totalFolhas_;
}

bool Trabalho::UltimaFolha() const {
  // Leaving a sheet for another already proves it is not the last, so the answer needs no count.
  if (DeixandoFolha) return false;
  if (!TotalFolhasConhecido()) totalDesconhecido("se a folha é a última");
  return Folha >= totalFolhas_;
}

bool Trabalho::VariasFolhas() const {
  // From the second sheet on, or when leaving the first, the answer is yes without a count; only a
  // first sheet still being filled has to know it.
  if (DeixandoFolha || Folha > 1) return true;
  if (!TotalFolhasConhecido()) totalDesconhecido("se o documento tem várias folhas");
  return totalFolhas_ > 1;
}

namespace {
// Column names as the database layer looks them up: without regard to case.
bool mesmaColuna(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
  // The casts matter for accented letters: a negative char passed to toupper is undefined.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}
}  // namespace

// Null means the column was not reread. A column reread as Null still gives a pointer, so Nulo
// answers true for it without asking the query. The pointer may dangle after a later Relida adds a
// column.
const Variant* Documento::relida(std::string_view coluna) const {
  for (const auto& [nome, valor] : relidas_)
    if (mesmaColuna(nome, coluna)) return &valor;
  return nullptr;
}

// Replaces the value if the column is already there in any case, so "Total" and "TOTAL" share one
// entry and the latest value wins.
void Documento::Relida(std::string_view coluna, const Variant& valor) {
  for (auto& [nome, v] : relidas_)
    if (mesmaColuna(nome, coluna)) {
      v = valor;
      return;
    }
  relidas_.emplace_back(std::string(coluna), valor);
}

std::string Documento::S(const char* coluna) {
  if (const Variant* v = relida(coluna)) return v->toString();
  return Cabecalho().FieldByName(coluna).AsString();
}

double Documento::N(const char* coluna) {
  if (const Variant* v = relida(coluna)) return v->toDouble();
  return Cabecalho().FieldByName(coluna).AsFloat();
}

bool Documento::Nulo(const char* coluna) {
  if (const Variant* v = relida(coluna)) return v->isNull();
  return Cabecalho().FieldByName(coluna).IsNull();
}

Variant Documento::Le(const Dado& d) {
  switch (d.origem) {
    case Origem::Cabecalho:
      if (const Variant* v = relida(d.nome)) return *v;
      return Cabecalho().FieldByName(d.nome).Value();
    // Item columns go straight to the query: values stored by Relida apply to the header alone.
    case Origem::Item: return Itens().FieldByName(d.nome).Value();
    case Origem::Consulta: return Consulta(d.nome).FieldByName(d.coluna).Value();
    case Origem::Janela: return Janela(d.nome);
    case Origem::Literal: return Variant::fromString(d.nome);
    case Origem::Trabalho: return Variant::fromDouble(trabalho_.valor(d.trabalho));
    case Origem::Modelo: return Variant::fromString(TextoModelo(*this, d.nome));
    case Origem::Regra: {
      std::optional<std::string> r = d.regra(*this, d.nome);
      // A rule without a result gives Null, which stays distinct from a rule that returns an empty
      // text.
      return r ? Variant::fromString(*r) : Variant::Null();
    }
    case Origem::Juncao: return Variant::fromString(TextoDoMapa(*this, Mapa(d.partes, d.nPartes)));
    case Origem::Nenhuma: break;
  }
  return Variant::Null();
}

void Documento::Imp(int linha, int coluna, const std::string& texto) {
  if (texto_ != nullptr)
    texto_->Imp(linha, coluna, texto);
  else
    RD().Imp(linha, coluna, texto);
}

void Documento::ImpF(int linha, int coluna, const std::string& texto, int fonte) {
  // The font is dropped here, as the file's Imp takes only place and text.
  if (texto_ != nullptr)
    texto_->Imp(linha, coluna, texto);
  else
    RD().ImpF(linha, coluna, texto, fonte);
}

void Documento::ImpLinhas(int linha, int coluna, const std::string& texto, int fonte) {
  if (texto_ == nullptr) {
    RD().ImpLinhas(linha, coluna, texto, fonte == kImp ? 0 : fonte);
    return;
  }
  // Only the first line starts at `coluna`; the others start at column 0. "A\r\n\r\nB" at 5,10
  // puts A at 5,10, an empty text at 6,0 and B at 7,0. A break at the very end adds no further
  // text.
  for (std::size_t de = 0;; ++linha, coluna = 0) {
    const std::size_t ate = texto.find("\r\n", de);
    if (ate == std::string::npos) {
      if (de < texto.size()) texto_->Imp(linha, coluna, texto.substr(de));
      break;
    }
    texto_->Imp(linha, coluna, texto.substr(de, ate - de));
    de = ate + 2;
  }
}

void Documento::ImpProprio(int linha, int coluna, const std::string& texto, int fonte) {
  if (texto_ != nullptr)
    texto_->ImpCodigos(linha, coluna, texto);
  else if (fonte == kImp)
    RD().Imp(linha, coluna, texto);
  else
    RD().ImpF(linha, coluna, texto, fonte);
}

void Documento::NovaPagina() {
  if (texto_ != nullptr)
    texto_->NovaPagina();
  else
    RD().NovaPagina();
}

namespace {
// The text of a field placed before the count was known, with the working values it saw, the count among them. Its
// condition held when it was placed and is not asked again: the rows it might read have moved on since.
std::string textoAdiado(Documento& doc, struct Trabalho& atual, const Campo& campo, const std::string& modelo,
                        struct Trabalho visto) {
  Campo c = campo;
  c.condicao = {};
  // The name must point to the saved copy of the model's text, since the caller's may be gone by
  // the time the count is known.
  if (c.dado.origem == Origem::Modelo) c.dado.nome = modelo.c_str();
  // Le reads the document's current working values, so the saved ones are swapped in for the call.
  // Volta swaps them back on leaving, also when TextoCampo throws.
  std::swap(atual, visto);
  struct Volta {
    struct Trabalho& a;
    struct Trabalho& b;
    ~Volta() { std::swap(a, b); }
  } volta{atual, visto};
  return TextoCampo(doc, c).value_or(std::string());
}
}  // namespace

void Documento::ImpAdiado(int linha, int coluna, const Campo& campo) {
  if (texto_ != nullptr)
    throw std::logic_error("um arquivo de impressão não recebe o total de folhas antes da última folha");
  // The index is taken before printing, when the number of placements equals the position the new
  // one will get.
  Adiado a{.indice = RD().current().placements.size(), .campo = campo, .modelo = {}, .trabalho = trabalho_};
  if (campo.dado.origem == Origem::Modelo) a.modelo = campo.dado.nome;
  // Until the count is known the place holds the text as if the sheet being printed were the last.
  struct Trabalho comoUltima = a.trabalho;
  // On sheet 2, for example, the count is taken as 2 for now, so reading it does not throw.
  comoUltima.totalFolhas_ = trabalho_.Folha;
  const std::string texto = textoAdiado(*this, trabalho_, a.campo, a.modelo, comoUltima);
  const bool posto = campo.fonte == kImp ? RD().Imp(linha, coluna, texto) : RD().ImpF(linha, coluna, texto, campo.fonte);
  // A text the report did not place is not remembered; its index would belong to some other text.
  if (posto) adiados_.push_back(std::move(a));
}

void Documento::FolhasConhecidas(int total) {
  trabalho_.totalFolhas_ = total;
  std::vector<Adiado> adiados;
  // The list is emptied before the rewriting, so a later call does not touch these places again.
  adiados.swap(adiados_);
  for (const Adiado& a : adiados) {
    // Each field keeps the values of its own sheet and gets only the count: one placed on sheet 1
    // of 3 sees Folha 1 and a total of 3, whatever sheet is current now.
    struct Trabalho visto = a.trabalho;
    visto.totalFolhas_ = total;
    if (!RD().replaceText(a.indice, textoAdiado(*this, trabalho_, a.campo, a.modelo, visto)))
      throw std::logic_error("o total de folhas não tem mais onde ser escrito: o lugar do campo saiu do relatório");
  }
}

// Never returns a value: it throws "o documento: o componente PrintDialog1 não existe".
bool Documento::ConfirmaImpressao() { MembroInexistente("o documento", "o componente", "PrintDialog1"); }

void MembroInexistente(std::string_view fonte, std::string_view oque, std::string_view nome) {
  throw std::runtime_error(std::string(fonte) + ": " + std::string(oque) + " " + std::string(nome) + " não existe");
}

}  // namespace vorna::engine

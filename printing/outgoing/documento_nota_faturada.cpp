/*
 * Resolves member names given as text to the queries and fields of the invoicing window, through
 * constant tables that pair each name with a pointer to member. An access first goes through F(),
 * which checks that the window is there, and then scans the tables. Queries pass through membro,
 * which refuses an empty pointer, while field values travel as Variant. Failures leave as
 * exceptions, so a returned reference can be used without a null test. No query or value is cached
 * here, so a call sees the window as it is at that moment.
 */
#include "printing/outgoing/documento_nota_faturada.h"

#include <stdexcept>
#include <string>

#include "platform/db/db.h"
#include "platform/report/rdprint.h"

namespace vorna::outgoing {
namespace {

constexpr std::string_view kJanela = "TF_Nota_Faturada";

// A pointer to member rather than an address: the table can be constant and applies to whichever
// window F() gives at the time of the call.
struct MembroConsulta {
  std::string_view nome;
  std::unique_ptr<TQuery> TF_Nota_Faturada::*membro;
};

// Consulta knows just the queries listed here; one added to the window needs its row too. Names
// are compared whole and case-sensitively, so "Q_Item_Nota" does not match "Q_Item_Nota_Lusvar".
constexpr MembroConsulta kConsultas[] = {
    {"Q_Nota_Fiscal", &TF_Nota_Faturada::Q_Nota_Fiscal},
    {"Q_Impressao_Duplicata", &TF_Nota_Faturada::Q_Impressao_Duplicata},
    {"Q_Item_Nota", &TF_Nota_Faturada::Q_Item_Nota},
    {"Q_Fatura", &TF_Nota_Faturada::Q_Fatura},
    {"Q_Observacao", &TF_Nota_Faturada::Q_Observacao},
    {"Q_Imprime_Nota", &TF_Nota_Faturada::Q_Imprime_Nota},
    {"Q_Item_Pedido", &TF_Nota_Faturada::Q_Item_Pedido},
    {"Q_TituloNota", &TF_Nota_Faturada::Q_TituloNota},
    {"Q_Resumo", &TF_Nota_Faturada::Q_Resumo},
    {"Q_Item_Nota_Lusvar", &TF_Nota_Faturada::Q_Item_Nota_Lusvar},
    {"Q_Atualiza_Nota", &TF_Nota_Faturada::Q_Atualiza_Nota},
    {"Q_Item_Nota_MetodoC", &TF_Nota_Faturada::Q_Item_Nota_MetodoC},
    {"Q_Observacao_MetodoC", &TF_Nota_Faturada::Q_Observacao_MetodoC},
    {"Q_VerificaMarchant", &TF_Nota_Faturada::Q_VerificaMarchant},
    {"Q_ObservacaoMarchant", &TF_Nota_Faturada::Q_ObservacaoMarchant},
    {"Q_VerificaDistribuicao", &TF_Nota_Faturada::Q_VerificaDistribuicao},
    {"Q_Duplicata_Marchant", &TF_Nota_Faturada::Q_Duplicata_Marchant},
    {"Q_Titulo_Observacao", &TF_Nota_Faturada::Q_Titulo_Observacao},
    {"Q_Frete", &TF_Nota_Faturada::Q_Frete},
    {"Q_Parametros", &TF_Nota_Faturada::Q_Parametros},
    {"Q_PesoNota", &TF_Nota_Faturada::Q_PesoNota},
    {"Q_Atualiza_NotaC", &TF_Nota_Faturada::Q_Atualiza_NotaC},
    {"Q_PesquisaEmpresa", &TF_Nota_Faturada::Q_PesquisaEmpresa},
    {"Q_Impressao_Duplicata_Pelgar", &TF_Nota_Faturada::Q_Impressao_Duplicata_Pelgar},
    {"Q_Item_Nota_Frig", &TF_Nota_Faturada::Q_Item_Nota_Frig},
    {"Q_Obs_Tibrun", &TF_Nota_Faturada::Q_Obs_Tibrun},
    {"Q_Nota_Farinha", &TF_Nota_Faturada::Q_Nota_Farinha},
    {"Q_VerificaPauta", &TF_Nota_Faturada::Q_VerificaPauta},
    {"Q_VerificaReducao", &TF_Nota_Faturada::Q_VerificaReducao},
    {"Q_Item_Nota_Helvan", &TF_Nota_Faturada::Q_Item_Nota_Helvan},
    {"Q_Atualiza_Titulo", &TF_Nota_Faturada::Q_Atualiza_Titulo},
    {"Q_Item_Nota_Geral", &TF_Nota_Faturada::Q_Item_Nota_Geral},
};

// gravavel false leaves the field readable through Janela but makes DefineJanela raise.
struct CampoTexto {
  std::string_view nome;
  std::string TF_Nota_Faturada::*membro;
  bool gravavel;
};
constexpr CampoTexto kTextos[] = {
    {"SQLImprimeNota", &TF_Nota_Faturada::SQLImprimeNota, false},
    {"ListaNotasSelecionadas", &TF_Nota_Faturada::ListaNotasSelecionadas, true},
    {"ValorExtenso", &TF_Nota_Faturada::ValorExtenso, true},
    {"LinhaExtenso1", &TF_Nota_Faturada::LinhaExtenso1, true},
    {"LinhaExtenso2", &TF_Nota_Faturada::LinhaExtenso2, true},
    {"LinhaExtenso3", &TF_Nota_Faturada::LinhaExtenso3, true},
    {"SQLDuplicata", &TF_Nota_Faturada::SQLDuplicata, true},
    {"CondicoesEspeciais", &TF_Nota_Faturada::CondicoesEspeciais, true},
};

struct CampoNumero {
  std::string_view nome;
  double TF_Nota_Faturada::*membro;
  bool gravavel;
};
constexpr CampoNumero kNumeros[] = {
    {"NumeroProximaNota", &TF_Nota_Faturada::NumeroProximaNota, true},
    {"ModoNumeracao", &TF_Nota_Faturada::ModoNumeracao, false},
};

// Being noreturn, it lets Janela end without a return value after its last comparison.
[[noreturn]] void valorInexistente(std::string_view nome) {
  engine::MembroInexistente(kJanela, "o valor", nome);
}

// Kept apart from the unknown-name error, so a caller can tell a misspelt name from a protected
// one: writing ModoNumeracao gives "TF_Nota_Faturada: o valor ModoNumeracao não pode ser
// alterado".
[[noreturn]] void somenteLeitura(std::string_view nome) {
  throw std::runtime_error(std::string(kJanela) + ": o valor " + std::string(nome) + " não pode ser alterado");
}

}  // namespace

void DocumentoNotaFaturada::Inexistente(std::string_view nome) {
  engine::MembroInexistente(kJanela, "o componente", nome);
}

// Two levels can be null, the address of the host's variable and the window it holds; the first
// must be tested before it is followed.
TF_Nota_Faturada& DocumentoNotaFaturada::F() const {
  if (janela_ == nullptr || *janela_ == nullptr) engine::MembroInexistente(kJanela, "a janela", "F_Nota_Faturada");
  return **janela_;
}

// Uses the member chosen at construction, and the name kept with it serves just for the error
// text, so the two must be passed as a matching pair.
TRDprint& DocumentoNotaFaturada::RD() { return membro(F().*impressora_, nomeImpressora_); }

// A name not in the table and a listed query that is empty both end in Inexistente, with the same
// message.
TQuery& DocumentoNotaFaturada::Consulta(std::string_view nome) {
  for (const auto& c : kConsultas)
    if (c.nome == nome) return membro(F().*c.membro, nome);
  Inexistente(nome);
}

// F() runs before the name is looked at, so without a window even an unknown name is reported as
// the missing window.
Variant DocumentoNotaFaturada::Janela(std::string_view nome) {
  TF_Nota_Faturada& f = F();
  for (const auto& c : kTextos)
    if (c.nome == nome) return Variant::fromString(f.*c.membro);
  for (const auto& c : kNumeros)
    if (c.nome == nome) return Variant::fromDouble(f.*c.membro);
  // The one Boolean has no table, so its name is repeated in DefineJanela and the two must stay
  // equal.
  if (nome == "CondicoesEspeciaisInformadas") return Variant::fromBool(f.CondicoesEspeciaisInformadas);
  valorInexistente(nome);
}

void DocumentoNotaFaturada::DefineJanela(std::string_view nome, const Variant& valor) {
  TF_Nota_Faturada& f = F();
  for (const auto& c : kTextos)
    if (c.nome == nome) {
      // Tested before the value is converted or stored, so a refused write leaves the field as it
      // was.
      if (!c.gravavel) somenteLeitura(nome);
      f.*c.membro = valor.toString();
      return;
    }
  for (const auto& c : kNumeros)
    if (c.nome == nome) {
      if (!c.gravavel) somenteLeitura(nome);
      // Numbers are held as double; an invoice number such as 15201 is represented exactly.
      f.*c.membro = valor.toDouble();
      return;
    }
  if (nome == "CondicoesEspeciaisInformadas") {
    f.CondicoesEspeciaisInformadas = valor.toBool();
    return;
  }
  valorInexistente(nome);
}

}  // namespace vorna::outgoing

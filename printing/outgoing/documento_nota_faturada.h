// The invoicing window TF_Nota_Faturada as a document of the engine: the invoice and duplicata layouts of this
// family read it through the engine's names.
//
// - The window is reached through the host's variable at every access; nothing of it is created or freed here.
// - RD(): the window's RDprint, or the printer member named at construction (RDPrintDup for the duplicatas).
//   Cabecalho(): Q_Imprime_Nota. Itens(): Q_Item_Nota.
// - Consulta(name): the window's query of that member name ("Q_Fatura", "Q_Resumo" ...). An unknown name, or a
//   member the host left empty, raises "TF_Nota_Faturada: o componente <name> não existe".
// - Janela(name): the private fields SQLImprimeNota, ListaNotasSelecionadas, ValorExtenso, LinhaExtenso1..3,
//   SQLDuplicata, CondicoesEspeciais (texts), NumeroProximaNota, ModoNumeracao (numbers), CondicoesEspeciaisInformadas
//   (Boolean). DefineJanela writes them all but SQLImprimeNota and ModoNumeracao, which the routines only read.
// - F(): the window itself, for a family step that needs a member the engine has no name for (the amount-in-words
//   component, the printer components other than RDprint); a missing member raises the same error as Consulta.
#pragma once

#include <memory>
#include <string_view>

#include "printing/engine/documento.h"
#include "printing/engine/escrita.h"
#include "vorna/nota_faturada.h"

namespace vorna::outgoing {

class DocumentoNotaFaturada : public engine::Documento {
 public:
  explicit DocumentoNotaFaturada(TF_Nota_Faturada** janela) : janela_(janela) {}
  DocumentoNotaFaturada(TF_Nota_Faturada** janela, std::unique_ptr<TRDprint> TF_Nota_Faturada::*impressora,
                        std::string_view nomeImpressora)
      : janela_(janela), impressora_(impressora), nomeImpressora_(nomeImpressora) {}

  TF_Nota_Faturada& F() const;
  TRDprint& RD() override;
  TQuery& Cabecalho() override { return Consulta("Q_Imprime_Nota"); }
  TQuery& Itens() override { return Consulta("Q_Item_Nota"); }
  TQuery& Consulta(std::string_view nome) override;
  Variant Janela(std::string_view nome) override;
  void DefineJanela(std::string_view nome, const Variant& valor) override;
  bool ConfirmaImpressao() override { return membro(F().PrintDialog1, "PrintDialog1").Execute(); }

  // A member of the window that must be there: its pointer, or the error naming it.
  template <class T>
  static T& membro(const std::unique_ptr<T>& m, std::string_view nome) {
    if (!m) Inexistente(nome);
    return *m;
  }
  [[noreturn]] static void Inexistente(std::string_view nome);

 private:
  TF_Nota_Faturada** janela_;
  std::unique_ptr<TRDprint> TF_Nota_Faturada::*impressora_ = &TF_Nota_Faturada::RDprint;
  std::string_view nomeImpressora_ = "RDprint";
};

// The window's Q_Atualiza_Nota with the number the run gave the invoice: the forms that number and mark each invoice
// in a transaction of its own before its form is placed (Lusvar's, Pelgar's).
inline constexpr engine::Parametro kParametrosAtualizaNotaNumerada[] = {
    {"nota", engine::Numero()},
    {"empresa", engine::Cab("CODIGO_EMPRESA")},
    {"sequencial_pedido", engine::Cab("SEQUENCIAL_PEDIDO")},
    {"sequencial_nota_saida", engine::Cab("SEQUENCIAL_NOTA_SAIDA")},
};
inline constexpr engine::Bloco kAtualizaNotaNumerada{.consulta = "Q_Atualiza_Nota",
                                                     .parametros = kParametrosAtualizaNotaNumerada};

}  // namespace vorna::outgoing

// TF_Nota_Faturada: the host's invoicing window, as the print routines of outgoing invoices and duplicatas see it.
//
// The window belongs to the host. The host creates it with every component below, gives each query its SQL, opens
// the queries the routines only read (Q_Nota_Fiscal, Q_VerificaMarchant, Q_VerificaDistribuicao), sets the private
// fields, and passes the address of its variable that holds the window to a print export. A routine reaches the window
// through that variable at every access and never creates or frees the window or any of its members.
//
// Components the routines only take SQL from (Q_Item_Nota_Frig, Q_Item_Nota_MetodoC, Q_Observacao_MetodoC,
// Q_ObservacaoMarchant, Q_Item_Nota_Helvan, Q_Item_Nota_Geral, Q_Duplicata_Marchant) are never opened.
//
// Design settings of the printer components (what a routine that sets no geometry prints with):
//   RDprint     72 lines, 170 columns, 6 lines and 20 characters per inch
//   RDprint1    64 lines,  80 columns, 8 lines and 17 characters per inch
//   RDprint2/3  66 lines,  80 columns, 6 lines and 12 characters per inch, port "LPT1", print manager on, no preview
//   RDprint4    66 lines,  80 columns, 6 lines and 10 characters per inch
//   RDPrintDup  36 lines,  80 columns, 6 lines and 10 characters per inch
#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "vorna/component.h"

namespace vorna {

// The platform's classes of the members (the host and the library each include their full declarations).
class TQuery;
class TExtenso;
class TRDprint;
class TPrintDialog;

// A window is a component (the owner its host may hand around); its members are held by the window itself, not
// through the component's owner list, so each one goes with the window whatever created it.
class TF_Nota_Faturada : public TComponent {
 public:
  // Defined by the host (host/windows), where its members' classes are complete: the window is the host's to create
  // and free (its implicit destructor is emitted where it is constructed).
  explicit TF_Nota_Faturada(TComponent* owner = nullptr);

  // ---- components ----
  std::unique_ptr<TQuery> Q_Nota_Fiscal;           // the window's invoice grid, positioned on the current invoice
  std::unique_ptr<TExtenso> Extenso1;              // amount in words
  std::unique_ptr<TQuery> Q_Impressao_Duplicata;   // receivable titles of kind 'CA'; SQL ends in its WHERE clause
  std::unique_ptr<TRDprint> RDprint;
  std::unique_ptr<TQuery> Q_Item_Nota;             // items of the current invoice (:sequencial_nota_saida)
  std::unique_ptr<TQuery> Q_Fatura;                // instalments (:sequencial_nota_saida)
  std::unique_ptr<TQuery> Q_Observacao;            // observation lines (:sequencial_nota_saida)
  std::unique_ptr<TQuery> Q_Imprime_Nota;          // invoice header rows, rebuilt from SQLImprimeNota
  std::unique_ptr<TQuery> Q_Item_Pedido;           // items with tax substitution (:SEQ_NOTA)
  std::unique_ptr<TQuery> Q_TituloNota;            // instalments by title number (:SEQUENCIAL_NOTA_SAIDA)
  std::unique_ptr<TQuery> Q_Resumo;                // ICMS lines (:sequencial_nota_saida)
  std::unique_ptr<TQuery> Q_Item_Nota_Lusvar;      // (:SEQ_NOTA)
  std::unique_ptr<TRDprint> RDprint1;
  std::unique_ptr<TQuery> Q_Atualiza_Nota;         // write-back block with series "1"
  std::unique_ptr<TRDprint> RDPrintDup;
  std::unique_ptr<TQuery> Q_Item_Nota_MetodoC;     // SQL source only
  std::unique_ptr<TQuery> Q_Observacao_MetodoC;    // SQL source only
  std::unique_ptr<TQuery> Q_VerificaMarchant;      // QUANTIDADE (:SEQUENCIAL_ROMANEIO), left open by the host
  std::unique_ptr<TQuery> Q_ObservacaoMarchant;    // SQL source only
  std::unique_ptr<TPrintDialog> PrintDialog1;
  std::unique_ptr<TQuery> Q_VerificaDistribuicao;  // QUANTIDADE (:SEQUENCIAL_ROMANEIO), left open by the host
  std::unique_ptr<TQuery> Q_Duplicata_Marchant;    // SQL source only; ends in its WHERE clause
  std::unique_ptr<TQuery> Q_Titulo_Observacao;     // no SQL of the window's own
  std::unique_ptr<TQuery> Q_Frete;                 // (:SEQUENCIAL_NOTA_SAIDA, :tipo_frete)
  std::unique_ptr<TQuery> Q_Parametros;            // sales parameters (:codigo_empresa)
  std::unique_ptr<TQuery> Q_PesoNota;              // (:SEQUENCIAL_NOTA_SAIDA)
  std::unique_ptr<TQuery> Q_Atualiza_NotaC;        // write-back block of the self-numbering run
  std::unique_ptr<TQuery> Q_PesquisaEmpresa;
  std::unique_ptr<TRDprint> RDprint2;
  std::unique_ptr<TRDprint> RDprint3;
  std::unique_ptr<TQuery> Q_Impressao_Duplicata_Pelgar;
  std::unique_ptr<TQuery> Q_Item_Nota_Frig;        // SQL source only
  std::unique_ptr<TRDprint> RDprint4;
  std::unique_ptr<TQuery> Q_Obs_Tibrun;            // (:SEQ_NOTA)
  std::unique_ptr<TQuery> Q_Nota_Farinha;          // (:sequencial_nota_saida)
  std::unique_ptr<TQuery> Q_VerificaPauta;         // (:sequencial_produto, :sequencial_tabela_preco)
  std::unique_ptr<TQuery> Q_VerificaReducao;       // (:sequencial_pedido, :sequencial_produto)
  std::unique_ptr<TQuery> Q_Item_Nota_Helvan;      // SQL source only
  std::unique_ptr<TQuery> Q_Atualiza_Titulo;       // early renumbering of the receivables
  std::unique_ptr<TQuery> Q_Item_Nota_Geral;       // SQL source only

  // ---- private fields (set by the host, read and written by the routines) ----
  std::string SQLImprimeNota;          // the header SQL, ending in its WHERE clause, with no ORDER BY
  std::string ListaNotasSelecionadas;  // SEQUENCIAL_NOTA_SAIDA values separated by commas
  std::string ValorExtenso;
  std::string LinhaExtenso1;
  std::string LinhaExtenso2;
  std::string LinhaExtenso3;
  std::string SQLDuplicata;
  std::ofstream ArquivoDuplicata;      // the duplicata text file of the layouts that print through a file
  double NumeroProximaNota = 0;        // the number the next printed invoice bears
  double ModoNumeracao = 0;            // 0: numbers from the sequence table; other: NumeroProximaNota as set
  std::string CondicoesEspeciais;
  bool CondicoesEspeciaisInformadas = false;
};

}  // namespace vorna

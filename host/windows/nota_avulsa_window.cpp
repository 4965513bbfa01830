/*
 * Builds the standalone-invoice window and, for service invoices, gives it a database and three
 * unopened queries. NotaAvulsaServicoWindow attaches the database, has buildNotaAvulsa create the
 * window under its own owner component, adds the queries and publishes the window last.
 * Destruction runs the other way round. The items and the taxes are selected by the invoice key in
 * :SEQUENCIAL_NOTA_SAIDA, while the invoices come from the keys stored under key 3 of CLAUSULA_IN,
 * which have to be there before that query is opened.
 */
#include "host/windows/nota_avulsa_window.h"

#include "vorna/host_windows.h"

namespace vorna {

TF_Nota_Avulsa::TF_Nota_Avulsa(TComponent* owner) : TComponent(owner) {}

}  // namespace vorna

namespace vorna::host {

namespace {

constexpr const char* kDatabaseName = "VORNA_NOTA_AVULSA";

// Gives back a closed query that finds its connection through kDatabaseName, so it can be opened
// while a database of that name is attached.
std::unique_ptr<TQuery> query(const char* name, const std::vector<std::string>& lines) {
  auto q = std::make_unique<TQuery>();
  q->Name = name;
  q->setDatabaseName(kDatabaseName);
  for (const auto& line : lines) q->SQL().Add(line);
  return q;
}

}  // namespace

TF_Nota_Avulsa& buildNotaAvulsa(TComponent& owner, Connection& /*connection*/, const NotaAvulsaSetup& setup) {
  auto* window = new TF_Nota_Avulsa(&owner);  // the owner frees it
  window->Name = "F_Nota_Avulsa";
  window->PrintDialog1 = std::make_unique<TPrintDialog>(setup.dialogs);
  window->PropriedadeRural = setup.propriedadeRural;
  return *window;
}

// The window's service invoices. Its certificate call reads NOTA_SAIDA and CODIGO_EMPRESA of the same query.
const std::vector<std::string>& sqlNotasServico() {
  // A null ID_PROPRIEDADE_RURAL selects the entity's address, any other value the rural
  // property's. The property's city and state are reached in two outer-joined steps, from its CEP
  // to the CEP table and from there to CIDADE, so a CEP that is not found leaves them null and
  // keeps the invoice. CLIENTE is an inner join and has to exist.
  static const std::vector<std::string> lines = {
      "SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.CODIGO_EMPRESA,",
      "       VORNA_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) CODIGO_NATUREZA_OPERACAO,",
      "       VORNA_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA) DESCRICAO_NATUREZA_OPERACAO,",
      "       N.DATA_EMISSAO, N.DATA_SAIDA,",
      "       E.CODIGO_ENTIDADE || ' - ' || E.NOME NOME_CLIENTE,",
      "       E.TIPO_ENTIDADE TIPO_PESSOA,",
      "       DECODE(N.ID_PROPRIEDADE_RURAL, NULL, E.ENDERECO || ' ' || E.NUMERO,",
      "              P.ENDERECO || ' ' || P.NUMERO) ENDERECO_CLIENTE,",
      "       DECODE(N.ID_PROPRIEDADE_RURAL, NULL, E.BAIRRO, P.BAIRRO) BAIRRO_CLIENTE,",
      "       DECODE(N.ID_PROPRIEDADE_RURAL, NULL, E.CIDADE, C.DESCRICAO) CIDADE_CLIENTE,",
      "       DECODE(N.ID_PROPRIEDADE_RURAL, NULL, DECODE(E.UF, 'EX', '', E.UF), C.UF) UF_CLIENTE,",
      "       DECODE(N.ID_PROPRIEDADE_RURAL, NULL, E.CEP, P.CEP) CEP_CLIENTE,",
      "       DECODE(CLI.UF, 'EX', '', CLI.CGC) CNPJ_CLIENTE,",
      "       DECODE(N.ID_PROPRIEDADE_RURAL, NULL, E.RG_INSCRICAO, P.INSCRICAO_PRODUTOR) INSCRICAO_ESTADUAL_CLIENTE,",
      "       N.OBSERVACOES, N.OBSERVACOES_CORPO, N.OBSERVACOES_ADICIONAIS, N.OBSERVACOES_LIVROS_FISCAIS,",
      "       N.TOTAL_PRODUTOS, N.VALOR_TOTAL",
      "  FROM VORNA_MAT.NOTA_SAIDA N, VORNA_FIN.CLIENTE CLI, VORNA_VEN.ENTIDADE E,",
      "       VORNA_PEC.PROPRIEDADE_RURAL P, VORNA_FIN.CEP CEP, VORNA_FIN.CIDADE C",
      " WHERE CLI.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
      "   AND E.ID_ENTIDADE (+) = CLI.ID_ENTIDADE",
      "   AND P.ID_PROPRIEDADE_RURAL (+) = N.ID_PROPRIEDADE_RURAL",
      "   AND CEP.CEP (+) = P.CEP",
      "   AND C.ID_CIDADE (+) = CEP.CODIGO_CIDADE",
      "   AND N.SEQUENCIAL_NOTA_SAIDA IN (SELECT CL.NUMERO FROM VORNA.CLAUSULA_IN CL WHERE CL.CHAVE = 3)",
      "   AND N.ORIGEM = 'M'",
      " ORDER BY N.SEQUENCIAL_NOTA_SAIDA",
  };
  return lines;
}

const std::vector<std::string>& sqlItensServico() {
  // LPAD makes the code six characters wide, so 123 becomes 000123, and cuts a longer one to its
  // first six. An item in 'KG' shows its weight as the quantity; other units show the quantity
  // itself.
  static const std::vector<std::string> lines = {
      "SELECT LPAD(I.CODIGO_PRODUTO, 6, '0') CODIGO_PRODUTO,",
      "       DECODE(I.CODIGO_UNIDADE_MEDIDA, 'KG', I.PESO, I.QUANTIDADE) QUANTIDADE,",
      "       I.VALOR_UNITARIO, I.VALOR_TOTAL, I.DESCRICAO",
      "  FROM VORNA_MAT.ITEM_NOTA_SERVICO I",
      " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
      " ORDER BY I.SEQUENCIAL_ITEM_NOTA_SERVICO",
  };
  return lines;
}

const std::vector<std::string>& sqlTributacaoServico() {
  // TRUNC drops the decimals of the operation code, so 5933.1 comes out as 5933.
  static const std::vector<std::string> lines = {
      "SELECT T.BASE_CALCULO, T.ALIQUOTA, T.IMPOSTO_DEBITADO,",
      "       TRUNC(T.CODIGO_NATUREZA_OPERACAO) CODIGO_NATUREZA_OPERACAO, SUBSTR(T.OBSERVACOES, 1, 20) OBSERVACOES",
      "  FROM VORNA_FIS.TRIBUTACAO_SAIDA T",
      " WHERE T.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
      "   AND T.CODIGO_TIPO_IMPOSTO = 11",
      "   AND T.CODIGO_TIPO_TRIBUTACAO = 1",
  };
  return lines;
}

NotaAvulsaServicoWindow::NotaAvulsaServicoWindow(Connection& connection, const NotaAvulsaSetup& setup) {
  database_ = std::make_unique<TDatabase>(nullptr);
  database_->setDatabaseName(kDatabaseName);
  database_->Attach(&connection);
  form_ = &buildNotaAvulsa(owner_, connection, setup);
  form_->Q_NotaSaida = query("Q_NotaSaida", sqlNotasServico());
  form_->Q_Itens = query("Q_Itens", sqlItensServico());
  form_->Q_Tributacao = query("Q_Tributacao", sqlTributacaoServico());
  // Published last, so that whoever finds the window through the global finds its queries in
  // place.
  publicada_ = std::make_unique<PublishedWindow>(kJanelaNotaAvulsa, form_);
}

// Withdraws the window before it is taken apart. The window itself belongs to owner_ and is freed
// after this body has run, so its queries are released by hand here; otherwise they would still
// exist when the database is detached.
NotaAvulsaServicoWindow::~NotaAvulsaServicoWindow() {
  publicada_.reset();
  form_->Q_NotaSaida.reset();
  form_->Q_Itens.reset();
  form_->Q_Tributacao.reset();
  database_->Detach();
}

}  // namespace vorna::host

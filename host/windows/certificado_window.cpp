/*
 * Builds the SQL of a certificate's goods and a window whose queries, edits and printer a
 * certificate export reads. The constructor attaches a named database, creates queries that find
 * it by that name, finds the company through the current invoice, and opens the queries with that
 * company bound. Two helper windows are published only once every query is open, so a refused
 * invoice leaves nothing published. The goods query takes its invoices from the key list in the
 * database, so the caller must write the keys before constructing the window. The destructor
 * undoes this in a fixed order, withdrawing the publications first and detaching the database
 * last.
 */
#include "host/windows/certificado_window.h"

#include <stdexcept>

#include "host/windows/nota_avulsa_window.h"
#include "platform/text/text.h"

namespace vorna {

// The window's life: its members go with it.
TF_Rel_Nota_Avulsa_Certificado_Inspecao::TF_Rel_Nota_Avulsa_Certificado_Inspecao(TComponent* owner)
    : TComponent(owner) {}
THostCompanyWindow::THostCompanyWindow(TComponent* owner) : TComponent(owner) {}

}  // namespace vorna

namespace vorna::host {
namespace {

// Ties the queries to their connection: query() writes this name into each of them and the
// constructor gives it to the attached TDatabase. The two must stay equal.
constexpr const char* kDatabaseName = "VORNA_CERTIFICADO";

// The invoices to print: key 0 of the IN list, as long as they are printed.
constexpr const char* kSelecionadas = "(SELECT CL.NUMERO FROM VORNA.CLAUSULA_IN CL WHERE CL.CHAVE = 0)";

// Rows are grouped by goods and by invoice number and date, so the same product on two invoice
// numbers stays in two rows. The outer join keeps items without a product; their PROD columns are
// null, so the description and unit come from the item.
std::vector<std::string> relatorio() {
  const std::string destino = "CLI.CIDADE || ' - ' || CLI.UF";
  // Where MIN equals MAX within a row's items the DECODE yields that value, otherwise DIVERSOS.
  // SEL aggregates without a GROUP BY, so it is one row and joining it multiplies nothing; numbers
  // 3101 and 3104 give "3101 a 3104" on every row, a single invoice just its number. Both
  // selections need the same SITUACAO filter, or the range could name invoices that have no rows.
  return {
      "SELECT NVL(PROD.DESCRICAO_CERTIFICADO, ITEM.DESCRICAO) DESCRICAO,",
      "       SUM(ITEM.PESO) PESO,",
      "       SUM(ITEM.QUANTIDADE) QUANTIDADE,",
      "       DECODE(ITEM.CODIGO_PRODUTO, NULL, ITEM.CODIGO_UNIDADE_MEDIDA, PROD.ESPECIE_VOLUME) NATUREZA_VOLUME,",
      "       DECODE(MIN(CLI.RAZAO_SOCIAL), MAX(CLI.RAZAO_SOCIAL), MIN(CLI.RAZAO_SOCIAL), 'DIVERSOS') CONSIGNATARIO,",
      "       DECODE(MIN(" + destino + "), MAX(" + destino + "), MIN(" + destino + "), 'DIVERSOS') DESTINO,",
      "       DECODE(MIN(CLI.ENDERECO), MAX(CLI.ENDERECO), MIN(CLI.ENDERECO), 'DIVERSOS') ENDERECO_DESTINO,",
      "       DECODE(SEL.NOTA_INI, SEL.NOTA_FIM, TO_CHAR(SEL.NOTA_INI),",
      "              SEL.NOTA_INI || ' a ' || SEL.NOTA_FIM) NOTAS,",
      "       SEL.NOTA_INI, SEL.NOTA_FIM,",
      "       EMP.RAZAO_SOCIAL REMETENTE,",
      "       EMP.RAZAO_SOCIAL EMBARCADOR,",
      "       EMP.CIDADE || ' - ' || EMP.UF PONTO_EMBARQUE,",
      "       EMP.CIDADE,",
      "       EMP.ENDERECO ENDERECO_ORIGEM,",
      "       EMP.ESTABELECIMENTO_ORIGEM,",
      "       EMP.SIF,",
      "       NVL(SEL.MARCA, ' ') MARCA,",
      "       NOTA.NOTA_SAIDA,",
      "       NOTA.DATA_EMISSAO,",
      "       ITEM.CODIGO_PRODUTO PRODUTO,",
      "       ITEM.CODIGO_PRODUTO || '/' || EMP.SIF CODIGO_PRODUTO_SIF",
      "  FROM VORNA_MAT.NOTA_SAIDA NOTA,",
      "       VORNA_MAT.ITEM_NOTA_SERVICO ITEM,",
      "       VORNA_VEN.PRODUTO PROD,",
      "       VORNA_FIN.CLIENTE CLI,",
      "       VORNA_FIS.EMPRESA EMP,",
      "       (SELECT MIN(N.NOTA_SAIDA) NOTA_INI, MAX(N.NOTA_SAIDA) NOTA_FIM, MAX(N.MARCA) MARCA",
      "          FROM VORNA_MAT.NOTA_SAIDA N",
      "         WHERE N.SEQUENCIAL_NOTA_SAIDA IN " + std::string(kSelecionadas),
      "           AND N.SITUACAO = 'I') SEL",
      " WHERE NOTA.SEQUENCIAL_NOTA_SAIDA IN " + std::string(kSelecionadas),
      "   AND NOTA.SITUACAO = 'I'",
      "   AND ITEM.SEQUENCIAL_NOTA_SAIDA = NOTA.SEQUENCIAL_NOTA_SAIDA",
      "   AND PROD.CODIGO_PRODUTO (+) = ITEM.CODIGO_PRODUTO",
      "   AND CLI.CODIGO_CLIENTE = NOTA.CODIGO_CLIENTE",
      "   AND EMP.CODIGO_EMPRESA = NOTA.CODIGO_EMPRESA",
      " GROUP BY ITEM.DESCRICAO, PROD.DESCRICAO_CERTIFICADO, ITEM.CODIGO_UNIDADE_MEDIDA, ITEM.CODIGO_PRODUTO,",
      "          PROD.ESPECIE_VOLUME, NOTA.NOTA_SAIDA, NOTA.DATA_EMISSAO, EMP.CIDADE, EMP.UF, EMP.ENDERECO,",
      "          EMP.RAZAO_SOCIAL, EMP.ESTABELECIMENTO_ORIGEM, EMP.SIF, SEL.NOTA_INI, SEL.NOTA_FIM, SEL.MARCA",
      " ORDER BY DESCRICAO",
  };
}

// Returns the query closed, so that the caller can bind its parameters before opening it.
std::unique_ptr<TQuery> query(const std::string& name, const std::vector<std::string>& lines) {
  auto q = std::make_unique<TQuery>();
  q->Name = name;
  q->setDatabaseName(kDatabaseName);
  for (const auto& line : lines) q->SQL().Add(line);
  return q;
}

std::unique_ptr<TControl> edit(const char* name, const char* text = "") {
  return std::make_unique<TControl>(name, text);
}

// The edits whose design keeps their text in capitals: what is typed comes out in capitals, accents included.
std::unique_ptr<TControl> upperCaseEdit(const char* name) {
  auto e = std::make_unique<TEdit>(nullptr, name);
  e->CharCase = TEditCharCase::ecUpperCase;
  return e;
}

}  // namespace

const std::vector<std::string>& sqlRelatorioCertificado() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const std::vector<std::string> lines = relatorio();
  return lines;
}

// Derived from relatorio() by matching the text of its lines. Rewording or re-splitting a matched
// line there makes the match fail silently and leaves the selection's range or the old order in
// place.
const std::vector<std::string>& sqlRelatorioCertificadoPorNota() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> r;
    for (const std::string& l : relatorio()) {
      // The range's DECODE spans two lines: the first is replaced and the second dropped, and both
      // must go together or the SELECT is left broken. NOTA.NOTA_SAIDA can stand without an
      // aggregate because the GROUP BY already holds it.
      if (l.find("DECODE(SEL.NOTA_INI, SEL.NOTA_FIM") != std::string::npos)
        r.push_back("       TO_CHAR(NOTA.NOTA_SAIDA) NOTAS,");
      else if (l.find("SEL.NOTA_INI || ' a ' || SEL.NOTA_FIM) NOTAS") != std::string::npos)
        continue;
      else if (l == " ORDER BY DESCRICAO")
        r.push_back(" ORDER BY NOTA.NOTA_SAIDA, DESCRICAO");
      else
        r.push_back(l);
    }
    return r;
  }();
  return lines;
}

const std::vector<std::string>& sqlVerificaImprimeDados() {
  static const std::vector<std::string> lines = {
      "SELECT P.CODIGO_EMPRESA, P.IMPRIME_DADOS_CERTIFICADO",
      "  FROM VORNA_VEN.PARAMETROS P",
      " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
  };
  return lines;
}

CertificadoWindow::CertificadoWindow(Connection& connection, CertificadoSetup setup) {
  database_ = std::make_unique<TDatabase>(nullptr);
  database_->setDatabaseName(kDatabaseName);
  database_->Attach(&connection);

  auto f = std::make_unique<TF_Rel_Nota_Avulsa_Certificado_Inspecao>();
  f->Name = "F_Rel_Nota_Avulsa_Certificado_Inspecao";
  f->Q_Relatorio =
      query("Q_Relatorio", setup.linhasPorNota ? sqlRelatorioCertificadoPorNota() : sqlRelatorioCertificado());
  f->Q_Verifica_Imprime_Dados = query("Q_Verifica_Imprime_Dados", sqlVerificaImprimeDados());

  // The settings below overwrite those of a printer handed in: one that arrives with preview on
  // leaves with it off and its port set to LPT1. Choices that must survive have to be applied
  // after construction.
  f->RDprint1 = setup.printer ? std::move(setup.printer) : std::make_unique<TRDprint>();
  TRDprint& p = *f->RDprint1;
  p.TamanhoQteLinhas = 44;
  p.TamanhoQteColunas = 142;
  p.TamanhoQteLPP = 0;
  p.FonteTamanhoPadrao = 3;
  p.PortaComunicacao = "LPT1";
  p.UsaGerenciadorImpr = true;
  p.OpcoesPreview.Preview = false;
  p.Acentuacao = TAcentuacao::SemAcento;

  f->edSerie = edit("edSerie", "1");
  f->edGrau1 = edit("edGrau1", "0");
  f->edGrau2 = edit("edGrau2", "GRAUS");
  f->edVias = edit("edVias", "3");
  f->Memo1 = std::make_unique<TMemo>(nullptr, "Memo1");
  f->edMeioTransporte = upperCaseEdit("edMeioTransporte");
  f->edPlaca = upperCaseEdit("edPlaca");
  f->edNumeroLacre = edit("edNumeroLacre");
  f->AdrockDateTimeEdit3 = std::make_unique<TTimeEdit>("AdrockDateTimeEdit3", "");
  f->EdtSif = edit("EdtSif", "EdtSif");
  f->edtEstabelecimentoOrigem = upperCaseEdit("edtEstabelecimentoOrigem");

  // The standalone-invoice window on the certificate's invoice, and the company window on its company.
  avulsa_ = &buildNotaAvulsa(owner_, connection, {0, setup.dialogs});
  avulsa_->Q_NotaSaida = query("Q_NotaSaida", {"SELECT N.SEQUENCIAL_NOTA_SAIDA, N.NOTA_SAIDA, N.CODIGO_EMPRESA",
                                               "  FROM VORNA_MAT.NOTA_SAIDA N",
                                               " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"});
  avulsa_->Q_NotaSaida->ParamByName("SEQUENCIAL_NOTA_SAIDA").AsFloat(setup.notaCorrente);
  avulsa_->Q_NotaSaida->Open();
  // Throwing here skips the destructor's body, since construction has not finished; only the
  // members already built are released. That is why publication waits until the end.
  if (avulsa_->Q_NotaSaida->IsEmpty())
    throw std::runtime_error("a nota fiscal " + FloatToText(setup.notaCorrente) + " não existe");
  const double codigoEmpresa = avulsa_->Q_NotaSaida->FieldByName("CODIGO_EMPRESA").AsFloat();
  const std::vector<std::string> sqlEmpresa = {"SELECT E.RAZAO_SOCIAL NOME_EMPRESA, E.CIDADE",
                                               "  FROM VORNA_FIS.EMPRESA E",
                                               " WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"};
  avulsa_->Q_Empresa = query("Q_Empresa", sqlEmpresa);
  empresa_.Name = "GlobalCompanyWindow";
  empresa_.HostCompanyDataset = query("HostCompanyDataset", sqlEmpresa);
  // All three queries name their parameter CODIGO_EMPRESA, so one loop can bind and open them; the
  // value must be set before Open.
  for (TQuery* q : {avulsa_->Q_Empresa.get(), empresa_.HostCompanyDataset.get(), f->Q_Verifica_Imprime_Dados.get()}) {
    q->ParamByName("CODIGO_EMPRESA").AsFloat(codigoEmpresa);
    q->Open();
  }
  f->Q_Relatorio->Open();

  form_ = std::move(f);
  // ref() hands out the address of this plain pointer, since an export takes a pointer to the
  // variable and not the window itself.
  variable_ = form_.get();
  publicadaAvulsa_ = std::make_unique<PublishedWindow>(kJanelaNotaAvulsa, avulsa_);
  publicadaEmpresa_ = std::make_unique<PublishedWindow>(kJanelaEmpresa, &empresa_);
}

// Left to the members' own order, form_ would be destroyed before the publications are withdrawn,
// so the body does it explicitly.
CertificadoWindow::~CertificadoWindow() {
  publicadaEmpresa_.reset();
  publicadaAvulsa_.reset();
  form_.reset();
  empresa_.HostCompanyDataset.reset();
  // owner_ frees the standalone window only after this body ends. Its two queries made here are
  // released now, so that they are gone before the database is detached.
  if (avulsa_) {
    avulsa_->Q_NotaSaida.reset();
    avulsa_->Q_Empresa.reset();
  }
  if (database_) database_->Detach();
}

}  // namespace vorna::host

#include "printing/returns/devolucao_run.h"

#include <limits>
#include <stdexcept>

#include "platform/text/text.h"
#include "platform/ui/abort.h"
#include "printing/common/outgoing_texts.h"
#include "shell/text_helpers.h"

namespace vorna::returns {

using namespace engine;

namespace {

constexpr const char* kFonte = "TF_Devolucao_Nota_Saida";

// The six values of the rural property, in the order the main query binds them.
constexpr const char* kColunasPropriedade[] = {"endereco", "bairro", "inscricao_produtor", "cidade", "cep", "uf"};

// The run's first steps, once the report is open: the property (read once per run) and the main query.
void abreCabecalho(DocumentoDevolucao& doc, const ConsultasDevolucao& c) {
  TQuery& propriedade = doc.NovaConsulta(kConsultaPropriedade, sqlPropriedadeRural(c));
  propriedade.ParamByName("propriedade").AsFloat(doc.Janela("PropriedadeRural").toDouble());
  propriedade.Open();
  const bool temPropriedade = !propriedade.IsEmpty();
  TQuery& cab = doc.NovaConsulta(kConsultaCabecalho, sqlCabecalho(c, temPropriedade));
  // The property's texts travel as bound values: an apostrophe in them stays text, whatever it holds.
  if (temPropriedade)
    for (const char* coluna : kColunasPropriedade)
      cab.ParamByName(coluna).AsString(propriedade.FieldByName(coluna).AsString());
  cab.Open();
}

void imprimeCorpo(DocumentoDevolucao& doc, const LayoutDevolucao& L) {
  TQuery& itens = doc.NovaConsulta(kConsultaItens, sqlItens(L.consultas));
  itens.ParamByName("ID_DEVOLUCAO_CLIENTE").AsFloat(doc.N("ID_DEVOLUCAO_CLIENTE"));
  itens.Open();
  Corpo corpo(doc, L.quebra);
  corpo.Inicia(L.primeiraLinhaCorpo - 1);
  Trabalho& t = doc.Trabalho();
  for (itens.First(); !itens.Eof(); itens.Next()) {
    const int linha = corpo.Linha(TipoLinha::Item);
    const bool semCodigo = itens.FieldByName("CODIGO_PRODUTO").IsNull();
    if (semCodigo && !itens.FieldByName("OBSERVACAO").IsNull())
      // A text row is one body line however many lines it prints.
      ImprimeMultilinha(doc, L.texto, itens.FieldByName("OBSERVACAO").AsString(), linha, [&t] { return ++t.Linha; });
    else if (semCodigo)
      ImprimeMapa(doc, L.desconto, linha);
    else
      ImprimeMapa(doc, L.produto, linha);
  }
  ++t.Linha;  // the blank line between the items and the observations
  for (const std::string& fatia :
       Fatias(JoinLines(doc.S("OBSERVACOES")), L.larguraObservacao, std::numeric_limits<int>::max()))
    doc.Imp(corpo.Linha(TipoLinha::Texto), L.colunaObservacao, fatia);
  corpo.Fim();
}

void imprimeReferencias(DocumentoDevolucao& doc, const LayoutDevolucao& L) {
  const ReferenciasDevolucao& r = L.referencias;
  if (r.linhaRotulo == 0) return;
  TQuery& q = doc.ConsultaDaRun(kConsultaReferencias, sqlReferencias(L.consultas));
  q.Close();
  q.ParamByName("ID_DEVOLUCAO_CLIENTE").AsFloat(doc.N("ID_DEVOLUCAO_CLIENTE"));
  q.Open();
  if (q.IsEmpty()) return;
  ImprimeMapa(doc, r.rotulo, r.linhaRotulo);
  ImprimeLinhas(doc, q, r.referencia, r.linhaRotulo + 1, r.maximo);
}

void imprimeDevolucao(DocumentoDevolucao& doc, const LayoutDevolucao& L) {
  NumeroDaNotaEntrada(doc);
  ImprimeMapa(doc, L.cabecalho);
  imprimeCorpo(doc, L);
  ImprimeMapa(doc, L.fecho);
  imprimeReferencias(doc, L);
  ImprimeMapa(doc, L.canhoto);
  if (L.listaCanhoto.primeiraLinha > 0) ImprimeLinhas(doc, doc.Itens(), L.listaCanhoto.mapa, L.listaCanhoto.primeiraLinha);
}

}  // namespace

TF_Devolucao_Nota_Saida& JanelaDevolucao(TComponent* dono) {
  auto* janela = dynamic_cast<TF_Devolucao_Nota_Saida*>(dono);
  if (!janela)
    throw std::invalid_argument(std::string("a impressão de devoluções recebe a janela de devoluções (") + kFonte +
                                ") como dono, e recebeu " +
                                (dono ? "o componente \"" + dono->Name + "\"" : std::string("nenhum")));
  return *janela;
}

DocumentoDevolucao::DocumentoDevolucao(TComponent* dono, TRDprint& rd, const SqlLines& atualiza,
                                       std::span<const char* const> libera)
    : janela_(JanelaDevolucao(dono)), rd_(rd), atualiza_(atualiza), libera_(libera) {}

DocumentoDevolucao::~DocumentoDevolucao() {
  for (const char* nome : libera_) {
    auto it = consultas_.find(std::string_view(nome));
    if (it != consultas_.end()) delete it->second;  // leaves the owner's list as it goes
  }
}

TQuery& DocumentoDevolucao::NovaConsulta(std::string_view nome, const SqlLines& linhas) {
  TQuery& q = ConsultaDoDono(janela_, linhas);
  q.Name = std::string(nome);
  consultas_[std::string(nome)] = &q;
  return q;
}

TQuery& DocumentoDevolucao::ConsultaDaRun(std::string_view nome, const SqlLines& linhas) {
  auto it = consultas_.find(nome);
  return it != consultas_.end() ? *it->second : NovaConsulta(nome, linhas);
}

TQuery& DocumentoDevolucao::Consulta(std::string_view nome) {
  if (nome == kConsultaAtualiza) return NovaConsulta(nome, atualiza_);
  if (nome == "Q_Devolucao") {
    if (!janela_.Q_Devolucao) MembroInexistente(kFonte, "o componente", nome);
    return *janela_.Q_Devolucao;
  }
  auto it = consultas_.find(nome);
  if (it == consultas_.end()) MembroInexistente(kFonte, "a consulta", nome);
  return *it->second;
}

Variant DocumentoDevolucao::Janela(std::string_view nome) {
  if (nome == "PropriedadeRural") return Variant::fromDouble(janela_.PropriedadeRural);
  if (nome == "DevolucaoCorrente") {
    TQuery& q = Consulta("Q_Devolucao");
    if (!q.Active() || q.IsEmpty() || q.Eof())
      throw std::runtime_error(std::string(kFonte) + ": Q_Devolucao não está numa devolução");
    return Variant::fromDouble(q.FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat());
  }
  MembroInexistente(kFonte, "o valor", nome);
}

void DocumentoDevolucao::DefineJanela(std::string_view nome, const Variant&) {
  MembroInexistente(kFonte, "o valor gravável", nome);
}

bool DocumentoDevolucao::ConfirmaImpressao() {
  if (!janela_.PrintDialog1) MembroInexistente(kFonte, "o componente", "PrintDialog1");
  return janela_.PrintDialog1->Execute();
}

double NumeroDaNotaEntrada(Documento& doc) {
  doc.Trabalho().Numero = doc.N("NOTA_ENTRADA");
  return doc.Trabalho().Numero;
}

std::optional<std::string> DocumentoClienteDevolucao(Documento& doc, const char*) {
  return outgoing::DocumentoPorPosicao(doc.S("TIPO_PESSOA"), doc.S("CGC_CLIENTE"));
}

std::optional<std::string> ReferenciaNota(Documento& doc, const char*) {
  TQuery& q = doc.Consulta(kConsultaReferencias);
  return "NOTA FISCAL Nro. " + q.FieldByName("NOTA_SAIDA").AsString() + " EMITIDA EM: " +
         q.FieldByName("DATA_EMISSAO").AsString();
}

void ExecutaDevolucao(TComponent* dono, TRDprint* rd, const LayoutDevolucao& L) {
  if (!rd) throw std::invalid_argument("a impressão de devoluções não recebeu o componente de impressão");
  DocumentoDevolucao doc(dono, *rd, sqlAtualizaDevolucao(L.consultas), L.liberaAoFim);
  AplicaGeometria(*rd, L.geometria);
  ParaCadaDocumento(doc, {.posse = PosseRelatorio::UmParaARun, .setup = L.setup, .botaoImprimir = false},
                    {.antes = [&](Documento&) { abreCabecalho(doc, L.consultas); },
                     .imprime = [&](Documento&) { imprimeDevolucao(doc, L); },
                     .escreve = [&](Documento&, bool preview) { EscreveRetorno(doc, L.escrita, preview); }});
}

int EmpresaDaDevolucao(TComponent* dono, std::string_view tag) {
  TF_Devolucao_Nota_Saida& janela = JanelaDevolucao(dono);
  if (!janela.Q_Devolucao || !janela.Q_Devolucao->Active() || janela.Q_Devolucao->IsEmpty() ||
      janela.Q_Devolucao->Eof())
    throw std::runtime_error(std::string(kFonte) + ": Q_Devolucao não está numa devolução");
  const double atual = janela.Q_Devolucao->FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat();
  auto q = std::make_unique<TQuery>();  // no owner: freed here, also on error
  q->setDatabaseName("Data_Base");
  AddSqlLines(*q, sqlEmpresaDevolucao(tag));
  q->ParamByName("ID_DEVOLUCAO_CLIENTE").AsFloat(atual);
  q->Open();
  return q->IsEmpty() ? 0 : static_cast<int>(q->FieldByName("codigo_empresa").AsInteger());
}

bool Despacha(TComponent* dono, TRDprint* rd, const Despacho& d) {
  int empresa = 0;
  try {
    empresa = EmpresaDaDevolucao(dono, d.tag);
  } catch (const Abort&) {
    throw;
  } catch (const std::exception&) {
    if (d.falha == FalhaDespacho::Erro) throw;
    Dialogs& dialogs = rd ? dialogsOf(*rd) : hostDialogs();
    dialogs.systemMessageBox(kAvisoDespacho, kTituloAviso, MessageIcon::Warning);
    return true;
  }
  RotinaDevolucao rotina = d.outras;
  for (const RotaEmpresa& r : d.rotas)
    if (r.empresa == empresa) rotina = r.rotina;
  if (!rotina) return false;
  rotina(dono, rd);
  if (d.apos == AposPlanta::Silencio) SilentAbort();
  return true;
}

}  // namespace vorna::returns

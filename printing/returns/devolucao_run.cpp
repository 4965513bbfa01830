/*
 * Prints customer returns from layout data: it opens the property and header queries, then writes
 * each return's header, item body, foot, references and stub through the maps the layout supplies.
 * DocumentoDevolucao keeps the run's queries by name, and the body, the field rules and the hooks
 * reach them through it. They also share Trabalho, which holds the current line, the number and
 * the marks. AbreCabecalho has to run before ImprimeDevolucao, and a return's number is settled
 * before its maps print. The hooks that follow the write-back free queries or move the company's
 * sequence. Dispatch works apart from this: it finds the current return's company and hands over
 * to a route.
 */
#include "printing/returns/devolucao_run.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

#include "platform/port/abort.h"
#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/sql.h"
#include "shell/text_helpers.h"

namespace vorna::returns {

using namespace engine;

namespace {

constexpr const char* kFonte = "TF_Devolucao_Nota_Saida";

// The six values of the rural property, in the order the main query binds them.
constexpr const char* kColunasPropriedade[] = {"endereco", "bairro", "inscricao_produtor", "cidade", "cep", "uf"};

bool carrega(const Devolucao& L) {
  return L.quebra.estilo == EstiloQuebra::QuebraTransporte;
}

// The observation directly below the last item row: uncounted lines, no break test, each slice cut from the rest
// trimmed again.
void imprimeObservacaoSobOItem(DocumentoDevolucao& doc, const Devolucao& L) {
  // Moves the shared Trabalho::Linha itself, so the line counter ends on the last observation
  // line. The width must be above zero, since the rest shortens by that many characters a turn.
  // With width 10, "ABCDEFGHI  JKL" prints "ABCDEFGHI " and then "JKL", because the space left at
  // the cut is trimmed.
  Trabalho& t = doc.Trabalho();
  std::string resto = Trim(JoinLines(doc.S("OBSERVACOES")));
  while (!resto.empty()) {
    doc.Imp(++t.Linha, L.colunaObservacao, Copy(resto, 1, L.larguraObservacao));
    resto = Trim(Copy(resto, L.larguraObservacao + 1, static_cast<long>(Length(resto))));
  }
}

// A row's slices (FatiasDaLinha) from `linha`; `abaixo`: the first goes on the line after it as well, taking a place.
void imprimeFatias(DocumentoDevolucao& doc, Corpo& corpo, const FatiasDaLinha& f, int linha, bool abaixo) {
  const std::string texto = JoinLines(doc.Itens().FieldByName(f.coluna).AsString());
  bool proxima = abaixo;
  for (const FatiaTexto& fatia : f.fatias) {
    const std::string pedaco = Copy(texto, fatia.inicio, fatia.largura);
    // An empty slice takes no line and leaves `proxima` as it was, so a text that fills only the
    // first slice uses one line however many slices the layout lists.
    if (pedaco.empty()) continue;
    // Asks the body directly, not through imprimeCorpo's `linha`, so the layout's quebraAntes is
    // not consulted between the slices of one row.
    if (proxima) linha = corpo.Linha(TipoLinha::Junta);
    proxima = true;
    if (f.fonte == kImp)
      doc.Imp(linha, fatia.coluna, pedaco);
    else
      doc.ImpF(linha, fatia.coluna, pedaco, f.fonte);
  }
}

// Prints one return's items, and the observations where the layout puts them in or under the body.
// Every line an item row starts on comes from `corpo`, which applies the break style. The items
// query stays open at the end, because the stub's list reads it again.
void imprimeCorpo(DocumentoDevolucao& doc, const Devolucao& L) {
  TQuery& itens = doc.NovaConsulta(kConsultaItens, ComEtiqueta(Sql(L.consultas.itens), L.consultas.tag));
  itens.ParamByName("ID_DEVOLUCAO_CLIENTE").AsFloat(doc.N("ID_DEVOLUCAO_CLIENTE"));
  LigaParametros(doc, itens, L.parametrosItens);
  itens.Open();
  Corpo corpo(doc, L.quebra);
  // Starts one line above the body, since asking for a line advances first: with
  // primeiraLinhaCorpo 20 the body starts at 19 and the first row lands on 20.
  corpo.Inicia(L.primeiraLinhaCorpo - 1);
  Trabalho& t = doc.Trabalho();
  const bool emFolhas = carrega(L);
  int lidas = 0;
  // Before every body line of the row: the layout's own break test, then the sheet style's.
  const auto linha = [&](TipoLinha tipo) {
    if (L.quebraAntes != nullptr && L.quebraAntes(doc, L, corpo, lidas)) corpo.QuebraAgora();
    return corpo.Linha(tipo);
  };
  for (itens.First(); !itens.Eof(); itens.Next()) {
    // Counted before the row's line is requested, so quebraAntes sees the current row included: 1
    // on the first row.
    ++lidas;
    const int l = linha(TipoLinha::Item);
    const bool semCodigo = itens.FieldByName("CODIGO_PRODUTO").IsNull();
    // A row without product code is a text only if the layout allows it and OBSERVACAO is filled;
    // otherwise it is printed as a discount. Under TextoOuDesconto, a null code with a null
    // OBSERVACAO is therefore a discount.
    if (semCodigo && L.linhaSemProduto == LinhaSemProduto::TextoOuDesconto && !itens.FieldByName("OBSERVACAO").IsNull()) {
      const std::string texto = itens.FieldByName("OBSERVACAO").AsString();
      if (L.textoEmFatias.coluna != nullptr)
        imprimeFatias(doc, corpo, L.textoEmFatias, l, false);
      else if (emFolhas)
        // Each further piece is a body line of the sheet: it may go to the next sheet.
        ImprimeMultilinha(doc, L.texto, texto, l, [&] { return linha(TipoLinha::Continuacao); });
      else
        // A text row is one body line however many lines it prints.
        ImprimeMultilinha(doc, L.texto, texto, l, [&t] { return ++t.Linha; });
    } else if (semCodigo) {
      ImprimeMapa(doc, L.desconto, l);
      // Discounts enter the sum only under ProdutosEDescontos, while product rows enter it
      // whenever the layout names a sum column.
      if (L.soma == SomaDevolucao::ProdutosEDescontos && L.colunaSoma != nullptr) corpo.Soma(itens.FieldByName(L.colunaSoma).AsFloat());
    } else {
      ImprimeMapa(doc, L.produto, l);
      if (L.observacaoEmFatias.coluna != nullptr && !itens.FieldByName(L.observacaoEmFatias.coluna).IsNull())
        imprimeFatias(doc, corpo, L.observacaoEmFatias, l, true);
      if (!L.observacaoItem.empty() && !itens.FieldByName("OBSERVACAO").IsNull()) {
        // The observation goes straight below the product, and only then is that line taken from
        // the body, so that the next row does not land on it.
        ImprimeMapa(doc, L.observacaoItem, l + 1);
        corpo.Linha(TipoLinha::Junta);
      }
      // Added after the row's lines were taken, so a break made for this row still sees the sum of
      // the rows before it. With rows of 10, 20 and 5 and a break before the third, the sum at the
      // break is 30.
      if (L.colunaSoma != nullptr) corpo.Soma(itens.FieldByName(L.colunaSoma).AsFloat());
    }
  }
  if (L.observacao == ObservacaoDevolucao::SobOUltimoItem) {
    // Without item rows there is no last item to print under, so the observation is left out.
    if (lidas > 0) imprimeObservacaoSobOItem(doc, L);
  } else if (L.observacao == ObservacaoDevolucao::AposLinhaEmBranco) {
    ++t.Linha;  // the blank line between the items and the observations
    // The slices have no maximum; each one is a body line, so the break rules apply to the
    // observations as they do to items.
    for (const std::string& fatia :
         Fatias(JoinLines(doc.S("OBSERVACOES")), L.larguraObservacao, std::numeric_limits<int>::max()))
      doc.Imp(corpo.Linha(TipoLinha::Texto), L.colunaObservacao, fatia);
  }
  // Closes the body only now, since the observations above may still have taken lines from it.
  corpo.Fim();
}

void imprimeReferencias(DocumentoDevolucao& doc, const Devolucao& L) {
  const ReferenciasDevolucao& r = L.referencias;
  // A label line of 0 marks a layout without references; no query is created for it.
  if (r.linhaRotulo == 0) return;
  const std::vector<std::string> sql = ComEtiqueta(Sql(L.consultas.referencias), L.consultas.tag);
  TQuery& q = L.usoDasConsultas == UsoDasConsultas::DeUmUso ? doc.NovaConsulta(kConsultaReferencias, sql)
                                                             : doc.ConsultaDaRun(kConsultaReferencias, sql);
  // The run's shared query may still be open on the previous return; it is closed so that the new
  // parameter takes effect on opening.
  q.Close();
  q.ParamByName("ID_DEVOLUCAO_CLIENTE").AsFloat(doc.N("ID_DEVOLUCAO_CLIENTE"));
  q.Open();
  // The label prints only when there is a row to list under it, and the first reference goes on
  // the line after it.
  if (!q.IsEmpty()) {
    ImprimeMapa(doc, r.rotulo, r.linhaRotulo);
    ImprimeLinhas(doc, q, r.referencia, r.linhaRotulo + 1, r.maximo);
  }
  // From here the name is no longer registered, so a later hook of a DeUmUso layout cannot ask
  // Consulta for the references.
  if (L.usoDasConsultas == UsoDasConsultas::DeUmUso) doc.Libera(kConsultaReferencias);
}

}  // namespace

// A null owner also fails the cast, so it ends in the same exception as an owner of another class;
// the text tells the two apart.
TF_Devolucao_Nota_Saida& JanelaDevolucao(TComponent* dono) {
  auto* janela = dynamic_cast<TF_Devolucao_Nota_Saida*>(dono);
  if (!janela)
    throw std::invalid_argument(std::string("a impressão de devoluções recebe a janela de devoluções (") + kFonte +
                                ") como dono, e recebeu " +
                                (dono ? "o componente \"" + dono->Name + "\"" : std::string("nenhum")));
  return *janela;
}

namespace {

TRDprint& componente(TRDprint* rd) {
  if (!rd) throw std::invalid_argument("a impressão de devoluções não recebeu o componente de impressão");
  return *rd;
}

// The owner of the queries: the returns window, or any component for a layout that reads nothing of it.
TComponent& donoDasConsultas(TComponent* dono, const Devolucao& layout) {
  if (layout.dono == DonoDevolucao::JanelaDevolucao) return JanelaDevolucao(dono);
  if (!dono) throw std::invalid_argument("a impressão de devoluções não recebeu o dono das consultas");
  return *dono;
}

}  // namespace

// A missing report component or a wrong owner throws here, so no query is opened for a run that
// cannot go on. For layouts that do not use the window, janela_ stays null, and the members that
// need it refuse the request.
DocumentoDevolucao::DocumentoDevolucao(TComponent* dono, TRDprint* rd, const Devolucao& layout)
    : rd_(componente(rd)), dono_(donoDasConsultas(dono, layout)),
      janela_(layout.dono == DonoDevolucao::JanelaDevolucao ? &JanelaDevolucao(dono) : nullptr), atualiza_(layout.consultas.atualiza),
      libera_(layout.liberaAoFim), aposImpressao_(layout.consultas.aposImpressao) {}

// Frees only the names the layout lists; the other queries stay with their owner. A name already
// released through Libera is no longer in the map, so it is not deleted twice.
DocumentoDevolucao::~DocumentoDevolucao() {
  for (const char* nome : libera_) {
    auto it = consultas_.find(std::string_view(nome));
    if (it != consultas_.end()) delete it->second;  // leaves the owner's list as it goes
  }
}

// The map keeps the latest query under a name. Creating the same name again redirects lookups to
// the new query and leaves the earlier one with the owner.
TQuery& DocumentoDevolucao::NovaConsulta(std::string_view nome, const std::vector<std::string>& linhas) {
  TQuery& q = ConsultaDoDono(dono_, linhas);
  q.Name = std::string(nome);
  consultas_[std::string(nome)] = &q;
  return q;
}

// The statement counts only on the first call: once the name exists, `linhas` is ignored, so one
// name must stand for one statement throughout the run.
TQuery& DocumentoDevolucao::ConsultaDaRun(std::string_view nome, const std::vector<std::string>& linhas) {
  auto it = consultas_.find(nome);
  return it != consultas_.end() ? *it->second : NovaConsulta(nome, linhas);
}

void DocumentoDevolucao::Libera(std::string_view nome) {
  // This query has no owner and is not in the map; semDono_ alone holds it.
  if (nome == kConsultaAposImpressao) {
    semDono_.reset();
    return;
  }
  auto it = consultas_.find(nome);
  if (it == consultas_.end()) return;
  delete it->second;  // leaves the owner's list as it goes
  // The entry must go along with the query: a pointer left behind would be handed out by Consulta
  // and deleted again by the destructor.
  consultas_.erase(it);
}

// Not a plain lookup: the status block's query is created anew on each request, and the
// after-print query replaces the one before it, which ends any reference to that earlier one.
// Other names must already have been created.
TQuery& DocumentoDevolucao::Consulta(std::string_view nome) {
  if (nome == kConsultaAtualiza) return NovaConsulta(nome, Sql(atualiza_));
  if (nome == kConsultaAposImpressao && aposImpressao_ != nullptr) {
    semDono_ = ConsultaPropria(Sql(aposImpressao_));
    return *semDono_;
  }
  if (nome == "Q_Devolucao") {
    if (!janela_ || !janela_->Q_Devolucao) MembroInexistente(kFonte, "o componente", nome);
    return *janela_->Q_Devolucao;
  }
  auto it = consultas_.find(nome);
  if (it == consultas_.end()) MembroInexistente(kFonte, "a consulta", nome);
  return *it->second;
}

Variant DocumentoDevolucao::Janela(std::string_view nome) {
  if (nome == "PropriedadeRural" && janela_) return Variant::fromDouble(janela_->PropriedadeRural);
  if (nome == "DevolucaoCorrente" && janela_) {
    TQuery& q = Consulta("Q_Devolucao");
    // An id is taken only from an open query that stands on a row; otherwise the run stops with an
    // error.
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
  if (!janela_ || !janela_->PrintDialog1) MembroInexistente(kFonte, "o componente", "PrintDialog1");
  return janela_->PrintDialog1->Execute();
}

double NumeroDaNotaEntrada(Documento& doc) {
  doc.Trabalho().Numero = doc.N("NOTA_ENTRADA");
  return doc.Trabalho().Numero;
}

std::optional<std::string> DocumentoClienteDevolucao(Documento& doc, const char*) {
  return outgoing::DocumentoPorPosicao(doc.S("TIPO_PESSOA"), doc.S("CGC_CLIENTE"));
}

std::optional<std::string> DocumentoTransportadoraPorTipo(Documento& doc, const char*) {
  std::string cgc = doc.S("CGC_TRANSPORTADORA");
  if (cgc.find_first_of("0123456789") == std::string::npos) return cgc;
  const std::string tipo = doc.S("TIPO_PESSOA_TRANSP");
  if (tipo == "J") return FormatCnpj(cgc);
  if (tipo == "F") return FormatCpf(cgc);
  return cgc;
}

// Reads the row the references query stands on and does not move it, so it is meant for use while
// the list is walking that query.
std::optional<std::string> ReferenciaNota(Documento& doc, const char*) {
  TQuery& q = doc.Consulta(kConsultaReferencias);
  return "NOTA FISCAL Nro. " + q.FieldByName("NOTA_SAIDA").AsString() + " EMITIDA EM: " +
         q.FieldByName("DATA_EMISSAO").AsString();
}

std::optional<std::string> CnpjTransportadora(Documento& doc, const char*) {
  std::string cgc = doc.S("CGC_TRANSPORTADORA");
  if (cgc.find_first_of("0123456789") == std::string::npos) return cgc;
  return FormatCnpj(cgc);
}

std::optional<std::string> CodigoOperacaoDevolucao(Documento& doc, const char*) {
  return outgoing::CodigoOperacao(doc.S("CODIGO_NATUREZA_OPERACAO"));
}

std::optional<std::string> DocumentoClienteOuEstrangeiro(Documento& doc, const char*) {
  return outgoing::DocumentoCliente(doc.S("TIPO_PESSOA"), doc.S("CGC_CLIENTE"));
}

std::optional<std::string> InscricaoClienteOuIsento(Documento& doc, const char*) {
  return outgoing::InscricaoCliente(doc.S("TIPO_PESSOA"), doc.S("INSCRICAO_ESTADUAL_CLIENTE"));
}

// Counts by walking the query imprimeReferencias left open, and leaves it moved. With a maximum of
// 3, five references give 4 lines and two give 3, the label included.
int LinhasDasReferencias(DocumentoDevolucao& doc, const Devolucao& L) {
  if (L.referencias.linhaRotulo == 0) return 0;
  TQuery& q = doc.Consulta(kConsultaReferencias);
  if (!q.Active() || q.IsEmpty()) return 0;
  int listadas = 0;
  for (q.First(); !q.Eof() && listadas < L.referencias.maximo; q.Next()) ++listadas;
  return 1 + listadas;
}

namespace {

// The references query of the run, opened for the current return.
TQuery& referenciasDaDevolucao(Documento& doc) {
  TQuery& q = doc.Consulta(kConsultaReferencias);
  q.Close();
  q.ParamByName("ID_DEVOLUCAO_CLIENTE").AsFloat(doc.N("ID_DEVOLUCAO_CLIENTE"));
  q.Open();
  return q;
}

// The property of the first return's first referenced invoice serves the whole run.
void abrePropriedadeDaReferencia(DocumentoDevolucao& doc, const Devolucao& L) {
  const ConsultasDevolucao& c = L.consultas;
  // Registered first, because referenciasDaDevolucao finds the query by name.
  doc.ConsultaDaRun(kConsultaReferencias, ComEtiqueta(Sql(c.referencias), c.tag));
  // Stays 0 without a return or a reference; the property query is opened all the same, so its
  // name exists for later lookups.
  double propriedade = 0;
  // The references are looked up by the header's current id, which needs a header row.
  if (!doc.Cabecalho().IsEmpty()) {
    TQuery& referencias = referenciasDaDevolucao(doc);
    if (!referencias.IsEmpty()) propriedade = referencias.FieldByName("ID_PROPRIEDADE_RURAL").AsFloat();
  }
  TQuery& q = doc.NovaConsulta(kConsultaPropriedade, Sql(c.propriedade));
  q.ParamByName("propriedade").AsFloat(propriedade);
  q.Open();
}

}  // namespace

// Reopens the shared references query and walks it to the end, so it must not serve a field of the
// references list itself, whose position would be lost. References 100 and 101 with the prefix "NF
// " give "NF 100/101"; without references the prefix is dropped too.
std::optional<std::string> ReferenciasEmTexto(Documento& doc, const char* prefixo) {
  TQuery& q = referenciasDaDevolucao(doc);
  std::string texto;
  for (q.First(); !q.Eof(); q.Next()) texto += (texto.empty() ? "" : "/") + q.FieldByName("NOTA_SAIDA").AsString();
  if (texto.empty()) return std::string();
  return std::string(prefixo != nullptr ? prefixo : "") + texto;
}

void AbreCabecalho(DocumentoDevolucao& doc, const Devolucao& L) {
  const ConsultasDevolucao& c = L.consultas;
  if (L.dono != DonoDevolucao::JanelaDevolucao) {
    doc.NovaConsulta(kConsultaCabecalho, ComEtiqueta(Sql(c.cabecalho), c.tagCabecalho != nullptr ? c.tagCabecalho : c.tag))
        .Open();
    // Comes after the header is open, since the property is derived from its first return.
    if (L.dono == DonoDevolucao::SoDasConsultasComPropriedadeDaReferencia) abrePropriedadeDaReferencia(doc, L);
    return;
  }
  TQuery& propriedade = doc.NovaConsulta(kConsultaPropriedade, Sql(c.propriedade));
  propriedade.ParamByName("propriedade").AsFloat(doc.Janela("PropriedadeRural").toDouble());
  propriedade.Open();
  // Decides the header statement: the six address parameters are bound only for
  // cabecalhoPropriedade, and the plain statement gets none.
  const bool temPropriedade = !propriedade.IsEmpty();
  TQuery& cab = doc.NovaConsulta(kConsultaCabecalho,
                                 ComEtiqueta(Sql(temPropriedade ? c.cabecalhoPropriedade : c.cabecalho),
                                             c.tagCabecalho != nullptr ? c.tagCabecalho : c.tag));
  // The property's texts travel as bound values: an apostrophe in them stays text, whatever it holds.
  if (temPropriedade)
    for (const char* coluna : kColunasPropriedade)
      cab.ParamByName(coluna).AsString(propriedade.FieldByName(coluna).AsString());
  cab.Open();
}

// The order matters. The stored number is set first so that a numera hook can replace it, and both
// come before the header map, which may print it. The references follow the foot, so
// aposReferencias can still measure them when the layout keeps their query for the run.
void ImprimeDevolucao(DocumentoDevolucao& doc, const Devolucao& L) {
  if (L.numero == NumeroDevolucao::NotaEntrada) NumeroDaNotaEntrada(doc);
  if (L.numera != nullptr) L.numera(doc, L);
  ImprimeMapa(doc, L.cabecalho);
  imprimeCorpo(doc, L);
  if (L.observacaoFixa.largura > 0) ImprimeFatiado(doc, L.observacaoFixa);
  ImprimeMapa(doc, L.fecho);
  imprimeReferencias(doc, L);
  if (L.aposReferencias != nullptr) L.aposReferencias(doc, L);
  ImprimeMapa(doc, L.canhoto);
  if (L.listaCanhoto.primeiraLinha > 0) ImprimeLinhas(doc, doc.Itens(), L.listaCanhoto.mapa, L.listaCanhoto.primeiraLinha);
  if (L.blocos != nullptr) L.blocos(doc, L);
}

// Consulta creates a new status query for every return written, so without this each one would
// stay with the owner. When the status test skipped the block there is nothing under the name, and
// Libera does nothing.
void LiberaAposEscrita(DocumentoDevolucao& doc, const Devolucao&, bool) { doc.Libera(kConsultaAtualiza); }

void LiberaAposImpressao(DocumentoDevolucao& doc, const Devolucao&, bool) { doc.Libera(kConsultaAposImpressao); }

double NumeroSerie6(DocumentoDevolucao& doc, const Devolucao& L) {
  double numero = NumeroDaNotaEntrada(doc);
  if (!ControlaFormularioPelaSequencia() || doc.S("SITUACAO_DEVOLUCAO") == "I") return numero;
  const double empresa = doc.N("CODIGO_EMPRESA");
  // The lock comes before both reads: taken later, two workstations could read the same maximum
  // and sequence and print the same number.
  BloqueiaSequencia();
  double serie6 = 0;
  {
    std::unique_ptr<TQuery> q = ConsultaPropria(Sql(L.consultas.serie6));  // freed here, also on error
    q->ParamByName("codigo_empresa").AsFloat(empresa);
    q->Open();
    // No row or a NULL leaves 0, so the sequence alone decides the number.
    if (!q->IsEmpty() && !q->FieldByName("numero_nota").IsNull()) serie6 = q->FieldByName("numero_nota").AsFloat();
  }
  // With 105 from the series-6 query and 108 from the sequence, the return gets 108; with 110 and
  // 108 it gets 110.
  numero = std::max(serie6, ProximaNotaDaEmpresa(empresa));
  doc.Trabalho().Numero = numero;
  // Tells AvancaSequenciaSemEscrita that this return took a new number, which must be recorded
  // even if the status block is skipped.
  doc.Trabalho().defineMarca(kMarcaNumeroNovo, true);
  return numero;
}

namespace {

constexpr Parametro kParametrosAvanco[] = {{"nota", Numero()}, {"empresa", Cab("CODIGO_EMPRESA")}};

}  // namespace

void AvancaSequenciaSemEscrita(DocumentoDevolucao& doc, const Devolucao& L, bool preview) {
  LiberaAposEscrita(doc, L, preview);
  if (!doc.Trabalho().marca(kMarcaNumeroNovo)) return;
  // Has to read the same column as the run's write-back, which RunDaDevolucao chooses by the same
  // switch; otherwise this would not match whether the block was skipped.
  const std::string situacao = doc.S(L.situacaoTestada == SituacaoTestada::DaEntrada ? "SITUACAO" : "SITUACAO_DEVOLUCAO");
  for (const char* impressa : kImpressaOuCancelada)
    if (situacao == impressa) {
      // Reached only when the status kept the block from running. Tested by SITUACAO_DEVOLUCAO
      // this means "C", since NumeroSerie6 gives an "I" return no new number; tested by SITUACAO
      // it can be either.
      ExecutaEConfirma(doc, Sql(L.consultas.avanca), kParametrosAvanco);
      return;
    }
}

// 125 characters at width 60 give (125 + 59) / 60 = 3 lines. Trimming between slices only shortens
// the rest, so this is the most lines the text can take.
int LinhasDaObservacao(DocumentoDevolucao& doc, const Devolucao& L) {
  if (L.larguraObservacao <= 0) return 0;
  const auto n = static_cast<int>(Length(Trim(JoinLines(doc.S("OBSERVACOES")))));
  return (n + L.larguraObservacao - 1) / L.larguraObservacao;
}

// The document lives exactly as long as the run, so the queries the layout wants freed are
// released on an abort or error as well.
void ExecutaDevolucao(TComponent* dono, TRDprint* rd, const LayoutDevolucao& layout) {
  DocumentoDevolucao doc(dono, rd, layout.familia);
  engine::Executa(doc, layout);
}

// Maps marked DaBase are printed from a line given at run time, such as an item's; the others
// carry their own lines. Optional parts are registered under the same conditions that print them.
RegistroLayout RegistroDaDevolucao(const LayoutDevolucao& layout) {
  const Devolucao& f = layout.familia;
  RegistroLayout r{.geometria = layout.run.geometria,
                   .mapas = {{"cabecalho", f.cabecalho},
                             {"produto", f.produto, Linhas::DaBase},
                             {"desconto", f.desconto, Linhas::DaBase},
                             {"fecho", f.fecho},
                             {"canhoto", f.canhoto}}};
  if (f.referencias.linhaRotulo > 0) {
    r.mapas.push_back({"rotulo das referencias", f.referencias.rotulo, Linhas::DaBase});
    r.mapas.push_back({"referencia", f.referencias.referencia, Linhas::DaBase});
  }
  if (f.listaCanhoto.primeiraLinha > 0) r.mapas.push_back({"lista do canhoto", f.listaCanhoto.mapa, Linhas::DaBase});
  if (!f.observacaoItem.empty()) r.mapas.push_back({"observacao do item", f.observacaoItem, Linhas::DaBase});
  // A map of one field that points into the layout, so the layout must outlive the registration.
  if (f.observacaoFixa.largura > 0) r.mapas.push_back({"observacao", Mapa(&f.observacaoFixa.campo, 1)});
  if (f.quebra.estilo != EstiloQuebra::QuebraAborta) RegistraQuebra(r, f.quebra);
  return r;
}

void JuntaForma(RegistroLayout& r, const LayoutDevolucao& outra, const char* prefixo) {
  // A map's name is a pointer into this set: each name is made once and lives as long as the library.
  static std::mutex guarda;
  // A std::set does not move its strings as others are added, so the pointers already handed out
  // stay valid.
  static std::set<std::string> nomes;
  const std::lock_guard<std::mutex> lock(guarda);
  for (const MapaDoLayout& m : RegistroDaDevolucao(outra).mapas) {
    // Prefix "filial" and map "fecho" give "filial fecho". A name made before is found again and
    // its string reused.
    const std::string& nome = *nomes.insert(std::string(prefixo) + " " + m.nome).first;
    r.mapas.push_back({nome.c_str(), m.mapa, m.linhas});
  }
}

int EmpresaDaDevolucao(TComponent* dono, const char* consulta, const char* tag) {
  TF_Devolucao_Nota_Saida& janela = JanelaDevolucao(dono);
  if (!janela.Q_Devolucao || !janela.Q_Devolucao->Active() || janela.Q_Devolucao->IsEmpty() ||
      janela.Q_Devolucao->Eof())
    throw std::runtime_error(std::string(kFonte) + ": Q_Devolucao não está numa devolução");
  // The id is copied out and looked up with a separate query, so the window's own query keeps its
  // position.
  const double atual = janela.Q_Devolucao->FieldByName("ID_DEVOLUCAO_CLIENTE").AsFloat();
  std::unique_ptr<TQuery> q = ConsultaPropria(ComEtiqueta(Sql(consulta), tag));  // freed here, also on error
  q->ParamByName("ID_DEVOLUCAO_CLIENTE").AsFloat(atual);
  q->Open();
  // A return without a row in the company query gives 0, which is then dispatched like a company
  // code.
  return q->IsEmpty() ? 0 : static_cast<int>(q->FieldByName("codigo_empresa").AsInteger());
}

bool DespachaDevolucao(TComponent* dono, TRDprint* rd, const DespachoDevolucao& d) {
  int empresa = 0;
  try {
    empresa = EmpresaDaDevolucao(dono, d.empresa, d.tag);
  } catch (const Abort&) {
    // The order of the handlers matters: a user's stop and a database error are passed on first,
    // so that the general handler below does not turn them into the missing-invoice warning.
    throw;
  } catch (const EDatabaseError&) {
    // A statement that failed is no invoice that is missing: the run fails and says why.
    throw;
  } catch (const std::exception&) {
    // The window stands on no return (its query has no rows): there is no invoice to print.
    if (d.falha == FalhaDespacho::Erro) throw;
    // The report component may be null here, in which case the host's dialogs show the warning.
    Dialogs& dialogs = rd ? dialogsOf(*rd) : hostDialogs();
    dialogs.systemMessageBox(kAvisoDespacho, kTituloAviso, MessageIcon::Warning);
    // True although no route ran, so this result does not prove that something was printed.
    return true;
  }
  return Despacha(static_cast<double>(empresa), d.rotas, dono, rd);
}

}  // namespace vorna::returns

/*
 * Prints one invoice of the family step by step and supplies the rules that turn its fields into
 * printed text. ImprimeNotaJorvel fixes the order: header, items, body, reopened queries, foot,
 * observations, slaughter lines, stub. The steps share the document's open queries and
 * Trabalho().Linha, which the body leaves at the next free line and the observations advance. The
 * freight and agreement rules read Q_Frete, Q_Parametros or Q_Resumo as they stand, so those
 * queries must be open on the right row before a map or hook calls them.
 */
#include "printing/outgoing/jorvel_familia.h"

#include "platform/port/dialogs.h"
#include "platform/text/text.h"
#include "printing/common/outgoing_texts.h"
#include "printing/engine/fatias.h"
#include "printing/engine/leitura.h"
#include "shell/database_helpers.h"
#include "shell/settings.h"
#include "shell/text_helpers.h"

namespace vorna::outgoing {

using namespace engine;

namespace {

// Shared by the body observations and the Q_Observacao lines, so both wrap alike when one block
// continues the other.
constexpr int kLarguraObservacao = 61;

// Returns the row count reported by ImprimeLinhas, from which the body's start line is chosen.
int AbreItens(DocumentoNotaFaturada& nota, const Jorvel& L) {
  TQuery& itens = nota.Itens();
  // The query is closed before its SQL text is replaced, then reopened for this invoice.
  itens.Close();
  if (L.itensMetodoC) CopiaSql(itens, nota.Consulta("Q_Item_Nota_MetodoC"));
  Reabre(nota, itens, L.itensMetodoC ? "Q_Item_Nota_MetodoC" : "Q_Item_Nota", kPelaNota);
  // Q_Parametros is read here as it stands, since AbreParametrosEFrete runs later in
  // ImprimeNotaJorvel.
  const bool semIpi =
      !L.itemSemIpi.empty() && nota.Consulta("Q_Parametros").FieldByName("IMPRIME_IPI_NOTA").AsFloat() != 1;
  return ImprimeLinhas(nota, itens, semIpi ? L.itemSemIpi : L.item, L.primeiraLinhaItem);
}

// The body observations wrapped at 61 from the start line the item count gives.
void ImprimeCorpo(DocumentoNotaFaturada& nota, const Jorvel& L, int itens) {
  // When the observations are null nothing prints, yet Linha still gets this start line, so
  // following observations begin there.
  int linha = LinhaPorItens(L.linhaCorpo, itens);
  if (!nota.Nulo("OBSERVACOES_CORPO"))
    for (const std::string& l : QuebraPalavras(JoinLines(nota.S("OBSERVACOES_CORPO")), kLarguraObservacao))
      nota.Imp(linha++, L.colunaCorpo, l);
  nota.Trabalho().Linha = linha;
}

// kImp selects the page's normal pitch through Imp; other values are passed to ImpF as the font.
void Imprime(Documento& nota, int linha, int coluna, const std::string& texto, int fonte) {
  if (fonte == kImp)
    nota.Imp(linha, coluna, texto);
  else
    nota.ImpF(linha, coluna, texto, fonte);
}

void ImprimeObservacoes(DocumentoNotaFaturada& nota, const ObservacoesJorvel& o) {
  if (o.noCorpo) return;
  TQuery& obs = nota.Consulta("Q_Observacao");
  // A reference, so the lines printed here also move the position that aposObservacoes finds.
  int& linha = nota.Trabalho().Linha;
  if (o.linha != 0) linha = o.linha;
  for (obs.First(); !obs.Eof(); obs.Next())
    for (const std::string& l : QuebraPalavras(JoinLines(obs.FieldByName("OBSERVACAO").AsString()), kLarguraObservacao)) {
      // The break leaves only the inner loop. Linha stays past the limit, so later rows print
      // nothing either: from 50 with ultima 53, four lines print and Linha ends at 54.
      if (o.linha != 0 && linha > o.ultima) break;  // the block ends at its last line; the rest is dropped
      Imprime(nota, linha++, o.coluna, l, o.fonte);
    }
}

void ImprimeAbate(DocumentoNotaFaturada& nota, const LinhasAbate& a) {
  if (a.linha == 0 || !ComAbate(nota)) return;
  const int empresa = static_cast<int>(nota.N("CODIGO_EMPRESA"));
  // ComAbate has let through only companies 1 and 2, so the other branch is company 2. A layout
  // with slaughter lines must set empresa1, because a std::string cannot be built from null.
  const std::string nome = empresa == 1 ? std::string(a.empresa1) : "GADO ABATIDO NO FRIGORIFICO KELMOR LTDA ";
  Imprime(nota, a.linha, 1, nome, a.fonte);
  Imprime(nota, a.linha + 1, 1, LinhaPlantaAbate(empresa), a.fonte);
}

void ReabrePesoNota(DocumentoNotaFaturada& nota) {
  Reabre(nota, "Q_PesoNota", kPelaNota);
}

// Needs Q_Frete open for this invoice. FRETE 1000 at rate 12 gives 120.
double IcmsDoFrete(Documento& nota) {
  return nota.Consulta("Q_Frete").FieldByName("ALIQUOTA_ICMS").AsFloat() * nota.N("FRETE") / 100;
}

const char* MascaraOuResumo(const char* mascara) { return mascara != nullptr ? mascara : kMascaraValorCurto; }

}  // namespace

int LinhaPorItens(const LinhasPorItens& linhas, int itens) {
  // Zero items fall in the first band too. With places 35, 36 and 37, nine items give 35, ten give
  // 36 and thirteen give 37.
  return itens <= 9 ? linhas[0] : itens <= 12 ? linhas[1] : linhas[2];
}

std::optional<std::string> CpfCnpjCliente(Documento& nota, const char*) {
  return DocumentoPorPosicao(nota.S("TIPO_PESSOA"), nota.S("CGC_CLIENTE"));
}

std::optional<std::string> InscricaoFormatada(Documento& nota, const char*) {
  constexpr Parametro kInscricao[] = {{"inscricao", Cab("INSCRICAO_ESTADUAL_CLIENTE"), TipoParametro::Texto},
                                      {"tipo_pessoa", Cab("TIPO_PESSOA"), TipoParametro::Texto},
                                      {"uf", Cab("UF_CLIENTE"), TipoParametro::Texto}};
  auto q = Abre(nota, {.instrucao = "inscricao_estadual_formatada", .parametros = kInscricao});
  return q->FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString();
}

std::optional<std::string> CnpjTransportadora(Documento& nota, const char*) {
  const std::string c = nota.S("CGC_TRANSPORTADORA");
  // The stored 22333444000181 prints as 22.333.444/0001-81, while a value of 13 characters passes
  // through unchanged.
  return Length(c) == 14 ? CnpjOuCpf(true, c) : c;
}

std::optional<std::string> EspecieVolumes(Documento& nota, const char*) {
  // Reads the row the items query rests on, so the result depends on being called after the item
  // rows.
  if (nota.Itens().FieldByName("QUANTIDADE").AsFloat() <= 1) return nota.S("ESPECIE_VOLUMES");
  return std::string("DIVERSOS");
}

bool ComAbate(Documento& nota) {
  const double empresa = nota.N("CODIGO_EMPRESA");
  // The category limit binds company 1 alone: 209 prints, 210 does not, and company 2 prints with
  // any category.
  return (empresa == 1 && nota.N("CATEGORIA_PEDIDO_NOTA") < 210) || empresa == 2;
}

std::string LinhaPlantaAbate(int empresa) {
  // The plants' city, state and CNPJ are the installation's; the defaults are the demo installation's.
  const char* setting = empresa == 1 ? "VORNA_ABATE_EMPRESA_1" : "VORNA_ABATE_EMPRESA_2";
  const char* fallback = empresa == 1 ? "CIDADE DA UNIDADE 1 - UF - CNPJ 00.000.000/0001-00"
                                      : "CIDADE DA UNIDADE 2 - UF - CNPJ 00.000.000/0002-00";
  const auto value = DeploymentSetting(setting);
  // A setting that exists but is empty counts as unset and gives the default.
  return value && !value->empty() ? *value : std::string(fallback);
}

std::optional<std::string> IcmsFrete(Documento& nota, const char* mascara) {
  return FormatFloat(MascaraOuResumo(mascara), IcmsDoFrete(nota));
}

std::optional<std::string> BaseSemFrete(Documento& nota, const char* mascara) {
  return FormatFloat(MascaraOuResumo(mascara),
                     nota.Consulta("Q_Resumo").FieldByName("BASE_CALCULO").AsFloat() - nota.N("FRETE"));
}

std::optional<std::string> ImpostoSemFrete(Documento& nota, const char* mascara) {
  return FormatFloat(MascaraOuResumo(mascara),
                     nota.Consulta("Q_Resumo").FieldByName("IMPOSTO_DEBITADO").AsFloat() - IcmsDoFrete(nota));
}

std::optional<std::string> LinhaConvenio(Documento& nota, const char* qual) {
  const double frete = nota.N("FRETE");
  // With FRETE 1000 and PERCENTUAL_BASE 20 the base is 200; at a freight rate of 12 the retained
  // tax is 24.
  const double base = nota.Consulta("Q_Parametros").FieldByName("PERCENTUAL_BASE").AsFloat() * frete / 100;
  const std::string q = qual;
  if (q == "valor") return comum::LinhaRetencao(comum::kRotuloValorPrestacao, frete);
  if (q == "base") return comum::LinhaRetencao(comum::kRotuloBaseRetencao, base);
  // Any argument other than "valor" or "base" ends here. The argument must not be null, since it
  // is copied into a std::string.
  return comum::LinhaRetencao(comum::kRotuloIcmsRetido,
                              base * nota.Consulta("Q_Frete").FieldByName("ALIQUOTA_ICMS").AsFloat() / 100);
}

TQuery& AbreResumo(DocumentoNotaFaturada& nota) {
  return Reabre(nota, "Q_Resumo", kPelaNota);
}

void SelecionaJorvel(DocumentoJorvel& nota, const Jorvel&) { SelecionaDaJanela(nota); }

void ImprimeNotaJorvel(DocumentoJorvel& nota, const Jorvel& L) {
  ImprimeMapa(nota, L.cabecalho);
  const int itens = AbreItens(nota, L);
  AbreObservacoes(nota);
  if (L.corpo != nullptr)
    L.corpo(nota, itens);
  else
    ImprimeCorpo(nota, L, itens);
  // Must precede the hook and the foot map, whose freight rules would otherwise read rows from
  // before this invoice.
  AbreParametrosEFrete(nota);
  ReabrePesoNota(nota);
  if (L.aposReabrir != nullptr) L.aposReabrir(nota);
  ImprimeMapa(nota, L.fecho);
  ImprimeObservacoes(nota, L.observacoes);
  if (L.aposObservacoes != nullptr) L.aposObservacoes(nota);
  ImprimeAbate(nota, L.abate);
  ImprimeMapa(nota, L.canhoto);
}

LayoutJorvel ComMetodoFaturamento(LayoutJorvel layout) {
  const std::string metodo = ConfigValue("calculo_faturamento").toString();
  // Unused places in metodos are null and skipped. The flag is only ever raised, so a layout that
  // presets it keeps it, and the caller's layout is untouched because this is a copy.
  for (const char* m : layout.familia.metodos)
    if (m != nullptr && metodo == m) layout.familia.itensMetodoC = true;
  return layout;
}

RegistroLayout RegistroDaJorvel(const LayoutJorvel& layout, std::vector<MapaDoLayout> outros) {
  const Jorvel& f = layout.familia;
  std::vector<MapaDoLayout> mapas = {{"cabecalho", f.cabecalho},
                                     {"item", f.item, Linhas::DaBase},
                                     {"item sem IPI", f.itemSemIpi, Linhas::DaBase},
                                     {"fecho", f.fecho},
                                     {"canhoto", f.canhoto}};
  // Maps printed by hooks are unknown to the family data, so the layout passes them in and they
  // follow the family's own.
  mapas.insert(mapas.end(), outros.begin(), outros.end());
  return {.geometria = layout.run.geometria, .mapas = std::move(mapas)};
}

}  // namespace vorna::outgoing

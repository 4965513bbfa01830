// The Jorvel family's sanitary certificates: Jorvel (with its sender rule), JorvelNorte and Castrel, each one record
// of the small forms' run with a footer of its own, and Helvan on a narrower form at 10 characters per inch that
// it sets on the host's report.
#include "printing/certificates/layouts/jorvel.h"

#include <string>

#include "printing/certificates/layouts/esqueleto_brenvale.h"
#include "printing/certificates/layouts/layouts.h"
#include "printing/certificates/window/regras.h"
#include "printing/certificates/window/textos_fixos.h"
#include "printing/engine/formas.h"
#include "printing/engine/passos.h"
#include "printing/engine/sql.h"

namespace vorna {

void certificados::RemetenteJorvel(Esqueleto& e, const Pequeno&) {
  DocumentoCertificado& d = e.documento();
  TQuery& relatorio = d.Itens();
  const std::string remetente = relatorio.FieldByName("REMETENTE").AsString();
  std::string sender, shipper;
  if (remetente == TextoFixoCertificado(kCidadeJorvel)) {
    // That plant prints its head office as the sender and a fixed shipper.
    const auto empresa = engine::ConsultaPropria(engine::Sql("razao_social_empresa"));
    empresa->Open();
    if (!empresa->Eof()) sender = empresa->FieldByName("Razao_Social").AsString();
    shipper = TextoFixoCertificado(kEmbarcadorJorvel);
  } else {
    sender = remetente;
    shipper = relatorio.FieldByName("EMBARCADOR").AsString();
  }
  d.DefineJanela("Remetente", Variant::fromString(sender));
  d.DefineJanela("Embarcador", Variant::fromString(shipper));
}

namespace {

using namespace certificados;
using engine::Janela;

constexpr Campo T(int linha, int coluna, Dado dado, int fonte = k17, const char* prefixo = nullptr) {
  return {.linha = linha, .coluna = coluna, .dado = dado, .prefixo = prefixo, .fonte = fonte};
}
constexpr Campo Peso(int linha, int coluna, Dado dado, int largura = kLarguraPeso, int fonte = k17) {
  return {.linha = linha, .coluna = coluna, .dado = dado, .mascara = kMascaraPeso, .largura = largura,
          .ajuste = engine::Ajuste::AlignRight, .fonte = fonte};
}
constexpr Campo Quantidade(int linha, int coluna, Dado dado, int largura = kLarguraQuantidade, int fonte = k17) {
  return {.linha = linha, .coluna = coluna, .dado = dado, .mascara = kMascaraQuantidade, .largura = largura,
          .ajuste = engine::Ajuste::AlignRight, .fonte = fonte};
}

constexpr Dado kSomaPeso = engine::Trab(engine::ValorTrabalho::Soma);
constexpr Dado kSomaQuantidade = engine::Trab(engine::ValorTrabalho::Soma2);

constexpr Campo kMeioEPlaca[] = {{.dado = Janela("edMeioTransporte")}, {.dado = Janela("edPlaca"), .prefixo = " - "}};
constexpr Campo kCidadeVirgula[] = {{.dado = Item("CIDADE")}, {.dado = engine::Lit(",")}};

// ---- footers (line, column) ------------------------------------------------------------------------------------
// The fields the three forms share, at their places on Jorvel, JorvelNorte and Castrel (column 0: not printed).
constexpr engine::CampoFormas<3> kRodapeFamilia[] = {
    {T(0, 0, Item("NOTAS")), {{{24, 22}, {24, 22}, {24, 22}}}},
    {T(0, 0, Janela("edSerie")), {{{24, 52}, {24, 52}, {24, 52}}}},
    {Peso(0, 0, kSomaPeso), {{{24, 76}, {}, {}}}},
    {Quantidade(0, 0, kSomaQuantidade), {{{24, 97}, {}, {}}}},
    {T(0, 0, PorRegra(Temperatura)), {{{24, 116}, {24, 116}, {}}}},
    {T(0, 0, PorRegra(ConsignatarioJanela)), {{{27, 86}, {27, 86}, {27, 90}}}},
    {T(0, 0, Item("EMBARCADOR")), {{{}, {28, 86}, {28, 90}}}},
    {T(0, 0, engine::Juncao(kMeioEPlaca)), {{{29, 29}, {29, 29}, {}}}},
    {T(0, 0, PorRegra(DestinoJanela)), {{{29, 86}, {29, 86}, {29, 90}}}},
    {T(0, 0, PorRegra(HoraLacre)), {{{30, 30}, {30, 30}, {30, 35}}}},
    {T(0, 0, Janela("edNumeroLacre")), {{{30, 86}, {30, 86}, {30, 90}}}},
    {{.dado = Janela("edVias.Numero"), .mascara = kMascaraVias, .fonte = k17}, {{{31, 61}, {31, 61}, {}}}},
    {T(0, 0, PorRegra(DataHoje, "dd"), k10), {{{34, 76}, {34, 76}, {34, 88}}}},
    {T(0, 0, PorRegra(MesHoje), k10), {{{34, 86}, {34, 86}, {34, 102}}}},
    {T(0, 0, PorRegra(DataHoje, "yy"), k10), {{{34, 126}, {34, 126}, {34, 129}}}},
};
// What each form prints of its own: Jorvel the sender and shipper of its sender rule, JorvelNorte its fixed sender,
// Castrel the current row's sender, brand and place.
constexpr Campo kProprioJorvel[] = {T(26, 86, Janela("Remetente")), T(28, 86, Janela("Embarcador"))};
constexpr Campo kProprioJorvelNorte[] = {T(26, 86, PorRegra(TextoFixo, kRemetenteJorvelNorte))};
constexpr Campo kProprioCastrel[] = {
    T(24, 110, PorRegra(Temperatura), k17, "Temp.: "),
    T(26, 90, Item("REMETENTE")),
    T(27, 35, Item("MARCA")),
    T(29, 50, Janela("edPlaca")),
    T(34, 55, engine::Juncao(kCidadeVirgula), k10),
};
constexpr auto kRodapeJorvel = engine::Junta(engine::NaForma(kRodapeFamilia, 0), engine::ComoMapa(kProprioJorvel));
constexpr auto kRodapeJorvelNorte =
    engine::Junta(engine::NaForma(kRodapeFamilia, 1), engine::ComoMapa(kProprioJorvelNorte));
constexpr auto kRodapeCastrel = engine::Junta(engine::NaForma(kRodapeFamilia, 2), engine::ComoMapa(kProprioCastrel));

// Every text with Imp (the 10-cpi pitch the form sets) but the shipping point.
constexpr Campo kFirmaSif[] = {{.dado = PorRegra(TextoFixo, kFirmaHelvan)}, {.dado = Item("SIF"), .prefixo = " - SIF "}};
constexpr Campo kRodapeHelvan[] = {
    T(24, 12, Item("NOTAS"), engine::kImp),
    T(24, 45, Janela("edSerie"), engine::kImp),
    T(24, 75, PorRegra(Temperatura), engine::kImp),
    T(26, 18, Item("REMETENTE"), engine::kImp),
    T(26, 56, PorRegra(LinhaOuDiversos, "CONSIGNATARIO"), engine::kImp),
    T(27, 17, engine::Juncao(kFirmaSif), engine::kImp),
    T(28, 23, PorRegra(TextoFixo, kFirmaHelvan), engine::kImp),
    T(28, 56, Item("REMETENTE"), engine::kImp),
    T(29, 18, Janela("edPlaca"), engine::kImp),
    T(29, 53, PorRegra(LinhaOuDiversos, "DESTINO"), engine::kImp),
    T(30, 24, PorRegra(HoraLacreSeNaoZero), engine::kImp),
    T(31, 13, Janela("edNumeroLacre"), engine::kImp),
    T(32, 55, Janela("edVias"), engine::kImp),
    {.linha = 34, .coluna = 47, .dado = Item("PONTO_EMBARQUE"), .largura = 21, .ajuste = engine::Ajuste::Corta,
     .fonte = k17},
    T(34, 66, PorRegra(DataHoje, "dd"), engine::kImp),
    T(34, 71, PorRegra(MesHoje), engine::kImp),
    T(34, 89, PorRegra(DataHoje, "yy"), engine::kImp),
};

// ---- goods rows ------------------------------------------------------------------------------------------------
constexpr auto kItemJorvel = LinhaItemBrenvale({.descricao = 9, .peso = 76, .quantidade = 97, .embalagem = 110});
constexpr auto kItemCastrel = LinhaItemBrenvale({.descricao = 6, .peso = 70, .quantidade = 83, .embalagem = 102});
constexpr Campo kItemHelvan[] = {
    {.coluna = 4, .dado = Item("DESCRICAO"), .largura = 50, .ajuste = engine::Ajuste::Corta, .fonte = k17},
    Peso(0, 55, Item("PESO"), 10, engine::kImp),
    Quantidade(0, 66, Item("QUANTIDADE"), 7, engine::kImp),
    T(0, 78, Item("NATUREZA_VOLUME"), engine::kImp),
};

// "CONTINUA...": Jorvel's at the end of the last goods line; Helvan's at the start of the line below it.
constexpr engine::Mapa k124 = kContinuaEm<124>;
constexpr Campo kContinuaHelvan[] = {{.linha = 1, .coluna = 4, .dado = engine::Lit("CONTINUA...")}};

// ---- forms and members -----------------------------------------------------------------------------------------
// A form of the family: its start line, its goods lines a form, its goods row, its footer, and the "CONTINUA..." of
// every break (before a goods row, the closing line and each slice).
constexpr FormularioCertificado Forma(int primeiraLinha, int linhas, engine::Mapa item, engine::Mapa rodape,
                                      engine::Mapa continua) {
  return {.primeiraLinha = primeiraLinha,
          .linhasBloco = linhas,
          .item = item,
          .rodape = rodape,
          .continua = continua,
          .repasse = Repasse::Par,
          .marcas = {continua, continua, continua, continua}};
}

constexpr Pequeno kPlanoJorvel{.fecho = {.asteriscos = 73, .coluna = 9, .fonte = k10},
                               .fatias = {.coluna = 9, .fonte = k17}};
constexpr Pequeno kPlanoCastrel{.fecho = {.asteriscos = 73, .coluna = 6, .fonte = k10},
                                .fatias = {.coluna = 6, .fonte = k17}};
constexpr Pequeno kPlanoHelvan{.fecho = {.asteriscos = 90, .coluna = 3, .fonte = engine::kImp},
                               .fatias = {.largura = 86, .limiares = {1, 86, 172}, .coluna = 4, .fonte = engine::kImp}};

constexpr LayoutPequeno Membro(const FormularioCertificado& forma, const Pequeno& plano,
                               void (*cabecalho)(Esqueleto&, const Pequeno&) = nullptr,
                               PropriedadesRelatorio antes = {}) {
  return NoEsqueleto(Certificado<Pequeno>{.consultaComestivel = false,
                                          .comestivel = forma,
                                          .naoComestivel = forma,
                                          .familia = plano,
                                          .cabecalho = cabecalho,
                                          .observacoes = ObservacoesPequeno},
                     antes);
}

// Helvan prints on 44 lines of 94 columns at 10 cpi; lines per inch and the spooler stay as the host set them.
constexpr PropriedadesRelatorio kGeometriaHelvan{
    .comGeometria = true,
    .geometria = {.linhas = 44, .colunas = 94, .lpp = engine::kLppDoComponente,
                  .tamanhoPadrao = TamanhoFonte::Cpi10, .gerenciadorDoHost = true}};

constexpr LayoutPequeno kJorvel = Membro(Forma(11, 12, kItemJorvel, kRodapeJorvel, k124), kPlanoJorvel, RemetenteJorvel);
constexpr LayoutPequeno kJorvelNorte = Membro(Forma(11, 12, kItemJorvel, kRodapeJorvelNorte, k124), kPlanoJorvel);
constexpr LayoutPequeno kCastrel = Membro(Forma(14, 10, kItemCastrel, kRodapeCastrel, k124), kPlanoCastrel);
constexpr LayoutPequeno kHelvan =
    Membro(Forma(12, 10, kItemHelvan, kRodapeHelvan, kContinuaHelvan), kPlanoHelvan, nullptr, kGeometriaHelvan);

// The host's certificate report as its window is designed: 44 lines of 142 columns at 17 cpi.
constexpr engine::Geometria kJanela{.linhas = 44, .colunas = 142, .tamanhoPadrao = TamanhoFonte::Cpi17};

}  // namespace

void ImpressaoCertificadoAvulsoJorvel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kJorvel, janela);
}
void ImpressaoCertificadoAvulsoJorvelNorte(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kJorvelNorte, janela);
}
void ImpressaoCertificadoAvulsoCastrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kCastrel, janela);
}
void ImpressaoCertificadoAvulsoHelvan(TF_Rel_Nota_Avulsa_Certificado_Inspecao** janela) {
  engine::ExecutaNoDocumento(kHelvan, janela);
}

engine::RegistroLayout certificados::RegistroJorvel() {
  return RegistroCertificado(kJorvel, kJanela);
}
engine::RegistroLayout certificados::RegistroJorvelNorte() {
  return RegistroCertificado(kJorvelNorte, kJanela);
}
engine::RegistroLayout certificados::RegistroCastrel() {
  return RegistroCertificado(kCastrel, kJanela);
}
engine::RegistroLayout certificados::RegistroHelvan() {
  return RegistroCertificado(kHelvan);
}

engine::Mapa certificados::ItemJorvel() { return kItemJorvel; }
engine::Mapa certificados::RodapeJorvel() { return kRodapeJorvel; }

}  // namespace vorna

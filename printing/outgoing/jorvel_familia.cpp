#include "printing/outgoing/jorvel_familia.h"

#include "platform/text/text.h"
#include "platform/ui/dialogs.h"
#include "printing/engine/fatias.h"
#include "printing/common/outgoing_texts.h"
#include "shell/database_helpers.h"
#include "shell/settings.h"
#include "shell/text_helpers.h"

namespace vorna::outgoing {

using namespace engine;

namespace {

constexpr int kLarguraObservacao = 61;

constexpr Parametro kParametrosAtualizaNota[] = {
    {"nota", Janela("NumeroProximaNota")},
    {"empresa", Cab("CODIGO_EMPRESA")},
    {"sequencial_pedido", Cab("SEQUENCIAL_PEDIDO")},
    {"sequencial_nota_saida", Cab("SEQUENCIAL_NOTA_SAIDA")},
};
// Every printed invoice is written back, in preview too and when it was printed before.
constexpr EscritaRetorno kEscritaNota{.bloco = {.consulta = "Q_Atualiza_Nota", .parametros = kParametrosAtualizaNota},
                                      .emPreview = true,
                                      .documentoImpresso = true};

// The window as the family's document, printing on RDprint4 or RDprint.
class DocumentoJorvel : public DocumentoNotaFaturada {
 public:
  DocumentoJorvel(TF_Nota_Faturada** janela, bool rdprint4) : DocumentoNotaFaturada(janela), rdprint4_(rdprint4) {}
  TRDprint& RD() override {
    return rdprint4_ ? membro(F().RDprint4, "RDprint4") : DocumentoNotaFaturada::RD();
  }

 private:
  bool rdprint4_;
};

std::string CnpjPecas(const std::string& c) {
  return Copy(c, 1, 2) + "." + Copy(c, 3, 3) + "." + Copy(c, 6, 3) + "/" + Copy(c, 9, 4) + "-" + Copy(c, 13, 2);
}

int AbreItens(DocumentoNotaFaturada& nota, const LayoutJorvel& L, const std::string& metodo) {
  TQuery& itens = nota.Itens();
  itens.Close();
  for (const char* m : L.metodos)
    if (m != nullptr && metodo == m) {
      CopiaSql(itens, nota.Consulta("Q_Item_Nota_MetodoC"));
      break;
    }
  itens.ParamByName("sequencial_nota_saida").AsFloat(nota.N("SEQUENCIAL_NOTA_SAIDA"));
  itens.Open();
  return ImprimeLinhas(nota, itens, L.item, L.primeiraLinhaItem);
}

// The body observations from the start line the item count gives; the line after the last one printed.
int ImprimeCorpo(DocumentoNotaFaturada& nota, const LayoutJorvel& L, int itens) {
  // Ten items take the band of eleven and twelve, so the text never starts right under the last item line.
  int linha = itens <= 9 ? L.linhaCorpo[0] : itens <= 12 ? L.linhaCorpo[1] : L.linhaCorpo[2];
  if (!nota.Nulo("OBSERVACOES_CORPO"))
    for (const std::string& l : QuebraPalavras(JoinLines(nota.S("OBSERVACOES_CORPO")), kLarguraObservacao))
      nota.Imp(linha++, L.colunaCorpo, l);
  return linha;
}

void ImprimeObservacoes(DocumentoNotaFaturada& nota, const ObservacoesJorvel& o, int linhaCorpo) {
  TQuery& obs = nota.Consulta("Q_Observacao");
  int linha = o.linha != 0 ? o.linha : linhaCorpo;
  for (obs.First(); !obs.Eof(); obs.Next())
    for (const std::string& l : QuebraPalavras(JoinLines(obs.FieldByName("OBSERVACAO").AsString()), kLarguraObservacao)) {
      if (o.linha != 0 && linha > o.ultima) break;  // the block ends at its last line; the rest is dropped
      if (o.fonte == kImp)
        nota.Imp(linha, o.coluna, l);
      else
        nota.ImpF(linha, o.coluna, l, o.fonte);
      ++linha;
    }
}

void ImprimeAbate(DocumentoNotaFaturada& nota, const LinhasAbate& a) {
  if (a.linha == 0 || !ComAbate(nota)) return;
  const int empresa = static_cast<int>(nota.N("CODIGO_EMPRESA"));
  const std::string nome = empresa == 1 ? std::string(a.empresa1) : "GADO ABATIDO NO FRIGORIFICO KELMOR LTDA ";
  const auto imprime = [&](int linha, const std::string& texto) {
    if (a.fonte == kImp)
      nota.Imp(linha, 1, texto);
    else
      nota.ImpF(linha, 1, texto, a.fonte);
  };
  imprime(a.linha, nome);
  imprime(a.linha + 1, LinhaPlantaAbate(empresa));
}

void ReabrePesoNota(DocumentoNotaFaturada& nota) {
  TQuery& peso = nota.Consulta("Q_PesoNota");
  peso.Close();
  peso.ParamByName("SEQUENCIAL_NOTA_SAIDA").AsFloat(nota.N("SEQUENCIAL_NOTA_SAIDA"));
  peso.Open();
}

void ImprimeNota(DocumentoNotaFaturada& nota, const LayoutJorvel& L, const std::string& metodo) {
  NumeraPelaJanela(nota, {.renumeraImpresso = true, .evitaSeisZeros = L.evitaSeisZeros});
  ImprimeMapa(nota, L.cabecalho);
  const int itens = AbreItens(nota, L, metodo);
  AbreObservacoes(nota);
  const int aposCorpo = ImprimeCorpo(nota, L, itens);
  AbreParametrosEFrete(nota);
  ReabrePesoNota(nota);
  ImprimeMapa(nota, L.fecho);
  ImprimeObservacoes(nota, L.observacoes, aposCorpo);
  if (L.aposObservacoes != nullptr) L.aposObservacoes(nota);
  ImprimeAbate(nota, L.abate);
  ImprimeMapa(nota, L.canhoto);
}

}  // namespace

std::optional<std::string> NumeroSeisDigitos(Documento& nota, const char*) {
  const std::string texto = FormatFloat("0", nota.Trabalho().Numero);
  if (Length(texto) <= 6) return FormatFloat(kMascaraNumeroNota, nota.Trabalho().Numero);
  return Copy(texto, static_cast<long>(Length(texto)) - 5, 6);
}

std::optional<std::string> CpfCnpjCliente(Documento& nota, const char*) {
  const std::string c = nota.S("CGC_CLIENTE");
  if (nota.S("TIPO_PESSOA") == "J") return CnpjPecas(c);
  return Copy(c, 1, 3) + "." + Copy(c, 4, 3) + "." + Copy(c, 7, 3) + "-" + Copy(c, 10, 2);
}

std::optional<std::string> InscricaoFormatada(Documento& nota, const char*) {
  auto q = ConsultaPropria(
      {"Select vorna.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) INSCRICAO_ESTADUAL_CLIENTE From DUAL "});
  q->ParamByName("inscricao").AsString(nota.S("INSCRICAO_ESTADUAL_CLIENTE"));
  q->ParamByName("tipo_pessoa").AsString(nota.S("TIPO_PESSOA"));
  q->ParamByName("uf").AsString(nota.S("UF_CLIENTE"));
  q->Open();
  return q->FieldByName("INSCRICAO_ESTADUAL_CLIENTE").AsString();
}

std::optional<std::string> HoraServidor(Documento&, const char*) { return Copy(TimeToStr(ServerNow()), 1, 5); }

std::optional<std::string> CnpjTransportadora(Documento& nota, const char*) {
  const std::string c = nota.S("CGC_TRANSPORTADORA");
  return Length(c) == 14 ? CnpjPecas(c) : c;
}

std::optional<std::string> EspecieVolumes(Documento& nota, const char*) {
  if (nota.Itens().FieldByName("QUANTIDADE").AsFloat() <= 1) return nota.S("ESPECIE_VOLUMES");
  return std::string("DIVERSOS");
}

bool ComAbate(Documento& nota) {
  const double empresa = nota.N("CODIGO_EMPRESA");
  return (empresa == 1 && nota.N("CATEGORIA_PEDIDO_NOTA") < 210) || empresa == 2;
}

std::string LinhaPlantaAbate(int empresa) {
  // The plants' city, state and CNPJ are the installation's; the defaults are the demo installation's.
  const char* setting = empresa == 1 ? "VORNA_ABATE_EMPRESA_1" : "VORNA_ABATE_EMPRESA_2";
  const char* fallback = empresa == 1 ? "CIDADE DA UNIDADE 1 - UF - CNPJ 00.000.000/0001-00"
                                      : "CIDADE DA UNIDADE 2 - UF - CNPJ 00.000.000/0002-00";
  const auto value = DeploymentSetting(setting);
  return value && !value->empty() ? *value : std::string(fallback);
}

void ExecutaNotaSaidaJorvel(TF_Nota_Faturada** janela, const LayoutJorvel& L) {
  DocumentoJorvel nota(janela, L.rdprint4);
  const std::string metodo = ConfigValue("calculo_faturamento").toString();
  if (L.portao == PortaoJorvel::DialogoImpressao &&
      !DocumentoNotaFaturada::membro(nota.F().PrintDialog1, "PrintDialog1").Execute())
    return;
  if (L.comGeometria) {
    // The lines per inch and the spooler flag stay as the component has them.
    Geometria g = L.geometria;
    g.lpp = nota.RD().TamanhoQteLPP;
    g.usaGerenciadorImpr = nota.RD().UsaGerenciadorImpr;
    AplicaGeometria(nota.RD(), g);
  }
  const std::string sql = nota.Janela("SQLImprimeNota").toString();
  ParaCadaDocumento(nota, {.posse = PosseRelatorio::UmParaARun, .setup = L.portao == PortaoJorvel::Setup},
                    {.imprime = [&](Documento&) { ImprimeNota(nota, L, metodo); },
                     .escreve =
                         [&](Documento&, bool preview) {
                           EscreveRetorno(nota, kEscritaNota, preview);
                           AvancaNumeracao(nota);
                         },
                     .aposAbrir = [&](Documento&) { Seleciona(nota.Cabecalho(), sql); }});
}

}  // namespace vorna::outgoing

#include "printing/common/outgoing_texts.h"

#include "platform/text/text.h"
#include "shell/settings.h"
#include "shell/text_helpers.h"

namespace vorna::outgoing {

std::string NumeroNotaTexto(double numero) { return FormatFloat(engine::kMascaraNumeroNota, numero); }

std::string CodigoOperacao(const std::string& codigo) {
  std::string c = Trim(codigo);
  return Copy(c, 1, 1) + "." + Copy(c, 2, 15);
}

std::string CnpjOuCpf(bool cnpj, const std::string& n) {
  if (cnpj)
    return Copy(n, 1, 2) + "." + Copy(n, 3, 3) + "." + Copy(n, 6, 3) + "/" + Copy(n, 9, 4) + "-" + Copy(n, 13, 2);
  return Copy(n, 1, 3) + "." + Copy(n, 4, 3) + "." + Copy(n, 7, 3) + "-" + Copy(n, 10, 2);
}

std::string DocumentoCliente(const std::string& tipoPessoa, const std::string& cgc) {
  if (tipoPessoa == "E") return "00.000.000/0000-00";
  return DocumentoPorPosicao(tipoPessoa, cgc);
}

std::string DocumentoPorPosicao(const std::string& tipoPessoa, const std::string& cgc) {
  return CnpjOuCpf(tipoPessoa == "J", cgc);
}

std::string InscricaoCliente(const std::string& tipoPessoa, const std::string& inscricao) {
  return tipoPessoa == "E" ? std::string("ISENTO") : inscricao;
}

bool ValidaSuframa(TQuery& cabecalho) {
  return cabecalho.FieldByName("VALIDA_SUFRAMA").AsFloat() != 0 && !cabecalho.FieldByName("SUFRAMA").IsNull() &&
         !(cabecalho.FieldByName("DATA_EMISSAO").AsDateTime() >
           cabecalho.FieldByName("DATA_VALIDADE_SUFRAMA").AsDateTime());
}

std::string NomeProdutorFixo(int empresa) {
  // The legal names of the producing companies whose invoices carry another name than their registry's; the
  // defaults are the demo installation's.
  struct Nome {
    int empresa;
    const char* setting;
    const char* fallback;
  };
  static constexpr Nome kNomes[] = {
      {2, "VORNA_PRODUTOR_EMPRESA_2", "FRIGORIFICO BRENVALE S/A"},
      {6, "VORNA_PRODUTOR_EMPRESA_6", "BRENVALE CARNES DO NORTE LTDA"},
      {9, "VORNA_PRODUTOR_EMPRESA_9", "BRENVALE ALIMENTOS DO PANTANAL LTDA"},
  };
  for (const Nome& n : kNomes) {
    if (n.empresa != empresa) continue;
    const auto value = DeploymentSetting(n.setting);
    return value && !value->empty() ? *value : std::string(n.fallback);
  }
  return {};
}

std::string PostoFiscalLusvar() {
  const auto value = DeploymentSetting("VORNA_POSTO_FISCAL_LUSVAR");
  return value && !value->empty() ? *value : std::string("0417");
}

std::string TituloLusvar(double numero, TQuery& parcelas) {
  const std::string titulo = parcelas.FieldByName("NUMERO_TITULO").AsString();
  const auto traco = Pos("-", titulo);
  const std::string parte = traco == 0 ? titulo : Copy(titulo, static_cast<long>(traco) + 1, 1000);
  return "Titulo : " + FloatToText(numero) + "-" + parte + "  VENC : " +
         parcelas.FieldByName("DATA_VENCIMENTO").AsString() + " Valor : " +
         FloatToText(parcelas.FieldByName("VALOR").AsFloat());
}

std::string RegistroMinisterioPelgar() {
  const auto value = DeploymentSetting("VORNA_PELGAR_REGISTRO");
  return value && !value->empty() ? *value : std::string("REG. MAPA Nº MG-04127-1");
}

std::array<std::string, 3> NovoCadastroDorvik() {
  const auto setting = [](const char* nome, const char* padrao) {
    const auto value = DeploymentSetting(nome);
    return value && !value->empty() ? *value : std::string(padrao);
  };
  return {"NOVA INSCRIÇÃO ESTADUAL: " + setting("VORNA_DORVIK_NOVA_INSCRICAO", "535.114.287.110"),
          "NOVO ENDEREÇO: " + setting("VORNA_DORVIK_NOVO_ENDERECO", "RODOVIA SP-255, KM 118 - GALPAO 3"),
          setting("VORNA_DORVIK_NOVA_LOCALIDADE", "DISTRITO INDUSTRIAL - ARARAQUARA - SP - 14808-300")};
}

std::string LinhaProdutor(TQuery& grade, bool comEmpresa9) {
  if (grade.FieldByName("SIF").IsNull()) return {};
  const int empresa = static_cast<int>(grade.FieldByName("CODIGO_EMPRESA").AsInteger());
  const bool fixo = empresa == 2 || empresa == 6 || (comEmpresa9 && empresa == 9);
  std::string produtor = fixo ? NomeProdutorFixo(empresa) : grade.FieldByName("RAZAO_SOCIAL_EMPRESA").AsString();
  return "MERCADORIA PRODUZIDA POR " + produtor + " SIF " + grade.FieldByName("SIF").AsString();
}

std::string ExtensoMaiusculo(TExtenso& extenso, double valor) {
  extenso.Value = valor;
  return UpperCase(extenso.Text());
}

}  // namespace vorna::outgoing

namespace vorna::common {

namespace {

bool semDigitos(const std::string& texto) {
  for (char c : texto)
    if (c >= '0' && c <= '9') return false;
  return true;
}

}  // namespace

std::string CnpjOuVazio(const std::string& texto) {
  if (semDigitos(texto)) return "";
  std::string t = texto;
  return FormatCnpj(t);
}

std::string CpfOuVazio(const std::string& texto) {
  if (semDigitos(texto)) return "";
  std::string t = texto;
  return FormatCpf(t);
}

std::string DocumentoTransportadora(const std::string& tipoEntidade, const std::string& cgc) {
  if (cgc == ".") return cgc;
  if (tipoEntidade == "J") return CnpjOuVazio(cgc);
  if (tipoEntidade == "F") return CpfOuVazio(cgc);
  return cgc;
}

std::string TextoDeclaracaoEmbalagem() {
  static constexpr const char* kSentencas =
      "Declaramos que o(s) produto(s) está(ao) adequadamente embalado(s) e acondicionado(s) para suportar "
      "os riscos de carregamento, transporte, descarga e transbordo conf. Legislação em vigor."
      "Siga as instruções contidas no rotulo e bula. LOCAL DE DEVOLUCAO DE EMBALAGEM VAZIA:";
  const auto ponto = DeploymentSetting("VORNA_PELGAR_DEVOLUCAO_EMBALAGEM");
  return std::string(kSentencas) +
         (ponto && !ponto->empty()
              ? *ponto
              : std::string("RODOVIA MS-156, KM 8 - DISTRITO INDUSTRIAL - DOURADOS/MS - TELEFONE PARA AGENDAMENTO      "
                            "(67) 3421-5500"));
}

std::string DeclaracaoEmbalagem() {
  const std::string texto = TextoDeclaracaoEmbalagem();
  std::string declaracao;
  for (int k = 0; k < 7; ++k) {
    const std::string fatia = Copy(texto, k * 60 + 1, k < 6 ? 60 : 40);
    if (fatia.empty()) break;
    if (!declaracao.empty()) declaracao += " ";
    declaracao += fatia + "\r\n";
  }
  return declaracao;
}

}  // namespace vorna::common

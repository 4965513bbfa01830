#include "services/partners/boleto_field_map.h"

#include <atomic>
#include <cctype>
#include <mutex>
#include <stdexcept>

namespace vorna::services::partners {
namespace {

using enum TJSONTipoCampo;

struct ColumnRow {
  const char* column;  // dataset column; "" where no column feeds the field
  const char* field;   // JSON field of the API
  TJSONTipoCampo kind;
};

struct FieldRow {
  const char* field;
  TJSONTipoCampo kind;
};

// Title and payer, with the account and agreement numbers that travel with every title.
constexpr ColumnRow kTitulo[] = {
    {"LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString},
    {"CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString},
    {"DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString},
    {"ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString},
    {"CODIGO_BANCO", "CedenteContaCodigoBanco", tpString},
    {"CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString},
    {"EMAIL_FINANCEIRO", "SacadoEmail", tpString},
    {"ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString},
    {"BAIRRO", "SacadoEnderecoBairro", tpString},
    {"CEP", "SacadoEnderecoCep", tpString},
    {"CIDADE", "SacadoEnderecoCidade", tpString},
    {"COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString},
    {"ENDERECO", "SacadoEnderecoLogradouro", tpString},
    {"SacadoEnderecoPais", "SacadoEnderecoPais", tpString},
    {"UF", "SacadoEnderecoUf", tpString},
    {"NOME_CLIENTE", "SacadoNome", tpString},
    {"SacadoTelefone", "SacadoTelefone", tpString},
    {"SacadoCelular", "SacadoCelular", tpString},
    {"DATA_EMISSAO", "TituloDataEmissao", tpString},
    {"DATA_VENCIMENTO", "TituloDataVencimento", tpString},
    {"NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString},
    {"NUMERO_TITULO", "TituloNumeroDocumento", tpString},
    {"VALOR", "TituloValor", tpMoney},
    {"ACEITE_COBRANCA", "TituloAceite", tpString},
    {"TituloDocEspecie", "TituloDocEspecie", tpString},
    {"", "TituloCodDesconto", tpString},
    {"DATA_DESCONTO", "TituloDataDesconto", tpString},
    {"DESCONTO", "TituloValorDescontoTaxa", tpString},
    {"", "TituloCodDesconto2", tpString},
    {"", "TituloDataDesconto2", tpString},
    {"", "TituloValorDescontoTaxa2", tpString},
    {"", "TituloCodigoJuros", tpString},
    {"", "TituloDataJuros", tpString},
    {"", "TituloValorJuros", tpString},
    {"TituloCodigoMulta", "TituloCodigoMulta", tpString},
    {"TituloDataMulta", "TituloDataMulta", tpString},
    {"MULTA", "TituloValorMultaTaxa", tpString},
    {"TituloCodProtesto", "TituloCodProtesto", tpString},
    {"DIAS_PROTESTO", "TituloPrazoProtesto", tpString},
    {"", "TituloCodBaixaDevolucao", tpString},
    {"", "TituloPrazoBaixa", tpString},
    {"", "TituloSacadorAvalista", tpString},
    {"", "TituloSacadorAvalistaEndereco", tpString},
    {"", "TituloSacadorAvalistaCidade", tpString},
    {"", "TituloSacadorAvalistaCEP", tpString},
    {"", "TituloSacadorAvalistaUF", tpString},
    {"", "TituloInscricaoSacadorAvalista", tpString},
    {"", "TituloEmissaoBoleto", tpString},
    {"", "TituloCategoria", tpString},
    {"", "TituloPostagemBoleto", tpString},
    {"", "TituloCodEmissaoBloqueto", tpString},
    {"", "TituloOutrosAcrescimos", tpString},
    {"", "TituloInformacoesAdicionais", tpString},
    {"", "TituloInstrucoes", tpString},
    {"", "TituloParcela", tpString},
    {"", "TituloVariacaoCarteira", tpString},
    {"", "TituloCodigoReferencia", tpString},
    {"", "TituloTipoCobranca", tpString},
};

constexpr ColumnRow kTipoImpressao[] = {
    {"TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger},
};

constexpr FieldRow kCedente[] = {
    {"CedenteRazaoSocial", tpString},        {"CedenteNomeFantasia", tpString},
    {"CedenteCPFCNPJ", tpString},            {"CedenteEnderecoLogradouro", tpString},
    {"CedenteEnderecoNumero", tpString},     {"CedenteEnderecoComplemento", tpString},
    {"CedenteEnderecoBairro", tpString},     {"CedenteEnderecoCEP", tpString},
    {"CedenteEnderecoCidadeIBGE", tpString}, {"CedenteTelefone", tpString},
    {"CedenteEmail", tpString},
};

constexpr FieldRow kConta[] = {
    {"ContaCodigoBanco", tpString},        {"ContaAgencia", tpString},
    {"ContaAgenciaDV", tpString},          {"ContaNumero", tpString},
    {"ContaNumeroDV", tpString},           {"ContaTipo", tpString},
    {"ContaCodigoBeneficiario", tpString}, {"ContaCodigoEmpresa", tpString},
    {"ContaValidacaoAtiva", tpBoolean},    {"ContaImpressaoAtualizada", tpBoolean},
};

// The API key and secret are field names only: no value of theirs is kept here.
constexpr FieldRow kConvenio[] = {
    {"ConvenioNumero", tpString},
    {"ConvenioDescricao", tpString},
    {"ConvenioCarteira", tpString},
    {"ConvenioEspecie", tpString},
    {"ConvenioPadraoCNAB", tpString},
    {"ConvenioReiniciarDiariamente", tpBoolean},
    {"ConvenioNumeroRemessa", tpString},
    {"ConvenioUtilizaVan", tpBoolean},
    {"Conta", tpInteger},
    {"ConvenioDensidaDeRemessa", tpInteger},
    {"ConvenioApiId", tpString},
    {"ConvenioApiKey", tpString},
    {"ConvenioApiSecret", tpString},
    {"ConvenioEstacao", tpString},
    {"ConvenioNossoNumeroBanco", tpBoolean},
};

std::atomic<std::size_t> gLiveEntries{0};

// Load and unload run on the loading thread; the lock only keeps a stray second call from racing the first.
std::mutex gLock;
TBoletoFieldList* gMapaTitulo = nullptr;
TBoletoFieldList* gMapaTipoImpressao = nullptr;
TBoletoFieldList* gMapaCedente = nullptr;
TBoletoFieldList* gMapaConta = nullptr;
TBoletoFieldList* gMapaConvenio = nullptr;

template <std::size_t N>
void addByColumn(TBoletoFieldList& list, const ColumnRow (&rows)[N]) {
  for (const ColumnRow& row : rows) list.Add(row.column, new TDeDadosParaJSON(row.column, row.field, row.kind));
}

template <std::size_t N>
void addByField(TBoletoFieldList& list, const FieldRow (&rows)[N]) {
  for (const FieldRow& row : rows) list.Add(row.field, new TDeDadosParaJSON("", "", row.kind));
}

void releaseList(TBoletoFieldList*& list) {
  if (list == nullptr) return;
  // Entry destructors release only strings and cannot fail, so one entry can never stop the others' release.
  for (int i = 0; i < list->Count(); ++i) delete list->Objects(i);
  delete list;
  list = nullptr;
}

bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

}  // namespace

TDeDadosParaJSON::TDeDadosParaJSON(std::string ANomeColunaDataSet, std::string ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : FNomeColunaDataSet(std::move(ANomeColunaDataSet)),
      FNomeColunaAPI(std::move(ANomeColunaAPI)),
      FTipoDoCampoJSON(ATipoDoCampoJSon) {
  ++gLiveEntries;
}

TDeDadosParaJSON::~TDeDadosParaJSON() { --gLiveEntries; }

std::size_t TDeDadosParaJSON::LiveInstances() { return gLiveEntries.load(); }

int TBoletoFieldList::Add(std::string_view text, TDeDadosParaJSON* object) {
  FItems.push_back(Item{std::string(text), object});
  return static_cast<int>(FItems.size()) - 1;
}

const std::string& TBoletoFieldList::Strings(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  return FItems[static_cast<std::size_t>(index)].text;
}

TDeDadosParaJSON* TBoletoFieldList::Objects(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  return FItems[static_cast<std::size_t>(index)].object;
}

int TBoletoFieldList::IndexOf(std::string_view text) const {
  for (std::size_t i = 0; i < FItems.size(); ++i) {
    if (sameText(FItems[i].text, text)) return static_cast<int>(i);
  }
  return -1;
}

TBoletoFieldList* MapaTitulo() { return gMapaTitulo; }
TBoletoFieldList* MapaTipoImpressao() { return gMapaTipoImpressao; }
TBoletoFieldList* MapaCedente() { return gMapaCedente; }
TBoletoFieldList* MapaConta() { return gMapaConta; }
TBoletoFieldList* MapaConvenio() { return gMapaConvenio; }

void BuildBoletoApiFieldMap() {
  std::lock_guard<std::mutex> guard(gLock);
  if (gMapaTitulo != nullptr) return;
  gMapaTitulo = new TBoletoFieldList;
  gMapaTipoImpressao = new TBoletoFieldList;
  gMapaCedente = new TBoletoFieldList;
  gMapaConta = new TBoletoFieldList;
  gMapaConvenio = new TBoletoFieldList;
  addByColumn(*gMapaTitulo, kTitulo);
  addByColumn(*gMapaTipoImpressao, kTipoImpressao);
  addByField(*gMapaCedente, kCedente);
  addByField(*gMapaConta, kConta);
  addByField(*gMapaConvenio, kConvenio);
}

void ReleaseBoletoApiFieldMap() {
  std::lock_guard<std::mutex> guard(gLock);
  releaseList(gMapaTitulo);
  releaseList(gMapaTipoImpressao);
  releaseList(gMapaCedente);
  releaseList(gMapaConta);
  releaseList(gMapaConvenio);
}

}  // namespace vorna::services::partners

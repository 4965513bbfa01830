#include "services/partners/boleto_field_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorna::services::partners {
namespace {

class BoletoFieldMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ReleaseBoletoApiFieldMap();
    before_ = TDeDadosParaJSON::LiveInstances();
    BuildBoletoApiFieldMap();
  }
  void TearDown() override { ReleaseBoletoApiFieldMap(); }
  std::size_t before_ = 0;
};

TEST_F(BoletoFieldMapTest, FiveListsInOrderWithTheirSizes) {
  const std::vector<TBoletoFieldList*> lists = {MapaTitulo(), MapaTipoImpressao(), MapaCedente(), MapaConta(),
                                                MapaConvenio()};
  const std::vector<int> sizes = {58, 1, 11, 10, 15};
  for (std::size_t i = 0; i < lists.size(); ++i) {
    ASSERT_NE(lists[i], nullptr) << i;
    EXPECT_EQ(lists[i]->Count(), sizes[i]) << i;
  }
  EXPECT_EQ(TDeDadosParaJSON::LiveInstances() - before_, 58u + 1 + 11 + 10 + 15);
}

TEST_F(BoletoFieldMapTest, ValorIsTheMoneyFieldOfTheTitle) {
  const int index = MapaTitulo()->IndexOf("VALOR");
  ASSERT_EQ(index, 22);
  const TDeDadosParaJSON* entry = MapaTitulo()->Objects(index);
  EXPECT_EQ(entry->NomeColunaDataSet(), "VALOR");
  EXPECT_EQ(entry->NomeColunaAPI(), "TituloValor");
  EXPECT_EQ(entry->TipoDoCampoJSON(), TJSONTipoCampo::tpMoney);
  EXPECT_EQ(MapaTitulo()->IndexOf("NAO_EXISTE"), -1);
}

TEST_F(BoletoFieldMapTest, EmptyStringFindsTheFirstEntryWithoutColumn) {
  TBoletoFieldList& titulo = *MapaTitulo();
  const int index = titulo.IndexOf("");
  ASSERT_EQ(index, 25);
  EXPECT_EQ(titulo.Objects(index)->NomeColunaAPI(), "TituloCodDesconto");
  int empty = 0;
  for (int i = 0; i < titulo.Count(); ++i) empty += titulo.Strings(i).empty() ? 1 : 0;
  EXPECT_EQ(empty, 26);
  EXPECT_EQ(titulo.Objects(57)->NomeColunaAPI(), "TituloTipoCobranca");
  EXPECT_EQ(titulo.Strings(0), "LOCAL_PAGAMENTO");
  EXPECT_EQ(titulo.Objects(13)->NomeColunaDataSet(), "SacadoEnderecoPais");
  EXPECT_THROW(titulo.Objects(58), std::out_of_range);
}

TEST_F(BoletoFieldMapTest, PartyListsCarryTheFieldNameAsStringAndEmptyEntries) {
  struct Case {
    TBoletoFieldList* list;
    int index;
    const char* text;
    TJSONTipoCampo kind;
  };
  const Case cases[] = {
      {MapaTipoImpressao(), 0, "TIPO_IMPRESSAO_PLUGBOLETO", TJSONTipoCampo::tpInteger},
      {MapaCedente(), 7, "CedenteEnderecoCEP", TJSONTipoCampo::tpString},
      {MapaCedente(), 10, "CedenteEmail", TJSONTipoCampo::tpString},
      {MapaConta(), 8, "ContaValidacaoAtiva", TJSONTipoCampo::tpBoolean},
      {MapaConvenio(), 8, "Conta", TJSONTipoCampo::tpInteger},
      {MapaConvenio(), 9, "ConvenioDensidaDeRemessa", TJSONTipoCampo::tpInteger},
      {MapaConvenio(), 14, "ConvenioNossoNumeroBanco", TJSONTipoCampo::tpBoolean},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.list->Strings(c.index), c.text);
    EXPECT_EQ(c.list->Objects(c.index)->TipoDoCampoJSON(), c.kind) << c.text;
    if (c.list != MapaTipoImpressao()) {
      EXPECT_EQ(c.list->Objects(c.index)->NomeColunaDataSet(), "") << c.text;
      EXPECT_EQ(c.list->Objects(c.index)->NomeColunaAPI(), "") << c.text;
    }
  }
  EXPECT_EQ(MapaTipoImpressao()->Objects(0)->NomeColunaAPI(), "TipoImpressao");
}

TEST_F(BoletoFieldMapTest, UnloadDestroysEveryEntryOnceAndClearsTheReferences) {
  ReleaseBoletoApiFieldMap();
  EXPECT_EQ(TDeDadosParaJSON::LiveInstances(), before_);
  EXPECT_EQ(MapaTitulo(), nullptr);
  EXPECT_EQ(MapaTipoImpressao(), nullptr);
  EXPECT_EQ(MapaCedente(), nullptr);
  EXPECT_EQ(MapaConta(), nullptr);
  EXPECT_EQ(MapaConvenio(), nullptr);
  ReleaseBoletoApiFieldMap();  // a second unload finds nothing to release
  EXPECT_EQ(TDeDadosParaJSON::LiveInstances(), before_);
}

TEST_F(BoletoFieldMapTest, SecondBuildKeepsTheLists) {
  TBoletoFieldList* titulo = MapaTitulo();
  BuildBoletoApiFieldMap();
  EXPECT_EQ(MapaTitulo(), titulo);
  EXPECT_EQ(MapaTitulo()->Count(), 58);
}

TEST(TDeDadosParaJSONTest, PropertiesReadBackWhatWasWritten) {
  TDeDadosParaJSON entry("A", "B", TJSONTipoCampo::tpDate);
  EXPECT_EQ(static_cast<int>(entry.TipoDoCampoJSON()), 4);
  entry.setNomeColunaDataSet("C");
  entry.setNomeColunaAPI("D");
  entry.setTipoDoCampoJSON(TJSONTipoCampo::tpNumeric);
  EXPECT_EQ(entry.NomeColunaDataSet(), "C");
  EXPECT_EQ(entry.NomeColunaAPI(), "D");
  EXPECT_EQ(static_cast<int>(entry.TipoDoCampoJSON()), 1);
  EXPECT_EQ(sizeof(TJSONTipoCampo), 1u);
}

}  // namespace
}  // namespace vorna::services::partners

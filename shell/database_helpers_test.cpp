#include "shell/database_helpers.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/shell_fixture.h"

namespace vorna {
namespace {

class ShellDatabaseHelpers : public ::testing::Test {
 protected:
  testing::ShellDatabase host;
  TDatabase db{nullptr};

  void SetUp() override {
    db.setDatabaseName("Data_Base");
    db.Attach(host.handle());
    host.connection->execute(
        "INSERT INTO VORNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) VALUES (1, 'Frigorífico vorna "
        "ltda', 'FRIGORIFICO')");
  }
  void TearDown() override { db.Detach(); }
};

TEST_F(ShellDatabaseHelpers, CompanyNameAndBusinessLine) {
  EXPECT_EQ(CompanyDisplayName(1), "FRIGORíFICO VORNA LTDA");  // accented letters keep their case
  EXPECT_EQ(CompanyDisplayName(2), "");
  EXPECT_EQ(CompanyBusinessLine(1), "FRIGORIFICO");
  EXPECT_EQ(CompanyBusinessLine(9), "");
}

TEST(ShellDatabaseHelpersNoDatabase, AllCompaniesNeedsNoQuery) {
  // No database named "Data_Base" exists here: any query would fail.
  EXPECT_EQ(CompanyDisplayName(0), "<Todas>");
  EXPECT_EQ(CompanyDisplayName(-1), "<Todas>");
  EXPECT_THROW(CompanyDisplayName(1), EDatabaseError);
}

TEST_F(ShellDatabaseHelpers, SessionValues) {
  EXPECT_EQ(CurrentDbUser(), "DEMO");
  host.company = 3;
  Variant company = CurrentCompany();
  EXPECT_EQ(company.type(), VarType::Integer);
  EXPECT_EQ(company.toInteger(), 3);
  host.connection->setClock(nullptr);
  TDateTime before = Now();
  TDateTime server = ServerNow();
  EXPECT_NEAR(server, before, 1.0 / 24);
}

TEST_F(ShellDatabaseHelpers, ConfigValue) {
  EXPECT_TRUE(ConfigValue("controla_formulario").isNull());  // no row
  host.connection->execute(
      "INSERT INTO VORNA.CONFIG_VORNA (CONTROLA_FORMULARIO, CALCULO_FATURAMENTO) VALUES ('S', 2)");
  EXPECT_EQ(ConfigValue("controla_formulario").toString(), "S");
  Variant number = ConfigValue("CALCULO_FATURAMENTO");
  EXPECT_EQ(number.type(), VarType::Double);
  EXPECT_EQ(number.toDouble(), 2);
  EXPECT_TRUE(ConfigValue("CODIGO_COOPERATIVA").isNull());
  EXPECT_THROW(ConfigValue("NO_SUCH_COLUMN"), EDBEngineError);
  EXPECT_THROW(ConfigValue("1 FROM DUAL UNION SELECT PASSWORD"), std::invalid_argument);
}

TEST_F(ShellDatabaseHelpers, LookupColumnValue) {
  EXPECT_EQ(LookupColumnValue("VORNA_FIS.EMPRESA", "RAMO_ATIVIDADE", "CODIGO_EMPRESA", Variant::fromInteger(1), "")
                .toString(),
            "FRIGORIFICO");
  EXPECT_EQ(LookupColumnValue("VORNA_FIS.EMPRESA", "RAMO_ATIVIDADE", "CODIGO_EMPRESA", Variant::fromInteger(1),
                              "RAZAO_SOCIAL LIKE 'Frig%' AND CODIGO_EMPRESA >= 1")
                .toString(),
            "FRIGORIFICO");
  EXPECT_TRUE(LookupColumnValue("VORNA_FIS.EMPRESA", "RAMO_ATIVIDADE", "CODIGO_EMPRESA", Variant::fromInteger(2), "")
                  .isNull());
  EXPECT_TRUE(LookupColumnValue("VORNA_FIS.EMPRESA", "RAMO_ATIVIDADE", "CODIGO_EMPRESA", Variant::fromInteger(1),
                                "CODIGO_EMPRESA = 2")
                  .isNull());
  // A key is a value, never SQL: as a number it is simply not one.
  EXPECT_THROW(LookupColumnValue("VORNA_FIS.EMPRESA", "RAMO_ATIVIDADE", "CODIGO_EMPRESA",
                                 Variant::fromString("1 OR 1=1"), ""),
               EDBEngineError);
  EXPECT_TRUE(LookupColumnValue("VORNA_FIS.EMPRESA", "CODIGO_EMPRESA", "RAZAO_SOCIAL",
                                Variant::fromString("x' OR '1'='1"), "")
                  .isNull());
  const char* badNames[][3] = {{"VORNA_FIS.EMPRESA;", "RAMO_ATIVIDADE", "CODIGO_EMPRESA"},
                               {"VORNA_FIS.EMPRESA", "RAMO_ATIVIDADE, RAZAO_SOCIAL", "CODIGO_EMPRESA"},
                               {"VORNA_FIS.EMPRESA", "RAMO_ATIVIDADE", "1=1 OR CODIGO_EMPRESA"},
                               {"", "RAMO_ATIVIDADE", "CODIGO_EMPRESA"},
                               {"VORNA_FIS..EMPRESA", "RAMO_ATIVIDADE", "CODIGO_EMPRESA"}};
  for (auto& n : badNames)
    EXPECT_THROW(LookupColumnValue(n[0], n[1], n[2], Variant::fromInteger(1), ""), std::invalid_argument) << n[0];
  const char* badConditions[] = {"1=1) OR (1=1", "X = 1; DELETE EMPRESA", "X = 1 -- comment", "X = 'open",
                                 "X = 1 /* c */", "(X = 1", "X = \"Y\""};
  for (const char* c : badConditions)
    EXPECT_THROW(LookupColumnValue("VORNA_FIS.EMPRESA", "RAMO_ATIVIDADE", "CODIGO_EMPRESA", Variant::fromInteger(1), c),
                 std::invalid_argument)
        << c;
}

TEST_F(ShellDatabaseHelpers, InListValueColumnFollowsTheVariantType) {
  AddToInList(1, Variant::fromInteger(123));
  AddToInList(1, Variant::ofType(VarType::Smallint, 7));
  AddToInList(1, Variant::ofType(VarType::Byte, 8));
  AddToInList(1, Variant::fromDouble(2.5));
  AddToInList(1, Variant::ofType(VarType::Currency, 10.25));
  AddToInList(1, Variant::fromString("abc"));
  AddToInList(1, Variant::ofType(VarType::UString, 0, "ação"));
  AddToInList(2, Variant::fromDate(EncodeDate(2024, 3, 7)));
  EXPECT_EQ(host.rows("select chave, numero, caracter, data from vorna.clausula_in order by chave, numero, caracter"),
            (std::vector<std::string>{"1|2,5||", "1|7||", "1|8||", "1|10,25||", "1|123||", "1||abc|", "1||ação|",
                                      "2|||07/03/2024"}));
  for (Variant bad : {Variant(), Variant::Null(), Variant::fromBool(true), Variant::fromInt64(5),
                      Variant::ofType(VarType::OleStr, 0, "x")}) {
    try {
      AddToInList(1, bad);
      ADD_FAILURE() << "accepted variant type " << static_cast<int>(bad.type());
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
    }
  }
  EXPECT_EQ(host.rows("select * from vorna.clausula_in").size(), 8u);
  EXPECT_TRUE(host.connection->engineTransactionOpen());  // nothing committed by the helpers
}

TEST_F(ShellDatabaseHelpers, ClearInListRemovesOnlyItsKey) {
  ClearInList(5);  // nothing to delete
  AddToInList(0, Variant::fromInteger(10));
  AddToInList(1, Variant::fromInteger(11));
  ClearInList(1);
  EXPECT_EQ(host.rows("select chave, numero from vorna.clausula_in"), (std::vector<std::string>{"0|10"}));
}

}  // namespace
}  // namespace vorna

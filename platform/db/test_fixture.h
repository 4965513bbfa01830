// A small database for the database layer's tests: customers, invoices, carriers, entities.
#pragma once

#include <memory>
#include <string>

#include "platform/db/db.h"

namespace vorna::dbtest {

class FixedServerClock : public ServerClock {
 public:
  explicit FixedServerClock(TDateTime t) : t_(t) {}
  TDateTime now() const override { return t_; }

 private:
  TDateTime t_;
};

inline const char* kFixtureScript = R"(
CREATE TABLE VORNA_FIN.CLIENTE (CODIGO_CLIENTE NUMBER(10) NOT NULL, NOME VARCHAR2(60 BYTE), UF CHAR(2),
  DATA_CADASTRO DATE);
CREATE TABLE VORNA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA NUMBER(10) PRIMARY KEY, CODIGO_CLIENTE NUMBER(10),
  SEQUENCIAL_TRANSPORTADORA NUMBER(10), NOTA_SAIDA NUMBER(10), VALOR NUMBER(15,2), DATA_EMISSAO DATE,
  SITUACAO CHAR(1), OBSERVACOES VARCHAR2(400));
CREATE TABLE VORNA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA NUMBER(10), RAZAO_SOCIAL VARCHAR2(60),
  ID_ENTIDADE NUMBER(10));
CREATE TABLE VORNA_VEN.ENTIDADE (ID_ENTIDADE NUMBER(10), TIPO_ENTIDADE CHAR(1));
CREATE TABLE VORNA.CLAUSULA_IN (CHAVE NUMBER(10), NUMERO NUMBER, CARACTER VARCHAR2(200), DATA DATE);
INSERT INTO VORNA_FIN.CLIENTE VALUES (1, 'Ana', 'SP', '01/02/2020');
INSERT INTO VORNA_FIN.CLIENTE VALUES (2, 'bruno', NULL, NULL);
INSERT INTO VORNA_FIN.CLIENTE VALUES (3, 'Bia', 'EX', NULL);
INSERT INTO VORNA_MAT.NOTA_SAIDA VALUES (10, 1, 100, 456, 7.5, '14/12/2026', 'N', 'primeira');
INSERT INTO VORNA_MAT.NOTA_SAIDA VALUES (11, 2, NULL, 457, NULL, '14/12/2026 10:30:00', 'N', '');
INSERT INTO VORNA_MAT.NOTA_SAIDA VALUES (12, 1, 999, 458, 2, '15/12/2026', 'I', NULL);
INSERT INTO VORNA_VEN.TRANSPORTADORA VALUES (100, 'Transp A', 500);
INSERT INTO VORNA_VEN.ENTIDADE VALUES (500, 'J');
COMMIT;
)";

inline std::unique_ptr<Connection> fixtureConnection(TransactionMode mode = TransactionMode::Oracle,
                                                     const std::string& path = ":memory:") {
  ConnectionOptions o;
  o.path = path;
  o.mode = mode;
  o.busyTimeoutMs = 100;
  o.clock = std::make_shared<FixedServerClock>(EncodeDate(2026, 12, 14) + EncodeTime(10, 30, 0, 0));
  auto c = std::make_unique<Connection>(o);
  c->executeScript(kFixtureScript);
  return c;
}

}  // namespace vorna::dbtest

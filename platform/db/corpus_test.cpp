// Runs every statement of the corpus (testdata/*.sql, and the statements that the library keeps as files of their
// own, orders/sql/*.sql, shell/sql/*.sql and printing/*/sql/*.sql: the SQL texts the library sends) on the host's
// schema with a small fixture, and checks its rows or its effect. Each file is sent as the library sends it: one SQL
// line per file line, parameters bound by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/schema/schema.h"
#include "platform/db/db.h"
#include "platform/db/statement_file.h"
#include "tests/support/server_fixture.h"
#include "platform/text/text.h"
#include "tests/support/fixture_database.h"

namespace vorna {
namespace {

namespace fs = std::filesystem;

// The corpus, and the statement files the library embeds: the window's, the shell's and every print family's sql/
// folder.
const std::vector<fs::path>& corpusDirs() {
  // The static is filled by the first call and shared by later ones, so the folders are listed
  // once per run. testdata stands first on purpose of lookup: corpusFile takes the first folder
  // that holds a name and uses the front entry to build the path it returns when no folder does.
  static const std::vector<fs::path> dirs = [] {
    const fs::path here = fs::path(VORNA_TEST_SOURCE_DIR);
    std::vector<fs::path> d = {here / "testdata", here / "../../orders/sql", here / "../../shell/sql"};
    // The printing folder is read from disk, so a new family's sql/ folder joins the corpus
    // without a change here, and EveryFileHasACase then asks for a case for each of its files.
    // Families without an sql/ folder are left out, since that test would otherwise throw when
    // listing a folder that is not there. The order of the families is whatever the file system
    // gives.
    for (const auto& family : fs::directory_iterator(here / "../../printing"))
      if (fs::is_directory(family.path() / "sql")) d.push_back(family.path() / "sql");
    return d;
  }();
  return dirs;
}

fs::path corpusFile(const std::string& name) {
  // The first folder with the name wins, so two folders holding the same file name would have just
  // one of them run. Statement names therefore have to be unique across testdata, orders, shell
  // and the print families.
  for (const fs::path& dir : corpusDirs())
    if (fs::exists(dir / (name + ".sql"))) return dir / (name + ".sql");
  // No folder has the file, so the result is a testdata path that does not exist. Callers must
  // check for that: the test asserts on it and prints the path, and load's reader turns it into an
  // empty optional.
  return corpusDirs().front() / (name + ".sql");
}

std::string upper(std::string s) {
  // The cast to unsigned char is needed because std::toupper is undefined for negative values,
  // which the bytes of accented letters can be where char is signed. The conversion works byte by
  // byte, which is enough for parameter names in plain ASCII.
  for (auto& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return s;
}

// Holds the server's time at 14/12/2026 10:30:00. Expected texts such as the server date, the
// printing date of an order and the exit and entry times "10:30:00" are written against this
// moment, so moving it means changing those cases as well.
class FixedClock : public ServerClock {
 public:
  TDateTime now() const override { return EncodeDate(2026, 12, 14) + EncodeTime(10, 30, 0, 0); }
};

// The fixture: two outgoing invoices (101 of company 1, 102 of company 6) of order 700 on load 900, their client,
// carrier, driver, items, taxes and receivables, a return (801) of invoice 101 with its entry invoice, rural
// properties, the session table and the scratch list.
const char* const kFixture[] = {
    "INSERT INTO VORNA.CONFIG_VORNA (CALCULO_FATURAMENTO, CODIGO_COOPERATIVA, CONTROLA_FORMULARIO, "
    "IMPRESSAO_VENCIMENTO_FAT, TABELA_PAUTA) VALUES ('METODO_C', 1, 0, 'O', 7)",
    "INSERT INTO VORNA.VORNA_SESSION (NAME, N_VALUE, C_VALUE) VALUES ('*BDE*LANGUAGE', 1, '2')",
    "INSERT INTO VORNA.VORNA_SESSION (NAME, N_VALUE, C_VALUE) VALUES ('*BDE*DEFAULT COMPANY', 2, '1')",
    "INSERT INTO VORNA.VORNA_SESSION (NAME, N_VALUE, C_VALUE) VALUES ('OUTRO', 3, 'x')",
    "INSERT INTO VORNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) "
    "VALUES (1, 'Frigorífico Vorna Ltda', 'FRIGORIFICO', 'SP')",
    "INSERT INTO VORNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) "
    "VALUES (3, 'Curtume Três Ltda', 'CURTUME', 'MS')",
    "INSERT INTO VORNA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) "
    "VALUES (6, 'Filial Seis', 'FRIGORIFICO', 'MS')",
    "INSERT INTO VORNA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (1, 4711)",
    "INSERT INTO VORNA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (6, 80)",
    "INSERT INTO VORNA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE, UF, ENDERECO, "
    "NUMERO, BAIRRO, CIDADE, CEP, FONE, RG_INSCRICAO) VALUES (10, 1010, 'Açougue São João', '12.345.678/0001-90', "
    "'J', 'SP', 'Rua das Flores', '12', 'Centro', 'São Paulo', '01001-000', '1133334444', '110042490114')",
    "INSERT INTO VORNA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, VALIDA_SUFRAMA) "
    "VALUES (1, 'Venda', 0)",
    "INSERT INTO VORNA_FIN.REGIAO_USUARIO (SEQUENCIAL_REGIAO_VENDA, USUARIO) VALUES (1, 'VORNA')",
    // The connected user may work on companies 1 and 6, not on 3.
    "INSERT INTO VORNA.PERMISSAO_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('VORNA', 1)",
    "INSERT INTO VORNA.PERMISSAO_USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('VORNA', 6)",
    "INSERT INTO VORNA.PARAMETRO_LOG (NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, DATA_ALTERACAO, USUARIO, VALOR_ANTERIOR, "
    "VALOR_ATUAL) VALUES ('VORNA_VEN.PEDIDO', 'ID_ESPECIE_COBRANCA', '700', TO_DATE('01/12/2026', 'DD/MM/YYYY'), "
    "'VORNA', '4', '3')",
    "INSERT INTO VORNA.PARAMETRO_LOG (NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, DATA_ALTERACAO, USUARIO, VALOR_ANTERIOR, "
    "VALOR_ATUAL) VALUES ('VORNA_VEN.PEDIDO', 'ID_ESPECIE_COBRANCA', '700', TO_DATE('05/12/2026', 'DD/MM/YYYY'), "
    "'MARIA', '3', '4')",
    "INSERT INTO VORNA.PARAMETRO_LOG (NOME_TABELA, NOME_CAMPO, CHAVE_TABELA, DATA_ALTERACAO, USUARIO, VALOR_ANTERIOR, "
    "VALOR_ATUAL) VALUES ('VORNA_VEN.PEDIDO', 'SITUACAO', '700', TO_DATE('06/12/2026', 'DD/MM/YYYY'), 'MARIA', 'A', 'F')",
    "INSERT INTO VORNA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE, UF) "
    "VALUES (20, 1020, 'Transportes Rápidos', '98.765.432/0001-10', 'J', 'SP')",
    "INSERT INTO VORNA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, TIPO_ENTIDADE, UF) "
    "VALUES (30, 1030, 'José Motorista', '123.456.789-09', 'F', 'SP')",
    "INSERT INTO VORNA_FIN.TIPO_CLIENTE (SEQUENCIAL_TIPO_CLIENTE, DESCRICAO) VALUES (1, 'Varejo')",
    "INSERT INTO VORNA_FIN.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, RAZAO_SOCIAL, ENDERECO, NUMERO, BAIRRO, CIDADE, UF, "
    "CEP, CGC, INSCRICAO_ESTADUAL, TIPO_PESSOA, FONE, SEQUENCIAL_TIPO_CLIENTE, REGIME_RICMS_DECRETO_49113) VALUES "
    "(100, 10, 'Açougue São João Ltda', 'Rua das Flores', '12', 'Centro', 'São Paulo', 'SP', '01001-000', "
    "'12345678000190', '110042490114', 'J', '1133334444', 1, 0)",
    "INSERT INTO VORNA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, ID_ENTIDADE, RAZAO_SOCIAL, ENDERECO, NUMERO, "
    "BAIRRO, CIDADE, UF, CEP, CGC, INSCRICAO_ESTADUAL, TELEFONE, FAX, PLACA_VEICULO) VALUES (5, 20, "
    "'Transportes Rápidos', 'Av. Brasil', '500', 'Jardim', 'Campinas', 'SP', '13010-000', '98765432000110', "
    "'244001', '1932221111', NULL, 'XYZ9A87')",
    "INSERT INTO VORNA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, USERNAME, VISUALIZAR_PEDIDOS) "
    "VALUES (40, 'José Motorista', 30, 'VORNA', 1)",
    "INSERT INTO VORNA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_MOTORISTA, NOME_MOTORISTA, PLACA_VEICULO) "
    "VALUES (900, 40, NULL, 'ABC1D23')",
    "INSERT INTO VORNA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (3, 'Carteira', 'CO')",
    "INSERT INTO VORNA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (4, 'Boleto', 'BO')",
    "INSERT INTO VORNA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_ROMANEIO, SEQUENCIAL_TRANSPORTADORA, "
    "NUMERO_PEDIDO, PEDIDO_CLIENTE, OBSERVACAO_NOTA, DESCONTO_ESPECIAL, ID_ESPECIE_COBRANCA, SITUACAO, "
    "CODIGO_CLIENTE, DATA_EMISSAO) VALUES (700, 1, 900, 5, 7001, 'PC-1', 'Entregar' || CHR(13) || ' cedo', 0, 3, "
    "'A', 100, TO_DATE('10/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO VORNA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
    "VALOR_UNITARIO, EXPEDIDO, TIPO_UNIDADE_MEDIDA, PESO_MEDIO_ESTOQUE) VALUES (710, 700, 300, 10, 12.5, 0, 'U', 2.5)",
    // Order 700 is approved and not shipped; 701 is closed and pending; 702 is cancelled; 703 belongs to a sales team.
    "UPDATE VORNA_VEN.PEDIDO SET FECHADO = 1, SEQUENCIAL_TABELA_PRECO = 1, SEQUENCIAL_CONDICAO_PAGAMENTO = 1, "
    "SEQUENCIAL_REGIAO_VENDA = 1, CODIGO_REPRESENTANTE = 50 WHERE SEQUENCIAL_PEDIDO = 700",
    "INSERT INTO VORNA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, FECHADO, CODIGO_CLIENTE, "
    "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_REGIAO_VENDA, "
    "ID_ESPECIE_COBRANCA, DATA_EMISSAO) VALUES (701, 1, 7002, 'E', 1, 100, 50, 1, 1, 1, 4, "
    "TO_DATE('11/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO VORNA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, FECHADO, CODIGO_CLIENTE, "
    "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_REGIAO_VENDA, "
    "ID_ESPECIE_COBRANCA, DATA_EMISSAO) VALUES (702, 1, 7003, 'C', 1, 100, 50, 1, 1, 1, 4, "
    "TO_DATE('11/12/2026', 'DD/MM/YYYY'))",
    "INSERT INTO VORNA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, SITUACAO, FECHADO, CODIGO_CLIENTE, "
    "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, SEQUENCIAL_REGIAO_VENDA, "
    "ID_ESPECIE_COBRANCA, DATA_EMISSAO, ID_EQUIPE_VENDA) VALUES (703, 1, 7004, 'A', 1, 100, 50, 1, 1, 1, 4, "
    "TO_DATE('12/12/2026', 'DD/MM/YYYY'), 9)",
    "INSERT INTO VORNA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
    "VALOR_UNITARIO, EXPEDIDO, TIPO_UNIDADE_MEDIDA, QUANTIDADE_PESO) VALUES (711, 701, 300, 3, 10, 1, 'U', 8)",
    "INSERT INTO VORNA_FIN.REPRESENTANTE (CODIGO_REPRESENTANTE, ID_ENTIDADE) VALUES (50, 30)",
    "INSERT INTO VORNA_FIN.SITUACAO_CLIENTE (SEQUENCIAL_SITUACAO_CLIENTE, DESCRICAO) VALUES (1, 'Ativo')",
    "INSERT INTO VORNA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, TIPO_QTDE_NEGOCIADA, VARIACAO_UNIDADE_VENDIDA) "
    "VALUES (1, 'P', 1)",
    "UPDATE VORNA_FIN.CLIENTE SET SEQUENCIAL_SITUACAO_CLIENTE = 1 WHERE CODIGO_CLIENTE = 100",
    "UPDATE VORNA_RH.FUNCIONARIO SET VISUALIZA_PEDIDOS_USUARIO = 0 WHERE CODIGO_FUNCIONARIO = 40",
    "INSERT INTO VORNA_VEN.ITEM_PEDIDO_LOTE (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_CONTA_CORRENTE) VALUES (710, 5002)",
    "INSERT INTO VORNA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, DOCUMENTO) VALUES (5001, NULL)",
    "INSERT INTO VORNA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, DOCUMENTO) VALUES (5002, NULL)",
    "INSERT INTO VORNA_VEN.ITEM_ROMANEIO (SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, TIPO_ITEM) VALUES (700, 101, 'GE')",
    "INSERT INTO VORNA_VEN.ITEM_ROMANEIO (SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, TIPO_ITEM) VALUES (700, 102, 'EX')",
    "INSERT INTO VORNA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE, "
    "SEQUENCIAL_PEDIDO, SEQUENCIAL_TRANSPORTADORA, DATA_EMISSAO, DATA_SAIDA, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, "
    "TIPO_FRETE, SEQUENCIAL_CATEGORIA_PEDIDO, ORIGEM, QUANTIDADE_VOLUMES, SERIE, ESPECIE, ID_NOTA_FISCAL, UF) VALUES "
    "(101, 1, 4711, 'G', 100, 700, 5, TO_DATE('14/12/2026', 'DD/MM/YYYY'), TO_DATE('14/12/2026', 'DD/MM/YYYY'), "
    "1500, 1500, 0, 'C', 1, 'M', 10, '1', 'NF', 55, 'SP')",
    "INSERT INTO VORNA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, CODIGO_CLIENTE, "
    "SEQUENCIAL_PEDIDO, SEQUENCIAL_TRANSPORTADORA, DATA_EMISSAO, TOTAL_PRODUTOS, VALOR_TOTAL, FRETE, TIPO_FRETE, "
    "SEQUENCIAL_CATEGORIA_PEDIDO, ORIGEM, QUANTIDADE_VOLUMES, SERIE, ESPECIE, ID_PROPRIEDADE_RURAL, UF) VALUES "
    "(102, 6, 4712, 'I', 100, 700, NULL, TO_DATE('14/12/2026', 'DD/MM/YYYY'), 800, 800, 20, 'F', 1, 'M', 5, '1', "
    "'NF', 60, 'MS')",
    "INSERT INTO VORNA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO) VALUES (55, 'P')",
    "INSERT INTO VORNA_PCP.CONTRATO_NOTA (SEQUENCIAL_NOTA_SAIDA, NUMERO_CONTRATO) VALUES (101, 'CT-2026/01')",
    "INSERT INTO VORNA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_CLASSIFICACAO, CODIGO_NCM) "
    "VALUES (1, 'A', '02013000')",
    "INSERT INTO VORNA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO, CODIGO_UNIDADE_MEDIDA, "
    "ID_CLASSIFICACAO_FISCAL, SEQUENCIAL_GRUPO_ICMS, COMESTIVEL, EMBALAGEM, CLASSIFICACAO_FISCAL) VALUES "
    "(300, 1234, 'Picanha bovina', 'KG', 1, 1, 1, 'CX', '0201.30.00')",
    "INSERT INTO VORNA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, DESCONTO) VALUES (101, 300, 0)",
    "INSERT INTO VORNA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, DESCONTO) VALUES (102, 300, 0)",
    "INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, "
    "TIPO, VALOR_TOTAL, ISS, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, CODIGO_UNIDADE_MEDIDA, CODIGO_SITUACAO_TRIBUTARIA) "
    "VALUES (1, 101, 1234, 'S', 1000, 5, 'Serviço de desossa', 2, 500, 'KG', '000')",
    "INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, "
    "TIPO, VALOR_TOTAL, ISS, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, CODIGO_UNIDADE_MEDIDA, CODIGO_SITUACAO_TRIBUTARIA) "
    "VALUES (2, 101, 1234, 'P', 500, 0, 'Embalagem', 5, 100, '0', '040')",
    "INSERT INTO VORNA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, TIPO) VALUES (1, 'CA')",
    "INSERT INTO VORNA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (1, 'ICMS')",
    "INSERT INTO VORNA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (4, 'PIS')",
    "INSERT INTO VORNA_FIS.TIPO_IMPOSTO (CODIGO_TIPO_IMPOSTO, DESCRICAO) VALUES (11, 'ISS')",
    "INSERT INTO VORNA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
    "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) VALUES "
    "(101, 1, 1, 5101, 1500, 12, 180, 'ICMS normal da operação')",
    "INSERT INTO VORNA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
    "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (101, 4, 1, 5101, 1500, 0.65, 9.75)",
    "INSERT INTO VORNA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
    "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (101, 11, 1, 5101, 1000, 5, 50)",
    "INSERT INTO VORNA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
    "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (102, 1, 1, 6101, 800, 7, 56)",
    "INSERT INTO VORNA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) VALUES (5101, 'Venda de produção')",
    "INSERT INTO VORNA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME) VALUES (1202, 'Devolução de venda')",
    "INSERT INTO VORNA_MAT.OBSERVACAO_IMPOSTO (SEQUENCIAL_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, OBSERVACAO) "
    "VALUES (5101, 1, 'ICMS recolhido')",
    "INSERT INTO VORNA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, "
    "DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO, SITUACAO_DUPLICATA, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO) VALUES (2001, '4700-1', "
    "TO_DATE('13/01/2027', 'DD/MM/YYYY'), TO_DATE('12/01/2027', 'DD/MM/YYYY'), 750, 'A', 'G', 1, 1)",
    "INSERT INTO VORNA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, NUMERO_TITULO, DATA_VENCIMENTO, "
    "DATA_VENCIMENTO_ORIGINAL, VALOR, SITUACAO, SITUACAO_DUPLICATA, CODIGO_INDICE, SEQUENCIAL_ESPECIE_TITULO) VALUES (2002, '4700-2', "
    "TO_DATE('12/02/2027', 'DD/MM/YYYY'), TO_DATE('12/02/2027', 'DD/MM/YYYY'), 750, 'A', 'G', 1, 1)",
    "INSERT INTO VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
    "SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (2001, 101, 700, 0)",
    "INSERT INTO VORNA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_NOTA_SAIDA, "
    "SEQUENCIAL_PEDIDO, TITULO_ADIANTAMENTO) VALUES (2002, 101, 700, 0)",
    "INSERT INTO VORNA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, "
    "OBSERVACAO1, OBSERVACAO2) VALUES (1, 2001, 'Primeira', 'NF 4711')",
    "INSERT INTO VORNA_FIN.TITULO_RECEBER_OBSERVACAO (ID_TITULO_RECEBER_OBSERVACAO, SEQUENCIAL_TITULO_RECEBER, "
    "OBSERVACAO1, OBSERVACAO2) VALUES (2, 2001, 'Segunda', 'NF 4712')",
    "INSERT INTO VORNA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'REAL')",
    "INSERT INTO VORNA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (1, TO_DATE('01/12/2026', 'DD/MM/YYYY'), 1)",
    "INSERT INTO VORNA_FIN.REGIAO_VENDA (SEQUENCIAL_REGIAO_VENDA, NOME) VALUES (1, 'Capital')",
    "INSERT INTO VORNA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
    "VALUES (1, '30/60', '30/60 dias')",
    "INSERT INTO VORNA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) "
    "VALUES (2, '7', 'À vista')",
    "INSERT INTO VORNA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, PORTA_IMPRESSORA) VALUES (1, 'LPT1')",
    "INSERT INTO VORNA_VEN.PARAMETROS (CODIGO_EMPRESA, CONTROLA_NUMERACAO_NOTA, SERIE, IMPRIME_TIPO_NOTA, "
    "IMPRIME_IPI_NOTA, PERCENTUAL_BASE, IMPRIME_FRETE_NOTA) VALUES (1, 1, '1', 1, 0, 100, 1)",
    "INSERT INTO VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
    "DESCRICAO_ERRO) VALUES (1, TO_DATE('13/12/2026', 'DD/MM/YYYY'), 9, 'NF', 4711, 'Conta contábil não informada')",
    "INSERT INTO VORNA_FIS.INCONSISTENCIA_PENDENTE (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
    "VALUES (1, TO_DATE('14/12/2026', 'DD/MM/YYYY'), 10, 'NF', 4712, 'Centro de custo inativo')",
    "INSERT INTO VORNA_COOP.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ENDERECO, BAIRRO, CIDADE, CEP, UF, "
    "INSCRICAO_PRODUTOR, INSCRICAO_ESTADUAL, CNPJ) VALUES (60, 'Estrada Velha', NULL, 'Dourados', '79800-000', 'MS', "
    "'283', NULL, NULL)",
    "INSERT INTO VORNA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, BAIRRO, CIDADE, CEP, UF, FONE, "
    "INSCRICAO_ESTADUAL) VALUES (60, 'Fazenda Boa Vista', 'Estrada Velha', NULL, 'Dourados', '79800-000', 'MS', "
    "'6734210000', '28.300.111-2')",
    "INSERT INTO VORNA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, NUMERO, CEP, INSCRICAO_PRODUTOR) "
    "VALUES (60, 'Fazenda Boa Vista', 'Estrada Velha', 'km 5', '79800-000', '283')",
    "INSERT INTO VORNA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('79800-000', 77)",
    "INSERT INTO VORNA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (77, 'Dourados', 'MS')",
    "INSERT INTO VORNA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, "
    "CODIGO_CLIENTE, SITUACAO, TIPO_FRETE, DATA_EMISSAO, DATA_ENTRADA, TOTAL_PRODUTOS, VALOR_TOTAL, OBSERVACOES) "
    "VALUES (3001, 1, 61, '6', 'NF', 100, 'G', 'C', TO_DATE('14/12/2026', 'DD/MM/YYYY'), "
    "TO_DATE('14/12/2026', 'DD/MM/YYYY'), 100, 100, 'Devolução parcial')",
    "INSERT INTO VORNA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_NATUREZA_OPERACAO, CODIGO_TIPO_IMPOSTO, "
    "CODIGO_TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) VALUES (3001, 1202, 1, 3, 100, 12, 12)",
    "INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE (ID_DEVOLUCAO_CLIENTE, SEQUENCIAL_NOTA_ENTRADA, SITUACAO, TIPO_NOTA, "
    "OBSERVACAO) VALUES (801, 3001, 'G', 'N', 'Produto avariado')",
    "INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE_NOTA (ID_DEVOLUCAO_CLIENTE_NOTA, ID_DEVOLUCAO_CLIENTE, "
    "SEQUENCIAL_NOTA_SAIDA) VALUES (811, 801, 101)",
    "INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM (ID_DEVOLUCAO_CLIENTE_ITEM, ID_DEVOLUCAO_CLIENTE_NOTA, "
    "SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, PESO, SEQUENCIAL_CONTA_CORRENTE) VALUES (821, 811, 300, 2, 50, 3, "
    "5001)",
    "INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM, SEQUENCIAL_CONTA_CORRENTE) "
    "VALUES (821, 5001)",
    "INSERT INTO VORNA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) VALUES (101, 'PR', 5, 75)",
    "INSERT INTO VORNA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) VALUES (101, 'ES', 1, 10)",
    "INSERT INTO VORNA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('SP', 3)",
    "INSERT INTO VORNA_VEN.GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS) VALUES (1)",
    "INSERT INTO VORNA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, SEQUENCIAL_CATEGORIA_PEDIDO, "
    "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, OBSERVACAO) VALUES (1, 3, 1, '000', 12, 'Diferimento parcial')",
    // Invoice 101 is a public-body sale with a 10% reduced ICMS base.
    "UPDATE VORNA_VEN.ITEM_SAIDA_PRODUTO SET BASE_CALCULO = 1500 WHERE SEQUENCIAL_NOTA_SAIDA = 101",
    "UPDATE VORNA_VEN.ITEM_GRUPO_ICMS SET REDUCAO = 10, REGIME_RICMS_DECRETO_49113 = 0",
    "UPDATE VORNA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 1 WHERE SEQUENCIAL_PEDIDO = 700",
};

// The scratch list is the session's own (rows no other session sees): each case's connection writes it.
const char* const kFixtureLists[] = {
    "INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 101)",
    "INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 102)",
    "INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 801)",
    "INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 700)",
};

void fillFixture(Connection& conn) {
  // The statements run in the order of the array, and that order matters: the UPDATE lines near
  // its middle and end change orders, clients and items that earlier INSERT lines have made.
  for (const char* sql : kFixture) conn.execute(sql);
  // Committing here separates the fixture from the case's own work. A rollback in a case then
  // cannot remove the fixture, and an open transaction seen after a statement was not left behind
  // by the filling.
  conn.execute("COMMIT");
}

// On the server the schema and the fixture are made once, as a template that each case copies.
std::string serverTemplate() {
  // The name is worked out once per run from the text of the schema scripts and the fixture
  // statements together. A change in either text gives another hash and so, save for a collision,
  // another template name, and an earlier template with old contents is not picked up. The scratch
  // list rows are left out of the hash because they are not part of the template.
  static const std::string name = [] {
    std::string all;
    for (const auto& [file, text] : host::hostSchemaScripts()) all += text;
    for (const char* sql : kFixture) all += sql;
    // The remainder keeps the number at ten digits or fewer, since the largest is 1000000006. With
    // the 13 characters of the prefix the database name has at most 23 characters.
    std::string n = "vorna_corpus_" + std::to_string(std::hash<std::string>{}(all) % 1000000007u);
    // The callback gets the connection string of the database to fill, installs the host schema
    // and then adds the fixture. Its connection is a local, so it is closed when the callback
    // ends. It runs without the fixed clock, which the fixture does not miss, as its dates are all
    // literals.
    dbtest::ensureTemplate(n, [](const std::string& conninfo) {
      ConnectionOptions options;
      options.path = conninfo;
      Connection conn(options);
      host::installHostDatabase(conn);
      fillFixture(conn);
    });
    return n;
  }();
  return name;
}

// One case's database with everything needed to query it: the server copy when there is one, the
// connection, the host's session state and the TDatabase that queries find by name. The members
// are declared from the outermost inwards, so that whatever the destructor leaves is released in
// reverse, with the server copy last, after the connection that uses it.
struct Fixture {
  std::unique_ptr<dbtest::ServerDatabase> server;
  std::unique_ptr<Connection> conn;
  std::shared_ptr<host::HostSessionState> session;
  std::unique_ptr<TDatabase> db;

  // Builds the same starting state on either engine: schema, fixture, host routines, the session's
  // scratch list and an attached database. The default is the embedded engine; with true it works
  // on a copy of the server template.
  explicit Fixture(bool onServer = false) {
    ConnectionOptions options;
    options.clock = std::make_shared<FixedClock>();
    if (onServer) {
      // The copy must exist before the connection is opened, because the connection string comes
      // from it. The template already contains the schema and the fixture, so what remains to be
      // done on this connection is to register the host's routines.
      server = std::make_unique<dbtest::ServerDatabase>(serverTemplate());
      options.path = server->conninfo();
      conn = std::make_unique<Connection>(options);
      session = host::registerHostRoutines(*conn);
    } else {
      // On the file the schema and the fixture are made once per test program too, as a copy each case loads.
      conn = std::make_unique<Connection>(options);
      // The routines are registered before the schema is loaded, while on the server the schema is
      // already there at this point. The returned session state is kept because some cases set the
      // company through it or ask it whether a statement has done its work.
      session = host::registerHostRoutines(*conn);
      // The identity of the fixture copy is taken from the text of the schema scripts and the
      // fixture statements, the same two sources that give the server template its name. A fixture
      // row added to kFixture therefore counts on both engines without further steps.
      std::vector<std::string> parts;
      for (const auto& [file, text] : host::hostSchemaScripts()) parts.push_back(text);
      parts.insert(parts.end(), std::begin(kFixture), std::end(kFixture));
      testing::withFixtureCopy(*conn, testing::fixtureIdentity(parts), [this] {
        host::loadHostSchema(*conn);
        fillFixture(*conn);
      });
    }
    // These rows go in through the case's own connection after the copy is in place, as they
    // belong to the session and could not come with a template made by another one. Key 0 lists
    // invoices 101 and 102 and return 801, key 1 lists order 700.
    for (const char* sql : kFixtureLists) conn->execute(sql);
    // Without this commit the list rows would leave a transaction open, and the cases that check
    // engineTransactionOpen after their statement could no longer tell whose transaction it is.
    conn->execute("COMMIT");
    db = std::make_unique<TDatabase>();
    // "Data_Base" is the link between this object and the queries: load and value give their
    // TQuery the same name and no pointer. Since the name is fixed, two fixtures should not be
    // alive at the same time.
    db->setDatabaseName("Data_Base");
    // The database works on a borrowed connection. The unique_ptr in this struct stays its owner,
    // so the database has to be detached before the connection is reset.
    db->Attach(conn.get());
  }
  ~Fixture() {
    // The order is the reverse of the constructor's: the database lets go of the connection, goes
    // away itself, and then the connection is closed. Resetting the connection first would leave
    // the database with a dangling pointer. The server copy goes after this body, when the members
    // are destroyed.
    db->Detach();
    db.reset();
    conn.reset();
  }

  // The first column of the first row of a check query, as text.
  std::string value(const std::string& sql) {
    // The check runs on the same connection as the statement under test, so it sees changes that
    // have not been committed yet.
    TQuery q;
    q.setDatabaseName("Data_Base");
    q.SQL().Add(sql);
    q.Open();
    // An empty result gives the marker "<no row>", so that a missing row cannot be mistaken for a
    // row whose value is empty. A wrong key in a check then shows up as that marker in the failure
    // message.
    return q.IsEmpty() ? std::string("<no row>") : q.Fields()[0].AsString();
  }
};

// Takes the date in the order in which it is written in the cases, day, month, year, and turns it
// round for EncodeDate: day(14, 12, 2026) is 14 December 2026.
TDateTime day(int d, int m, int y) { return EncodeDate(y, m, d); }

// One expected value in an opened result. The comparison is on the exact text, so numbers are
// written with a decimal comma ("0,65") and dates as day/month/year, and blanks that a statement
// pads with count as well.
struct FieldCheck {
  int row;  // 0-based
  std::string field;
  std::string text;  // AsString
};

// One expected value after an executed statement. The query is run by Fixture::value, so just the
// first column of its first row is looked at.
struct EffectCheck {
  std::string sql;   // one value
  std::string text;  // its AsString
};

// One run of one statement file, as plain data. CorpusTest checks it against the expected rows,
// fields or effects, while the comparison of the two engines uses the file, parameters and hooks
// and compares what each engine really gives.
struct Case {
  std::string file;
  bool opens = true;                       // Open (rows) or ExecSQL (effect)
  std::map<std::string, Variant> params;   // by upper-case name; the defaults fill the rest
  int rows = -1;                           // expected RecordCount, -1: not checked
  std::vector<FieldCheck> fields;
  std::vector<EffectCheck> effects;
  // Changes the fixture for this case alone, on the filled database and before the statement is
  // loaded. Each case has a fixture of its own, so nothing done here reaches another case.
  std::function<void(Fixture&)> before;
  // Checks what a query cannot show, such as the session state or an open transaction, or a state
  // that needs a further step first. In the comparison of the engines it is run on the server's
  // fixture, the embedded one having had it in CorpusTest.
  std::function<void(Fixture&)> after;
  std::string variant;                     // a further case of the same file: its name's suffix
  std::string tiesOn;                      // the ORDER BY column whose tied rows come in each engine's own order
};

// Gives a number as a double whatever it stands for, keys included. Cases that need an integer
// value call Variant::fromInteger themselves.
Variant num(double v) { return Variant::fromDouble(v); }
Variant txt(const char* v) { return Variant::fromString(v); }

// Parameter values used where a case does not give its own: the fixture's documents.
const std::map<std::string, Variant>& defaults() {
  // The keys are in upper case because load looks names up that way. Most values point at
  // documents of the fixture, and some are chosen to differ from what is stored so that a change
  // is visible: number 4800 lies above company 1's sequence 4711, series "2" differs from invoice
  // 101's "1", and collection kind 4 differs from order 700's kind 3.
  static const std::map<std::string, Variant> d = {
      {"EMPRESA", num(1)}, {"CODIGO_EMPRESA", num(1)}, {"NOTA_SAIDA", num(101)}, {"SEQ_NOTA", num(101)},
      {"SEQUENCIAL_NOTA_SAIDA", num(101)}, {"P_SEQUENCIAL_NOTA_SAIDA", num(101)}, {"SEQ_NOTA_SAIDA", num(101)},
      {"SEQUENCIAL_NOTA", num(101)}, {"SEQUENCIAL_ROMANEIO", num(900)}, {"SEQUENCIAL_PEDIDO", num(700)},
      {"CODIGO_CLIENTE", num(100)}, {"TIPO_FATURAMENTO", num(1)}, {"SEQUENCIAL_TRANSP", num(5)},
      {"P_DATA_BASE", Variant::fromDate(day(14, 12, 2026))}, {"P_SEQUENCIAL_TITULO_RECEBER", num(2001)},
      {"SEQUENCIAL_TITULO_RECEBER", num(2001)}, {"NUMERO_TITULO_BANCO", num(88001)}, {"SEQ", num(2001)},
      {"ID_DEVOLUCAO_CLIENTE", num(801)}, {"PROPRIEDADE", num(60)}, {"NOTA", num(4800)}, {"SERIE", txt("2")},
      {"INSCRICAO", txt("110042490114")}, {"TIPO_PESSOA", txt("J")}, {"UF", txt("SP")}, {"CHAVE", num(0)},
      {"SEQUENCIAL", num(101)}, {"SEQUENCIAL_NOTA_ENTRADA", num(3001)}, {"ID_ESPECIE_COBRANCA", num(4)},
  };
  return d;
}

std::vector<Case> cases() {
  // Builds the check query for one column of one outgoing invoice. nota("SITUACAO") reads the
  // status of invoice 101; another invoice needs its key as the second argument.
  auto nota = [](const std::string& col, int key = 101) {
    return "SELECT " + col + " FROM VORNA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(key);
  };
  // Builds the query for a receivable's number. The fixture's titles are 2001 with "4700-1" and
  // 2002 with "4700-2", so the checks show whether a statement renames the part before the hyphen
  // and keeps the instalment after it.
  auto titulo = [](int key) {
    return "SELECT NUMERO_TITULO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(key);
  };
  // Company 1's invoice sequence stands at 4711 in the fixture. Checks on it tell the statements
  // that move the sequence, for instance to 4800, from those that must leave it alone because the
  // new number is lower or because they do not touch it.
  const std::string seq1 = "SELECT SEQUENCIA_NOTA FROM VORNA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1";
  // Return 801 starts with status "G"; the statements that mark a return as printed are expected
  // to leave "I" here.
  const std::string devolucao = "SELECT SITUACAO FROM VORNA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 801";

  std::vector<Case> c;
  // Adds a case that opens its statement and expects n records, or any number when n is -1. Fields
  // that are not named in f are not compared by CorpusTest, yet they are in the comparison of the
  // two engines.
  auto rows = [&](std::string file, int n, std::vector<FieldCheck> f = {}, std::map<std::string, Variant> p = {}) {
    Case k;
    k.file = std::move(file);
    k.rows = n;
    k.fields = std::move(f);
    k.params = std::move(p);
    c.push_back(std::move(k));
    // The pointer lets the caller set before, tiesOn or variant on the case just added. It points
    // into the vector, so it is good only until the next case is added, when the vector may move
    // its elements. Use it at once, as the calls below do.
    return &c.back();
  };
  // Adds a case that executes its statement and then reads the given effects. With an empty list
  // the case asks no more than that the statement runs without an error, unless an after hook is
  // added. The returned pointer has the same short life as that of rows.
  auto exec = [&](std::string file, std::vector<EffectCheck> e, std::map<std::string, Variant> p = {}) {
    Case k;
    k.file = std::move(file);
    k.opens = false;
    k.effects = std::move(e);
    k.params = std::move(p);
    c.push_back(std::move(k));
    return &c.back();
  };

  // Shell helpers.
  rows("le_parametros_sessao", 2, {{0, "NAME", "*BDE*LANGUAGE"}, {0, "C_VALUE", "2"}, {1, "N_VALUE", "2"}});
  // The counterpart of the read above: the two "*BDE*" rows go and "OUTRO" is the one row left.
  exec("apaga_parametros_sessao", {{"SELECT COUNT(*) FROM VORNA.VORNA_SESSION", "1"}});
  exec("define_papel_usuario", {});
  // What this statement sets is kept in the session state and not in a table, so the check is made
  // by the after hook.
  exec("define_parametros_nls", {})->after = [](Fixture& f) { EXPECT_TRUE(f.session->nlsParametersSet()); };
  // The case's own company 6 replaces the default company 1, and the effect is read back through
  // the package function, so setting and reading the session's company are tested together.
  exec("define_empresa_sessao", {{"SELECT VORNA.PKG_VORNA.Get_Empresa E FROM DUAL", "6"}}, {{"EMPRESA", num(6)}});
  // The fixture has one recorded inconsistency, key 9, and one pending, key 10. The list shows the
  // recorded one alone.
  rows("lista_inconsistencias_contabeis", 1, {{0, "DESCRICAO", "Conta contábil não informada"}, {0, "CHAVE", "9"}});
  // The parameter is called "1" in the statement, so that is its key here too. The text passed is
  // a whole two-line error message, out of which the statement has to find ORA-00054 and give the
  // host's wording for it.
  rows("traduz_mensagem_erro", 1,
       {{0, "MENSAGEM", "Registro em uso por outro usuário. Tente novamente em instantes."}},
       {{"1", txt("General SQL error.\nORA-00054: resource busy and acquire with NOWAIT specified")}});
  // The pending row is moved and not copied: the recorded ones go from 1 to 2 and the pending ones
  // from 1 to 0.
  exec("grava_inconsistencia_contabil", {{"SELECT COUNT(*) FROM VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO", "2"},
                                         {"SELECT COUNT(*) FROM VORNA_FIS.INCONSISTENCIA_PENDENTE", "0"}});
  exec("zera_inconsistencia_contabil", {{"SELECT COUNT(*) FROM VORNA_FIS.INCONSISTENCIA_CONTABILIZACAO", "0"},
                                        {"SELECT COUNT(*) FROM VORNA_FIS.INCONSISTENCIA_PENDENTE", "0"}});
  rows("nome_empresa", 1, {{0, "NOME", "Frigorífico Vorna Ltda"}});
  rows("usuario_banco", 1, {{0, "USER", "VORNA"}});
  rows("consulta_valor_coluna", 1, {{0, "NOME", "Capital"}}, {{"1", txt("1")}});
  rows("consulta_valor_coluna_condicao", 1, {{0, "DESCRICAO", "30/60 dias"}}, {{"1", txt("30/60")}});
  rows("valor_configuracao", 1, {{0, "CONTROLA_FORMULARIO", "0"}});
  // The fixture does not choose a company for the session, so the hook sets it through the session
  // state before the statement reads it.
  rows("empresa_atual", 1, {{0, "EMPRESA", "1"}})->before = [](Fixture& f) { f.session->setCompany(num(1)); };
  rows("data_hora_servidor", 1, {{0, "Data", "14/12/2026 10:30:00"}});
  // The default key is 0, so the three rows under it go, while the row under key 1 has to stay.
  // Removing the whole list would break whatever uses another key at the same time.
  exec("limpa_lista_in", {{"SELECT COUNT(*) FROM VORNA.CLAUSULA_IN WHERE CHAVE = 0", "0"},
                          {"SELECT COUNT(*) FROM VORNA.CLAUSULA_IN WHERE CHAVE = 1", "1"}});
  // The three insert statements fill a different column each, NUMERO, DATA or CARACTER, from a
  // parameter that is passed as text in all of them. Key 5 is not used by the scratch rows, so the
  // check finds the new row and no other.
  exec("inclui_lista_in_numero", {{"SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = 5", "42"}},
       {{"CHAVE", Variant::fromInteger(5)}, {"DADOS", txt("42")}});
  exec("inclui_lista_in_data", {{"SELECT DATA FROM VORNA.CLAUSULA_IN WHERE CHAVE = 5", "15/12/2026"}},
       {{"CHAVE", Variant::fromInteger(5)}, {"DADOS", txt("15/12/2026")}});
  exec("inclui_lista_in_caracter", {{"SELECT CARACTER FROM VORNA.CLAUSULA_IN WHERE CHAVE = 5", "Açúcar"}},
       {{"CHAVE", Variant::fromInteger(5)}, {"DADOS", txt("Açúcar")}});
  rows("ramo_atividade_empresa", 1, {{0, "RAMO_ATIVIDADE", "FRIGORIFICO"}});
  rows("pesquisa_global", 2, {{0, "DESCRICAO", "30/60 dias"}, {1, "CODIGO_CONDICAO_PAGAMENTO", "7"}});
  rows("pesquisa_global_relatorio", 2, {{0, "SEL", "0"}});

  // Outgoing invoices.
  exec("trava_sequencia_nota", {})->after = [](Fixture& f) { EXPECT_TRUE(f.conn->engineTransactionOpen()); };
  // The stored sequence is the last number used: 4711 gives 4712 as the next one.
  rows("proxima_nota", 1, {{0, "PROXIMA_NOTA", "4712"}});
  // The invoice's status and stored number as they are now, read again under the numbering lock.
  rows("situacao_nota_saida", 1, {{0, "SITUACAO", "I"}, {0, "NOTA_SAIDA", "4712"}},
       {{"SEQUENCIAL_NOTA_SAIDA", num(102)}});
  rows("empresa_nota_saida", 1, {{0, "CODIGO_EMPRESA", "1"}});
  rows("tabela_pauta", 1, {{0, "TABELA_PAUTA", "7"}});
  rows("classificacoes_fiscais_nota", 1, {{0, "CODIGO_CLASSIFICACAO", "A"}, {0, "CLASSIFICACAO_FISCAL", "02013000"}});
  // Load 900 has a driver code, 40, but no driver name of its own. The expected name is that of
  // employee 40, so the statement has to fall back on the employee when the load's name is NULL.
  rows("motorista_romaneio", 1, {{0, "NOME_MOTORISTA", "José Motorista"}, {0, "CODIGO_MOTORISTA", "40"}});
  rows("empresa_uf_nota_saida", 1, {{0, "CODIGO_EMPRESA", "1"}, {0, "UF", "SP"}});
  rows("motorista_romaneio_entidade", 1, {{0, "CPF_CNPJ", "123.456.789-09"}, {0, "TIPO_ENTIDADE", "F"}});
  // The default parameters pass 110042490114 for a company ("J") in SP, and the text comes back in
  // groups of three digits.
  rows("inscricao_estadual_formatada", 1, {{0, "INSCRICAO_ESTADUAL_CLIENTE", "110.042.490.114"}});
  rows("especie_cobranca_carteira_pedido", 1, {{0, "1", "1"}});
  // Invoice 102 belongs to company 6 and has a base of 800 at 7 %, which gives the tax of 56.
  rows("base_icms_empresa6", 1, {{0, "BASE_CALCULO", "800"}, {0, "IMPOSTO_DEBITADO", "56"}},
       {{"SEQUENCIAL_NOTA_SAIDA", num(102)}});
  // Title 2001 is due on 13/01/2027 but was originally due on 12/01/2027. The expected text is the
  // original date, although the column is called DATA_VENCIMENTO.
  rows("parcelas_pedido", 2, {{0, "NUMERO_TITULO", "4700-1"}, {0, "DATA_VENCIMENTO", "12/01/2027"}});
  rows("tipo_pessoa_cliente", 1, {{0, "TIPO_PESSOA", "J"}});
  // The two rows are the invoices listed under key 0. Freight type "C" comes out as 1 and "F" as
  // 2. Invoice 102 shows the other path through the query: without a carrier it gives "O PROPRIO",
  // and with rural property 60 it takes the property's name and address, with a blank for the
  // district that is NULL there.
  rows("cabecalho_nota_pelgar", 2,
       {{0, "NOTA_SAIDA", "4711"}, {0, "RAZAO_SOCIAL_TRANSPORTADORA", "Transportes Rápidos"},
        {0, "NOME_MOTORISTA", "José Motorista"}, {0, "ENDERECO_CLIENTE", "Rua das Flores 12"},
        {0, "TIPO_FRETE", "1"}, {0, "BASE_ICMS", "1500"}, {0, "CODIGO_NATUREZA_OPERACAO", "5101"},
        {0, "DESCRICAO_NATUREZA_OPERACAO", "Venda de produção"}, {1, "RAZAO_SOCIAL_TRANSPORTADORA", "O PROPRIO"},
        {1, "ENDERECO_CLIENTE", "Fazenda Boa Vista-Estrada Velha"}, {1, "BAIRRO_CLIENTE", " "},
        {1, "TIPO_FRETE", "2"}});
  rows("indice_titulos_nota", 2, {{0, "VALOR_INDICE", "1"}, {0, "DESCRICAO", "REAL"}});
  rows("documento_transportadora", 1, {{0, "CPF_CNPJ", "98.765.432/0001-10"}, {0, "TIPO_ENTIDADE", "J"}});
  rows("documento_transportadora_orvane", 1, {{0, "CPF_CNPJ", "98.765.432/0001-10"}, {0, "TIPO_ENTIDADE", "J"}});
  // The status block finds the order through the load, as the header does; outside mode 0 it also sets series U.
  exec("marca_nota_impressa_pelgar",
       {{nota("SITUACAO"), "I"},
        {"SELECT DOCUMENTO FROM VORNA_VEN.CONTA_CORRENTE_PRODUTO WHERE SEQUENCIAL_CONTA_CORRENTE = 5002", "4711"}},
       {{"NOTA_SAIDA", num(4711)}});
  // NOTA_SAIDA is the printed number 4711 here, not the invoice's key 101 that the defaults give
  // under this name. The document number lands on account row 5002, which the fixture ties to
  // order 700 through the batch of its item 710.
  exec("marca_nota_impressa_pelgar_serie_u",
       {{nota("SITUACAO"), "I"}, {nota("SERIE"), "U"},
        {"SELECT DOCUMENTO FROM VORNA_VEN.CONTA_CORRENTE_PRODUTO WHERE SEQUENCIAL_CONTA_CORRENTE = 5002", "4711"}},
       {{"NOTA_SAIDA", num(4711)}});
  rows("proxima_nota_pelgar", 1, {{0, "PROXIMA_NOTA", "4712"}});
  rows("observacoes_grupo_icms_nota", 1, {{0, "OBSERVACAO", "Diferimento parcial"}});
  rows("observacoes_grupo_icms_pedido", 1, {{0, "OBSERVACAO", "Diferimento parcial"}});
  // The base of 1500 is reduced by the group's 10 % to 1350, and 12 % of that is 162.
  rows("desconto_icms_orgao_publico", 1, {{0, "VALOR_ICMS", "162"}});
  rows("bases_reduzidas_nota", 1,
       {{0, "ALIQUOTA", "12"}, {0, "OBSERVACAO", "Base C.Reduz.12%.R$"}, {0, "BASE_CALCULO", "1500"}});
  // The multi-sheet run's statements with each form's tag (Castrel's, Dorvik's) and without one (Helvan's).
  for (const std::string sufixo : {"", "_dorvik", "_helvan"}) {
    // The suffix picks the statement file of each form. All three must give the same result, so
    // one set of expectations serves them, and a form that comes to differ needs a case of its own
    // outside the loop.
    rows("porta_impressora_tipo_faturamento" + sufixo, 1, {{0, "PORTA_IMPRESSORA", "LPT1"}});
    rows("controle_numeracao_serie" + sufixo, 1, {{0, "CONTROLA_NUMERACAO_NOTA", "1"}, {0, "SERIE", "1"}});
    // The new series "2" comes from the defaults, against a stored "1". The order's printing time
    // is the fixed clock's, which shows that the statement takes the time from the server.
    exec("marca_nota_impressa_serie" + sufixo,
         {{nota("SITUACAO"), "I"}, {nota("SERIE"), "2"},
          {"SELECT DATA_IMPRESSAO_NOTA FROM VORNA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 700", "14/12/2026 10:30:00"}});
  }
  for (const std::string sufixo : {"", "_dorvik"}) {
    rows("numero_contrato_nota" + sufixo, 1, {{0, "NUMERO_CONTRATO", "CT-2026/01"}});
    // SEQUENCIAL means the order here, so the case binds 700 in place of the default 101, which is
    // an invoice. The stored observation has a carriage return between "Entregar" and " cedo", and
    // the expected text is without it.
    rows("observacao_pedido" + sufixo, 1, {{0, "OBSERVACAO", "Entregar cedo"}}, {{"SEQUENCIAL", num(700)}});
  }
  // Mavrel's forms of them, with its own tag.
  rows("controle_numeracao_serie_mavrel", 1, {{0, "CONTROLA_NUMERACAO_NOTA", "1"}, {0, "SERIE", "1"}});
  exec("marca_nota_impressa_serie_mavrel",
       {{nota("SITUACAO"), "I"}, {nota("SERIE"), "2"},
        {"SELECT DATA_IMPRESSAO_NOTA FROM VORNA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 700", "14/12/2026 10:30:00"}});
  rows("numero_contrato_nota_mavrel", 1, {{0, "NUMERO_CONTRATO", "CT-2026/01"}});
  rows("observacao_pedido_mavrel", 1, {{0, "OBSERVACAO", "Entregar cedo"}}, {{"SEQUENCIAL", num(700)}});
  rows("vencimentos_nota_saida", 2);
  // For these statements no row count is fixed (-1). CorpusTest shows that they run, and the
  // comparison of the engines still compares their rows in full.
  for (const char* f : {"observacao_corpo_pedido", "observacao_corpo_pedido_empresa6", "cotacao_pedido",
                        "cotacao_pedido_empresa6", "observacao_corpo_pedido_dorvik", "cotacao_pedido_dorvik"})
    rows(f, -1);
  rows("controle_numeracao_serie_empresa6", 1, {{0, "SERIE", "1"}});
  exec("marca_nota_impressa_serie_empresa6", {{nota("SITUACAO"), "I"}, {nota("SERIE"), "2"}});
  rows("numero_contrato_nota_empresa6", 1, {{0, "NUMERO_CONTRATO", "CT-2026/01"}});
  rows("observacao_pedido_empresa6", 1, {{0, "OBSERVACAO", "Entregar cedo"}}, {{"SEQUENCIAL", num(700)}});
  // The fixture's invoices have no load of their own, which this header joins without (+): the text runs, no row.
  rows("cabecalho_nota_lusvar", 0, {});
  rows("cabecalho_nota_lusvar_novo", 0, {});
  // Invoice 102 names no carrier, but order 700 of both invoices names carrier 5, and that carrier
  // is expected in the second row. The Pelgar header above gives "O PROPRIO" for the same invoice.
  rows("cabecalho_nota_orvane", 2,
       {{0, "NOTA_SAIDA", "4711"}, {0, "RAZAO_SOCIAL_CLIENTE", "Açougue São João Ltda"},
        {0, "CGC_CLIENTE", "12345678000190"}, {1, "RAZAO_SOCIAL_TRANSPORTADORA", "Transportes Rápidos"}});
  exec("marca_nota_impressa", {{nota("SITUACAO"), "I"}, {nota("SERIE"), "1"}}, {{"1", num(101)}});
  exec("marca_nota_impressa_serie_u", {{nota("SITUACAO"), "I"}, {nota("SERIE"), "U"}}, {{"1", num(101)}});
  exec("situacao_nfe_autorizada", {{"SELECT SITUACAO FROM VORNA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 55", "A"}});
  // The second check guards the WHERE clause: title 2002 belongs to the same invoice and has to
  // keep its "G" when title 2001 alone is marked.
  exec("marca_duplicata_impressa",
       {{"SELECT SITUACAO_DUPLICATA FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2001", "I"},
        {"SELECT SITUACAO_DUPLICATA FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2002", "G"}});
  rows("observacao_titulo", 2);
  exec("registra_boleto",
       {{"SELECT NUMERO_TITULO_BANCO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2001", "88001"},
        {"SELECT SITUACAO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2001", "I"}});
  {
    Case* k = exec("commit", {});
    // The update opens a transaction, and the expectation proves it is open before the statement
    // runs. Without that, the after hook would find no transaction even if the statement did
    // nothing.
    k->before = [](Fixture& f) {
      f.conn->execute("UPDATE VORNA_FIN.TITULO_RECEBER SET SITUACAO = 'I' WHERE SEQUENCIAL_TITULO_RECEBER = 2002");
      EXPECT_TRUE(f.conn->engineTransactionOpen());
    };
    // First the transaction must be closed. Then a rollback is tried: had the statement ended the
    // transaction by undoing it, or not at all, title 2002 would be back at "A" and not at "I".
    k->after = [](Fixture& f) {
      EXPECT_FALSE(f.conn->engineTransactionOpen());
      f.conn->rollback();  // nothing left to undo: the update stays
      EXPECT_EQ(f.value("SELECT SITUACAO FROM VORNA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 2002"), "I");
    };
  }
  rows("indice_duplicata", 2, {{0, "VALOR_INDICE", "1"}, {0, "DESCRICAO", "REAL"}});
  // Four rows are expected: the two titles of invoice 101, then two instalments of invoice 104,
  // which the hook adds on an order without titles. The last row's VALOR is 900, the invoice's
  // whole total and not a half of it.
  rows("duplicatas_gadrin", 4,
       {{0, "TIPO", "titulo"}, {0, "NOTA_SAIDA", "4711"}, {0, "ENDERECO", "Rua das Flores 12"}, {2, "TIPO", "nota_fiscal"},
        {2, "NOTA_SAIDA", "4713"}, {2, "DATA_DESCONTO", ""}, {3, "VALOR", "900"}})
      ->before = [](Fixture& f) {
        // An invoice of order 701, which has no receivables: its instalments come from the payment condition.
        f.conn->execute("INSERT INTO VORNA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, SITUACAO, "
                        "CODIGO_CLIENTE, SEQUENCIAL_PEDIDO, DATA_EMISSAO, VALOR_TOTAL, DESCONTO, ORIGEM) VALUES (104, 1, "
                        "4713, 'I', 100, 701, TO_DATE('14/12/2026', 'DD/MM/YYYY'), 900, 0, 'X')");
        // Order 701 is on payment condition 1, so these two rows, 30 and 60 days, are what makes
        // two instalments out of invoice 104.
        f.conn->execute("INSERT INTO VORNA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS) VALUES (1, 30)");
        f.conn->execute("INSERT INTO VORNA_VEN.PARCELA_CONDICAO (SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS) VALUES (1, 60)");
        f.conn->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 104)");
      };
  rows("observacao_boleto", 2, {}, {{"SEQ", Variant::fromInteger(2001)}});
  // The Lusvar duplicata: receivables listed under key 2 and not settled, the rural property of a point-of-sale
  // sale, and an abatement instruction whose order has a contractual discount.
  rows("duplicatas_lusvar", 1,
       {{0, "NUMERO_TITULO", "4700-1"}, {0, "DESCRICAO_ESPECIE_COBRANCA", "Boleto"}, {0, "ABATIMENTO", "50"},
        {0, "NOTA_DIA_SAIDA", "14"}, {0, "BANCO", ""}})
      ->before = [](Fixture& f) {
        f.conn->execute("UPDATE VORNA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = 100, ID_ESPECIE_COBRANCA = 4, "
                        "ABATIMENTO = 50, CODIGO_REPRESENTANTE = 50");
        // Both titles are put on the list under key 2 below, but 2002 gets a settlement date here.
        // It must drop out, which leaves the one expected row.
        f.conn->execute("UPDATE VORNA_FIN.TITULO_RECEBER SET DATA_BAIXA = TO_DATE('15/12/2026', 'DD/MM/YYYY') "
                        "WHERE SEQUENCIAL_TITULO_RECEBER = 2002");
        f.conn->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET DATA_SAIDA = TO_DATE('14/12/2026', 'DD/MM/YYYY') "
                        "WHERE SEQUENCIAL_NOTA_SAIDA = 101");
        f.conn->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 2001)");
        f.conn->execute("INSERT INTO VORNA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (2, 2002)");
      };
  // The fixture has no point-of-sale rows. The hook adds one that ties title 2001 to property 60,
  // the link by which the statement reaches the property.
  rows("propriedade_rural_duplicata", 1, {{0, "INSCRICAO_PRODUTOR", "283"}, {0, "CIDADE", "Dourados"}})->before =
      [](Fixture& f) {
        f.conn->execute("INSERT INTO VORNA_FIN.VENDA_PDV (SEQUENCIAL_VENDA_PDV, SEQUENCIAL_TITULO_RECEBER, "
                        "ID_PROPRIEDADE_RURAL) VALUES (1, 2001, 60)");
      };
  rows("acordo_comercial_duplicata", 1, {{0, "QUANTIDADE", "1"}})->before = [](Fixture& f) {
    f.conn->execute("INSERT INTO VORNA_FIN.INSTRUCAO_COBRANCA (ID_INSTRUCAO_COBRANCA, DESCRICAO, CAMPO_MODIFICACAO) "
                    "VALUES (1, 'ABATIMENTO', 'A')");
    f.conn->execute("INSERT INTO VORNA_FIN.INSTRUCAO_TITULO (SEQUENCIAL_TITULO_RECEBER, ID_INSTRUCAO_COBRANCA, "
                    "SEQUENCIAL_PEDIDO) VALUES (2001, 1, 700)");
    f.conn->execute("UPDATE VORNA_VEN.ITEM_PEDIDO SET DESCONTO_CONTRATUAL = 3 WHERE SEQUENCIAL_PEDIDO = 700");
  };

  // Standalone invoices.
  exec("atualiza_nota_avulsa_impressa", {{nota("SITUACAO"), "I"}, {titulo(2001), "4800-1"}, {titulo(2002), "4800-2"},
                                         {seq1, "4800"}, {nota("NOTA_SAIDA"), "4711"}});
  exec("atualiza_nota_avulsa_numerada", {{nota("NOTA_SAIDA"), "4800"}, {titulo(2001), "4800-1"}, {seq1, "4800"}});
  // A number below the sequence leaves it; a title without "-" takes the number alone.
  exec("atualiza_nota_avulsa_impressa_lomber",
       {{nota("SITUACAO"), "I"}, {titulo(2001), "4000-1"}, {titulo(2002), "4000"}, {seq1, "4711"}},
       {{"NOTA", num(4000)}})
      ->before = [](Fixture& f) {
    f.conn->execute("UPDATE VORNA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '4700' WHERE SEQUENCIAL_TITULO_RECEBER = 2002");
  };
  // The list under key 0 has an invoice of company 1 and one of company 6. The statement must give
  // a single row for it, and that row names company 6.
  rows("empresa_notas_selecionadas", 1, {{0, "CODIGO_EMPRESA", "6"}});
  rows("empresa_notas_selecionadas_avulsa", 1, {{0, "CODIGO_EMPRESA", "6"}});
  // Property 60 has no district. This statement gives "." for it, where others give a blank, "0"
  // or nothing, and the printed forms differ accordingly.
  rows("propriedade_rural_nota_avulsa", 1, {{0, "INSCRICAO_PRODUTOR", "283"}, {0, "BAIRRO", "."}});
  rows("titulos_nota_avulsa", 2, {{0, "NUMERO_TITULO", "4700-1"}, {1, "VALOR", "750"}});
  // Invoice 101 has a service of 1000 at 5 % and a product of 500. Only the service may count
  // here; soma_produtos below takes the other 500.
  rows("soma_servicos_aliquota_iss", 1, {{0, "VALOR_TOTAL_SERVICO", "1000"}, {0, "ALIQUOTA_ISS", "5"}});
  rows("valor_iss_nota", 1, {{0, "VALOR_ISS", "50"}});
  exec("marca_nota_avulsa_impressa_numero", {{nota("NOTA_SAIDA"), "4801"}, {nota("SERIE"), "U"}},
       {{"1", num(101)}, {"2", num(4801)}});
  rows("soma_servicos", 1, {{0, "VALOR_TOTAL_SERVICO", "1000"}});
  rows("soma_produtos", 1, {{0, "VALOR_TOTAL_PRODUTO", "500"}});
  // Helvan's and Garvo's standalone forms: the products with the services' columns (Garvo's followed by a row per
  // ICMS-group text), the instalments without their number, the ICMS a public body deducts (each item's base less its
  // tax situation's reduction and the invoice's discounts, 6 %, at its ICMS rate; at its IPI rate when the IPI is
  // recovered; at its ISS rate), the reduced bases by rate and whether an item names a product.
  rows("produtos_servicos_nota_avulsa", 1,
       {{0, "TIPO", "I"}, {0, "DESCRICAO", "Embalagem"}, {0, "CODIGO_CLASSIFICACAO", "A"}, {0, "QUANTIDADE", "0"},
        {0, "SEQUENCIAL_ITEM_NOTA_SERVICO", "2"}});
  rows("produtos_textos_nota_avulsa_garvo", 2,
       {{0, "DESCRICAO", "Embalagem"}, {0, "OBSERVACOES_CORPO", ""}, {1, "TIPO", ""}, {1, "VALOR_TOTAL", "0"},
        {1, "OBSERVACOES_CORPO", "Diferimento parcial"}});
  rows("observacoes_grupo_icms_nota_avulsa_garvo", 1, {{0, "OBSERVACOES_CORPO", "Diferimento parcial"}});
  rows("parcelas_nota_avulsa_sem_titulo", 2, {{0, "DATA_VENCIMENTO", "12/01/2027"}, {1, "VALOR", "750"}});
  // The rates are added before they are taken off. Service: 20 % reduction plus 5 % and 1 %
  // discounts is 26 %, so 1000 becomes 740. Product: 6 % alone, so 500 becomes 470. ICMS at 12 %
  // gives 88,8 and 56,4, IPI at 10 % of 470 gives 47, and ISS at 5 % of 740 gives 37, together
  // 229,2. Taking the 6 % off the reduced 800 would give another sum.
  rows("desconto_icms_nota_avulsa", 1, {{0, "VALOR_ICMS", "229,2"}})->before = [](Fixture& f) {
    f.conn->execute("INSERT INTO VORNA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, REDUCAO_BASE_ICMS) "
                    "VALUES ('000', 20)");
    f.conn->execute("INSERT INTO VORNA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, REDUCAO_BASE_ICMS) "
                    "VALUES ('040', 0)");
    // The IPI part of 47 counts because of this switch; the statement leaves it out when the
    // company does not recover the IPI.
    f.conn->execute("UPDATE VORNA.CONFIG_VORNA SET RECUPERA_IPI = 1");
    f.conn->execute("UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET ICMS = 12");
    f.conn->execute("UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET IPI = 10 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 2");
  };
  rows("bases_reduzidas_nota_avulsa", 1,
       {{0, "ALIQUOTA", "12"}, {0, "OBSERVACAO", "Base Calc.Reduzida12%.R$"}, {0, "BASE_CALCULO", "1500"}})
      ->before = [](Fixture& f) {
    f.conn->execute(
        "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET REDUCAO_BASE_ICMS = 10 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 1");
    // Invoice 101 also has PIS at 0.65 % and ISS at 5 %. With those rows gone the ICMS row at 12 %
    // is the one left, and so the result has one row.
    f.conn->execute("DELETE VORNA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 101 AND ALIQUOTA < 12");
  };
  rows("produto_nota_avulsa", 1, {{0, "SEQUENCIAL_NOTA_SAIDA", "101"}});
  rows("titulos_nota_avulsa_numero", 2, {{0, "NUMERO_TITULO", "4700-1"}});
  rows("observacao_imposto_nota", 1, {{0, "OBSERVACAO", "ICMS recolhido"}});
  // The number 4811 is above the sequence, yet the sequence is expected to stay at 4711: this
  // statement renames the invoice and its titles and leaves the numbering to others.
  exec("atualiza_nota_avulsa_titulos", {{nota("NOTA_SAIDA"), "4811"}, {titulo(2002), "4811-2"}, {seq1, "4711"}},
       {{"NOTA", num(4811)}});
  // A title without "-" takes the number alone; the sequence stays.
  Case* semTraco = exec("atualiza_nota_avulsa_titulos",
                        {{nota("SITUACAO"), "I"}, {titulo(2001), "4811-1"}, {titulo(2002), "4811"}, {seq1, "4711"}},
                        {{"NOTA", num(4811)}});
  // The same file already has a case above. The suffix keeps the two test names apart, as gtest
  // does not accept two equal names in a suite.
  semTraco->variant = "titulo_sem_traco";
  semTraco->before = [](Fixture& f) {
    f.conn->execute("UPDATE VORNA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '4700' WHERE SEQUENCIAL_TITULO_RECEBER = 2002");
  };
  // Wexlin's invoice query: the entity's name alone, the payment condition's and the billing type's descriptions.
  rows("cabecalho_nota_avulsa_wexlin", 1,
       {{0, "NOME_CLIENTE", "Açougue São João"}, {0, "DESCRICAO_PAGAMENTO", "30/60 dias"},
        {0, "DESCRICAO_ESPECIE_COBRANCA", "Boleto"}, {0, "BASE_ICMS", "1500"}})
      ->before = [](Fixture& f) {
    // Taking invoice 102 off the list leaves invoice 101 alone, so the header gives one row.
    // Several cases below do the same.
    f.conn->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 102");
    f.conn->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = 1, ID_ESPECIE_COBRANCA = 4 "
                    "WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  };
  // Wexlin's goods and services, each with the invoice's discounts once per type, percentage and value, after the
  // items in the order of their numbers (item 10 after item 2).
  Case* produtosWexlin = rows("produtos_nota_avulsa_wexlin", 4,
       {{0, "SEQUENCIAL_ITEM_NOTA_SERVICO", "2"}, {0, "TIPO", "I"}, {0, "DESCRICAO", "Embalagem"},
        {0, "QUANTIDADE", "0"}, {0, "VALOR_UNITARIO", "0"}, {0, "CODIGO_UNIDADE_MEDIDA", "0"},
        {1, "SEQUENCIAL_ITEM_NOTA_SERVICO", "10"}, {1, "DESCRICAO", "Costela"}, {2, "TIPO", "D"},
        {2, "SEQUENCIAL_ITEM_NOTA_SERVICO", ""}, {3, "TIPO", "D"}, {3, "CODIGO_PRODUTO", ""}});
  produtosWexlin->tiesOn = "SEQUENCIAL_ITEM_NOTA_SERVICO";  // the discounts, all without an item number
  // The hook adds what the expectations are about. Item 10 would come before item 2 if the numbers
  // were sorted as texts, and its description has leading blanks that the result must not have.
  produtosWexlin->before = [](Fixture& f) {
    f.conn->execute("INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                    "TIPO, VALOR_TOTAL, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, CODIGO_UNIDADE_MEDIDA) "
                    "VALUES (10, 101, 'P', 80, '  Costela', 1, 80, 'KG')");
    // This repeats the fixture's discount of 5 % and 75 exactly. The result must show it once, so
    // there are four rows: items 2 and 10 and the two different discounts.
    f.conn->execute("INSERT INTO VORNA_MAT.NOTA_SAIDA_DESCONTO (SEQUENCIAL_NOTA_SAIDA, TIPO, PERCENTUAL, VALOR) "
                    "VALUES (101, 'PR', 5, 75)");
  };
  // One service and the invoice's two discounts. The discounts have no item number and so tie on
  // the sort column, which is why the case names it in tiesOn.
  rows("servicos_nota_avulsa_wexlin", 3,
       {{0, "TIPO", "I"}, {0, "DESCRICAO", "Serviço de desossa"}, {0, "VALOR_UNITARIO", "500"}, {1, "TIPO", "D"},
        {1, "QUANTIDADE", "0"}, {2, "TIPO", "D"}})
      ->tiesOn = "SEQUENCIAL_ITEM_NOTA_SERVICO";
  // The status alone would not show whether the change was saved. The hook checks that no
  // transaction is left open, so the statement has to end its own.
  exec("marca_nota_avulsa_impressa_pelgar", {{nota("SITUACAO"), "I"}})->after = [](Fixture& f) {
    EXPECT_FALSE(f.conn->engineTransactionOpen());
  };
  // Here the invoice's state, number, sequence and title change together. The defaults would bind
  // SP, which is already stored, so the case binds MS to make the change visible.
  exec("atualiza_nota_avulsa_uf_numerada", {{nota("UF"), "MS"}, {nota("NOTA_SAIDA"), "4900"}, {seq1, "4900"},
                                            {titulo(2001), "4900-1"}},
       {{"UF", txt("MS")}, {"NOTA", num(4900)}});
  // The printed UF of a property without one ("."), or of a foreign customer (empty), keeps the invoice's own; a
  // title without "-" becomes the number alone.
  for (const auto& [uf, nome] : {std::pair{".", "sem_uf"}, std::pair{"", "exterior"}}) {
    Case* k = exec("atualiza_nota_avulsa_uf_numerada", {{nota("UF"), "SP"}, {titulo(2001), "4900"}},
                   {{"UF", txt(uf)}, {"NOTA", num(4900)}});
    // Three cases share this file, so each round of the loop needs its own suffix: "sem_uf" for
    // "." and "exterior" for the empty text.
    k->variant = nome;
    k->before = [](Fixture& f) {
      f.conn->execute("UPDATE VORNA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '4700' WHERE SEQUENCIAL_TITULO_RECEBER = 2001");
    };
  }
  // Lusvar's standalone forms: the customer's address, or the rural property's values bound at their places.
  rows("cabecalho_nota_avulsa_lusvar", 2,
       {{0, "ENDERECO_CLIENTE", "Rua das Flores 12"}, {0, "UF_CLIENTE", "SP"}, {0, "CGC_CLIENTE", "12345678000190"},
        {0, "BASE_ICMS", "1500"}, {0, "SITUACAO", "G"}});
  rows("cabecalho_nota_avulsa_lusvar_propriedade", 2,
       {{0, "ENDERECO_CLIENTE", "Estrada Velha"}, {0, "BAIRRO_CLIENTE", "."}, {0, "CEP_CLIENTE", "79800000"},
        {0, "UF_CLIENTE", "MS"}, {0, "INSCRICAO_ESTADUAL_CLIENTE", "283"}, {0, "CGC_CLIENTE", "12345678000190"}},
       {{"ENDERECO", txt("Estrada Velha")}, {"BAIRRO", txt(".")}, {"INSCRICAO_PRODUTOR", txt("283")},
        {"CIDADE", txt("Dourados")}, {"CEP", txt("79800000")}, {"UF", txt("MS")}, {"CNPJ", txt("")}});
  // Orvane's: the client row alone; the items by product code, the ICMS-group texts after them.
  rows("cabecalho_nota_avulsa_orvane", 2,
       {{0, "RAZAO_SOCIAL_CLIENTE", "Açougue São João Ltda"}, {0, "CGC_CLIENTE", "12345678000190"},
        {0, "BASE_ICMS", "1500"}, {1, "RAZAO_SOCIAL_TRANSPORTADORA", ""}});
  // Both items carry product code 1234 and fill the first two rows. The third is the ICMS-group
  // text, which has no code and is expected after the items.
  rows("itens_nota_avulsa_orvane", 3,
       {{0, "CODIGO_CLASSIFICACAO", "A"}, {0, "CODIGO_PRODUTO", "1234"}, {2, "CODIGO_PRODUTO", ""},
        {2, "OBSERVACAO", "Diferimento parcial"}, {2, "CODIGO_CLASSIFICACAO", ""}});
  // The two layouts must agree on the same three rows, two items and one text, so they share the
  // expectations.
  for (const std::string modelo : {"itens_nota_avulsa_lusvar", "itens_nota_avulsa_lusvar_novo"})
    rows(modelo, 3,
         {{0, "NOME_PRODUTO", "Serviço de desossa"}, {0, "OBSERVACAO", ""}, {1, "VALOR_TOTAL_PRODUTO", "500"},
          {2, "ID_ITEM_SAIDA_PRODUTO", "0"}, {2, "OBSERVACAO", "Diferimento parcial"}});
  // The Pelgar family's numbering blocks (the tagged one and the one without tags, otherwise alike): an empty UF keeps
  // the stored one and a title without "-" takes the number alone; a number below the sequence leaves it.
  exec("numera_nota_avulsa_pelgar", {{nota("SITUACAO"), "I"}, {nota("UF"), "SP"}, {nota("NOTA_SAIDA"), "4900"},
                                     {titulo(2001), "4900-1"}, {titulo(2002), "4900"}, {seq1, "4900"}},
       {{"UF", txt("")}, {"NOTA", num(4900)}})
      ->before = [](Fixture& f) {
    f.conn->execute("UPDATE VORNA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '4700' WHERE SEQUENCIAL_TITULO_RECEBER = 2002");
  };
  // Number 4000 is stored on the invoice although it lies below the sequence, and the sequence
  // stays at 4711. Lowering it would give out numbers that are already in use.
  exec("numera_nota_avulsa_opraxe_prevel", {{nota("UF"), "MS"}, {nota("NOTA_SAIDA"), "4000"}, {seq1, "4711"}},
       {{"UF", txt("MS")}, {"NOTA", num(4000)}});
  // Invoice 101 has ICMS, PIS and ISS rows, and the PIS row alone is expected: 0,65 % of 1500 is
  // 9,75.
  rows("impostos_nota_opraxe", 1, {{0, "DESCRICAO", "PIS"}, {0, "ALIQUOTA", "0,65"}, {0, "IMPOSTO_DEBITADO", "9,75"}});
  rows("parametros_tipo_ipi_nota", 1, {{0, "IMPRIME_TIPO_NOTA", "1"}, {0, "IMPRIME_IPI_NOTA", "0"}});
  rows("parametros_base_frete", 1, {{0, "PERCENTUAL_BASE", "100"}, {0, "IMPRIME_FRETE_NOTA", "1"}});
  // The stored text is "ICMS normal da operação"; the expected one is its first 20 characters,
  // which end just before the accented letters.
  rows("icms_nota_avulsa_rulmet", 1, {{0, "CODIGO_NATUREZA_OPERACAO", "5101"}, {0, "OBSERVACAO", "ICMS normal da opera"}});
  // Rulmet's items: the code as TO_CHAR gives it (a leading blank for the sign), unit "0" without quantity or price.
  rows("itens_nota_avulsa_rulmet", 2,
       {{0, "CODIGO_PRODUTO", "    1234"}, {0, "QUANTIDADE", "2"}, {1, "QUANTIDADE", "0"}, {1, "VALOR_UNITARIO", "0"},
        {1, "CODIGO_UNIDADE_MEDIDA", "0"}});
  exec("atualiza_nota_avulsa_rulmet", {{nota("SITUACAO"), "I"}, {nota("NOTA_SAIDA"), "4900"}, {titulo(2001), "4900-1"},
                                       {seq1, "4900"}},
       {{"NOTA", num(4900)}});
  // A stored number below the sequence leaves it; a title without "-" takes the number alone.
  Case* rulmet = exec("atualiza_nota_avulsa_rulmet",
                       {{nota("NOTA_SAIDA"), "4000"}, {titulo(2001), "4000"}, {seq1, "4711"}}, {{"NOTA", num(4000)}});
  rulmet->variant = "numero_abaixo";
  rulmet->before = [](Fixture& f) {
    f.conn->execute("UPDATE VORNA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '4700' WHERE SEQUENCIAL_TITULO_RECEBER = 2001");
  };
  rows("tributacao_iss_nota", 1, {{0, "BASE_CALCULO", "1000"}, {0, "IMPOSTO_DEBITADO", "50"}});

  // Returns.
  rows("empresa_devolucao", 1, {{0, "CODIGO_EMPRESA", "1"}});
  // A stored number below the company's sequence leaves the sequence; a higher one moves it.
  exec("atualiza_devolucao_impressa",
       {{devolucao, "I"},
        {"SELECT NUMERO_NOTA_ENTRADA FROM VORNA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 801", "62"},
        {seq1, "4711"}},
       {{"NOTA", num(62)}});
  // The other side of the rule in the case above: 4800 is higher than 4711, so the sequence
  // follows it.
  exec("atualiza_devolucao_impressa_lomber",
       {{devolucao, "I"},
        {"SELECT NUMERO_NOTA_ENTRADA FROM VORNA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 801", "4800"},
        {seq1, "4800"}},
       {{"NOTA", num(4800)}});
  // Shared by the headers that take a rural property's address as parameters. The apostrophe in
  // "Sítio D'Ávila" would end a text literal, so these cases also show that the value is bound and
  // not pasted into the SQL. UF is MS here to differ from the default SP.
  const std::map<std::string, Variant> propriedade = {
      {"ENDERECO", txt("Sítio D'Ávila")}, {"BAIRRO", txt("0")}, {"INSCRICAO_PRODUTOR", txt("0")},
      {"CIDADE", txt("Dourados")}, {"CEP", txt("79800-000")}, {"UF", txt("MS")}};
  // The address, registration and state come from the parameters, while the tax number and the
  // telephone stay the customer's.
  rows("cabecalho_devolucao_propriedade", 1,
       {{0, "ENDERECO_CLIENTE", "Sítio D'Ávila"}, {0, "INSCRICAO_ESTADUAL_CLIENTE", "0"}, {0, "UF_CLIENTE", "MS"},
        {0, "CGC_CLIENTE", "12345678000190"}, {0, "FONE_CLIENTE", "1133334444"}},
       propriedade);
  rows("cabecalho_devolucao_lomber", 1,
       {{0, "TIPO_NOTA", "N"}, {0, "VALOR_TOTAL_IPI", "0"}, {0, "CIDADE_CLIENTE", "Dourados"}}, propriedade);
  // The same header without a property: address and city are now the customer's own, "São Paulo"
  // and not the "Dourados" of the case before.
  rows("cabecalho_devolucao_lomber_cliente", 1,
       {{0, "TIPO_NOTA", "N"}, {0, "ENDERECO_CLIENTE", "Rua das Flores 12"}, {0, "CIDADE_CLIENTE", "São Paulo"}});
  rows("propriedade_rural_devolucao_lomber", 1, {{0, "CIDADE", "Dourados"}});
  rows("empresa_devolucao_brenvale", 1, {{0, "CODIGO_EMPRESA", "1"}});
  rows("cabecalho_devolucao_istrane", 1,
       {{0, "ID_DEVOLUCAO_CLIENTE", "801"}, {0, "NOTA_ENTRADA", "61"}, {0, "ENDERECO_CLIENTE", "Rua das Flores 12"},
        {0, "VALOR_TOTAL_IPI", "0"}, {0, "IMPOSTO_ICMS", "12"}});
  rows("cabecalho_devolucao_propriedade_istrane", 1,
       {{0, "ENDERECO_CLIENTE", "Sítio D'Ávila"}, {0, "UF_CLIENTE", "MS"}, {0, "VALOR_TOTAL_IPI", "0"}}, propriedade);
  // The outgoing invoice has two discounts, 75 of type "PR" and 10 of type "ES". One discount row
  // is expected after the product, the one of 75.
  rows("itens_devolucao_lomber", 2, {{0, "CODIGO_PRODUTO", "1234"}, {1, "VALOR_DESCONTO", "75"}});
  rows("referencias_devolucao_lomber", 1, {{0, "NOTA_SAIDA", "4711"}});
  // Property 60 has no district, and the returns show "0" for it. The headers take that text back
  // as a parameter, as the shared map above does.
  rows("propriedade_rural_devolucao", 1, {{0, "BAIRRO", "0"}, {0, "INSCRICAO_PRODUTOR", "283"}});
  // The volumes are the returned quantity, 2, and not the 10 volumes of the outgoing invoice. Base
  // and operation code come from entry invoice 3001, and the client's name is put behind the
  // entity's code 1010.
  rows("cabecalho_devolucao", 1,
       {{0, "ID_DEVOLUCAO_CLIENTE", "801"}, {0, "NOTA_ENTRADA", "61"}, {0, "RAZAO_SOCIAL_CLIENTE",
        "1010 - Açougue São João"}, {0, "CGC_CLIENTE", "12345678000190"}, {0, "HORA_ENTRADA", "10:30:00"},
        {0, "QUANTIDADE_VOLUMES", "2"}, {0, "CODIGO_NATUREZA_OPERACAO", "1202"}, {0, "BASE_ICMS", "100"},
        {0, "RAZAO_SOCIAL_TRANSPORTADORA", "O PROPRIO"}});
  rows("itens_devolucao", 2,
       {{0, "CODIGO_PRODUTO", "1234"}, {1, "DESCRICAO_PRODUTO", "DESCONTO PROMOCIONAL.....:  5.00%"},
        {1, "VALOR_DESCONTO", "75"}});
  // The count includes the discount row, so it is 2 for a return with one product.
  rows("itens_devolucao_contados", 2, {{0, "QTD_ITENS", "2"}, {0, "ID_DEVOLUCAO_CLIENTE_ITEM", "0"}});
  // Castrel: the return's own observation in the main query; the items with the body observation's pieces in order.
  rows("cabecalho_devolucao_castrel", 1,
       {{0, "OBSERVACAO", "Produto avariado"}, {0, "SITUACAO", "G"}, {0, "VALOR_TOTAL_IPI", "0"}});
  rows("cabecalho_devolucao_propriedade_castrel", 1,
       {{0, "ENDERECO_CLIENTE", "Sítio D'Ávila"}, {0, "OBSERVACAO", "Produto avariado"}}, propriedade);
  // Makes a body text of 400 characters: 140 C, 130 B, 130 A. Cut every 130 it gives 130 C, then
  // 10 C and 120 B, then 10 B and 120 A, and the last 10 A fall outside the three pieces. As the
  // letters run backwards, sorting the pieces by their text would turn them round, so the cases
  // also show that they are sorted by their number.
  const auto corpoEm400 = [](Fixture& f) {
    f.conn->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = RPAD('C', 140, 'C') || RPAD('B', 130, 'B') "
                    "|| RPAD('A', 130, 'A') WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  };
  // Five rows: the product, the discount of 75 and the three pieces of the body text, numbered 1
  // to 3 in CODIGO_ALMOXARIFADO. The ends of the pieces are checked letter by letter, so a cut
  // that is one character off fails.
  rows("itens_devolucao_castrel", 5,
       {{0, "CODIGO_PRODUTO", "1234"}, {1, "VALOR_DESCONTO", "75"}, {2, "CODIGO_ALMOXARIFADO", "1"},
        {2, "ID_DEVOLUCAO_CLIENTE_NOTA", "811"}, {2, "OBSERVACAO", std::string(130, 'C')},
        {3, "OBSERVACAO", std::string(10, 'C') + std::string(120, 'B')},
        {4, "OBSERVACAO", std::string(10, 'B') + std::string(120, 'A')}, {4, "CODIGO_ALMOXARIFADO", "3"}})
      ->before = corpoEm400;
  rows("itens_devolucao_castrel_quimica", 5,
       {{0, "CODIGO_PRODUTO", "1234"}, {1, "VALOR_IPI", "0"}, {1, "ALIQUOTA_IPI", "0"},
        {4, "OBSERVACAO", std::string(10, 'B') + std::string(120, 'A')}})
      ->before = corpoEm400;
  // Each piece alone: 130 characters from its start, numbered in CODIGO_ALMOXARIFADO for the order.
  rows("observacao_corpo_devolucao_castrel", 1,
       {{0, "OBSERVACAO", std::string(130, 'C')}, {0, "CODIGO_ALMOXARIFADO", "1"}})->before = corpoEm400;
  rows("observacao_corpo_2_devolucao_castrel", 1,
       {{0, "OBSERVACAO", std::string(10, 'C') + std::string(120, 'B')}, {0, "CODIGO_ALMOXARIFADO", "2"}})
      ->before = corpoEm400;
  rows("observacao_corpo_3_devolucao_castrel", 1,
       {{0, "OBSERVACAO", std::string(10, 'B') + std::string(120, 'A')}, {0, "CODIGO_ALMOXARIFADO", "3"}})
      ->before = corpoEm400;
  // Lusvar: the entry invoice's own rural property wins over the customer's columns, its CNPJ over the CGC; the
  // items quantity times price whatever the unit, Lusvar novo with the outgoing item's IPI.
  rows("cabecalho_devolucao_lusvar", 1,
       {{0, "OBSERVACAO", "Produto avariado"}, {0, "QUANTIDADE_VOLUMES", "0"},
        {0, "RAZAO_SOCIAL_CLIENTE", "Açougue São João Ltda"}, {0, "ENDERECO_CLIENTE", "Rua das Flores 12"},
        {0, "CGC_CLIENTE", "12345678000190"}, {0, "SITUACAO_DEVOLUCAO", "G"}, {0, "SITUACAO", "G"}});
  Case* lusvarPropriedade = rows("cabecalho_devolucao_lusvar", 1,
       {{0, "ENDERECO_CLIENTE", "Estrada Velha"}, {0, "BAIRRO_CLIENTE", "Centro"}, {0, "CIDADE_CLIENTE", "Dourados"},
        {0, "UF_CLIENTE", "MS"}, {0, "CGC_CLIENTE", "12345678000190"}, {0, "FONE_CLIENTE", "1133334444"},
        {0, "USO_INTERNO", "S"}});
  // The second case of this file needs a suffix. It follows the path on which the entry invoice
  // names a property of its own.
  lusvarPropriedade->variant = "propriedade";
  // Property 60 has neither a district nor a CNPJ. The expected row therefore mixes both sources:
  // street, city and state of the property, but the customer's "Centro" and tax number where the
  // property has NULL.
  lusvarPropriedade->before = [](Fixture& f) {
    f.conn->execute("UPDATE VORNA_MAT.NOTA_ENTRADA SET ID_PROPRIEDADE_RURAL = 60, USO_INTERNO = 'S' "
                    "WHERE SEQUENCIAL_NOTA_ENTRADA = 3001");
  };
  // The return has quantity 2 and weight 3 at a price of 50. The total of 100 shows that the
  // quantity is used, as the weight would give 150.
  rows("itens_devolucao_lusvar", 1, {{0, "CODIGO_PRODUTO", "1234"}, {0, "VALOR_TOTAL_PRODUTO", "100"},
                                     {0, "ID_DEVOLUCAO_CLIENTE_ITEM", "821"}, {0, "NOTA_SAIDA", "4711"}});
  rows("itens_devolucao_lusvar_novo", 1, {{0, "CODIGO_PRODUTO", "1234"}, {0, "VALOR_TOTAL_PRODUTO", "100"},
                                          {0, "NOTA_SAIDA", "4711"}});
  exec("avanca_sequencia_devolucao", {{seq1, "4800"}}, {{"NOTA", num(4800)}, {"EMPRESA", num(1)}});
  // JorvelNorte and Rulmet: the model's main query with the return's observation, no volume sum, no entry time or
  // return kind; Rulmet with the tax substitution.
  rows("cabecalho_devolucao_jorvelnorte", 1,
       {{0, "OBSERVACAO", "Produto avariado"}, {0, "QUANTIDADE_VOLUMES", "0"}, {0, "VALOR_TOTAL_IPI", "0"},
        {0, "RAZAO_SOCIAL_CLIENTE", "1010 - Açougue São João"}});
  rows("cabecalho_devolucao_propriedade_jorvelnorte", 1,
       {{0, "ENDERECO_CLIENTE", "Sítio D'Ávila"}, {0, "OBSERVACAO", "Produto avariado"}}, propriedade);
  rows("cabecalho_devolucao_rulmet", 1,
       {{0, "OBSERVACAO", "Produto avariado"}, {0, "QUANTIDADE_VOLUMES", "0"}, {0, "BASE_ICMS_SUBSTITUICAO", "0"}});
  rows("cabecalho_devolucao_propriedade_rulmet", 1,
       {{0, "ENDERECO_CLIENTE", "Sítio D'Ávila"}, {0, "IMPOSTO_ICMS_SUBSTITUICAO", "0"}}, propriedade);
  rows("itens_devolucao_jorvelnorte", 1, {{0, "CODIGO_PRODUTO", "1234"}, {0, "ID_DEVOLUCAO_CLIENTE_ITEM", "821"}});
  rows("referencias_devolucao_nevrak", 1, {{0, "NOTA_SAIDA", "4711"}, {0, "DATA_EMISSAO", "14/12/2026"}});
  exec("atualiza_devolucao_impressa_nevrak",
       {{devolucao, "I"},
        {"SELECT NUMERO_NOTA_ENTRADA FROM VORNA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 801", "62"},
        {seq1, "4711"}},
       {{"NOTA", num(62)}});
  rows("referencias_devolucao", 1, {{0, "NOTA_SAIDA", "4711"}, {0, "DATA_EMISSAO", "14/12/2026"}});
  // Entry invoice 61 of the fixture is in series 6, so the next number of that series is 62.
  rows("numero_serie6_devolucao", 1, {{0, "NUMERO_NOTA", "62"}});
  // Mavrel: the program's tag in every statement, the carrier's entity type beside its columns.
  rows("cabecalho_devolucao_mavrel", 1,
       {{0, "OBSERVACAO", "Produto avariado"}, {0, "TIPO_PESSOA_TRANSP", ""}, {0, "VALOR_TOTAL_IPI", "0"}});
  rows("cabecalho_devolucao_propriedade_mavrel", 1,
       {{0, "ENDERECO_CLIENTE", "Sítio D'Ávila"}, {0, "TIPO_PESSOA_TRANSP", ""}}, propriedade);
  rows("propriedade_rural_devolucao_mavrel", 1, {{0, "BAIRRO", "0"}, {0, "INSCRICAO_PRODUTOR", "283"}});
  // Helvan and Garvo: the main query with the client's SUFRAMA validity; the items with the order item's description
  // and billing unit, the reverse operation code, the discount rows' amounts and the SUFRAMA row of a category that
  // validates it; the ICMS observations of the outgoing invoice without their carriage returns.
  rows("cabecalho_devolucao_helvan", 1,
       {{0, "OBSERVACAO", "Produto avariado"}, {0, "DATA_VALIDADE_SUFRAMA", "31/12/2027"}, {0, "VALOR_TOTAL_IPI", "0"}})
      ->before = [](Fixture& f) {
    f.conn->execute("UPDATE VORNA_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = TO_DATE('31/12/2027', 'DD/MM/YYYY') "
                    "WHERE CODIGO_CLIENTE = 100");
  };
  rows("cabecalho_devolucao_propriedade_helvan", 1,
       {{0, "ENDERECO_CLIENTE", "Sítio D'Ávila"}, {0, "OBSERVACAO", "Produto avariado"}}, propriedade);
  // Prepares what the item query joins: the operation code 5101 of the ICMS group, its reverse
  // code 1202.1, and an order item with a description and billing unit of its own. Those then take
  // the place of the product's description in the expected row.
  const auto pedidoFaturado = [](Fixture& f) {
    f.conn->execute("UPDATE VORNA_VEN.ITEM_GRUPO_ICMS SET CODIGO_NATUREZA_OPERACAO = 5101");
    f.conn->execute("UPDATE VORNA_MAT.NATUREZA_OPERACAO SET CODIGO_NATUREZA_REVERSA = 1202.1 "
                    "WHERE CODIGO_NATUREZA_OPERACAO = 5101");
    f.conn->execute("UPDATE VORNA_VEN.ITEM_PEDIDO SET DESCRICAO_FATURAMENTO = 'Picanha fatiada', "
                    "UNIDADE_MEDIDA_FATURAMENTO = 'UN' WHERE SEQUENCIAL_ITEM_PEDIDO = 710");
  };
  rows("itens_devolucao_helvan", 3,
       {{0, "CODIGO_PRODUTO", "1234"}, {0, "DESCRICAO_PRODUTO", "Picanha fatiada"}, {0, "VALOR_TOTAL_PRODUTO", "100"},
        {0, "CODIGO_NATUREZA_OPERACAO", " 1202.1"}, {0, "CLASSIFICACAO_FISCAL", "A"}, {0, "CODIGO_UNIDADE_MEDIDA", "KG"},
        {0, "SEQUENCIAL_NOTA_SAIDA", "101"}, {1, "CODIGO_PRODUTO", ""}, {2, "CODIGO_PRODUTO", ""}})
      ->before = [pedidoFaturado](Fixture& f) {
    // The shared step is captured by value, not by reference, because the hook runs long after
    // cases() has returned and its locals are gone.
    pedidoFaturado(f);
    f.conn->execute("UPDATE VORNA_VEN.CATEGORIA_PEDIDO SET VALIDA_SUFRAMA = 1");
    // The registration ends on 14/12/2026, the fixed clock's own day, so the case sits on the last
    // day on which it may count.
    f.conn->execute("UPDATE VORNA_FIN.CLIENTE SET SUFRAMA = '200123456', DATA_VALIDADE_SUFRAMA = "
                    "TO_DATE('14/12/2026', 'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 100");
  };
  // With a product billed in KG and no billing unit on the order item, the weight counts: 3 times
  // 50 is 150, against 100 in the Helvan case. The operation code is " 1202" with a blank in
  // front, and no decimal as the reverse code has none.
  rows("itens_devolucao_garvo", 2,
       {{0, "CODIGO_NATUREZA_OPERACAO", " 1202"}, {0, "VALOR_TOTAL_PRODUTO", "150"}, {1, "VALOR_TOTAL_PRODUTO", "75"},
        {1, "DESCRICAO_PRODUTO", "DESCONTO DE 5.00% (Art. 84 do anexo I do RICMS)"}, {1, "CODIGO_PRODUTO", ""}})
      ->before = [](Fixture& f) {
    f.conn->execute("UPDATE VORNA_VEN.ITEM_GRUPO_ICMS SET CODIGO_NATUREZA_OPERACAO = 5101");
    f.conn->execute("UPDATE VORNA_MAT.NATUREZA_OPERACAO SET CODIGO_NATUREZA_REVERSA = 1202 "
                    "WHERE CODIGO_NATUREZA_OPERACAO = 5101");
    // Only the discount of 5 % becomes "SF", the kind for which the expected text quotes the
    // regulation. The other one, of type "ES", gives no row, so two rows remain.
    f.conn->execute("UPDATE VORNA_MAT.NOTA_SAIDA_DESCONTO SET TIPO = 'SF' WHERE TIPO = 'PR'");
    f.conn->execute("UPDATE VORNA_FIN.CLIENTE SET SUFRAMA = '200123456', DATA_VALIDADE_SUFRAMA = "
                    "TO_DATE('13/12/2026', 'DD/MM/YYYY') WHERE CODIGO_CLIENTE = 100");
  };
  rows("observacoes_icms_devolucao_helvan", 1, {{0, "OBSERVACAO", "Diferimento parcial"}})->before = [](Fixture& f) {
    f.conn->execute("UPDATE VORNA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'Diferimento' || CHR(13) || ' parcial'");
  };
  exec("atualiza_devolucao_impressa_mavrel",
       {{devolucao, "I"},
        {"SELECT NUMERO_NOTA_ENTRADA FROM VORNA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 801", "62"},
        {seq1, "4711"}},
       {{"NOTA", num(62)}});
  // This is the number of volumes of outgoing invoice 101, not the quantity returned.
  rows("volumes_devolucao", 1, {{0, "VOLUMES", "10"}});
  exec("marca_devolucao_impressa", {{devolucao, "I"}});
  rows("referencias_devolucao_propriedade", 1, {{0, "NOTA_SAIDA", "4711"}, {0, "ID_PROPRIEDADE_RURAL", ""}});
  // Read from the VORNA_AGR schema, where property 60 has a name and another registration,
  // "28.300.111-2". The other property statements expect "283" for the same key, so the schemas
  // must not be mixed up.
  rows("propriedade_rural_agricola", 1, {{0, "ENDERECO", "Fazenda Boa Vista-Estrada Velha"}, {0, "BAIRRO", " "},
                                         {0, "INSCRICAO_PRODUTOR", "28.300.111-2"}});
  // Account row 5001 is the one that return item 821 points to. It has no document in the fixture
  // and must receive the return's new number.
  exec("atualiza_devolucao_conta_corrente",
       {{devolucao, "I"},
        {"SELECT DOCUMENTO FROM VORNA_VEN.CONTA_CORRENTE_PRODUTO WHERE SEQUENCIAL_CONTA_CORRENTE = 5001", "62"}},
       {{"NOTA", num(62)}});

  rows("cabecalho_devolucao_orvante", 1,
       {{0, "NOTA_ENTRADA", "61"}, {0, "OBSERVACAO", "Produto avariado"}, {0, "ENDERECO_CLIENTE", "Rua das Flores 12"},
        {0, "DESCRICAO_NATUREZA_OPERACAO", "Devolução de venda"}, {0, "BASE_ICMS", "100"},
        {0, "RAZAO_SOCIAL_TRANSPORTADORA", "O PROPRIO"}, {0, "CGC_CLIENTE", "12345678000190"}});
  rows("cabecalho_devolucao_pelgar", 1, {{0, "TIPO_NOTA", "N"}, {0, "SITUACAO_DEVOLUCAO", "G"}, {0, "NOTA_ENTRADA", "61"}});
  // Pelgar's return items: the product rows with the classification and ICMS group of the material's unit product,
  // the product's observation and its batches, the tax group's observation once, the references row as a bound text.
  const auto materialPelgar = [](Fixture& f) {
    // The product has no material, line or observation in the fixture, and the Pelgar query needs
    // them all. The line gives the "/Bovinos" behind the description, and the observation is what
    // the batch list is added to.
    f.conn->execute("UPDATE VORNA_VEN.PRODUTO SET OBSERVACAO = 'Manter refrigerado', CODIGO_MATERIAL = 1, "
                    "SEQUENCIAL_LINHA = 1, QUANTIDADE_CAIXA = 1 WHERE SEQUENCIAL_PRODUTO = 300");
    f.conn->execute("INSERT INTO VORNA_MAT.GRUPO (CODIGO_GRUPO, DESCRICAO) VALUES (1, 'Carnes')");
    f.conn->execute("INSERT INTO VORNA_MAT.FAMILIA (CODIGO_GRUPO, CODIGO_FAMILIA, DESCRICAO) VALUES (1, 1, 'Bovinos')");
    f.conn->execute("INSERT INTO VORNA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_GRUPO, CODIGO_FAMILIA, "
                    "CODIGO_UNIDADE_MEDIDA) VALUES (1, 1, 1, 'KG')");
    f.conn->execute("INSERT INTO VORNA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (1, 'Bovinos')");
    // Row 5001 is the batch of return item 821, so its number is what follows "Lotes:" in the
    // expected text.
    f.conn->execute("UPDATE VORNA_VEN.CONTA_CORRENTE_PRODUTO SET NUMERO_LOTE = 'L-01' WHERE SEQUENCIAL_CONTA_CORRENTE = 5001");
  };
  rows("itens_devolucao_pelgar", 3,
       {{0, "DESCRICAO_PRODUTO", "Picanha bovina/Bovinos"}, {0, "OBSERVACAO_PRODUTO", "Manter refrigerado     Lotes: L-01"},
        {0, "CODIGO_CLASSIFICACAO", "A"}, {0, "ALIQUOTA_ICMS", "12"}, {0, "VALOR_TOTAL_PRODUTO", "100"},
        {0, "OBSERVACAO", ""}, {1, "OBSERVACAO", "Diferimento parcial"}, {1, "CODIGO_PRODUTO", ""},
        {2, "OBSERVACAO", "DEVOLUCAO REFERENTE NF(s): 4711"}},
       {{"REFERENCIAS", txt("DEVOLUCAO REFERENTE NF(s): 4711")}})
      ->before = materialPelgar;
  // The product and observation branches run alone as well.
  rows("produtos_devolucao_pelgar", 1, {{0, "DESCRICAO_PRODUTO", "Picanha bovina/Bovinos"}, {0, "OBSERVACAO", ""}})
      ->before = materialPelgar;
  rows("observacoes_icms_devolucao_pelgar", 1, {{0, "OBSERVACAO", "Diferimento parcial"}, {0, "CODIGO_PRODUTO", ""}})
      ->before = materialPelgar;
  // Three batches: the first and the last; no references: the row's text is NULL.
  Case* pelgarTresLotes = rows("itens_devolucao_pelgar", 3,
       {{0, "OBSERVACAO_PRODUTO", "Manter refrigerado     Lotes: L-01, ..., L-03"}, {2, "OBSERVACAO", ""}},
       {{"REFERENCIAS", txt("")}});
  pelgarTresLotes->variant = "tres_lotes";
  pelgarTresLotes->before = [materialPelgar](Fixture& f) {
    materialPelgar(f);
    // The batches are linked in the order L-01, L-03, L-02. The expected "L-01, ..., L-03" can
    // then come only from sorting them by number, since the order of the rows would end with L-02.
    f.conn->execute("UPDATE VORNA_VEN.CONTA_CORRENTE_PRODUTO SET NUMERO_LOTE = 'L-03' WHERE SEQUENCIAL_CONTA_CORRENTE = 5002");
    f.conn->execute("INSERT INTO VORNA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, NUMERO_LOTE) VALUES (5003, 'L-02')");
    f.conn->execute("INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM, SEQUENCIAL_CONTA_CORRENTE) "
                    "VALUES (821, 5002)");
    f.conn->execute("INSERT INTO VORNA_VEN.DEVOLUCAO_CLIENTE_ITEM_LOTE (ID_DEVOLUCAO_CLIENTE_ITEM, SEQUENCIAL_CONTA_CORRENTE) "
                    "VALUES (821, 5003)");
  };
  exec("atualiza_devolucao_impressa_pelgar",
       {{devolucao, "I"},
        {"SELECT NUMERO_NOTA_ENTRADA FROM VORNA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 801", "62"},
        {seq1, "4711"}},
       {{"NOTA", num(62)}});
  exec("avanca_sequencia_devolucao_pelgar", {{seq1, "4800"}}, {{"NOTA", num(4800)}, {"EMPRESA", num(1)}});
  rows("itens_devolucao_orvante", 1,
       {{0, "VALOR_TOTAL_PRODUTO", "100"}, {0, "CODIGO_PRODUTO", "1234"}, {0, "CODIGO_CLASSIFICACAO", "A"},
        {0, "QUANTIDADE", "2"}, {0, "ALIQUOTA_ICMS", "12"}});
  // Orvante with the rural property's address bound in place of the customer's; its own line split of the
  // references.
  rows("cabecalho_devolucao_propriedade_orvante", 1,
       {{0, "ENDERECO_CLIENTE", "Sítio D'Ávila"}, {0, "INSCRICAO_ESTADUAL_CLIENTE", "0"}, {0, "UF_CLIENTE", "MS"},
        {0, "OBSERVACAO", "Produto avariado"}, {0, "CGC_CLIENTE", "12345678000190"}},
       propriedade);
  rows("referencias_devolucao_orvante", 1, {{0, "NOTA_SAIDA", "4711"}, {0, "DATA_EMISSAO", "14/12/2026"}});

  // Certificates and guides.
  rows("produtos_comestiveis", 1, {{0, "COMESTIVEL", "1"}}, {{"NOTA_SAIDA", num(4711)}});
  // The expected company is number 3, although the default company parameter is 1, so the choice
  // is made inside the statement.
  rows("razao_social_empresa", 1, {{0, "RAZAO_SOCIAL", "Curtume Três Ltda"}});
  // The guide's re-sort: the window's query (here a sample ordered by description) wrapped and ordered by product.
  rows("relatorio_por_produto", 2,
       {{0, "PRODUTO", "1000"}, {0, "DESCRICAO", "Serviço de desossa"}, {1, "PRODUTO", "1234"},
        {1, "DESCRICAO", "Embalagem"}})
      ->before = [](Fixture& f) {
    // With code 1000 on the service and 1234 on the packaging, the order by product is the
    // opposite of the order by description. If the outer sort were lost, "Embalagem" would come
    // first and the case would fail.
    f.conn->execute("UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET CODIGO_PRODUTO = 1000 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 1");
  };

  rows("cabecalho_nota_avulsa_xandor", 2,
       {{0, "RAZAO_SOCIAL_CLIENTE", "Açougue São João Ltda"}, {0, "ENDERECO_CLIENTE", "Rua das Flores 12"},
        {0, "CGC_CLIENTE", "12345678000190"}, {0, "RAZAO_SOCIAL_TRANSPORTADORA", "Transportes Rápidos"},
        {0, "CODIGO_NATUREZA_OPERACAO", "5101"}, {0, "RAMO_ATIVIDADE", "Varejo"},
        {1, "RAZAO_SOCIAL_TRANSPORTADORA", "O PROPRIO"}});
  // An item of quantity 0 with a discount value and no percentage: its percentage is 0, never a division by 0.
  rows("linhas_nota_avulsa_xandor", 6,
       {{0, "TIPO", "I"}, {1, "PERCENTUAL_DESCONTO", "0"}, {2, "TIPO", "D"}, {2, "DESCRICAO", "DESCONTO PROMOCIONAL"},
        {2, "VALOR_UNITARIO", "5"}, {3, "DESCRICAO", "(#) DESCONTO ESPECIAL"}, {4, "TIPO", "T"},
        {4, "DESCRICAO", "C/APRES"}, {5, "DESCRICAO", "13/01/2027"}, {5, "VALOR_UNITARIO", "750"}})
      ->before = [](Fixture& f) {
    // Quantity 0 together with a discount value and no percentage is the input that would divide
    // by 0 if the percentage were worked out from the item's amount.
    f.conn->execute("UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET QUANTIDADE = 0, DESCONTO_PERCENTUAL = 0, "
                    "DESCONTO_VALOR = 5 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 2");
    // The fixture ties titles to invoices through a relation table. This statement reads the
    // invoice key on the title itself, so the hook fills it.
    f.conn->execute("UPDATE VORNA_FIN.TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = 101");
    // A title without a due date must print as "C/APRES". Title 2001 prints its current due date,
    // 13/01/2027, and not the original one. Two items, two discounts and two titles make the six
    // rows.
    f.conn->execute("UPDATE VORNA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = NULL WHERE SEQUENCIAL_TITULO_RECEBER = 2002");
  };
  rows("proxima_nota_serie_u", 1, {{0, "PROXIMA_NOTA", "4712"}})->before = [](Fixture& f) {
    f.conn->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET SERIE = 'U' WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  };
  rows("cabecalho_nota_avulsa", 1,
       {{0, "NOME_CLIENTE", "1010 - Açougue São João"}, {0, "ENDERECO_CLIENTE", "Rua das Flores 12"},
        {0, "CGC_CLIENTE", "12345678000190"}, {0, "INSCRICAO_ESTADUAL_CLIENTE", "110042490114"},
        {0, "HORA_SAIDA", "10:30:00"}, {0, "RAZAO_SOCIAL_EMPRESA", "Frigorífico Vorna Ltda"},
        {0, "DESCRICAO_CATEGORIA", "Venda"}, {0, "RAZAO_SOCIAL_TRANSPORTADORA", "Transportes Rápidos"},
        {0, "BASE_ICMS", "1500"}, {0, "VALOR_TOTAL_IPI", ""}, {0, "CIDADE_CLIENTE", "São Paulo"},
        {0, "BAIRRO_CLIENTE", "Centro"}})
      ->before = [](Fixture& f) { f.conn->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 102"); };

  rows("cabecalho_nota_avulsa_lomber", 1,
       {{0, "NOME_CLIENTE", "1010 - Açougue São João"}, {0, "VALOR_ICMS_SUBSTITUICAO", "0"}, {0, "BASE_ICMS", "1500"}})
      ->before = [](Fixture& f) { f.conn->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 102"); };
  // The self-numbering forms: the entity's name alone, a rural property's description and district where it has
  // them (invoice 102's property), or its street and number and no district.
  rows("cabecalho_nota_avulsa_kelmor", 2,
       {{0, "NOME_CLIENTE", "Açougue São João"}, {0, "ENDERECO_CLIENTE", "Rua das Flores 12"},
        {0, "BAIRRO_CLIENTE", "Centro"}, {1, "ENDERECO_CLIENTE", "Fazenda Boa Vista, gleba 2"},
        {1, "BAIRRO_CLIENTE", "Zona Rural"}, {0, "BASE_ICMS", "1500"}})
      ->before = [](Fixture& f) {
    // Gives the property a description and a district, which the form prefers. The next case
    // leaves them NULL and gets the street with its number, "Estrada Velha km 5", and an empty
    // district.
    f.conn->execute("UPDATE VORNA_PEC.PROPRIEDADE_RURAL SET DESCRICAO = 'Fazenda Boa Vista, gleba 2', "
                    "BAIRRO = 'Zona Rural' WHERE ID_PROPRIEDADE_RURAL = 60");
  };
  rows("cabecalho_nota_avulsa_jorvel", 2,
       {{0, "NOME_CLIENTE", "Açougue São João"}, {1, "ENDERECO_CLIENTE", "Estrada Velha km 5"},
        {1, "BAIRRO_CLIENTE", ""}});
  // Item 2 is stored with quantity 5 and price 100, but its unit is "0". For such an item the
  // forms print 0 for both.
  rows("itens_nota_avulsa_kelmor", 2,
       {{0, "DESCRICAO", "Serviço de desossa"}, {0, "QUANTIDADE", "2"}, {0, "CODIGO_UNIDADE_MEDIDA", "KG"},
        {1, "QUANTIDADE", "0"}, {1, "VALOR_UNITARIO", "0"}, {1, "CODIGO_UNIDADE_MEDIDA", "0"}});
  // Pelgar's form: the entity's name alone and no district with a rural property; the item's product observation,
  // its material's batch control and its line.
  rows("cabecalho_nota_avulsa_pelgar", 2,
       {{0, "NOME_CLIENTE", "Açougue São João"}, {0, "ENDERECO_CLIENTE", "Rua das Flores 12"},
        {0, "BAIRRO_CLIENTE", "Centro"}, {0, "CGC_CLIENTE", "12345678000190"}, {1, "BAIRRO_CLIENTE", ""},
        {1, "RAZAO_SOCIAL_TRANSPORTADORA", "O PROPRIO"}, {0, "BASE_ICMS", "1500"}});
  rows("itens_nota_avulsa_pelgar", 2,
       {{0, "DESCRICAO", "Serviço de desossa"}, {0, "OBSERVACAO", "Manter refrigerado"},
        {0, "UTILIZA_LOTE_VALIDADE", "S"}, {0, "NOME_LINHA", "Bovinos"}, {1, "QUANTIDADE", "0"},
        {1, "VALOR_UNITARIO", "0"}})
      ->before = [](Fixture& f) {
    f.conn->execute("UPDATE VORNA_VEN.PRODUTO SET OBSERVACAO = 'Manter refrigerado', CODIGO_MATERIAL = 1, "
                    "SEQUENCIAL_LINHA = 1 WHERE SEQUENCIAL_PRODUTO = 300");
    f.conn->execute("INSERT INTO VORNA_MAT.V_MATERIAL (CODIGO_MATERIAL, UTILIZA_LOTE_VALIDADE) VALUES (1, 'S')");
    f.conn->execute("INSERT INTO VORNA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (1, 'Bovinos')");
  };
  // Pelgar's sister forms, untagged: the rural property's address alone; Opraxe's service tax, its items by kind
  // (products first); their mark.
  rows("cabecalho_nota_avulsa_prevel", 2,
       {{0, "ENDERECO_CLIENTE", "Rua das Flores 12"}, {1, "ENDERECO_CLIENTE", "Estrada Velha"},
        {1, "BAIRRO_CLIENTE", ""}, {0, "BASE_ICMS", "1500"}});
  // Invoice 101 has an ISS row of 50. Invoice 102 has none, and its column is expected empty and
  // not as 0.
  rows("cabecalho_nota_avulsa_opraxe", 2,
       {{0, "ENDERECO_CLIENTE", "Rua das Flores 12"}, {1, "ENDERECO_CLIENTE", "Estrada Velha"},
        {0, "VALOR_ISS", "50"}, {1, "VALOR_ISS", ""}});
  rows("itens_nota_avulsa_prevel", 2, {{0, "DESCRICAO", "Serviço de desossa"}, {1, "QUANTIDADE", "0"}});
  // The same items in another order: Prevel starts with item 1, the service, while Opraxe sorts by
  // kind and puts the product, kind "P", before the service, kind "S".
  rows("itens_nota_avulsa_opraxe", 2,
       {{0, "TIPO", "P"}, {0, "DESCRICAO", "Embalagem"}, {1, "TIPO", "S"}, {1, "DESCRICAO", "Serviço de desossa"}});
  exec("marca_nota_avulsa_impressa_opraxe_prevel", {{nota("SITUACAO"), "I"}})->after = [](Fixture& f) {
    EXPECT_FALSE(f.conn->engineTransactionOpen());
  };
  rows("cabecalho_nota_avulsa_tolvern", 1,
       {{0, "NOME_CLIENTE", "1010 - Açougue São João"}, {0, "BASE_ICMS", "1500"}, {0, "VALOR_TOTAL_IPI", ""}})
      ->before = [](Fixture& f) { f.conn->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 102"); };
  // The item's own unit, not its product's unit of weight.
  rows("itens_nota_avulsa_tolvern", 2,
       {{0, "DESCRICAO", "Serviço de desossa"}, {0, "CODIGO_UNIDADE_MEDIDA", "CX"}, {0, "CODIGO_CLASSIFICACAO", "A"},
        {1, "CODIGO_UNIDADE_MEDIDA", "0"}})
      ->before = [](Fixture& f) {
    // The product's unit is KG. Giving the item another one, CX, is what lets the case tell the
    // two sources apart.
    f.conn->execute("UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET CODIGO_UNIDADE_MEDIDA = 'CX' "
                    "WHERE DESCRICAO = 'Serviço de desossa'");
  };
  // Mavrel: the carrier's kind of entity; the items, then the body observation in slices of 130 (none beyond 390).
  rows("cabecalho_nota_avulsa_mavrel", 1,
       {{0, "NOME_CLIENTE", "1010 - Açougue São João"}, {0, "TIPO_PESSOA_TRANSP", "J"}, {0, "BASE_ICMS", "1500"}})
      ->before = [](Fixture& f) { f.conn->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 102"); };
  rows("itens_nota_avulsa_mavrel", 5,
       {{0, "DESCRICAO", "Serviço de desossa"}, {0, "CODIGO_UNIDADE_MEDIDA", "KG"}, {0, "OBSERVACAO_CORPO", ""},
        {1, "QUANTIDADE", "0"}, {2, "CODIGO_PRODUTO", ""}, {2, "QUANTIDADE", "0"},
        {4, "OBSERVACAO_CORPO", std::string(130, 'C')}})
      ->before = [](Fixture& f) {
    // The text has 400 characters and three slices take 390. The third slice is expected as 130 C,
    // so the last ten of the 140 are not printed and no fourth slice appears.
    f.conn->execute("UPDATE VORNA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = RPAD('A', 130, 'A') || RPAD('B', 130, 'B') || "
                    "RPAD('C', 140, 'C') WHERE SEQUENCIAL_NOTA_SAIDA = 101");
  };
  // Castrel's and Dorvik's: the invoice query without the carrier's kind, the sister's with the customer's ICMS
  // regime; the items with their own unit (Castrel's with their type, the sister's IPI under names of its own,
  // Dorvik's without the IPI value); the sister's ICMS-group texts by regime (0: every customer; 1: those in the
  // regime; any other: none).
  Case* castrel = rows("cabecalho_nota_avulsa_sem_empresa", 1,
                       {{0, "NOME_CLIENTE", "1010 - Açougue São João"},
                        {0, "RAZAO_SOCIAL_TRANSPORTADORA", "Transportes Rápidos"}, {0, "BASE_ICMS", "1500"}});
  // The file has a further case below, with both invoices and a missing company; the suffix keeps
  // the names different.
  castrel->variant = "castrel_dorvik";
  castrel->before = [](Fixture& f) { f.conn->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 102"); };
  rows("cabecalho_nota_avulsa_castrel_quimica", 1,
       {{0, "NOME_CLIENTE", "1010 - Açougue São João"}, {0, "REGIME_RICMS_DECRETO_49113", "1"}})
      ->before = [](Fixture& f) {
    f.conn->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 102");
    f.conn->execute("UPDATE VORNA_FIN.CLIENTE SET REGIME_RICMS_DECRETO_49113 = 1");
  };
  rows("itens_nota_avulsa_castrel", 2,
       {{0, "DESCRICAO", "Serviço de desossa"}, {0, "TIPO", "S"}, {0, "CODIGO_UNIDADE_MEDIDA", "KG"},
        {1, "TIPO", "P"}, {1, "QUANTIDADE", "0"}, {1, "CODIGO_UNIDADE_MEDIDA", "0"}});
  rows("itens_nota_avulsa_castrel_quimica", 2,
       {{0, "ALIQUOTA_IPI", "5"}, {0, "VALOR_IPI", "50"}, {0, "IPI", "5"}, {0, "CODIGO_UNIDADE_MEDIDA", "KG"},
        {1, "CODIGO_UNIDADE_MEDIDA", "0"}})
      ->before = [](Fixture& f) {
    f.conn->execute(
        "UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET IPI = 5, IPI_VALOR = 50 WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 1");
  };
  rows("itens_nota_avulsa_dorvik", 2,
       {{0, "DESCRICAO", "Serviço de desossa"}, {0, "CODIGO_UNIDADE_MEDIDA", "KG"}, {1, "QUANTIDADE", "0"},
        {1, "CODIGO_UNIDADE_MEDIDA", "0"}});
  rows("textos_grupo_icms_nota_avulsa_castrel_quimica", 1, {{0, "OBSERVACAO", "Diferimento parcial"}})
      ->before = [](Fixture& f) {
    // Customer 100 has regime 0, and so has the text of the fixture. The three rows added here,
    // with regimes 1, 2 and NULL, must all be left out, which leaves one row. The regime is put
    // into the SQL as it stands, so that NULL arrives as a real NULL.
    for (const char* regime : {"1", "2", "NULL"})
      f.conn->execute(std::string("INSERT INTO VORNA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_GRUPO_ICMS, DESTINO, "
                                  "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_SITUACAO_TRIBUTARIA, OBSERVACAO, "
                                  "REGIME_RICMS_DECRETO_49113) VALUES (1, 3, 1, '000', 'Regime ', ") +
                      regime + ")");
  };
  exec("atualiza_nota_avulsa_impressa_mavrel",
       {{nota("SITUACAO"), "I"}, {titulo(2001), "4800-1"}, {titulo(2002), "4800-2"}, {seq1, "4800"}});
  rows("icms_nota_avulsa", 1, {{0, "BASE_CALCULO", "1500"}, {0, "OBSERVACAO", "ICMS normal da opera"}});
  rows("ncm_nota_avulsa", 1, {{0, "CODIGO_CLASSIFICACAO", "A"}, {0, "CLASSIFICACAO_FISCAL", "02013000"}});
  rows("parcelas_nota_avulsa", 2, {{0, "DATA_VENCIMENTO", "12/01/2027"}, {0, "NUMERO_TITULO", "4700-1"}});
  rows("parcelas_texto_nota_avulsa", 2,
       {{0, "TOTAL_TITULOS", "2"}, {0, "VENCIMENTO", "12/01/2027"}, {1, "VENCIMENTO", "12/02/2027"},
        {1, "VALOR_PARCELA", "750"}});
  // In the order of the dates, not of their texts.
  Case* ordem = rows("parcelas_texto_nota_avulsa", 2, {{0, "VENCIMENTO", "15/01/2027"}, {1, "VENCIMENTO", "01/02/2027"}});
  // As texts, "01/02/2027" sorts before "15/01/2027", while as dates it is the later one. The
  // default fixture has dates that sort alike both ways and cannot show this, hence the second
  // case.
  ordem->variant = "ordem_das_datas";
  ordem->before = [](Fixture& f) {
    f.conn->execute("UPDATE VORNA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = TO_DATE('15/01/2027', "
                    "'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 2001");
    f.conn->execute("UPDATE VORNA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO_ORIGINAL = TO_DATE('01/02/2027', "
                    "'DD/MM/YYYY') WHERE SEQUENCIAL_TITULO_RECEBER = 2002");
  };
  // The classification is the product's own text with dots, "0201.30.00". The ncm statements
  // expect "02013000" from the classification table instead.
  rows("itens_nota_avulsa", 2,
       {{0, "DESCRICAO", "Serviço de desossa"}, {0, "QUANTIDADE", "2"}, {0, "CODIGO_UNIDADE_MEDIDA", "KG"},
        {0, "CODIGO_CLASSIFICACAO", "A"}, {0, "CLASSIFICACAO_FISCAL", "0201.30.00"}, {1, "QUANTIDADE", "0"},
        {1, "VALOR_UNITARIO", "0"}, {1, "CODIGO_UNIDADE_MEDIDA", "0"}});
  rows("produtos_nota_avulsa", 1,
       {{0, "TIPO", "I"}, {0, "DESCRICAO", "Embalagem"}, {0, "CODIGO_UNIDADE_MEDIDA", "0"}, {0, "QUANTIDADE", "0"}});
  // Yeltar's services: the operation code as text, with its first decimal only when it has one.
  rows("servicos_nota_avulsa", 2,
       {{0, "SEQUENCIAL_ITEM_NOTA_SERVICO", "1"}, {0, "TIPO", "I"}, {0, "DESCRICAO", "Serviço de desossa"},
        {0, "CODIGO_NATUREZA_OPERACAO", " 5933"}, {0, "VALOR_UNITARIO", "500"}, {0, "CODIGO_CLASSIFICACAO", "0"},
        {0, "CLASSIFICACAO_FISCAL", ""}, {1, "CODIGO_NATUREZA_OPERACAO", " 5933.1"}, {1, "QUANTIDADE", "0"}})
      ->before = [](Fixture& f) {
    // Item 1 gets a code without decimals and the new item 3 one with a decimal, so both shapes of
    // the text are seen. Item 3 also has unit "0", and its quantity of 1 is printed as 0.
    f.conn->execute("UPDATE VORNA_MAT.ITEM_NOTA_SERVICO SET CODIGO_NATUREZA_OPERACAO = 5933 "
                    "WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 1");
    f.conn->execute("INSERT INTO VORNA_MAT.ITEM_NOTA_SERVICO (SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
                    "TIPO, VALOR_TOTAL, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, CODIGO_UNIDADE_MEDIDA, "
                    "CODIGO_NATUREZA_OPERACAO) VALUES (3, 101, 'S', 80, 'Frete', 1, 80, '0', 5933.1)");
  };
  // Without the issuing company: an invoice whose company has no row prints as well.
  rows("cabecalho_nota_avulsa_sem_empresa", 2,
       {{0, "NOME_CLIENTE", "1010 - Açougue São João"}, {0, "BASE_ICMS", "1500"}, {1, "CODIGO_EMPRESA", "6"}})
      ->before = [](Fixture& f) { f.conn->execute("DELETE VORNA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 6"); };
  // Quessen's: a base of 0 where the invoice's ICMS is 0 (invoice 102 here), a blank carrier name without a carrier.
  rows("cabecalho_nota_avulsa_quessen", 2,
       {{0, "NOME_CLIENTE", "1010 - Açougue São João"}, {0, "BASE_ICMS", "1500"}, {0, "IMPOSTO_ICMS", "180"},
        {0, "RAZAO_SOCIAL_TRANSPORTADORA", "Transportes Rápidos"}, {1, "BASE_ICMS", "0"}, {1, "IMPOSTO_ICMS", "0"},
        {1, "RAZAO_SOCIAL_TRANSPORTADORA", " "}, {1, "CIDADE_CLIENTE", "Dourados"}})
      ->before = [](Fixture& f) {
    f.conn->execute("UPDATE VORNA_FIS.TRIBUTACAO_SAIDA SET IMPOSTO_DEBITADO = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 102");
  };
  rows("textos_grupo_icms_nota_avulsa", 1, {{0, "OBSERVACAO", "Diferimento parcial"}});
  rows("observacoes_grupo_icms_nota_avulsa", 1, {{0, "OBSERVACAO", "Diferimento parcial"}});
  rows("observacao_grupo_icms_nota", 1, {{0, "OBSERVACAO", "Diferimento parcial"}});
  rows("imposto_entrada_devolucao", 1, {{0, "CODIGO_NATUREZA_OPERACAO", "1202"}, {0, "IMPOSTO_CREDITADO", "12"}});

  // Invoice 101 is taken off the list, so the row is invoice 102 with its rural property: street
  // and number of the property, no district, no carrier, and freight type "F" as 2.
  rows("cabecalho_nota_avulsa_rulmet", 1,
       {{0, "NOTA_SAIDA", "4712"}, {0, "ENDERECO_CLIENTE", "Estrada Velha km 5"}, {0, "BAIRRO_CLIENTE", ""},
        {0, "INSCRICAO_CLIENTE", "283"}, {0, "CIDADE_CLIENTE", "Dourados"}, {0, "UF_CLIENTE", "MS"},
        {0, "CEP_CLIENTE", "79800-000"}, {0, "RAZAO_SOCIAL_TRANSPORTADORA", "O PROPRIO"}, {0, "BASE_ICMS", "800"},
        {0, "TIPO_FRETE", "2"}, {0, "NOME_CLIENTE", "1010 - Açougue São João"}})
      ->before = [](Fixture& f) { f.conn->execute("DELETE VORNA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 101"); };

  // Billing-type maintenance window.
  rows("empresas_permitidas", 2, {{0, "RAZAO_SOCIAL", "( 01) Frigorífico Vorna Ltda"}, {1, "CODIGO_EMPRESA", "6"}});
  // USUARIO has no default value, so a case whose statement uses it has to give it; load throws
  // otherwise.
  rows("permissao_usuario_pedidos", 1, {{0, "VISUALIZAR_PEDIDOS", "1"}}, {{"USUARIO", txt("VORNA")}});
  // The lists for filters begin with a row for "all", so one region gives two rows, and below two
  // conditions and two collection kinds give three each. The list for changing the kind has no
  // such row and gives two.
  rows("lista_regioes_venda", 2, {{0, "Nome", "< Todas >"}, {1, "Nome", "Capital"}});
  rows("lista_regioes_venda_usuario", 2, {{1, "Nome", "Capital"}});
  rows("regiao_venda_do_usuario", 1, {{0, "NOME", "Capital"}}, {{"SEQUENCIAL_REGIAO_VENDA", num(1)}});
  rows("lista_condicoes_pagamento", 3, {{0, "Descrição", "< Todas >"}, {1, "Descrição", "30/60 dias"}});
  rows("lista_especies_cobranca", 3, {{1, "Código", "3"}, {2, "Descrição", "Boleto"}});
  rows("lista_especies_cobranca_alteracao", 2, {{0, "Código", "3"}, {1, "Descrição", "Boleto"}});
  {
    // A 0 in a filter means no restriction, which the results show: orders with different
    // collection kinds, 3 and 4, come back together. The payment condition is bound as the text
    // "0", the other two as numbers.
    const std::map<std::string, Variant> filters = {
        {"DATA_INICIAL", Variant::fromDate(day(1, 12, 2026))}, {"DATA_FINAL", Variant::fromDate(day(14, 12, 2026))},
        {"REGIAO_VENDA", num(0)}, {"ESPECIE_COBRANCA", num(0)}, {"CONDICAO_PAGAMENTO", txt("0")}};
    // Of the four orders, 702 is cancelled and 703 belongs to a sales team, so 701 and 700 remain.
    // Order 701 is worth its weight of 8 times 10, which is 80. Order 700 has no weight stored and
    // takes 10 units of 2,5 on average, 25 times 12,5, which is 312,5. Together they make 392,5.
    // The formatted texts are padded on the left, and the blanks count.
    rows("pedidos_especie_cobranca", 2,
         {{0, "FLAG", "0"}, {0, "NUMERO_PEDIDO", "7002"}, {0, "SITUACAO_PED", "Pendente"}, {0, "VALOR_TOTAL", "80"},
          {1, "NUMERO_PEDIDO", "7001"}, {1, "SITUACAO_PED", "Aprovado"}, {1, "VALOR_TOTAL", "312,5"},
          {1, "CRIACAO", "10/12/2026 00:00:00"}, {1, "ESPECIE_COBRANCA_DETALHE", "3 - Carteira"},
          {1, "REGIAO_VENDA", "Capital"}, {1, "RAZAO_SOCIAL_REPRESENTANTE", "José Motorista"},
          {0, "VALOR_TOTAL_GERAL", "392,5"}, {0, "VALOR_TOTAL_GERAL_FORMATADO", "         392,500"},
          {1, "VALOR_TOTAL_FORMATADO", "         312,500"}},
         filters);
    // For kind 4 the count is 2 while the total is still 80, because of the orders of that kind
    // just 701 has an item.
    rows("totais_especie_cobranca", 2,
         {{0, "DESCRICAO_ESPECIE_COBRANCA", "Carteira"}, {0, "QTDE_COBRANCA", "1"}, {0, "VALOR_TOTAL", "312,5"},
          {1, "QTDE_COBRANCA", "2"}, {1, "VALOR_TOTAL", "80"}, {1, "VALOR_TOTAL_FORMATADO", "          80,000"}},
         filters);
  }
  // The log has three entries for order 700 and the one about its status must not appear. The
  // newest comes first. The key is bound as text, as the log stores keys of any table in a text
  // column.
  rows("historico_especie_cobranca", 2, {{0, "USUARIO", "MARIA"}, {0, "VALOR_ATUAL", "4"}, {1, "VALOR_ATUAL", "3"}},
       {{"SEQUENCIAL_PEDIDO", txt("700")}});
  // Order 700 is the one listed under key 1 of the scratch list. It goes from kind 3 to the
  // default parameter's kind 4.
  exec("altera_especie_cobranca_pedidos",
       {{"SELECT ID_ESPECIE_COBRANCA FROM VORNA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 700", "4"}});
  return c;
}

// The case's statement in a query, one SQL line per file line, its parameters bound.
void load(TQuery& q, const Case& k) {
  q.setDatabaseName("Data_Base");
  // resolveStatement asks for texts by name through this function, so the test decides where the
  // files are. A missing file is reported as no text, not as an empty one.
  const auto fileText = [](std::string_view name) -> std::optional<std::string> {
    const fs::path file = corpusFile(std::string(name));
    if (!fs::exists(file)) return std::nullopt;
    // Opened as binary so that the bytes come through unchanged on every platform, line ends
    // included; splitting into lines is left to resolveStatement.
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  for (const auto& line : resolveStatement(k.file, fileText)) q.SQL().Add(line);
  // The parameters are known to the query only after its SQL has been added, so this loop has to
  // come second. The case's own value goes before the default.
  for (int i = 0; i < q.ParamCount(); ++i) {
    TParam& p = q.Params(i);
    const std::string name = upper(p.Name());
    auto own = k.params.find(name);
    if (own != k.params.end()) {
      p.setValue(own->second);
      continue;
    }
    auto def = defaults().find(name);
    // A parameter without a value stops the case here. Left unbound it could run as NULL and give
    // an empty result that looks like a valid one.
    if (def == defaults().end()) throw std::runtime_error("no value for parameter " + p.Name());
    p.setValue(def->second);
  }
}

// What a case gives, as text: every field's name, type and text row by row, or the effect's checks; an error by
// its Oracle code.
std::vector<std::string> outcome(Fixture& f, const Case& k, std::string& message) {
  std::vector<std::string> out;
  try {
    // The hook is run inside the try block, so a fixture change that one engine refuses also
    // becomes a line of the outcome and shows as a difference.
    if (k.before) k.before(f);
    TQuery q;
    load(q, k);
    if (k.opens) {
      q.Open();
      out.push_back("rows " + std::to_string(q.RecordCount()));
      std::vector<std::string> rows, keys;
      for (q.First(); !q.Eof(); q.Next()) {
        // The sort keys are collected beside the rows, one for each row, and are used below to
        // find the ties. This holds only while the rows keep the order in which they came, so
        // tiesOn belongs to statements with an ORDER BY.
        if (!k.tiesOn.empty()) keys.push_back(q.FieldByName(k.tiesOn).AsString());
        std::string row;
        for (int i = 0; i < q.FieldCount(); ++i) {
          // The type is written down with the value, so a column that is a number on one engine
          // and a text on the other is found even when both print alike. NULL is spelled out to
          // keep it apart from an empty text.
          const TField& field = q.Fields()[i];
          row += field.FieldName() + " (" + std::to_string(static_cast<int>(field.DataType())) + ") = " +
                 (field.IsNull() ? std::string("NULL") : field.AsString()) + "\n";
        }
        rows.push_back(std::move(row));
      }
      // Without an ORDER BY the order of the rows is each engine's own (Oracle's too): compare them as a set.
      if (UpperCase(q.SQL().Text()).find("ORDER BY") == std::string::npos) std::sort(rows.begin(), rows.end());
      // Rows tied on the ORDER BY come in each engine's own order as well: compared as a set within each tie.
      for (std::size_t b = 0, e = 0; b < keys.size(); b = e) {
        // Finds the end of a run of equal keys. For the keys 2, 10, empty, empty the runs are row
        // 0, row 1 and rows 2 to 3, and just the last one is sorted. Without tiesOn there are no
        // keys and the outer loop does not run.
        for (e = b + 1; e < keys.size() && keys[e] == keys[b];) ++e;
        std::sort(rows.begin() + static_cast<std::ptrdiff_t>(b), rows.begin() + static_cast<std::ptrdiff_t>(e));
      }
      out.insert(out.end(), rows.begin(), rows.end());
    } else {
      q.ExecSQL();
      out.push_back("rows affected " + std::to_string(q.RowsAffected()));
      // The values read are recorded, not the expected ones: here the engines are compared with
      // each other, and the expected texts are CorpusTest's matter.
      for (const auto& e : k.effects) out.push_back(e.sql + " = " + f.value(e.sql));
      out.push_back(std::string("transaction open ") + (f.conn->engineTransactionOpen() ? "yes" : "no"));
    }
  } catch (const EDBEngineError& e) {
    // Only the code goes into the compared lines, as the wording may differ between the engines.
    // The text is handed back apart, for the failure message. Two engines that fail with the same
    // code count as equal here; that the statement works at all is what CorpusTest checks.
    out.push_back("error ORA-" + std::to_string(e.oracleCode()));
    message = e.what();
  } catch (const std::exception& e) {
    // Other errors have no Oracle code, so their text itself is compared and the separate message
    // stays empty.
    out.push_back(std::string("error ") + e.what());
  }
  return out;
}

// gtest prints a case by its statement's file.
void PrintTo(const Case& k, std::ostream* os) { *os << k.file; }

class CorpusTest : public ::testing::TestWithParam<Case> {};

// Runs each case on a fresh embedded database: fixture, before hook, statement, checks, after
// hook. A failed ASSERT or an exception in the statement ends the test at once, and the after hook
// is then not run.
TEST_P(CorpusTest, RunsOnTheHostSchema) {
  const Case& k = GetParam();
  Fixture f;
  if (k.before) k.before(f);
  const fs::path file = corpusFile(k.file);
  // Checked before load so that a misspelt file name is reported with the path that was tried.
  ASSERT_TRUE(fs::exists(file)) << file;

  TQuery q;
  ASSERT_NO_THROW(load(q, k));

  try {
    if (k.opens) {
      q.Open();
      if (k.rows >= 0) {
        EXPECT_EQ(q.RecordCount(), k.rows);
      }
      for (const auto& check : k.fields) {
        // Each check starts again from the first row, so the checks of a case may name the rows in
        // any order.
        q.First();
        for (int r = 0; r < check.row && !q.Eof(); ++r) q.Next();
        // Stops if the result has fewer rows than the check needs; reading on past the end would
        // compare a field of no row.
        ASSERT_FALSE(q.Eof()) << "row " << check.row;
        EXPECT_EQ(q.FieldByName(check.field).AsString(), check.text) << check.field << " of row " << check.row;
      }
    } else {
      q.ExecSQL();
      // Read on the statement's own connection, before the after hook, so effects count whether or
      // not the statement has committed them.
      for (const auto& e : k.effects) EXPECT_EQ(f.value(e.sql), e.text) << e.sql;
    }
  } catch (const std::exception& e) {
    FAIL() << k.file << ": " << e.what();
  }
  if (k.after) k.after(f);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // The name is the file's, with the variant behind it for a further
                           // case, such as parcelas_texto_nota_avulsa_ordem_das_datas. gtest takes
                           // letters, digits and underscores in these names and wants each one
                           // once, so file names and variants have to keep to that.
                           return info.param.variant.empty() ? info.param.file
                                                             : info.param.file + "_" + info.param.variant;
                         });

// Every statement gives on the database server what it gives on the embedded engine, value by value.
class CorpusOnBothEngines : public ::testing::TestWithParam<Case> {};

TEST_P(CorpusOnBothEngines, GiveEqualValues) {
  // Without a configured test server the comparison is skipped and not failed, so the embedded
  // suite can be run on its own.
  if (dbtest::testServer().empty()) GTEST_SKIP() << dbtest::kNoServer;
  const Case& k = GetParam();
  std::vector<std::string> embedded, server;
  std::string embeddedError, serverError;
  {
    // The block ends the embedded fixture before the server's is made. Both attach a database
    // under the same name, so they must not overlap.
    Fixture f;
    embedded = outcome(f, k, embeddedError);
  }
  {
    Fixture f(true);
    server = outcome(f, k, serverError);
    // Called after the outcome is taken, so what the hook does, a rollback for example, cannot
    // change the compared lines.
    if (k.after) k.after(f);
  }
  EXPECT_EQ(server, embedded) << "server: " << serverError << "\nembedded: " << embeddedError;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusOnBothEngines, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return info.param.variant.empty() ? info.param.file
                                                             : info.param.file + "_" + info.param.variant;
                         });

// Every statement of the corpus has its case above, so none is left unrun.
TEST(CorpusFiles, EveryFileHasACase) {
  // Holds each file name once, however many variants it has. The names are compared without folder
  // and extension, the way the cases write them.
  std::set<std::string> covered;
  for (const auto& k : cases()) covered.insert(k.file);
  for (const fs::path& dir : corpusDirs()) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      // Other files in the folders are passed over. The listing does not go into subfolders, just
      // as corpusFile does not look there.
      if (entry.path().extension() != ".sql") continue;
      // An EXPECT and not an ASSERT, so that one run names all the files still without a case.
      EXPECT_TRUE(covered.count(entry.path().stem().string())) << entry.path().filename() << " has no case";
    }
  }
}

}  // namespace
}  // namespace vorna

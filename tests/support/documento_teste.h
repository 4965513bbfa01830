// A document for engine tests: header and item rows from tables of an embedded database, named queries and window
// values held in maps, a report that records its pages and sends its streams to memory.
//
// - linhas(n, total): n item rows (N = 1..n, DESCRICAO "item <N>", TOTAL = total each) in table VORNA.TESTE_ITEM;
//   Itens() is open on them in N order.
// - cabecalho(sql): the header query opened on sql.
// - janela[name]: the window values; a name that is not there raises the engine's error.
// - consultas[name]: named queries; absent names raise the engine's error.
// - placed(): the placements of the open report as (sheet, line, column, text).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/db/db.h"
#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"
#include "printing/engine/documento.h"

namespace vorna::testing {

class MemoryStreamSink : public PrinterSink {
 public:
  std::string describe() const override { return "memory"; }
  void send(std::string_view bytes) override { streams.emplace_back(bytes); }
  std::vector<std::string> streams;
};

class DocumentoTeste : public engine::Documento {
 public:
  DocumentoTeste() {
    ConnectionOptions o;
    o.mode = TransactionMode::Oracle;
    connection = std::make_unique<Connection>(o);
    connection->executeScript(
        "CREATE TABLE VORNA.TESTE_ITEM (N NUMBER, DESCRICAO VARCHAR2(200), TOTAL NUMBER, CODIGO NUMBER);\n"
        "CREATE TABLE VORNA.TESTE_CAB (CHAVE NUMBER, SITUACAO CHAR(1), NOTA_SAIDA NUMBER, CODIGO_EMPRESA NUMBER,"
        " NOME VARCHAR2(100), VALOR NUMBER, VAZIO VARCHAR2(10));\n"
        "INSERT INTO VORNA.TESTE_CAB VALUES (1, 'N', 0, 2, 'José da Silva', 1234.5, NULL);\n"
        "COMMIT;\n");
    database = std::make_unique<TDatabase>(nullptr);
    database->setDatabaseName("Data_Base");
    database->Attach(connection.get());
    rd.Dialogs = &dialogs;
    rd.Sink = &sink;
    rd.TamanhoQteColunas = 170;
    rd.TamanhoQteLinhas = 99;
    cab.setDatabaseName("Data_Base");
    itens.setDatabaseName("Data_Base");
    cabecalho("SELECT * FROM VORNA.TESTE_CAB");
  }
  ~DocumentoTeste() override {
    cab.Close();
    itens.Close();
    for (auto& [nome, q] : consultas) q->Close();
    database->Detach();
  }

  void cabecalho(const std::string& sql) {
    cab.Close();
    cab.SQL().Clear();
    cab.SQL().Add(sql);
    cab.Open();
  }
  void linhas(int n, double total, const std::string& descricao = "item") {
    connection->execute("DELETE VORNA.TESTE_ITEM");
    for (int i = 1; i <= n; ++i)
      connection->execute("INSERT INTO VORNA.TESTE_ITEM VALUES (" + std::to_string(i) + ", '" + descricao + " " +
                          std::to_string(i) + "', " + std::to_string(total) + ", " + std::to_string(i) + ")");
    connection->commit();
    itens.Close();
    itens.SQL().Clear();
    itens.SQL().Add("SELECT * FROM VORNA.TESTE_ITEM ORDER BY N");
    itens.Open();
  }

  TRDprint& RD() override { return rd; }
  TQuery& Cabecalho() override { return cab; }
  TQuery& Itens() override { return itens; }
  TQuery& Consulta(std::string_view nome) override {
    auto it = consultas.find(std::string(nome));
    if (it == consultas.end()) engine::MembroInexistente("DocumentoTeste", "o componente", nome);
    return *it->second;
  }
  Variant Janela(std::string_view nome) override {
    auto it = janela.find(std::string(nome));
    if (it == janela.end()) engine::MembroInexistente("DocumentoTeste", "o valor", nome);
    return it->second;
  }
  void DefineJanela(std::string_view nome, const Variant& valor) override {
    auto it = janela.find(std::string(nome));
    if (it == janela.end()) engine::MembroInexistente("DocumentoTeste", "o valor", nome);
    it->second = valor;
  }

  using Placed = std::tuple<int, int, int, std::string>;
  std::vector<Placed> placed() const {
    std::vector<Placed> out;
    for (const auto& p : rd.current().placements) out.emplace_back(p.sheet, p.line, p.column, p.text);
    return out;
  }
  // The placements whose text begins with the prefix.
  std::vector<Placed> placedStarting(const std::string& prefix) const {
    std::vector<Placed> out;
    for (const auto& p : placed())
      if (std::get<3>(p).rfind(prefix, 0) == 0) out.push_back(p);
    return out;
  }

  std::unique_ptr<Connection> connection;
  std::unique_ptr<TDatabase> database;
  RecordingDialogs dialogs;
  MemoryStreamSink sink;
  TRDprint rd{PrinterSettings{}};
  TQuery cab;
  TQuery itens;
  std::map<std::string, std::unique_ptr<TQuery>> consultas;
  std::map<std::string, Variant> janela;
};

}  // namespace vorna::testing

#include "printing/engine/passos.h"

#include <stdexcept>

#include "platform/text/text.h"
#include "platform/ui/abort.h"

namespace vorna::engine {

void AplicaGeometria(TRDprint& rd, const Geometria& g) {
  rd.TamanhoQteLinhas = g.linhas;
  rd.TamanhoQteColunas = g.colunas;
  rd.TamanhoQteLPP = g.lpp;
  rd.FonteTamanhoPadrao = g.fonte;
  rd.UsaGerenciadorImpr = g.usaGerenciadorImpr;
}

void Seleciona(TQuery& cab, const std::string& sqlBase, const Selecao& s) {
  cab.Close();
  cab.SQL().Clear();
  cab.SQL().SetText(sqlBase);
  cab.SQL().Add(std::string(" AND ") + s.coluna + " IN (SELECT NUMERO FROM VORNA.CLAUSULA_IN WHERE CHAVE = " +
                std::to_string(s.chave) + ")");
  cab.SQL().Add(std::string(" ORDER BY ") + s.ordem);
  cab.Open();
  cab.First();
}

bool AbreComSetup(TRDprint& rd, bool botaoImprimir) {
  rd.Abrir();
  // A cancelled dialog has already dropped the report: stop before anything is numbered or written.
  if (!rd.Setup()) throw Abort();
  if (botaoImprimir) rd.OpcoesPreview.BotaoImprimir = rd.OpcoesPreview.Preview ? 1 : 0;
  return rd.OpcoesPreview.Preview;
}

std::unique_ptr<TQuery> ConsultaPropria(std::initializer_list<std::string> linhas) {
  auto q = std::make_unique<TQuery>();
  q->setDatabaseName("Data_Base");
  for (const auto& linha : linhas) q->SQL().Add(linha);
  return q;
}

std::unique_ptr<TQuery> ConsultaPropria(const std::vector<std::string>& linhas) {
  auto q = std::make_unique<TQuery>();
  q->setDatabaseName("Data_Base");
  for (const auto& linha : linhas) q->SQL().Add(linha);
  return q;
}

TQuery& ConsultaDoDono(TComponent& dono, const std::vector<std::string>& linhas) {
  auto* q = new TQuery(&dono);  // the owner frees it
  q->setDatabaseName("Data_Base");
  for (const auto& linha : linhas) q->SQL().Add(linha);
  return *q;
}

std::unique_ptr<TQuery> ConsultaPropria(std::span<const char* const> linhas) {
  auto q = std::make_unique<TQuery>();
  q->setDatabaseName("Data_Base");
  for (const char* linha : linhas) q->SQL().Add(linha);
  return q;
}

double ReservaNumeroNota(double codigoEmpresa, const Numeracao& n) {
  ConsultaPropria(n.bloqueio)->ExecSQL();
  auto proxima = ConsultaPropria(n.proxima);
  proxima->ParamByName("empresa").AsFloat(codigoEmpresa);
  proxima->Open();
  // Max over no row is NULL: numbering such a company would print invoice 0.
  if (proxima->IsEmpty() || proxima->FieldByName("proxima_nota").IsNull())
    throw std::runtime_error("A empresa " + FloatToText(codigoEmpresa) +
                             " não possui sequência de notas fiscais (VORNA_MAT.NOTA_SAIDA_SEQUENCIA).");
  return proxima->FieldByName("proxima_nota").AsFloat();
}

double NumeraPelaJanela(Documento& doc, const Numeracao& n) {
  double numero = 0;
  if (!n.renumeraImpresso && doc.S("SITUACAO") == "I") {
    numero = doc.N("NOTA_SAIDA");
  } else {
    if (doc.Janela("ModoNumeracao").toDouble() == 0) {
      double reservado = ReservaNumeroNota(doc.N("CODIGO_EMPRESA"), n);
      const std::string texto = FormatFloat("0", reservado);
      if (n.evitaSeisZeros && Length(texto) > 6 && StrToFloat(Copy(texto, Length(texto) - 5, 6)) == 0) reservado += 1;
      doc.DefineJanela("NumeroProximaNota", Variant::fromDouble(reservado));
    }
    numero = doc.Janela("NumeroProximaNota").toDouble();
  }
  doc.Trabalho().Numero = numero;
  return numero;
}

double NumeroArmazenado(Documento& doc) {
  const double numero = doc.N("NOTA_SAIDA");
  doc.DefineJanela("NumeroProximaNota", Variant::fromDouble(numero));
  doc.Trabalho().Numero = numero;
  return numero;
}

void AvancaNumeracao(Documento& doc) {
  if (doc.Janela("ModoNumeracao").toDouble() > 0)
    doc.DefineJanela("NumeroProximaNota", Variant::fromDouble(doc.Janela("NumeroProximaNota").toDouble() + 1));
}

void EmTransacao(TDatabase& database, const std::function<void()>& passo) {
  database.StartTransaction();
  try {
    passo();
  } catch (...) {
    try {
      database.Rollback();
    } catch (...) {
    }
    throw;
  }
  database.Commit();
}

void ExecutaBloco(Documento& doc, const Bloco& b) {
  TQuery& q = doc.Consulta(b.consulta);
  q.Close();
  for (const Parametro& p : b.parametros) {
    const Variant v = doc.Le(p.dado);
    if (p.tipo == TipoParametro::Numero)
      q.ParamByName(p.nome).AsFloat(v.toDouble());
    else
      q.ParamByName(p.nome).AsString(v.toString());
  }
  q.ExecSQL();
}

bool EscreveRetorno(Documento& doc, const EscritaRetorno& e, bool preview) {
  if (preview && !e.emPreview) return false;
  if (!e.documentoImpresso && doc.S("SITUACAO") == "I") return false;
  ExecutaBloco(doc, e.bloco);
  return true;
}

int ImprimeLinhas(Documento& doc, TQuery& q, Mapa mapa, int primeiraLinha, int maxLinhas) {
  int n = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    if (maxLinhas > 0 && n >= maxLinhas) continue;
    ImprimeMapa(doc, mapa, primeiraLinha + n);
    ++n;
  }
  return n;
}

namespace {

// Closes the report after an error with what was placed; an error of the close itself must not hide the first one.
void fechaAposErro(TRDprint& rd) {
  try {
    rd.Fechar();
  } catch (...) {
  }
}

void porDocumento(Documento& doc, const Relatorio& r, const PassosDocumento& p) {
  TQuery& cab = doc.Cabecalho();
  while (!cab.Eof()) {
    doc.NovoDocumento();
    TRDprint& rd = doc.RD();
    bool preview = false;
    if (r.setup) {
      preview = AbreComSetup(rd);
    } else {
      rd.Abrir();
      preview = rd.OpcoesPreview.Preview;
    }
    try {
      p.imprime(doc);
    } catch (...) {
      fechaAposErro(rd);
      throw;
    }
    // The form is sent before the document is marked printed, so that a printer that fails leaves it unprinted.
    rd.Fechar();
    if (p.escreve) p.escreve(doc, preview);
    cab.Next();
  }
}

void umParaARun(Documento& doc, const Relatorio& r, const PassosDocumento& p) {
  TRDprint& rd = doc.RD();
  const bool preview = r.setup ? AbreComSetup(rd, r.botaoImprimir) : (rd.Abrir(), rd.OpcoesPreview.Preview);
  if (p.aposAbrir) {
    try {
      p.aposAbrir(doc);
    } catch (...) {
      fechaAposErro(rd);
      throw;
    }
  }
  TQuery& cab = doc.Cabecalho();
  bool primeiro = true;
  while (!cab.Eof()) {
    doc.NovoDocumento();
    if (!primeiro) rd.NovaPagina();
    const int inicio = rd.currentSheet();
    try {
      p.imprime(doc);
      if (p.escreve) p.escreve(doc, preview);
    } catch (...) {
      // What the database marks printed is what goes out: the sheets of the document that stopped are dropped.
      if (rd.isOpen() && inicio >= 1) rd.dropSheetsFrom(inicio);
      fechaAposErro(rd);
      throw;
    }
    primeiro = false;
    cab.Next();
  }
  if (primeiro) rd.dropSheetsFrom(1);  // nothing selected: no blank form
  rd.Fechar();
}

void doHost(Documento& doc, const PassosDocumento& p) {
  TQuery& cab = doc.Cabecalho();
  bool primeiro = true;
  while (!cab.Eof()) {
    doc.NovoDocumento();
    if (!primeiro) doc.RD().NovaPagina();
    p.imprime(doc);
    if (p.escreve) p.escreve(doc, doc.RD().OpcoesPreview.Preview);
    primeiro = false;
    cab.Next();
  }
}

}  // namespace

void ParaCadaDocumento(Documento& doc, const Relatorio& r, const PassosDocumento& p) {
  switch (r.posse) {
    case PosseRelatorio::PorDocumento: porDocumento(doc, r, p); break;
    case PosseRelatorio::UmParaARun: umParaARun(doc, r, p); break;
    case PosseRelatorio::DoHost: doHost(doc, p); break;
  }
  doc.Cabecalho().Close();
}

}  // namespace vorna::engine

/*
 * Builds print runs out of small steps that share one Documento. Seleciona or SelecionaPorLista
 * opens the header query, and ParaCadaDocumento walks its rows, calling the caller's printing and
 * write-back steps under one of four ways of owning the report. The numbering steps put their
 * result in Trabalho().Numero, and some also in the window's NumeroProximaNota, where later steps
 * pick it up. A new number must be read under the sequence lock, or two workstations could take
 * the same one, and the lock lasts until the transaction ends.
 */
#include "printing/engine/passos.h"

#include <algorithm>
#include <stdexcept>

#include "platform/text/text.h"
#include "platform/ui/abort.h"
#include "shell/database_helpers.h"
#include "shell/sql.h"
#include "printing/engine/sql.h"

namespace vorna::engine {

void AplicaGeometria(TRDprint& rd, const Geometria& g) {
  rd.TamanhoQteLinhas = g.linhas;
  rd.TamanhoQteColunas = g.colunas;
  // The component's own setting survives when the layout gives no value of its own; 0 is a real
  // value and is written.
  if (g.lpp != kLppDoComponente) rd.TamanhoQteLPP = g.lpp;
  rd.FonteTamanhoPadrao = g.tamanhoPadrao;
  if (!g.gerenciadorDoHost) rd.UsaGerenciadorImpr = g.usaGerenciadorImpr;
  // Switched on here but not off again, so a later layout without preview inherits what it finds.
  if (g.preview) rd.OpcoesPreview.Preview = true;
}

// The text of sqlBase must already have a WHERE, since the key condition is appended with AND. The
// keys are rows stored beforehand in CLAUSULA_IN under s.chave; the query is left open on its
// first row.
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

// Turns typed keys into the inside of an IN clause. Each piece is trimmed, checked to be digits
// with an optional minus and rebuilt from its number, so no typed text reaches the SQL: " 12 ,
// 3,0045" gives "12,3,45". One bad piece refuses the whole list.
std::string ChavesDaLista(const std::string& lista) {
  std::string in;
  std::size_t inicio = 0;
  const auto recusa = [](const std::string& chave) {
    throw std::runtime_error("Nota selecionada inválida: \"" + chave + "\"");
  };
  if (lista.find_first_not_of(" \t") == std::string::npos) throw std::runtime_error("Nenhuma nota foi selecionada.");
  // With <= a trailing comma yields one last empty piece, which is refused: in "1," the second
  // pass starts at 2, the size. Without that comma, inicio ends at size + 1 and the loop stops.
  while (inicio <= lista.size()) {
    const std::size_t virgula = std::min(lista.find(',', inicio), lista.size());
    std::string chave = lista.substr(inicio, virgula - inicio);
    const auto a = chave.find_first_not_of(" \t");
    const auto b = chave.find_last_not_of(" \t");
    chave = a == std::string::npos ? std::string() : chave.substr(a, b - a + 1);
    // Eighteen characters fit a long long, so std::stoll below cannot overflow. The empty test
    // must also come before chave[0] is looked at.
    if (chave.empty() || chave.size() > 18) recusa(chave);
    std::size_t i = chave[0] == '-' ? 1 : 0;
    // A minus sign with no digit after it would pass the loop below untested and then fail in
    // std::stoll.
    if (i == chave.size()) recusa(chave);
    for (; i < chave.size(); ++i)
      if (chave[i] < '0' || chave[i] > '9') recusa(chave);
    if (!in.empty()) in += ",";
    in += std::to_string(std::stoll(chave));
    inicio = virgula + 1;
  }
  return in;
}

void SelecionaPorLista(TQuery& cab, const std::string& sqlBase, const std::string& lista, const Selecao& s) {
  const std::string chaves = ChavesDaLista(lista);  // refused before the query is touched
  cab.Close();
  cab.SQL().Clear();
  cab.SQL().SetText(sqlBase);
  cab.SQL().Add(std::string(" AND ") + s.coluna + " IN (" + chaves + ")");
  cab.SQL().Add(std::string(" ORDER BY ") + s.ordem);
  cab.Open();
  cab.First();
}

// Opens the report and shows its setup dialog, returning whether the run goes to preview. The
// switch is read after the dialog, because the user's answer there can change it.
bool AbreComSetup(TRDprint& rd, bool botaoImprimir) {
  rd.Abrir();
  // A cancelled dialog has already dropped the report: stop before anything is numbered or written.
  if (!rd.Setup()) throw Abort();
  // The preview's print button follows the outcome of the dialog; callers that pass false keep the
  // value the component had.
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

// The reference is valid only as long as dono lives; it must not be deleted or wrapped in a smart
// pointer by the caller.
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

double EmpresaDaSelecao(const std::vector<std::string>& linhas) {
  auto q = ConsultaPropria(linhas);  // freed here, also when it fails
  q->Open();
  // An aggregate over an empty selection still returns a row, holding NULL, so both tests are
  // needed; 0 stands for no company.
  if (q->IsEmpty() || q->FieldByName("codigo_empresa").IsNull()) return 0;
  return q->FieldByName("codigo_empresa").AsFloat();
}


// The engine's statement locks the whole sequence table in exclusive mode until commit or
// rollback, so the caller must see to it that the transaction ends, or other workstations wait.
void BloqueiaSequencia(const Numeracao& n) { ConsultaPropria(n.bloqueio)->ExecSQL(); }

// Reads the next number without reserving it: the sequence row is not changed here. Call it with
// the lock held, and keep the lock until the new number has been stored.
double ProximaNotaDaEmpresa(double codigoEmpresa, const Numeracao& n) {
  auto proxima = n.etiqueta == nullptr
                     ? ConsultaPropria(n.proxima)
                     : ConsultaPropria(ComEtiqueta(std::vector<std::string>(n.proxima.begin(), n.proxima.end()),
                                                   n.etiqueta));
  proxima->ParamByName("empresa").AsFloat(codigoEmpresa);
  proxima->Open();
  // Max over no row is NULL: numbering such a company would print invoice 0.
  if (proxima->IsEmpty() || proxima->FieldByName("proxima_nota").IsNull())
    throw std::runtime_error("A empresa " + FloatToText(codigoEmpresa) +
                             " não possui sequência de notas fiscais (VORNA_MAT.NOTA_SAIDA_SEQUENCIA).");
  return proxima->FieldByName("proxima_nota").AsFloat();
}

double ReservaNumeroNota(double codigoEmpresa, const Numeracao& n) {
  // Lock first, then read: in the other order two workstations could both read 320 and both take
  // 321.
  BloqueiaSequencia(n);
  return ProximaNotaDaEmpresa(codigoEmpresa, n);
}

// The header may have been read before another workstation printed the invoice. Called under the
// lock, this fetches status and number again and puts them into doc, so later reads of those
// columns see the fresh values. If the row is not found, the header's status decides.
bool ReleSituacao(Documento& doc) {
  auto atual = ConsultaPropria(Sql("situacao_nota_saida"));
  atual->ParamByName("sequencial_nota_saida").AsFloat(doc.N("SEQUENCIAL_NOTA_SAIDA"));
  atual->Open();
  if (atual->IsEmpty()) return doc.S("SITUACAO") == "I";
  doc.Relida("SITUACAO", atual->FieldByName("SITUACAO").Value());
  doc.Relida("NOTA_SAIDA", atual->FieldByName("NOTA_SAIDA").Value());
  return doc.S("SITUACAO") == "I";
}

// In mode 0 an unprinted document takes the next number, say 321 after a sequence at 320, and the
// window receives it; in another mode the window's number is used as it stands. A printed document
// keeps its own unless n.renumeraImpresso. No commit happens here, so a lock taken is still held
// on return.
double NumeraPelaJanela(Documento& doc, const Numeracao& n) {
  const bool pulaImpressa = !n.renumeraImpresso;
  double numero = 0;
  // Taken before anything of the document is written, also where no number is taken (the lock order).
  if (n.bloqueiaSempre) BloqueiaSequencia(n);
  if (pulaImpressa && doc.S("SITUACAO") == "I") {
    numero = doc.N("NOTA_SAIDA");
  } else if (doc.Janela("ModoNumeracao").toDouble() == 0) {
    if (!n.bloqueiaSempre) BloqueiaSequencia(n);
    // Only under the lock is the fresh status reliable: before it, another workstation could still
    // be numbering this invoice.
    if (pulaImpressa && ReleSituacao(doc)) {
      numero = doc.N("NOTA_SAIDA");
    } else {
      const double reservado = ProximaNotaDaEmpresa(doc.N("CODIGO_EMPRESA"), n);
      doc.DefineJanela("NumeroProximaNota", Variant::fromDouble(n.saltaSeisZeros ? SaltaSeisZeros(reservado) : reservado));
      numero = doc.Janela("NumeroProximaNota").toDouble();
    }
  } else {
    numero = doc.Janela("NumeroProximaNota").toDouble();
  }
  doc.Trabalho().Numero = numero;
  return numero;
}

// Passes over numbers whose last six digits are all zero, as a six-digit box would print 000000.
// For 1000000 the text has 7 characters, Copy takes 6 from position 2, and the result is 1000001.
double SaltaSeisZeros(double numero) {
  const std::string texto = FloatToText(numero);
  if (Length(texto) > 6 && Copy(texto, static_cast<long>(Length(texto)) - 5, 6) == "000000") return numero + 1;
  return numero;
}

// For 12345678 the copy starts at position 3 and gives "345678"; shorter numbers come back whole
// and unpadded, 4567 as "4567".
std::string UltimosSeis(double numero) {
  const std::string texto = FloatToText(numero);
  return Length(texto) > 6 ? Copy(texto, static_cast<long>(Length(texto)) - 5, 6) : texto;
}

// True only for a setting that is present and 0; NULL counts as false, so the stored number is
// then used.
bool ControlaFormularioPelaSequencia() {
  const Variant controla = ConfigValue("controla_formulario");
  return !controla.isNull() && controla.toDouble() == 0;
}

double NumeraEmTransacao(Documento& doc, const Bloco& bloco, const Numeracao& n) {
  return NumeraEmTransacao(doc, bloco, n, NumeroEmTransacao{});
}

namespace {
// Declared ahead of its body because the numbering below already binds parameters with it.
void ligaParametros(Documento& doc, TQuery& q, std::span<const Parametro> parametros);
constexpr Parametro kParametrosAvanco[] = {{"nota", Numero()}, {"empresa", Cab("CODIGO_EMPRESA")}};
bool tem(std::span<const char* const> situacoes, const std::string& situacao) {
  for (const char* s : situacoes)
    if (situacao == s) return true;
  return false;
}
}  // namespace

// Tries the sources in order: the configuration, the window's mode, a status that already bears a
// number, a kind that bears its stored number, and last a new number. The last case alone takes
// the lock, and it stores the number with the block or the advance in the same transaction, so a
// failure leaves neither behind.
double NumeraEmTransacao(Documento& doc, const Bloco& bloco, const Numeracao& n, const NumeroEmTransacao& d) {
  // The window's next number takes what the document bears, unless the configuration decides.
  const bool comJanela = !n.pelaConfiguracao && !n.semTeste && !d.semJanela;
  const auto anota = [&](double numero) {
    if (comJanela) doc.DefineJanela("NumeroProximaNota", Variant::fromDouble(numero));
  };
  double numero = 0;
  const bool testa = !n.semTeste;  // a form that always numbers asks neither the configuration nor the window
  if (testa && n.pelaConfiguracao && !ControlaFormularioPelaSequencia()) {
    numero = doc.N(d.colunaNumero);
  } else if (testa && comJanela && doc.Janela("ModoNumeracao").toDouble() > 0) {
    numero = doc.Janela("NumeroProximaNota").toDouble();
  } else if (tem(d.situacoesNumeradas, doc.S(d.colunaSituacao))) {
    numero = doc.N(d.colunaNumero);
    anota(numero);
  } else if (d.colunaArmazenado != nullptr && tem(d.valoresArmazenados, doc.S(d.colunaArmazenado))) {
    // Unlike the branch for numbered documents, this one leaves the window's next number alone.
    numero = doc.N(d.colunaNumero);
  } else {
    TDatabase* database = doc.Cabecalho().Database();
    if (database == nullptr) throw std::runtime_error("A consulta das notas não está ligada a um banco de dados.");
    // Joins a transaction that is already open; the commit or rollback below then ends that one
    // too, with whatever the caller had pending in it.
    if (!database->InTransaction()) database->StartTransaction();
    try {
      BloqueiaSequencia(n);
      if (!d.semJanela && ReleSituacao(doc)) {
        numero = doc.N(d.colunaNumero);
        anota(numero);
      } else {
        // Six zeros are skipped here whatever n.saltaSeisZeros says, so a sequence at 999999 gives
        // 1000001.
        numero = SaltaSeisZeros(ProximaNotaDaEmpresa(doc.N("CODIGO_EMPRESA"), n));
        anota(numero);
        // Must precede the block and the advance, whose parameters may read the working number;
        // the assignment at the end of the function would come too late for them.
        doc.Trabalho().Numero = numero;
        // Some statuses must not run the block. For those the advance statement, when one is
        // given, moves the sequence on instead.
        if (d.colunaBloco == nullptr || !tem(d.situacoesSemBloco, doc.S(d.colunaBloco))) {
          ExecutaBloco(doc, bloco);
        } else if (d.avanco != nullptr) {
          // Inside the transaction: the step's commit below makes it hold.
          auto q = ConsultaPropria(Sql(d.avanco));
          ligaParametros(doc, *q, kParametrosAvanco);
          q->ExecSQL();
        }
      }
      if (database->InTransaction()) database->Commit();
    } catch (...) {
      try {
        // A failing rollback is swallowed so that the caller sees the error that caused it.
        if (database->InTransaction()) database->Rollback();
      } catch (...) {
      }
      throw;
    }
  }
  doc.Trabalho().Numero = numero;
  return numero;
}

// Starts from the stored number and takes a new one only for an unnumbered document when the
// setting is 0. It opens no transaction of its own: unless the advance below commits, the lock
// stays until the caller ends it.
double NumeroControlaFormulario(Documento& doc, const Numeracao& n, const NumeroEmTransacao& d) {
  double numero = doc.N(d.colunaNumero);
  if (!tem(d.situacoesNumeradas, doc.S(d.colunaSituacao)) && ControlaFormularioPelaSequencia()) {
    BloqueiaSequencia(n);
    if (!d.semJanela && ReleSituacao(doc)) {
      numero = doc.N(d.colunaNumero);
    } else {
      numero = ProximaNotaDaEmpresa(doc.N("CODIGO_EMPRESA"), n);
      if (n.saltaSeisZeros) numero = SaltaSeisZeros(numero);
      doc.Trabalho().Numero = numero;
      if (d.colunaBloco != nullptr && tem(d.situacoesSemBloco, doc.S(d.colunaBloco)) && d.avanco != nullptr) {
        // Kept in a named variable because linhas holds pointers into these strings until the
        // statement has run.
        const std::vector<std::string> texto = Sql(d.avanco);
        std::vector<const char*> linhas;
        for (const std::string& l : texto) linhas.push_back(l.c_str());
        ExecutaEConfirma(doc, linhas, kParametrosAvanco);
      }
    }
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

double NumeroArmazenadoOuJanela(Documento& doc) {
  if (doc.Janela("ModoNumeracao").toDouble() == 0) return NumeroArmazenado(doc);
  const double numero = doc.Janela("NumeroProximaNota").toDouble();
  doc.Trabalho().Numero = numero;
  return numero;
}

// Moves the window's number on by 0, 1 or 2: one for a mode above 0, one more for a setting above
// 0 when controlaFormulario is asked for. With both, 900 becomes 902; with neither, the window is
// not touched.
void AvancaNumeracao(Documento& doc, bool controlaFormulario) {
  double passo = doc.Janela("ModoNumeracao").toDouble() > 0 ? 1 : 0;
  if (controlaFormulario) {
    const Variant controla = ConfigValue("controla_formulario");
    if (!controla.isNull() && controla.toDouble() > 0) passo += 1;
  }
  if (passo != 0)
    doc.DefineJanela("NumeroProximaNota", Variant::fromDouble(doc.Janela("NumeroProximaNota").toDouble() + passo));
}

void EmTransacao(TDatabase& database, const std::function<void()>& passo) {
  // Started unconditionally, unlike in NumeraEmTransacao, so no transaction should be open on
  // entry.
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

namespace {
void ligaParametros(Documento& doc, TQuery& q, std::span<const Parametro> parametros) {
  for (const Parametro& p : parametros) {
    const Variant v = doc.Le(p.dado);
    if (p.tipo == TipoParametro::Numero)
      q.ParamByName(p.nome).AsFloat(v.toDouble());
    else
      q.ParamByName(p.nome).AsString(v.toString());
  }
}
}  // namespace

void LigaParametros(Documento& doc, TQuery& q, std::span<const Parametro> parametros) {
  ligaParametros(doc, q, parametros);
}

// The query belongs to the document and is reused from row to row, so it is closed and bound
// afresh for each run. Values are read at this moment: the number must be set before. Nothing is
// committed here.
void ExecutaBloco(Documento& doc, const Bloco& b) {
  TQuery& q = doc.Consulta(b.consulta);
  q.Close();
  ligaParametros(doc, q, b.parametros);
  q.ExecSQL();
}

void ExecutaEConfirma(Documento& doc, std::span<const char* const> linhas, std::span<const Parametro> parametros) {
  auto q = ConsultaPropria(linhas);
  ligaParametros(doc, *q, parametros);
  q->ExecSQL();
  q->SQL().Clear();
  // Runs on the same connection, so it also confirms anything else pending there and releases a
  // sequence lock. If the statement fails, the exception leaves before this point.
  AdicionaSql(*q, "commit");
  q->ExecSQL();
}

void ExecutaEConfirma(Documento& doc, const std::vector<std::string>& linhas, std::span<const Parametro> parametros) {
  std::vector<const char*> texto;
  for (const std::string& l : linhas) texto.push_back(l.c_str());
  ExecutaEConfirma(doc, texto, parametros);
}

// Returns true only when the block ran. A preview is skipped unless e.emPreview, and a document
// whose status is among situacoesImpressas is skipped unless e.documentoImpresso.
bool EscreveRetorno(Documento& doc, const EscritaRetorno& e, bool preview) {
  if (preview && !e.emPreview) return false;
  if (!e.documentoImpresso) {
    const std::string situacao = doc.S(e.colunaSituacao);
    for (const char* impressa : e.situacoesImpressas)
      if (situacao == impressa) return false;
  }
  ExecutaBloco(doc, e.bloco);
  return true;
}

int ImprimeLinhas(Documento& doc, TQuery& q, Mapa mapa, int primeiraLinha, int maxLinhas) {
  int n = 0;
  for (q.First(); !q.Eof(); q.Next()) {
    // Rows past the limit are still read, so the query ends at Eof; a maxLinhas of 0 means no
    // limit. The count returned covers printed rows only.
    if (maxLinhas > 0 && n >= maxLinhas) continue;
    ImprimeMapa(doc, mapa, primeiraLinha + n);
    ++n;
  }
  return n;
}

// Sets texts side by side and wraps before one would pass the limit. With column 1, gap 10 and
// limit 146, texts of 40 go to 1, 51 and 101; the fourth would need 151 + 40, so it starts the
// next line at 1. Returns the last line used, or c.linha when there are no rows.
int ImprimeCorrido(Documento& doc, TQuery& q, Mapa texto, const Corrida& c) {
  int linha = c.linha;
  long coluna = c.coluna;
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string t = TextoDoMapa(doc, texto);
    const long n = static_cast<long>(Length(t));
    if (n + coluna > c.limite) {
      ++linha;
      coluna = c.coluna;
    }
    doc.Imp(linha, static_cast<int>(coluna), t);
    coluna += n + c.distancia;
  }
  return linha;
}

namespace {

// After an error, the close must not hide the first error.
void fechaAposErro(TRDprint& rd) {
  try {
    rd.Fechar();
  } catch (...) {
  }
}

// Nothing of a document that failed reaches paper: its sheets (from its first one) go before anyone closes the
// report, and a report left without a sheet sends nothing.
void descartaDocumento(TRDprint& rd, int primeiraFolha) {
  // Sheets count from 1, so a lower start is raised to it; a closed report has nothing left to
  // drop.
  if (rd.isOpen()) rd.dropSheetsFrom(std::max(primeiraFolha, 1));
}

// Gives each document its own report, so a failure costs just the current one: earlier forms have
// already been sent, and later rows are not reached.
void porDocumento(Documento& doc, const Relatorio& r, const PassosDocumento& p) {
  if (p.antes) p.antes(doc);
  TQuery& cab = doc.Cabecalho();
  while (!cab.Eof()) {
    doc.NovoDocumento();
    // Runs before the report opens, so a check that throws here leaves no report to clean up.
    if (p.antesDoDocumento) p.antesDoDocumento(doc);
    TRDprint& rd = doc.RD();
    bool preview = false;
    if (r.setup) {
      preview = AbreComSetup(rd, r.botaoImprimir);
    } else {
      rd.Abrir();
      preview = rd.OpcoesPreview.Preview;
    }
    try {
      p.imprime(doc);
      // The write-back that commits the form's number comes before the form leaves.
      if (r.escreveAntesDeEnviar && p.escreve) p.escreve(doc, preview);
      if (p.antesDeFechar) p.antesDeFechar(doc);
    } catch (...) {
      descartaDocumento(rd, 1);
      fechaAposErro(rd);
      throw;
    }
    // Otherwise the form is sent before the document is marked printed, so that a printer that fails leaves it
    // unprinted.
    rd.Fechar();
    if (!r.escreveAntesDeEnviar && p.escreve) p.escreve(doc, preview);
    cab.Next();
  }
}

void umParaARun(Documento& doc, const Relatorio& r, const PassosDocumento& p) {
  TRDprint& rd = doc.RD();
  // Opened before p.antes, so a cancelled dialog ends the run before its first step has touched
  // anything.
  const bool preview = r.setup ? AbreComSetup(rd, r.botaoImprimir) : (rd.Abrir(), rd.OpcoesPreview.Preview);
  if (p.antes) {
    try {
      p.antes(doc);
    } catch (...) {
      descartaDocumento(rd, 1);
      fechaAposErro(rd);
      throw;
    }
  }
  TQuery& cab = doc.Cabecalho();
  bool primeiro = true;
  while (!cab.Eof()) {
    doc.NovoDocumento();
    if (!primeiro) rd.NovaPagina();
    // Taken after the page break, so it is this document's first sheet. If documents 1 and 2 used
    // sheets 1 to 4, a failure in the third drops from 5 and the close still sends the first four.
    const int inicio = rd.currentSheet();
    try {
      p.imprime(doc);
      if (p.escreve) p.escreve(doc, preview);
    } catch (...) {
      // What the database marks printed is what goes out.
      descartaDocumento(rd, inicio);
      fechaAposErro(rd);
      throw;
    }
    primeiro = false;
    cab.Next();
  }
  if (primeiro) rd.dropSheetsFrom(1);  // nothing selected: no blank form
  // Also reached when no document was selected, with the report still open.
  if (p.antesDeFechar) p.antesDeFechar(doc);
  rd.Fechar();
}

// The host opens and closes the report; the run adds page breaks between documents, none before
// the first or after the last.
void doHost(Documento& doc, const PassosDocumento& p) {
  if (p.antes) p.antes(doc);
  TQuery& cab = doc.Cabecalho();
  bool primeiro = true;
  while (!cab.Eof()) {
    doc.NovoDocumento();
    TRDprint& rd = doc.RD();
    if (!primeiro) rd.NovaPagina();
    const int inicio = rd.currentSheet();
    try {
      p.imprime(doc);
      if (p.escreve) p.escreve(doc, rd.OpcoesPreview.Preview);
    } catch (...) {
      descartaDocumento(rd, inicio);  // the host's Fechar sends what the run left
      throw;
    }
    primeiro = false;
    cab.Next();
  }
}

void semRelatorio(Documento& doc, const PassosDocumento& p) {
  if (p.antes) p.antes(doc);
  for (TQuery& cab = doc.Cabecalho(); !cab.Eof(); cab.Next()) {
    doc.NovoDocumento();
    p.imprime(doc);
    // Passes false whatever the component's preview switch says, since no report is involved.
    if (p.escreve) p.escreve(doc, false);
  }
}

}  // namespace

void ParaCadaDocumento(Documento& doc, const Relatorio& r, const PassosDocumento& p) {
  switch (r.posse) {
    case PosseRelatorio::PorDocumento: porDocumento(doc, r, p); break;
    case PosseRelatorio::UmParaARun: umParaARun(doc, r, p); break;
    case PosseRelatorio::DoHost: doHost(doc, p); break;
    case PosseRelatorio::SemRelatorio: semRelatorio(doc, p); break;
  }
  // Skipped when a step throws, which leaves the header rows open on the document that stopped the
  // run.
  doc.Cabecalho().Close();
}

}  // namespace vorna::engine

// The BDE component model: components and ownership, sessions, TDatabase, TQuery, TField.
#include <algorithm>
#include <cmath>

#include "platform/db/db.h"
#include "platform/db/internal.h"

namespace vorna {

using dbi::upperAscii;

// ---- TComponent ----
TComponent::TComponent(TComponent* owner) : owner_(owner) {
  if (owner_) owner_->owned_.push_back(this);
}

TComponent::~TComponent() {
  // Children remove themselves from owned_ as they go, so take them from the back.
  while (!owned_.empty()) {
    TComponent* c = owned_.back();
    delete c;  // its destructor erases it from owned_
  }
  if (owner_) {
    auto& v = owner_->owned_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
}

// ---- Session ----
Session& defaultSession() {
  static Session session;  // one per copy of this layer; queries keep the session they were made with
  return session;
}

TDatabase* Session::FindDatabase(std::string_view name) const {
  std::string want = upperAscii(name);
  for (TDatabase* d : databases_)
    if (!d->DatabaseName().empty() && upperAscii(d->DatabaseName()) == want) return d;
  return nullptr;
}
void Session::add(TDatabase* db) {
  if (std::find(databases_.begin(), databases_.end(), db) == databases_.end()) databases_.push_back(db);
}
void Session::remove(TDatabase* db) {
  databases_.erase(std::remove(databases_.begin(), databases_.end(), db), databases_.end());
}

// ---- TDatabase ----
TDatabase::TDatabase(TComponent* owner, Session* session)
    : TComponent(owner), session_(session ? session : &defaultSession()) {
  session_->add(this);
}

TDatabase::~TDatabase() {
  Close();
  for (TQuery* q : std::vector<TQuery*>(queries_)) q->databaseClosing();
  session_->remove(this);
}

void TDatabase::setDatabaseName(const std::string& name) {
  if (Connected() && name != name_) throw EDatabaseError("Cannot perform this operation on an open database");
  name_ = name;
}

TStrings& TDatabase::Params() { return params_; }

void TDatabase::Attach(DbHandle handle) {
  if (!handle) throw EDatabaseError("Invalid database handle");
  if (Connected()) {
    if (conn_ == handle) return;
    throw EDatabaseError("Cannot perform this operation on an open database");
  }
  conn_ = handle;
}

void TDatabase::Detach() {
  if (own_) return;  // a connection of its own is closed with Close, not detached
  CloseDataSets();
  conn_ = nullptr;
}

void TDatabase::Open() {
  if (Connected()) return;
  ConnectionOptions o;
  std::string path = params_.Values("PATH");
  if (!path.empty()) o.path = path;
  o.mode = upperAscii(Trim(params_.Values("SQLPASSTHRU MODE"))) == "SHARED AUTOCOMMIT" ? TransactionMode::SharedAutoCommit
                                                                                      : TransactionMode::Oracle;
  std::string user = Trim(params_.Values("USER NAME"));
  if (!user.empty()) o.userName = upperAscii(user);
  std::string busy = Trim(params_.Values("BUSY TIMEOUT"));
  if (!busy.empty()) {
    try {
      o.busyTimeoutMs = static_cast<int>(StrToInt(busy));
    } catch (const EConvertError&) {
      throw EDatabaseError("Invalid BUSY TIMEOUT: " + busy);
    }
  }
  own_ = std::make_unique<Connection>(o);
  conn_ = own_.get();
  if (AfterConnect) AfterConnect(*this);
}

void TDatabase::CloseDataSets() {
  for (TQuery* q : std::vector<TQuery*>(queries_)) q->Close();
}

void TDatabase::Close() {
  CloseDataSets();
  conn_ = nullptr;
  own_.reset();
}

static Connection& activeConnection(DbHandle c) {
  if (!c) throw EDatabaseError("Cannot perform this operation on a closed database");
  return *c;
}

bool TDatabase::InTransaction() const { return conn_ && conn_->inTransaction(); }
void TDatabase::StartTransaction() { activeConnection(conn_).startTransaction(); }
void TDatabase::Commit() { activeConnection(conn_).commit(); }
void TDatabase::Rollback() { activeConnection(conn_).rollback(); }

void TDatabase::registerQuery(TQuery* q) {
  if (std::find(queries_.begin(), queries_.end(), q) == queries_.end()) queries_.push_back(q);
}
void TDatabase::unregisterQuery(TQuery* q) { queries_.erase(std::remove(queries_.begin(), queries_.end(), q), queries_.end()); }

// ---- TSQLStrings ----
void TSQLStrings::Clear() {
  lines_.clear();
  q_->sqlChanged();
}
void TSQLStrings::Add(const std::string& line) {
  lines_.push_back(line);
  q_->sqlChanged();
}
void TSQLStrings::SetText(std::string_view text) {
  TStrings s;
  s.SetText(text);
  lines_.clear();
  for (int i = 0; i < s.Count(); ++i) lines_.push_back(s[i]);
  q_->sqlChanged();
}
std::string TSQLStrings::Text() const {
  std::string s;
  for (const auto& l : lines_) s += l + "\r\n";
  return s;
}

// ---- TFields / TField ----
TField* TFields::FindField(std::string_view name) const {
  std::string want = upperAscii(name);
  for (const auto& f : fields_)
    if (upperAscii(f->FieldName()) == want) return f.get();
  return nullptr;
}

const Variant& TField::cell() const { return q_->cellAt(index_); }

bool TField::IsNull() const {
  const Variant& v = cell();
  return v.isNull() || v.isEmpty();
}

std::string TField::AsString() const {
  const Variant& v = cell();
  if (v.isNull() || v.isEmpty()) return {};
  if (type_ == TFieldType::ftDateTime) return DateTimeToStr(v.toDateTime());
  if (type_ == TFieldType::ftFloat) return dbi::floatText15(v.toDouble());
  return v.toString();
}

double TField::AsFloat() const {
  const Variant& v = cell();
  if (v.isNull() || v.isEmpty()) return 0;
  return v.toDouble();
}

long long TField::AsInteger() const { return cell().toInteger(); }

TDateTime TField::AsDateTime() const {
  const Variant& v = cell();
  if (v.isNull() || v.isEmpty()) return 0;
  return v.toDateTime();
}

bool TField::AsBoolean() const {
  const Variant& v = cell();
  if (v.isNull() || v.isEmpty()) return false;
  return v.toBool();
}

Variant TField::Value() const {
  const Variant& v = cell();
  if (v.isNull() || v.isEmpty()) return Variant::Null();
  return v;
}

// ---- TQuery ----
TQuery::TQuery(TComponent* owner, Session* session)
    : TComponent(owner), session_(session ? session : &defaultSession()), sql_(this) {}

TQuery::~TQuery() {
  Close();
  if (db_) db_->unregisterQuery(this);
}

void TQuery::databaseClosing() {
  Close();
  db_ = nullptr;
}

void TQuery::sqlChanged() {
  Close();
  // A statement set line by line would be read again at every line: the names are read when next needed.
  paramsStale_ = true;
}

void TQuery::refreshParams() const {
  if (!paramsStale_) return;
  paramsStale_ = false;
  std::vector<std::unique_ptr<TParam>> old;
  old.swap(params_);
  std::vector<dbi::Token> toks;
  try {
    toks = dbi::tokenize(sql_.Text());
  } catch (const EDatabaseError&) {
    return;  // the text is not complete yet; the error shows when it runs
  }
  for (const auto& t : toks) {
    if (t.kind != dbi::Tk::Bind) continue;
    bool seen = false;
    for (const auto& p : params_) seen = seen || upperAscii(p->Name()) == t.up;
    if (seen) continue;
    auto p = std::make_unique<TParam>(t.text);
    for (const auto& o : old)
      if (upperAscii(o->Name()) == t.up) p->setValue(o->Value());
    params_.push_back(std::move(p));
  }
}

TParam& TQuery::ParamByName(std::string_view name) {
  refreshParams();
  std::string want = upperAscii(name);
  for (auto& p : params_)
    if (upperAscii(p->Name()) == want) return *p;
  std::string prefix = Name.empty() ? std::string() : Name + ": ";
  throw EDatabaseError(prefix + "Parameter '" + std::string(name) + "' not found");
}

Connection& TQuery::connection() {
  if (!db_ || upperAscii(db_->DatabaseName()) != upperAscii(dbName_)) {
    if (db_) db_->unregisterQuery(this);
    db_ = session_->FindDatabase(dbName_);
    if (!db_) throw EDatabaseError("Unknown database: " + dbName_);
    db_->registerQuery(this);
  }
  if (!db_->Connected()) db_->Open();
  return *db_->Handle();
}

static dbi::Binder binderOf(const std::vector<std::unique_ptr<TParam>>& params) {
  return [&params](const std::string& up) -> const Variant* {
    for (const auto& p : params)
      if (upperAscii(p->Name()) == up) return &p->Value();
    return nullptr;
  };
}

void TQuery::Open() {
  if (active_) return;
  Connection& c = connection();
  refreshParams();
  dbi::ResultSet rs;
  c.impl().run(sql_.Text(), binderOf(params_), &rs, &rowsAffected_);
  if (rs.names.empty()) {
    std::string prefix = Name.empty() ? std::string() : Name + ": ";
    throw EDatabaseError(prefix + "Error creating cursor handle");
  }
  fields_.fields_.clear();
  for (std::size_t i = 0; i < rs.names.size(); ++i)
    fields_.fields_.push_back(std::unique_ptr<TField>(new TField(this, static_cast<int>(i), rs.names[i], rs.types[i])));
  rows_ = std::move(rs.rows);
  active_ = true;
  First();
}

void TQuery::ExecSQL() {
  Close();
  Connection& c = connection();
  rowsAffected_ = 0;
  refreshParams();
  c.impl().run(sql_.Text(), binderOf(params_), nullptr, &rowsAffected_);
}

void TQuery::Close() {
  active_ = false;
  fields_.fields_.clear();
  rows_.clear();
  row_ = 0;
  eof_ = bof_ = true;
}

static void requireActive(bool active, const std::string& name) {
  if (!active) throw EDatabaseError((name.empty() ? std::string() : name + ": ") + "Cannot perform this operation on a closed dataset");
}

void TQuery::First() {
  requireActive(active_, Name);
  row_ = 0;
  eof_ = rows_.empty();
  bof_ = true;
}
void TQuery::Last() {
  requireActive(active_, Name);
  row_ = rows_.empty() ? 0 : static_cast<int>(rows_.size()) - 1;
  eof_ = true;
  bof_ = rows_.empty();
}
void TQuery::Next() {
  requireActive(active_, Name);
  if (row_ + 1 < static_cast<int>(rows_.size())) {
    ++row_;
    bof_ = false;
  } else {
    eof_ = true;
  }
}
void TQuery::Prior() {
  requireActive(active_, Name);
  if (row_ > 0) {
    --row_;
    eof_ = false;
  } else {
    bof_ = true;
  }
}
bool TQuery::Eof() const { return !active_ || eof_; }
bool TQuery::Bof() const { return !active_ || bof_; }
bool TQuery::IsEmpty() const { return !active_ || rows_.empty(); }
int TQuery::RecordCount() const {
  requireActive(active_, Name);
  return static_cast<int>(rows_.size());
}

TField* TQuery::FindField(std::string_view name) { return fields_.FindField(name); }

TField& TQuery::FieldByName(std::string_view name) {
  if (TField* f = fields_.FindField(name)) return *f;
  std::string prefix = Name.empty() ? std::string() : Name + ": ";
  throw EDatabaseError(prefix + "Field '" + std::string(name) + "' not found");
}

const Variant& TQuery::cellAt(int col) const {
  static const Variant null = Variant::Null();
  if (!active_ || rows_.empty()) return null;
  return rows_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(col)];
}

}  // namespace vorna

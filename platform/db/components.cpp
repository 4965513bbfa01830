// The BDE component model: components and ownership, sessions, TDatabase, TQuery, TField.
#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "platform/db/db.h"
#include "platform/db/internal.h"

namespace vorna {

using dbi::upperAscii;

// ---- TComponent ----
TComponent::TComponent(TComponent* owner) : owner_(owner) {
  // The owner holds a plain pointer and deletes it in its destructor, so an owned component has to
  // be made with new.
  if (owner_) owner_->owned_.push_back(this);
}

TComponent::~TComponent() {
  // Children remove themselves from owned_ as they go, so take them from the back.
  while (!owned_.empty()) {
    TComponent* c = owned_.back();
    delete c;  // its destructor erases it from owned_
  }
  // A component deleted before its owner takes itself off the list, or the owner would delete it a
  // second time.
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

// Names are compared without case and the database added first wins. One without a name is not
// found, even when an empty name is asked for.
TDatabase* Session::FindDatabase(std::string_view name) const {
  for (TDatabase* d : databases_)
    if (!d->DatabaseName().empty() && equalsAsciiNoCase(d->DatabaseName(), name)) return d;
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
  // Queries are closed while the connection still exists, then told to drop their pointer to this
  // database. Queries it owns are deleted later by ~TComponent and would otherwise call
  // unregisterQuery on a destroyed database.
  Close();
  for (TQuery* q : std::vector<TQuery*>(queries_)) q->databaseClosing();
  session_->remove(this);
}

void TDatabase::setDatabaseName(const std::string& name) {
  if (Connected() && name != name_) throw EDatabaseError("Cannot perform this operation on an open database");
  name_ = name;
}

TStrings& TDatabase::Params() { return params_; }

// Borrows a connection that the caller goes on owning: own_ stays empty, so Close and Detach
// forget the handle without destroying the connection. Attaching the same handle twice does
// nothing; another one is refused while the database is open.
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

// Builds the options from Params. A missing or empty entry leaves the option's default, apart from
// the transaction mode, which becomes Oracle unless the entry reads SHARED AUTOCOMMIT, in any case
// and with spaces around it or not.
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
  // If the connection cannot be made this throws with own_ and conn_ unchanged, and the database
  // stays closed.
  own_ = std::make_unique<Connection>(o);
  conn_ = own_.get();
  if (AfterConnect) AfterConnect(*this);
}

void TDatabase::CloseDataSets() {
  for (TQuery* q : std::vector<TQuery*>(queries_)) q->Close();
}

// The data sets go first, as their close handlers may still use the connection; conn_ is cleared
// before own_ frees what it points to. For a borrowed connection own_ is empty and nothing is
// destroyed.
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
  joined_ = false;
  // True says that no text is left, so the query drops its parameters with their values; Add and
  // SetText pass false and let values survive by name.
  q_->sqlChanged(true);
}
void TSQLStrings::Add(const std::string& line) {
  lines_.push_back(line);
  joined_ = false;
  q_->sqlChanged(false);
}
void TSQLStrings::SetText(std::string_view text) {
  const std::vector<std::string_view> split = dbi::splitLines(text);  // as TStrings splits
  bool same = split.size() == lines_.size();
  for (std::size_t i = 0; same && i < split.size(); ++i) same = split[i] == lines_[i];
  if (same) {
    q_->Close();  // setting the text closes the query, even to the text it holds
    return;
  }
  std::vector<std::string> lines(split.begin(), split.end());  // `text` may be a view of this query's own text
  q_->resolveParams();  // the parameters of the text being replaced decide which values are kept
  lines_ = std::move(lines);
  joined_ = false;
  q_->sqlChanged(false);
}
const std::string& TSQLStrings::Text() const {
  if (!joined_) {
    std::size_t size = 0;
    for (const auto& l : lines_) size += l.size() + 2;
    text_.clear();
    text_.reserve(size);
    for (const auto& l : lines_) {
      text_ += l;
      text_ += "\r\n";
    }
    joined_ = true;
  }
  return text_;
}

// ---- TFields / TField ----
TField* TFields::FindField(std::string_view name) const {
  for (const auto& f : fields_)
    if (dbi::equalsFolded(name, f->up_)) return f.get();
  return nullptr;
}

TField::TField(TQuery* q, int index, std::string name, TFieldType type)
    : q_(q), index_(index), name_(std::move(name)), up_(upperAscii(name_)), type_(type) {}

const dbi::Cell& TField::cell() const { return q_->cellAt(index_); }

// The view points into the query's shared text buffer, so it is good only until that buffer grows
// or is cleared; raw and AsString copy it at once.
std::string_view TField::text(const dbi::Cell& c) const {
  return std::string_view(q_->rows_.texts).substr(c.offset, c.length);
}

// The cell's kind is asked before the field's type, because a text that would not convert stays a
// Text cell even in a number or date field.
Variant TField::raw(const dbi::Cell& c) const {
  using K = dbi::Cell::Kind;
  if (c.kind == K::Null) return Variant::Null();
  if (c.kind == K::Text) return Variant::fromString(std::string(text(c)));
  return type_ == TFieldType::ftDateTime ? Variant::fromDate(c.num) : Variant::fromDouble(c.num);
}

bool TField::IsNull() const { return cell().kind == dbi::Cell::Kind::Null; }

// Null reads as an empty string. A Number cell of a date field is printed as a date, other numbers
// through floatText15; a Text cell in a date or float field is converted first and then printed
// the same way.
std::string TField::AsString() const {
  const dbi::Cell& c = cell();
  switch (c.kind) {
    case dbi::Cell::Kind::Null: return {};
    case dbi::Cell::Kind::Number:
      if (type_ == TFieldType::ftDateTime) return DateTimeToStr(c.num);
      return dbi::floatText15(c.num);
    default: break;
  }
  if (type_ == TFieldType::ftDateTime) return DateTimeToStr(raw(c).toDateTime());
  if (type_ == TFieldType::ftFloat) return dbi::floatText15(raw(c).toDouble());
  return std::string(text(c));
}

double TField::AsFloat() const {
  const dbi::Cell& c = cell();
  if (c.kind == dbi::Cell::Kind::Null) return 0;
  if (c.kind == dbi::Cell::Kind::Number) return c.num;
  return raw(c).toDouble();
}

long long TField::AsInteger() const {
  const dbi::Cell& c = cell();
  if (c.kind == dbi::Cell::Kind::Null) return 0;
  return raw(c).toInteger();
}

TDateTime TField::AsDateTime() const {
  const dbi::Cell& c = cell();
  if (c.kind == dbi::Cell::Kind::Null) return 0;
  if (c.kind == dbi::Cell::Kind::Number) return c.num;
  return raw(c).toDateTime();
}

bool TField::AsBoolean() const {
  const dbi::Cell& c = cell();
  if (c.kind == dbi::Cell::Kind::Null) return false;
  return raw(c).toBool();
}

Variant TField::Value() const { return raw(cell()); }

// ---- TParam ----
TParam::TParam(std::string name) : name_(std::move(name)), up_(upperAscii(name_)) {}

// An error as the query named `name` reports it ("Q_Item: Field 'X' not found").
static EDatabaseError queryError(const std::string& name, const std::string& text) {
  return EDatabaseError(name.empty() ? text : name + ": " + text);
}

// Writes to the edit copy of the row, so the stored row changes only at Post. An empty variant, a
// null one and '' all become Null, as an empty text is NULL in Oracle.
void TField::setValue(const Variant& v) {
  if (!q_->editing_) {
    throw queryError(q_->Name, "Dataset not in edit or insert mode");
  }
  dbi::Cell stored;  // Null
  if (v.isNull() || v.isEmpty() || (v.isString() && v.toString().empty())) {
    // stays Null
  } else if (type_ == TFieldType::ftFloat || type_ == TFieldType::ftInteger) {
    stored.kind = dbi::Cell::Kind::Number;
    stored.num = v.toDouble();
  } else if (type_ == TFieldType::ftDateTime) {
    stored.kind = dbi::Cell::Kind::Number;
    stored.num = v.toDateTime();
  } else {
    std::string text = v.toString();
    // New text goes to the end of the shared buffer: offsets held by other cells stay right, and
    // the bytes of the old value stay unused. With 10 bytes in the buffer, 'abc' gets offset 10
    // and length 3.
    std::string& texts = q_->rows_.texts;
    stored.kind = dbi::Cell::Kind::Text;
    stored.offset = static_cast<std::uint32_t>(texts.size());
    stored.length = static_cast<std::uint32_t>(text.size());
    texts += text;
  }
  q_->editRow_.at(static_cast<std::size_t>(index_)) = stored;
}

std::string TField::DisplayText() const {
  if (DisplayFormat.empty() || IsNull() || type_ != TFieldType::ftFloat) return AsString();
  return FormatFloat(DisplayFormat, AsFloat());
}

// ---- TQuery ----
TQuery::TQuery(TComponent* owner, Session* session)
    : TComponent(owner), session_(session ? session : &defaultSession()), sql_(this) {}

TQuery::~TQuery() {
  // The handlers belong to objects that may be going already: a query being freed closes without its events.
  closeRows();
  // Without this the database would keep a pointer to the freed query and call it when it closes.
  if (db_) db_->unregisterQuery(this);
}

void TQuery::databaseClosing() {
  Close();
  db_ = nullptr;
}

// A change of the text closes the query and marks its text state and parameters as stale.
// Tokenizing waits until a parameter or a translation is asked for, so a text can be built line by
// line.
void TQuery::sqlChanged(bool cleared) {
  Close();
  textStale_ = true;
  if (cleared) {
    params_.clear();  // no parameter of the old text is in the empty one
    paramsStale_ = false;
  } else {
    paramsStale_ = true;
  }
}

namespace {

// The parameters of a text, read once per text: the forms make their queries anew for every document, so a
// query's own texts would have each statement tokenized again for every invoice. (Not thread_local: a library
// with thread-local objects to destroy is never unloaded, and a host that loads it again would find it stopped.)
struct TextParams {
  bool parsed = false;  // false: the text did not tokenize (it is not complete yet)
  std::vector<std::string> params;
};

// Answers by value, so a clear of the map by another thread cannot pull the result away. The lock
// is not held while tokenizing: two threads may read the same new text, and emplace then keeps the
// first result.
TextParams paramsOf(const std::string& text) {
  constexpr std::size_t kTextsRead = 1024;  // more texts than the library's statements; a host's own are forgotten
  static std::mutex guard;
  static std::unordered_map<std::string, TextParams> read;
  {
    std::lock_guard<std::mutex> lock(guard);
    auto it = read.find(text);
    if (it != read.end()) return it->second;
  }
  TextParams state;
  try {
    std::vector<dbi::Token> toks = dbi::tokenize(text);
    state.parsed = true;
    for (const auto& t : toks) {
      if (t.kind != dbi::Tk::Bind) continue;
      bool seen = false;
      // A name used twice, as :nota and :NOTA, gives one parameter with the spelling met first.
      for (const auto& p : state.params) seen = seen || dbi::equalsFolded(p, t.up);
      if (!seen) state.params.push_back(t.text);
    }
  } catch (const EDatabaseError&) {
    // the text is not complete yet; the error shows when it runs
  }
  std::lock_guard<std::mutex> lock(guard);
  // The whole map is emptied at 1024 texts instead of tracking which are oldest; a dropped text is
  // tokenized again when it comes back.
  if (read.size() >= kTextsRead) read.clear();
  read.emplace(text, state);
  return state;
}

}  // namespace

// The state of the text the query holds: found among the texts it held before, or read now (tokenized once per
// text, see paramsOf).
TQuery::TextState& TQuery::textState() const {
  if (!textStale_) return texts_[current_];
  const std::string& text = sql_.Text();
  for (std::size_t i = 0; i < texts_.size(); ++i)
    if (texts_[i].text == text) {
      current_ = i;
      textStale_ = false;
      return texts_[i];
    }
  constexpr std::size_t kTextsKept = 4;
  TextState state;
  state.text = text;
  TextParams read = paramsOf(text);
  state.parsed = read.parsed;
  state.params = std::move(read.params);
  if (texts_.size() < kTextsKept) {
    texts_.push_back(std::move(state));
    current_ = texts_.size() - 1;
  } else {
    // With four texts kept, the slot after the current one is overwritten: from slot 3 it goes to
    // slot 0. The old entry's translation pointer goes with it.
    current_ = (current_ + 1) % kTextsKept;
    texts_[current_] = std::move(state);
  }
  textStale_ = false;
  return texts_[current_];
}

// Matches params_ to the names in the current text and carries over values already set. A text
// that does not tokenize has no parameters, and values set before are lost with them.
void TQuery::resolveParams() const {
  if (!paramsStale_) return;
  paramsStale_ = false;
  const TextState& state = textState();
  if (!state.parsed) {
    params_.clear();
    return;
  }
  // With the same names in the same order and spelling the objects stay as they are, and
  // references a caller got from ParamByName remain good.
  bool same = state.params.size() == params_.size();
  for (std::size_t i = 0; same && i < params_.size(); ++i) same = params_[i]->Name() == state.params[i];
  if (same) return;
  std::vector<std::unique_ptr<TParam>> old;
  old.swap(params_);
  for (const auto& name : state.params) {
    std::unique_ptr<TParam> p;
    for (auto& o : old)
      if (o && dbi::equalsFolded(name, o->upperName())) {
        // The same spelling moves the old object itself; a change from :nota to :NOTA makes a new
        // one and copies the value, because the name is given at construction.
        if (o->Name() == name) {
          p = std::move(o);
        } else {
          p = std::make_unique<TParam>(name);
          p->setValue(o->Value());
        }
        break;
      }
    params_.push_back(p ? std::move(p) : std::make_unique<TParam>(name));
  }
}

int TQuery::ParamCount() const {
  resolveParams();
  return static_cast<int>(params_.size());
}

TParam& TQuery::Params(int index) {
  resolveParams();
  return *params_.at(static_cast<std::size_t>(index));
}

TParam& TQuery::ParamByName(std::string_view name) {
  resolveParams();
  for (auto& p : params_)
    if (dbi::equalsFolded(name, p->upperName())) return *p;
  throw queryError(Name, "Parameter '" + std::string(name) + "' not found");
}

// Finds the database by name and opens it when needed. The lookup is repeated when dbName_ no
// longer matches the database in use; the query leaves the old one's list before it joins the new
// one's.
Connection& TQuery::connection() {
  if (!db_ || !equalsAsciiNoCase(db_->DatabaseName(), dbName_)) {
    if (db_) db_->unregisterQuery(this);
    db_ = session_->FindDatabase(dbName_);
    if (!db_) throw EDatabaseError("Unknown database: " + dbName_);
    db_->registerQuery(this);
  }
  if (!db_->Connected()) db_->Open();
  return *db_->Handle();
}

// The translation of the query's text, kept with the text while the connection's cache holds it.
dbi::Translation& TQuery::translation(Connection& c) {
  TextState& state = textState();
  Connection::Impl& impl = c.impl();
  // The kept translation is a bare pointer into the connection's cache. The serial shows that it
  // is the same connection, the generation that the cache was not cleared since; if either
  // differs, the pointer may lead to freed memory and is not followed.
  if (state.translation && state.connectionSerial == impl.serial && state.cacheGeneration == impl.cacheGeneration)
    return *state.translation;
  state.translation = nullptr;
  std::shared_ptr<dbi::Translation> t = impl.translation(state.text);
  // Only a translation the cache keeps may be kept here (never one it refused, such as a text with a password).
  auto it = impl.cache.find(state.text);
  if (it != impl.cache.end() && it->second == t) {
    state.translation = t.get();
    state.connectionSerial = impl.serial;
    state.cacheGeneration = impl.cacheGeneration;
    return *t;
  }
  // Held here so that the reference returned outlives this call; Open and ExecSQL take their own
  // share and then reset it.
  lastUncached_ = std::move(t);
  return *lastUncached_;
}

// Refers to the query's params_ without copying, so the binder is good only while they stay
// unchanged. A name not found gives null, which is bound as NULL.
static dbi::Binder binderOf(const std::vector<std::unique_ptr<TParam>>& params) {
  return [&params](const std::string& up) -> const Variant* {
    for (const auto& p : params)
      if (p->upperName() == up) return &p->Value();
    return nullptr;
  };
}

void TQuery::Open() {
  if (active_) return;
  // The handler may still change the database name, the text or the parameters: they are read
  // after it returns.
  if (BeforeOpen) BeforeOpen(*this);
  Connection& c = connection();
  resolveParams();
  // Held for the run: a statement of the run may clear the connection's cache (DDL, a routine registered).
  std::shared_ptr<dbi::Translation> t = translation(c).shared_from_this();
  lastUncached_.reset();
  dbi::QueryResult result;
  result.rows = std::move(rows_);
  c.impl().runTranslated(*t, binderOf(params_), nullptr, &rowsAffected_, &result);
  rows_ = std::move(result.rows);
  // A statement that is no query leaves names unset; it has already run when this error is raised.
  if (!result.names || result.names->empty()) {
    rows_.clear();
    throw queryError(Name, "Error creating cursor handle");
  }
  const std::vector<std::string>& names = *result.names;
  // When the columns have the same names and types as last time, the old TField objects are used
  // again, so a pointer kept to a field survives a Close and Open.
  bool reuse = spareFields_.size() == names.size();
  for (std::size_t i = 0; reuse && i < names.size(); ++i)
    reuse = spareFields_[i]->name_ == names[i] && spareFields_[i]->type_ == result.types[i];
  if (reuse) {
    fields_.fields_ = std::move(spareFields_);
    for (auto& f : fields_.fields_) f->DisplayFormat.clear();  // fields made by an Open start without a format
  } else {
    fields_.fields_.clear();
    for (std::size_t i = 0; i < names.size(); ++i)
      fields_.fields_.push_back(std::unique_ptr<TField>(new TField(this, static_cast<int>(i), names[i], result.types[i])));
  }
  spareFields_.clear();
  active_ = true;
  updatesPending_ = false;
  First();
  if (AfterOpen) AfterOpen(*this);
}

void TQuery::ExecSQL() {
  Close();
  Connection& c = connection();
  resolveParams();
  std::shared_ptr<dbi::Translation> t = translation(c).shared_from_this();
  lastUncached_.reset();
  rowsAffected_ = 0;
  c.impl().runTranslated(*t, binderOf(params_), nullptr, &rowsAffected_);
}

void TQuery::Close() {
  if (!active_) return closeRows();
  if (BeforeClose) BeforeClose(*this);
  closeRows();
  if (AfterClose) AfterClose(*this);
}

void TQuery::closeRows() {
  active_ = false;
  // The fields are set aside for the next Open. The test keeps a second call, which finds no
  // fields, from overwriting the spare ones with an empty list.
  if (!fields_.fields_.empty()) spareFields_ = std::move(fields_.fields_);
  editing_ = false;
  editRow_.clear();
  updatesPending_ = false;
  fields_.fields_.clear();
  rows_.clear();
  row_ = 0;
  eof_ = bof_ = true;
}

TDataSetState TQuery::State() const {
  if (!active_) return TDataSetState::dsInactive;
  return editing_ ? TDataSetState::dsEdit : TDataSetState::dsBrowse;
}

void TQuery::Edit() {
  if (!active_) throw queryError(Name, "Cannot perform this operation on a closed dataset");
  if (!CachedUpdates) throw queryError(Name, "Cannot modify a read-only dataset");
  if (rows_.count == 0) throw queryError(Name, "Cannot perform this operation on an empty dataset");
  if (editing_) return;
  const dbi::Cell* first = currentRow();
  editRow_.assign(first, first + rows_.columns);
  editing_ = true;
}

void TQuery::Post() {
  if (!editing_) return;
  // Changes the rows held in memory; no statement is sent here, and updatesPending_ records that
  // there is something to apply.
  std::copy(editRow_.begin(), editRow_.end(), currentRow());
  editRow_.clear();
  editing_ = false;
  updatesPending_ = true;
}

void TQuery::Cancel() {
  editing_ = false;
  editRow_.clear();
}

void TQuery::postIfEditing() {
  if (editing_) Post();
}

static void requireActive(bool active, const std::string& name) {
  if (!active) throw queryError(name, "Cannot perform this operation on a closed dataset");
}

// An edit is posted before row_ moves, here and in the three other moves; otherwise it would be
// written over the row arrived at.
void TQuery::First() {
  requireActive(active_, Name);
  postIfEditing();
  row_ = 0;
  eof_ = rows_.count == 0;
  bof_ = true;
}
void TQuery::Last() {
  requireActive(active_, Name);
  postIfEditing();
  row_ = rows_.count == 0 ? 0 : static_cast<int>(rows_.count) - 1;
  eof_ = true;
  bof_ = rows_.count == 0;
}
void TQuery::Next() {
  requireActive(active_, Name);
  postIfEditing();
  // At the last row the position stays and eof_ is set. With two rows, the first Next goes to row
  // 1 and the second raises Eof, so a loop until Eof sees both.
  if (row_ + 1 < static_cast<int>(rows_.count)) {
    ++row_;
    bof_ = false;
  } else {
    eof_ = true;
  }
}
void TQuery::Prior() {
  requireActive(active_, Name);
  postIfEditing();
  if (row_ > 0) {
    --row_;
    eof_ = false;
  } else {
    bof_ = true;
  }
}
// A closed query reports both ends and emptiness, which lets a loop until Eof stop at once.
bool TQuery::Eof() const { return !active_ || eof_; }
bool TQuery::Bof() const { return !active_ || bof_; }
bool TQuery::IsEmpty() const { return !active_ || rows_.count == 0; }
int TQuery::RecordCount() const {
  requireActive(active_, Name);
  return static_cast<int>(rows_.count);
}

TField* TQuery::FindField(std::string_view name) { return fields_.FindField(name); }

TField& TQuery::FieldByName(std::string_view name) {
  if (TField* f = fields_.FindField(name)) return *f;
  throw queryError(Name, "Field '" + std::string(name) + "' not found");
}

const dbi::Cell& TQuery::cellAt(int col) const {
  // One shared Null cell answers for a closed or empty query, so reading a field there gives an
  // empty value instead of reaching past the row data.
  static const dbi::Cell null;
  if (!active_ || rows_.count == 0) return null;
  if (editing_) return editRow_[static_cast<std::size_t>(col)];
  return currentRow()[col];
}

// Cells lie row after row in one array: with 3 columns, row 2 starts at cell 6. The query must
// hold at least one row.
dbi::Cell* TQuery::currentRow() { return rows_.cells.data() + static_cast<std::size_t>(row_) * rows_.columns; }
const dbi::Cell* TQuery::currentRow() const {
  return rows_.cells.data() + static_cast<std::size_t>(row_) * rows_.columns;
}

}  // namespace vorna

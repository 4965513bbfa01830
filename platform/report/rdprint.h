// The text-mode report component (TRDprint): print routines place texts at line and column of a sheet; the component
// keeps every placement in a page model and, when the report is closed, previews it or sends it to a printer.
//
// Contract (what every caller may rely on):
// - Geometry (read live, so a routine may change it while a report is open, before it prints):
//     TamanhoQteLinhas   lines of a sheet                         TamanhoQteColunas  columns in the default pitch
//     TamanhoQteLPP      0 = 6 lines per inch, 1 = 8              FonteTamanhoPadrao 0..5 = 5, 10, 12, 17, 20, 15 cpi
//     UsaGerenciadorImpr print through the system spooler         PortaComunicacao   the printer port ("LPT1" ...)
//     OpcoesPreview.Preview   preview instead of printing         OpcoesPreview.BotaoImprimir 0 active, 1 disabled,
//                                                                                             2 hidden
//   Acentuacao        ComAcento / SemAcento (accents printed, or their plain letters)
//   A new component has 66 lines, 80 columns, 6 lpi, 10 cpi, port "LPT1", no spooler, no preview, button 0, accents
//   printed; a host sets its own design settings on the instance. The instance keeps what it was set to and what a
//   run set.
// - Abrir(): opens a report on sheet 1. One report at a time: Abrir while a report is open throws EReportError and
//   leaves the open report as it was.
// - Setup(): shows the set-up dialog of the component's port (dialogsOf). Confirmed: sets OpcoesPreview.Preview as the
//   person chose and returns true; confirmed to print (not to preview) on the printer its settings give (no Sink of
//   the host's), that printer must be ready (PrinterSink::notReady), else it throws EPrinterNotReady, before the
//   caller numbers anything. Cancelled: drops the open report (nothing is printed or previewed), calls OnCancel,
//   returns false.
// - Imp(line, column, text) / ImpF(line, column, text, fonts): places the text on the current sheet, Imp in the
//   default pitch and no attribute. Returns true when placed. Not placed, and reported only through OnError (never
//   thrown): no open report -> "Erro #06 - (IMP/IMPF) Relatório não foi aberto..."; line outside 1..999 or column
//   outside 1..TamanhoQteColunas -> "Erro #09 - (POSIÇÃO INVÁLIDA) Linha %d, Coluna %d". Without an OnError the
//   message is dropped, as the host's components do. A line beyond TamanhoQteLinhas (but within 999) is placed and
//   lengthens that sheet. The text is stored text: it is placed as printableText (text.h) gives it, so that no
//   byte of it reaches the printer as a command: its controls print as blanks (a CR LF pair as one blank: a field
//   prints on its line), a byte that is not UTF-8 as '?'.
// - ImpLinhas(line, column, text, fonts): ImpF for a text the caller made of lines, each ended or joined by the pair
//   CR LF: the pairs stay in the placement and are the renderer's own line movement, what is between them is
//   placed as Imp places a text. The text after a pair prints on the next line from column 1 (a leading blank puts
//   its first letter in column 2), in the same font set, and so on for each pair; the placement list keeps the one
//   placement, the grid, the ESC/P stream, the pictures and the preview show the lines.
// - Font sets (FonteImpressao bits, ImpF's fonts): 1 bold, 2 italic, 4 underline, 8 expanded (double width),
//   16 10 cpi, 32 12 cpi, 64 17 cpi, 128 20 cpi, 256 15 cpi. No pitch bit: the default pitch. Several pitch bits:
//   the lowest bit wins. Bits above 511 are ignored.
// - replaceText(placement, text): the placement at that index of current().placements (the count of placements
//   just before it was placed) takes `text` instead, made printable as Imp makes it; its
//   sheet, place and fonts stay, and so does its order among the others. For a text known only after it was placed
//   (a sheet count printed before the last sheet). Returns true when replaced; false, changing nothing, when no
//   report is open or there is no such placement (dropSheetsFrom removed it).
// - NovaPagina(): starts the next sheet of the open report (ignored when none is open).
// - Fechar(): closes the open report (nothing happens when none is open, e.g. after a cancelled Setup). In preview the
//   sheets go to the preview target (PreviewTarget, else the windowed preview when one answers, else files in
//   Settings.previewDir); when the preview reports that the person pressed its print button, and BotaoImprimir is 0,
//   the report is also printed. Otherwise the ESC/P
//   stream goes to the printer sink (Sink, or the one the settings choose, see PrinterSettings). A sink that fails
//   throws EReportError naming the sink and the reason; the report is closed all the same (it is kept as the last
//   report) and counts as not printed. A preview that cannot be written throws the same way. A report with no sheet
//   left (see dropSheetsFrom) sends nothing.
// - dropSheetsFrom(n): removes sheets n, n+1, ... of the open report (n >= 1) with their placements and the
//   documents that begin on them; the next placements go on sheet n - 1, or on a new sheet 1 after NovaPagina/when
//   n is 1 (see currentSheet).
// - labelDocument(firstSheet, kind, label, key): the sheets from firstSheet on (n >= 1), up to the next document's,
//   belong to the document kind/label (key: the document's key in the database, empty when the run has none); a
//   document marked before at that sheet or after it is replaced, so a run may name a document when it begins and
//   again once its number is known. Ignored when no report is open. The page model keeps the marks
//   (PageModel::documents); the file preview names the pages by them.
// - markDocumentStored(firstSheet): the document that begins at firstSheet has its write-back committed (it is stored
//   as printed, with the number its label gives); a relabelling keeps the mark. Ignored when no report is open or no
//   document begins there. A host tells by it which documents of a report that did not reach the printer are
//   stored as printed all the same.
// - Every closed report is appended to history() with its page model and what became of it (printed, previewed,
//   dropped, failed). current() is the open report's page model.
//
// Where a text stands across its line: the layer measures in the printer's own steps, 1/120 inch. A text begins
// where ESC $ puts it, (column - 1) / default cpi inches rounded to 1/60 inch, and each of its characters is as wide
// as the printer prints its pitch: 10 cpi 12 steps, 12 cpi 10, 15 cpi 8, 17 cpi 7 (condensed 10 cpi, ESC P with SI:
// 17.14 characters an inch), 20 cpi 6 (condensed 12 cpi, ESC M with SI), expanded twice that (5 cpi is 10 cpi
// expanded). So a text in font set 64 of 40 characters from column 2 of a 20 cpi form ends 2.383 inches in (40 x 7
// steps after 6) and keeps every character before a text at column 49 (2.40 inches). The right edge is where a
// character of the default pitch at the last column ends; what passes it is cut.
//
// Texts that overlap on a line: a later placement overwrites an earlier one, on paper as in the pictures and the grid,
// but a later blank leaves the character under it (a blank strikes nothing on paper). A text covers its characters'
// cells as measured above (what passes the right edge is cut first). Every character of an earlier text whose cell
// a later character covers, even in part (more than a shared edge), is not printed, unless that later character is
// a blank and the earlier one is not: then the earlier character prints and the blank gives way. What is left of
// each text prints where it stood (a piece that begins between two ESC $ places at the next one). A text that ends
// before the next one begins, or where it begins, keeps all its characters. Texts in the report's own pitch
// (TamanhoQteColunas' cells, as the grid has them) meet cell for cell on a 5, 10, 12, 15 or 20 cpi form: paper,
// pictures and grid agree. On a 17 cpi form the writer's columns are 1/17 inch apart while its characters are 7/120
// inch wide, so a text over another there may leave out one character more than the grid shows. Where the pitches
// differ the cells do not meet: the paper and the pictures show the later text and the earlier one without each
// character that a later character reaches under (a 17 cpi text over a 10 cpi one leaves out every 10 cpi character
// it touches, a 10 cpi text over a 17 cpi one every 17 cpi character), while the grid, one cell a character whatever
// the pitch, only tells which text is on top.
//
// Renderers (free functions over a PageModel; the model holds the geometry as it was when the report was closed):
// - placementList: one header line, then one line per placement in order: sheet, line, column, fonts, quoted text
//   (its CR and LF written as \r and \n).
// - characterGrid: each sheet as a block "=== sheet N ===" and one row per line (at least TamanhoQteLinhas rows),
//   right-trimmed; each character of a text takes one cell from its column on, whatever its pitch; a later placement
//   overwrites an earlier one, except that a later blank leaves the character under it; cells past TamanhoQteColunas
//   are cut.
// - renderEscp: ESC/P for Epson-compatible dot-matrix printers: ESC @, line spacing (ESC 2 / ESC 0), page length
//   (ESC C n), default pitch; per line the texts in column order, each placed with ESC $ (absolute position, 1/60
//   inch, column c at (c - 1) / default cpi inches) after the changes of pitch (ESC P, ESC M, ESC g, SI, DC2), bold
//   (ESC E/F), italic (ESC 4/5), underline (ESC - 1/0), expanded (ESC W 1/0) it needs (what is left of an
//   overwritten text at its own place, see above); CR ends a printed line, LF
//   moves one line, FF ends every sheet. Texts are in the printer's code page (accents it lacks become their plain
//   letters); a text is cut where it would pass the right edge of the sheet (see above).
// - renderPng / renderPdf (cairo): each sheet as it would look printed: white paper of (columns / default cpi) by
//   (lines / lpi) inches, each text in a monospaced face at its line, where the printer prints it and as wide as
//   it prints it (see above), bold, italic, underline and expanded drawn, overlapping texts as the printer gets them.
//   PNG: one file per sheet at the given resolution; PDF: one file, one page per sheet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/port/dialogs.h"

namespace vorna {

class EReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// The printer a report is set up to print on cannot take it (no spooler, an unknown queue, a device that does not
// open): raised by Setup, before the run numbers or marks anything.
class EPrinterNotReady : public EReportError {
 public:
  using EReportError::EReportError;
};
// A printer sink failed before the printer took a single byte of the stream (it did not open, its first write was
// refused, its command did not start): nothing of the report can be on paper.
class EPrinterTookNothing : public EReportError {
 public:
  using EReportError::EReportError;
};

// FonteImpressao: the bits of ImpF's font set.
namespace FonteImpressao {
inline constexpr int Negrito = 1;
inline constexpr int Italico = 2;
inline constexpr int Sublinhado = 4;
inline constexpr int Expandido = 8;
inline constexpr int Normal10 = 16;
inline constexpr int Comprimir12 = 32;
inline constexpr int Comprimir17 = 64;
inline constexpr int Comprimir20 = 128;
inline constexpr int Comprimir15 = 256;
}  // namespace FonteImpressao

// The values of FonteTamanhoPadrao, the pitch of a text placed without a font set.
namespace TamanhoFonte {
inline constexpr int Cpi5 = 0;
inline constexpr int Cpi10 = 1;
inline constexpr int Cpi12 = 2;
inline constexpr int Cpi17 = 3;
inline constexpr int Cpi20 = 4;
inline constexpr int Cpi15 = 5;
}  // namespace TamanhoFonte

// Characters per inch of a FonteTamanhoPadrao value (0..5 -> 5, 10, 12, 17, 20, 15); other values are taken as 1.
int pitchCpi(int fonteTamanhoPadrao);

struct Geometry {
  int lines = 66;
  int columns = 80;
  int lpp = 0;    // TamanhoQteLPP: 0 = 6 lpi, 1 = 8 lpi
  int pitch = 1;  // FonteTamanhoPadrao
  int linesPerInch() const { return lpp == 1 ? 8 : 6; }
  int cpi() const { return pitchCpi(pitch); }
};

struct Placement {
  int sheet = 1;
  int line = 1;
  int column = 1;
  std::string text;  // UTF-8, printable (control characters made blanks; ImpLinhas' pairs CR LF kept)
  int fonts = 0;     // FonteImpressao bits; 0 for Imp
  bool operator==(const Placement&) const = default;
};

// What a document is, as its preview pages are named ("nota-006001-folha-1.png"). A fixed list, so that the names
// a preview writes can be told apart from anything else in its folder.
enum class DocumentKind : std::uint8_t { Nota, Duplicata, Boleto, Certificado, Documento };
const char* documentKindWord(DocumentKind kind);  // "nota", "duplicata", "boleto", "certificado", "documento"

// Where a document begins in a report: its first sheet, its kind and its label (its number as printed, or its key).
struct DocumentMark {
  int firstSheet = 1;
  DocumentKind kind = DocumentKind::Documento;
  std::string label;
  std::string key;      // the document's key in the database; empty when the run names none
  bool stored = false;  // its write-back is committed (markDocumentStored)
  bool operator==(const DocumentMark&) const = default;
};

struct PageModel {
  Geometry geometry;
  int sheets = 0;
  std::vector<Placement> placements;  // in the order they were placed
  bool plainLetters = false;          // Acentuacao SemAcento: the printer and the pictures get letters without accents
  std::vector<DocumentMark> documents;  // by first sheet; sheets before the first mark belong to no document
};

// Acentuacao: ComAcento prints accented letters in the printer's code page; SemAcento prints their plain letters
// (for printers without a code page for them). The placement list and the grid show the texts as placed either way.
enum class TAcentuacao { ComAcento, SemAcento };

// The text with the accented Latin letters (U+00C0..U+00FF, and "Ÿ", the capital of "ÿ") as their plain letters; "ß"
// stays, "Æ"/"æ" become "A"/"a". Other characters are kept.
std::string plainLetters(std::string_view text);

// ---- control sequences (ESC/P defaults; a host may set others on an instance) ----
struct ControlSequence {
  std::string on;
  std::string off;  // empty for the pitch selections
};

struct ControlSequences {
  ControlSequence Negrito{"\x1b" "E", "\x1b" "F"};
  ControlSequence Italico{"\x1b" "4", "\x1b" "5"};
  ControlSequence Sublinhado{"\x1b-\x01", std::string("\x1b-\x00", 3)};
  ControlSequence Expandido{"\x1bW\x01", std::string("\x1bW\x00", 3)};
  ControlSequence Normal10{"\x12\x1bP", ""};
  ControlSequence Comprimir12{"\x12\x1bM", ""};
  ControlSequence Comprimir17{"\x1bP\x0f", ""};
  ControlSequence Comprimir20{"\x1bM\x0f", ""};
  ControlSequence Comprimir15{"\x12\x1bg", ""};
};

// ---- renderers ----
std::string placementList(const PageModel& model);
std::string characterGrid(const PageModel& model);
// codePage: the printer's single-byte code page (850, 1252, 437 ...).
std::string renderEscp(const PageModel& model, int codePage = 850, const ControlSequences& codes = {});
// Writes <dir>/<stem>-NNN.png (NNN from 001) and returns the paths; throws EReportError when a file cannot be written.
// Both write each file beside its name and rename it into place (as FilePreview does).
std::vector<std::string> renderPng(const PageModel& model, const std::string& dir, const std::string& stem = "sheet",
                                   double dotsPerInch = 100);
void renderPdf(const PageModel& model, const std::string& path);
// One sheet (1-based) as the PNG preview draws it, in memory: rows top down, each pixel 0x00RRGGBB. Throws
// EReportError for a sheet the model lacks or a resolution outside 1..1200 dpi.
struct SheetPicture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
};
SheetPicture renderSheetPicture(const PageModel& model, int sheet, double dotsPerInch);
// Frees the font caches that drawing leaves in the process (cairo's and fontconfig's). Only for the very end of a
// process that drew pictures and draws nothing after (a host under a leak checker, a test program).
void releasePictureCaches();

// ---- the files of a run ----
// What a run writes it opens once, before anything is numbered, never through a link, and writes through that
// descriptor to its end: a link planted at one of its names, or a name swapped after the check, changes nothing but
// that name, and a folder that is missing costs no number.
//
// - openRunFile(path, use, why, created): opens path for writing with O_NOFOLLOW (never O_TRUNC: what it holds is
//   replaced only when something is written) and checks what it opened by its descriptor: the descriptor, or -1 with
//   why (in Portuguese, naming neither the path nor the setting: the caller does). RunUse::Printer: a regular file
//   (made when missing; created tells), a FIFO that has a reader or a character device. RunUse::Device: the same,
//   never made. RunUse::Text: a regular file (made when missing), opened for reading too, since it is read back to
//   go to the printer. Refused: a link at the name ("é um link simbólico"), another kind of file, a missing folder,
//   a folder that others may write without the sticky bit (another user could put a name in it), a name that is no
//   file's (empty, ".", "..", a path ending in '/'). A FIFO is opened without waiting (ENXIO: no reader).
// - openRunFolder(path, why): a folder opened with O_DIRECTORY|O_NOFOLLOW, the same check of others' writing.
// - unsafeFolder(fd): "" when the folder open at fd may hold a run's files, else why not (the check above).
// - RunFiles: the descriptors a host opened for a run, by path (runFileKey: absolute against the current folder and
//   lexically normal, so "./o.escp" and "o.escp" are one). It owns them. add/addFolder adopt a descriptor (created:
//   the host made the file), refuse keeps why a path could not be opened. file(path) / folder(path): the descriptor;
//   EReportError naming the path when the host did not hand it over (a path nobody checked is never opened), or with
//   the reason it could not be opened. Going away it closes them and removes each file it made that is still empty
//   (a run that printed nothing leaves no file), when the name is still that file.
// The sinks, the file preview and the printer text files take a component's Settings.runFiles: with it they write
// through its descriptors and only there; without it (a host that hands none, a test) they open each name
// themselves with openRunFile/openRunFolder, when they write.
enum class RunUse { Printer, Device, Text };
int openRunFile(const std::string& path, RunUse use, std::string& why, bool& created);
int openRunFolder(const std::string& path, std::string& why);
std::string unsafeFolder(int fd);
std::string runFileKey(const std::string& path);
// What a file's type is, for a message: "uma pasta", "um FIFO", "um dispositivo de caracteres" ... (st_mode).
std::string fileKindText(unsigned mode);

class RunFiles {
 public:
  RunFiles() = default;
  RunFiles(const RunFiles&) = delete;
  RunFiles& operator=(const RunFiles&) = delete;
  ~RunFiles();

  void add(const std::string& path, int fd, bool created = false);
  void addFolder(const std::string& path, int fd);
  void refuse(const std::string& path, std::string why);
  bool has(const std::string& path) const;
  int file(const std::string& path) const;
  int folder(const std::string& path) const;
  // The descriptor, or -1 with why (without the path) when there is none for path.
  int find(const std::string& path, bool folder, std::string& why) const;

 private:
  struct Entry {
    int fd = -1;
    bool folder = false;
    bool created = false;
    std::string path;  // as the host named it, for removing a file it made
    std::string why;   // why it could not be opened (fd -1)
  };
  std::map<std::string, Entry> entries_;
};

// ---- printer sinks ----
class PrinterSink {
 public:
  virtual ~PrinterSink() = default;
  virtual std::string describe() const = 0;
  // Sends the whole stream; throws EReportError when it was not all sent, EPrinterTookNothing when none of it was.
  virtual void send(std::string_view bytes) = 0;
  // Whether the printer can take a stream now, without sending anything: "" when it can (or cannot be told), else
  // why not, in Portuguese. A spooler command must be found in PATH and, for lp, the queue (-d NAME, else the
  // default destination) known to lpstat; a device must exist and open for writing. A FIFO is not opened (closing
  // it would end its reader's stream): one without a reader fails at once when the stream is sent.
  virtual std::string notReady() const { return {}; }
  // After a stream was sent: why the printer holds what it took instead of printing it ("" when it prints it), in
  // Portuguese. A spooler's queue that takes jobs while paused keeps them until it is resumed.
  virtual std::string held() const { return {}; }
};

// What the spooler said of a queue when the run asked, once: its name (the default queue's too), why it cannot take
// a job ("" when it can: it is there and accepts jobs), and whether it is paused (it takes jobs and holds them).
struct QueueAnswer {
  std::string queue;
  std::string refusal;
  bool paused = false;
};
// The answers of one run, by the queue asked for ("" for lp's own choice: LPDEST, PRINTER, the default queue). Every
// copy of a run's printer settings shares them, so that the spooler is asked once for each queue in the run.
struct SpoolerAnswers {
  std::map<std::string, QueueAnswer> byQueue;
};

// Each sink waits at most waitSeconds in all for a printer that takes nothing (a port that is off, a FIFO nobody
// reads any more), then fails; a FIFO without a reader fails at once. The file and device sinks write through the
// descriptor files holds for their path (see RunFiles), else open it when they send (openRunFile).
// Writes a file: replaces it (a regular file), or adds to its end when append is set.
std::unique_ptr<PrinterSink> fileSink(std::string path, bool append = false, int waitSeconds = 60,
                                      std::shared_ptr<RunFiles> files = nullptr);
// Writes to an existing device node (never creates a file in its place).
std::unique_ptr<PrinterSink> deviceSink(std::string path, int waitSeconds = 60, std::shared_ptr<RunFiles> files = nullptr);
// Runs argv[0] (looked up in PATH) with argv, directly, never through a shell; the stream goes to its standard input.
// Fails when the program cannot be started, does not exit with status 0, or does not exit within waitSeconds once
// its input is written (it is then killed). For lp, notReady asks lpstat about the queue (-d NAME, else LPDEST,
// PRINTER or the default one; the scheduler answering, the queue there and accepting jobs), once for all the sinks
// that share answers (without them, each notReady asks).
std::unique_ptr<PrinterSink> commandSink(std::vector<std::string> argv, int waitSeconds = 60,
                                         std::shared_ptr<SpoolerAnswers> answers = nullptr);
// Hands a closed file whole and unchanged to a sink and returns when the sink has taken it. A file that cannot be
// read, and a sink that fails, raise EReportError naming the file (and the sink's own message names the sink).
void sendFile(const std::string& path, PrinterSink& sink);
// The same for a file open at fd (read from its start, whatever its offset); name names it in the errors.
void sendFile(int fd, const std::string& name, PrinterSink& sink);

// Where Fechar sends a printed report, in this order:
// 1. outputFile set: a file sink on it. A component's first printed report replaces the file, its later reports are
//    added to its end, so that a run of one report per document leaves every document's stream, as a printer would
//    have received them (sinkFor itself always replaces);
// 2. UsaGerenciadorImpr: the spooler command (split on blanks; no quoting), with "-d" printer added when the
//    operator named a printer: the stream goes to that queue, never to the spooler's default one;
// 3. printer set (the operator named one): the port of that name in ports (case-insensitively), else the device
//    of that path;
// 4. device set: a device sink on it (the installation's choice of device, whatever the port);
// 5. otherwise PortaComunicacao, looked up (case-insensitively) in ports: a device sink on the mapped path. A port
//    name not in the map is refused with EReportError: a port name coming from data never becomes a path.
struct PrinterSettings {
  int codePage = 850;                          // VORNA_PRINTER_CODEPAGE: 850 or 1252
  int textCodePage = 1252;                     // VORNA_TEXT_CODEPAGE: printer text files the library writes, 1252 or 850
  std::string outputFile;                      // VORNA_PRINTER_FILE
  std::string spoolerCommand = "lp -o raw";    // VORNA_SPOOLER
  std::string device;                          // VORNA_PRINTER_DEVICE
  std::string printer;                         // the printer the operator named (a host's command line)
  // VORNA_PORT_<NAME>=path adds or replaces an entry (VORNA_PORT_LPT1=/dev/usb/lp0).
  std::map<std::string, std::string> ports{{"LPT1", "/dev/lp0"}, {"LPT2", "/dev/lp1"}, {"LPT3", "/dev/lp2"},
                                           {"COM1", "/dev/ttyS0"}, {"COM2", "/dev/ttyS1"}, {"PRN", "/dev/lp0"}};
  // "PRN", the default printer device that printer text files go to, is LPT1's device unless VORNA_PORT_PRN names
  // its own; VORNA_PRN_SPOOLER=1 sends it through the spooler command instead.
  bool prnSpooler = false;
  std::string previewDir = ".";                // VORNA_PREVIEW_DIR: where file previews go
  double previewDpi = 100;                     // VORNA_PREVIEW_DPI: 1 to 1200
  // VORNA_PRINTER_WAIT_SECONDS: how long a port, a device or a FIFO may keep a stream waiting (a printer that takes
  // nothing, a reader that stopped reading) before the print fails.
  int writeWaitSeconds = 60;
  // The files the host opened for the run (see RunFiles), shared by every component it set up; null: none handed.
  std::shared_ptr<RunFiles> runFiles;
  // What the spooler answered in this run (shared by the copies of these settings).
  std::shared_ptr<SpoolerAnswers> spooler = std::make_shared<SpoolerAnswers>();
  static PrinterSettings fromEnvironment();    // the defaults above, overridden by the variables named
  std::unique_ptr<PrinterSink> sinkFor(bool usaGerenciadorImpr, const std::string& porta) const;
  // The sink of the device "PRN", chosen as sinkFor chooses (output file, spooler when prnSpooler, device, map).
  std::unique_ptr<PrinterSink> sinkForPrn() const { return sinkFor(prnSpooler, "PRN"); }
};

// ---- preview ----
class PreviewTarget {
 public:
  virtual ~PreviewTarget() = default;
  // Shows the sheets. botaoImprimir: 0 active, 1 disabled, 2 hidden. Returns true when the person pressed the print
  // button (only honoured when it was active).
  virtual bool show(const PageModel& model, int botaoImprimir) = 0;
};

// The preview a component without its own Preview uses before falling back to files: a windowed binding installs a
// provider that answers its preview window while the process can show windows, and nullptr otherwise.
void setWindowedPreviewProvider(std::function<PreviewTarget*()> provider);

// Each show writes the report's pages by document and sheet: <dir>/<kind>-<label>-folha-<n>.png, n from 1 within the
// document, and one PDF of the report: <dir>/<kind>-<label>.pdf for a report of one document, else
// <dir>/<kind>-<first label>-a-<last label>.pdf (kind the first document's). A label keeps its letters and digits,
// each run of other characters between them one dash. Each file is written as a new file of the folder under a
// name of its own and then renamed over its name, so a link or a file at that name is replaced, never written
// through; the folder is opened without following a link at its name (openRunFolder).
// Sheets of no document (a report nobody labelled) are the document documento-<k>, k the show's count. A name this
// instance wrote before gets -2, -3 ... after its label, so that no page of the run overwrites another. Never asks to
// print. files() lists what the last show wrote. The component's default preview is a FilePreview on
// Settings.previewDir.
class FilePreview : public PreviewTarget {
 public:
  // files: the host's open files of the run, which hold the folder (else it is opened at each show).
  explicit FilePreview(std::string dir, double dotsPerInch = 100, std::shared_ptr<RunFiles> files = nullptr);
  bool show(const PageModel& model, int botaoImprimir) override;
  const std::vector<std::string>& files() const { return files_; }

 private:
  static std::string unused(std::vector<std::string>& written, const std::string& stem);

  std::string dir_;
  double dpi_;
  std::shared_ptr<RunFiles> runFiles_;
  std::vector<std::string> files_;
  std::vector<std::string> pages_, pdfs_;  // the stems of the pages and of the PDFs this instance wrote
  int shown_ = 0;
};

// ---- the component ----
struct TOpcoesPreview {
  bool Preview = false;
  int BotaoImprimir = 0;
};

enum class ReportOutcome { Printed, Previewed, PreviewedAndPrinted, Dropped, Empty, Failed };

struct ClosedReport {
  PageModel model;
  ReportOutcome outcome = ReportOutcome::Printed;
  std::string error;  // the sink's error when Failed
  bool tookNothing = false;  // Failed before the printer took any byte of it (EPrinterTookNothing, or before sending)
  std::string held;   // printed: why the printer holds it for now (PrinterSink::held), else ""
};

class TRDprint {
 public:
  TRDprint();  // settings from the environment
  explicit TRDprint(PrinterSettings settings);
  TRDprint(const TRDprint&) = delete;
  TRDprint& operator=(const TRDprint&) = delete;
  ~TRDprint();

  // design settings and geometry
  int TamanhoQteLinhas = 66;
  int TamanhoQteColunas = 80;
  int TamanhoQteLPP = 0;
  int FonteTamanhoPadrao = 1;
  bool UsaGerenciadorImpr = false;
  std::string PortaComunicacao = "LPT1";
  TOpcoesPreview OpcoesPreview;
  TAcentuacao Acentuacao = TAcentuacao::ComAcento;
  long Tag = 0;

  // control sequences
  ControlSequence Negrito, Italico, Sublinhado, Expandido, Normal10, Comprimir12, Comprimir17, Comprimir20,
      Comprimir15;

  // events
  std::function<void(TRDprint& sender, const std::string& message)> OnError;
  std::function<void(TRDprint& sender)> OnCancel;

  // where dialogs, previews and printed streams go (not owned; null = the defaults described above)
  vorna::Dialogs* Dialogs = nullptr;
  PreviewTarget* Preview = nullptr;
  PrinterSink* Sink = nullptr;
  PrinterSettings Settings;

  // operations
  void Abrir();
  bool Setup();
  // For a report about to print (not previewed, no Sink of the host's): throws EPrinterNotReady with the reason when
  // the printer its settings give cannot take it (PrinterSink::notReady; a port without a device; a printer named
  // that is neither a port nor a device, for a report that prints to a port). Setup calls it once confirmed; a
  // layout that opens its report without the set-up calls it before it numbers anything.
  void ensurePrinterReady() const;
  bool Imp(int linha, int coluna, std::string_view texto);
  bool ImpF(int linha, int coluna, std::string_view texto, int fonte);
  bool ImpLinhas(int linha, int coluna, std::string_view texto, int fonte);
  bool replaceText(std::size_t placement, std::string_view texto);
  void NovaPagina();
  void Fechar();

  // state
  bool isOpen() const { return open_; }
  int currentSheet() const { return model_.sheets; }
  void dropSheetsFrom(int sheet);
  void labelDocument(int firstSheet, DocumentKind kind, std::string label, std::string key = {});
  void markDocumentStored(int firstSheet);
  const PageModel& current() const { return model_; }
  const std::vector<ClosedReport>& history() const { return history_; }
  Geometry geometry() const;
  ControlSequences controlSequences() const;

 private:
  void report(const std::string& message);
  bool place(int linha, int coluna, std::string texto, int fonte);

  bool open_ = false;
  PageModel model_;
  std::unique_ptr<FilePreview> filePreview_;  // the default preview, made on first use
  bool wroteOutputFile_ = false;              // later reports go to the end of Settings.outputFile
  std::vector<ClosedReport> history_;
};

// The port a report component asks: its own, else the host's.
inline vorna::Dialogs& dialogsOf(const TRDprint& report) {
  return report.Dialogs ? *report.Dialogs : hostDialogs();
}

}  // namespace vorna

// The application layer: the process-wide objects a plug-in library of this system lives among.
//
// Contract (what every caller may rely on):
// - Ownership is the database layer's TComponent (platform/db/db.h): an owner frees what it owns.
// - Application() is this module's application object. Every module that links this layer (the library, a host
//   program) has its own, as each carried its own in the original. It owns the start-up objects (CreateForm), has a
//   window handle once CreateHandle ran (0 before), and routes the exceptions of the module's own windows:
//   HandleException() called inside a catch block passes the current exception to OnException, or when none is set
//   to ShowException (writes the message to stderr). vorna::Abort, the silent abort, never reaches either.
//   The objects it still owns are freed when the module unloads.
// - TsiLangDispatcher: numbered languages (1-based, in the order given); ActiveLanguage is 1 until set; setting a
//   number outside 1..NumOfLanguages makes the first language active.
// - TcxLocalizer: LoadFromFile reads an INI file ([section] lines, one section per language in file order,
//   "ResourceName=Text" lines below; ';' and '#' start comment lines; a UTF-8 byte-order mark and CR LF ends are
//   accepted). LanguageIndex is kept within 1..LanguageCount (0 when the file defines none). Translate answers only
//   while Active, with the text of the active language, resource names matched regardless of ASCII case.
//   A file that cannot be read throws std::runtime_error naming it.
// - dxInitialize/dxFinalize: the grid suite's module initialization and finalization. A module unloaded with the
//   suite still initialized reports "Need call dxFinalize before free library!" on stderr.
// - FormatSettings(): the module's format settings; ShortDateFormat is the mask every date-to-text conversion of the
//   module uses (the start-up of the library sets "dd/mm/yyyy"). DateToText formats a date with it.
// - ExecutableDirectory(): directory of the process's executable (not of the library that asks), without the
//   trailing '/'; tests may point it elsewhere with setExecutableDirectory (empty text restores the real one).
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db.h"
#include "platform/text/text.h"

namespace vorna {

// The platform's exception event: the object whose handler failed and the exception.
using TExceptionEvent = std::function<void(TComponent* sender, const std::exception& error)>;

class TApplication : public TComponent {
 public:
  TApplication() = default;
  ~TApplication() override;

  // Creates a T owned by the application and stores it in reference before anything else can run.
  template <class T, class... Args>
  void CreateForm(T*& reference, Args&&... args) {
    reference = nullptr;
    reference = new T(this, std::forward<Args>(args)...);
  }

  std::uintptr_t Handle() const { return handle_; }
  void CreateHandle();

  TExceptionEvent OnException;
  // Call inside a catch block: routes the exception being handled.
  void HandleException(TComponent* sender);
  void ShowException(const std::exception& error) const;

 private:
  std::uintptr_t handle_ = 0;
};

TApplication& Application();

class TsiLangDispatcher : public TComponent {
 public:
  TsiLangDispatcher(TComponent* owner, std::vector<std::string> languages);
  int NumOfLanguages() const { return static_cast<int>(languages_.size()); }
  int ActiveLanguage() const { return active_; }
  void setActiveLanguage(int language);
  std::string LanguageName(int language) const;  // empty outside 1..NumOfLanguages

 private:
  std::vector<std::string> languages_;
  int active_ = 1;
};

class TcxLocalizer : public TComponent {
 public:
  explicit TcxLocalizer(TComponent* owner = nullptr) : TComponent(owner) {}

  void LoadFromFile(const std::string& path);
  std::string FileName() const { return fileName_; }
  int LanguageCount() const { return static_cast<int>(languages_.size()); }
  std::string LanguageName(int index) const;  // 1-based; empty outside
  int LanguageIndex() const { return languageIndex_; }
  void setLanguageIndex(int index);
  bool Active() const { return active_; }
  void setActive(bool active) { active_ = active; }
  std::optional<std::string> Translate(std::string_view resource) const;

 private:
  struct Language {
    std::string name;
    std::map<std::string, std::string> texts;  // key: resource name in upper case
  };
  std::string fileName_;
  std::vector<Language> languages_;
  int languageIndex_ = 0;
  bool active_ = false;
};

void dxInitialize();
void dxFinalize();
bool dxInitialized();

struct TFormatSettings {
  std::string ShortDateFormat = "yyyy-mm-dd";
  char DecimalSeparator = ',';
  char ThousandSeparator = '.';
  char DateSeparator = '/';
};
TFormatSettings& FormatSettings();
std::string DateToText(TDateTime value);

std::string ExecutableDirectory();
void setExecutableDirectory(std::string directory);

}  // namespace vorna

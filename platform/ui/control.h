// The window controls as the library's routines see them: a component name and the text the control shows, plus the
// memo's lines and the time editor's value.
//
// Contract:
// - Name is the component name given at design time (e.g. "EdtSif"); Text is what the control shows now. An edit
//   that was never filled still shows its name, which is how a reader tells "no value yet" from a value.
// - Host windows and the library's own windows derive their edits from TControl, so that a routine handed any of
//   them can read Name and Text alike.
// - TMemo: Text is the memo's lines joined with CR LF. SetLines(lines) sets them; LineCount() counts the lines of
//   Text, split at CR LF or LF: a break at the very end starts no further line, and an empty memo has 0 lines.
// - TTimeEdit: Time is the time of day the editor shows, as the fraction of a TDateTime (0: no time, midnight).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vorna {

class TControl {
 public:
  TControl() = default;
  TControl(std::string name, std::string text) : Name(std::move(name)), Text(std::move(text)) {}
  virtual ~TControl() = default;

  std::string Name;
  std::string Text;
};

class TMemo : public TControl {
 public:
  using TControl::TControl;

  void SetLines(const std::vector<std::string>& lines) {
    Text.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i) Text += "\r\n";
      Text += lines[i];
    }
  }

  int LineCount() const {
    if (Text.empty()) return 0;
    int lines = 1;
    for (std::size_t i = 0; i < Text.size(); ++i)
      if (Text[i] == '\n' && i + 1 < Text.size()) ++lines;
    return lines;
  }
};

class TTimeEdit : public TControl {
 public:
  using TControl::TControl;
  double Time = 0;
};

}  // namespace vorna

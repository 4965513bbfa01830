// The window controls as the library's routines see them: a component name and the text the control shows, plus the
// time editor's value (a memo is the window kit's TMemo, which a host window holds without a form).
//
// Contract:
// - Name is the component name given at design time (e.g. "EdtSif"); Text is what the control shows now. An edit
//   that was never filled still shows its name, which is how a reader tells "no value yet" from a value.
// - Host windows and the library's own windows derive their edits from TControl, so that a routine handed any of
//   them can read Name and Text alike.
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

class TTimeEdit : public TControl {
 public:
  using TControl::TControl;
  double Time = 0;
};

}  // namespace vorna

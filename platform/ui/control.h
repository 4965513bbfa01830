// The window control as the library's number readers see it: a component name and the text the control shows.
//
// Contract:
// - Name is the component name given at design time (e.g. "EdtSif"); Text is what the control shows now. An edit
//   that was never filled still shows its name, which is how a reader tells "no value yet" from a value.
// - Host windows and the library's own windows derive their edits from TControl, so that a routine handed any of
//   them can read Name and Text alike.
#pragma once

#include <string>
#include <utility>

namespace vorna {

class TControl {
 public:
  TControl() = default;
  TControl(std::string name, std::string text) : Name(std::move(name)), Text(std::move(text)) {}
  virtual ~TControl() = default;

  std::string Name;
  std::string Text;
};

}  // namespace vorna

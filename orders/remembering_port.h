// The Qt window port of the window tests, remembering the forms it shows, so that a test (or the person it plays)
// can reach a dialog that a handler made. A modal form is forgotten once its showing is over: it is freed then.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/kit.h"

namespace vorna::testing {

class RememberingPort : public WindowPort {
 public:
  TModalResult showModal(TForm& form) override {
    shown.push_back(&form);
    const TModalResult result = qt().showModal(form);
    // A modal form is freed once its showing is over.
    shown.erase(std::remove(shown.begin(), shown.end(), &form), shown.end());
    return result;
  }
  void show(TForm& form) override {
    shown.push_back(&form);
    qt().show(form);
  }
  void close(TForm& form) override { qt().close(form); }
  void forget(TForm& form) override {
    shown.erase(std::remove(shown.begin(), shown.end(), &form), shown.end());
    qt().forget(form);
  }
  void processMessages() override { qt().processMessages(); }
  void cursorChanged(TCursor c) override { qt().cursorChanged(c); }
  void setClipboardText(const std::string& text) override { qt().setClipboardText(text); }
  TForm* withCaption(const std::string& caption) const {
    for (TForm* f : shown)
      if (f->Caption == caption) return f;
    return nullptr;
  }
  std::vector<TForm*> shown;

 private:
  static WindowPort& qt() { return *windowedPort(); }
};

}  // namespace vorna::testing

// A dialog port that keeps the open report as it stood when the run showed a message (an overflow refusal's, whose
// form is then dropped): installed on a report component by `instala`, it forwards every dialog to the component's
// own port.
#pragma once

#include <string>
#include <string_view>

#include "platform/port/dialogs.h"
#include "platform/report/rdprint.h"

namespace vorna::testing {

class FormaNaMensagem : public Dialogs {
 public:
  void instala(TRDprint& componente) {
    componente_ = &componente;
    proprio_ = &dialogsOf(componente);
    componente.Dialogs = this;
  }
  PageModel modelo;  // the report at the last message

  void messageBox(std::string_view text, MessageIcon icon) override {
    modelo = componente_->current();
    proprio_->messageBox(text, icon);
  }
  void systemMessageBox(std::string_view text, std::string_view caption, MessageIcon icon) override {
    proprio_->systemMessageBox(text, caption, icon);
  }
  std::string inputBox(std::string_view caption, std::string_view prompt, std::string_view valor) override {
    return proprio_->inputBox(caption, prompt, valor);
  }
  bool executePrintDialog() override { return proprio_->executePrintDialog(); }
  SetupAnswer reportSetup(const SetupRequest& request) override { return proprio_->reportSetup(request); }

 private:
  TRDprint* componente_ = nullptr;
  Dialogs* proprio_ = nullptr;
};

}  // namespace vorna::testing

#include "host/export_facts.h"

namespace vorna::host {

int documentKeyOf(const ExportInfo& info) {
  if (info.shape == exports::Shape::slip || info.name == "ex_impressao_duplicata_lusvar") return 2;
  if (info.name == "ex_impressao_duplicata_pelgar") return 1;
  if (info.name == "ex_impressao_nota_saida_avulsa_servico_Umbreles") return 3;
  return 0;
}

bool printsATextFile(const std::string& exportName) {
  static constexpr const char* kTextFiles[] = {
#define VORNA_TEXT_FILE(name) #name,
#include "vorna/vorna_export_table_text_files.inc"
#undef VORNA_TEXT_FILE
  };
  for (const char* textFile : kTextFiles)
    if (exportName == textFile) return true;
  return false;
}

}  // namespace vorna::host

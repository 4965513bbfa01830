#include "host/export_facts.h"

namespace vorna::host {

int documentKeyOf(const ExportInfo& info) {
  // Each export's key as its row of the export table gives it (its `documents` line or its shape's default).
  struct Key {
    const char* name;
    int documentKey;
  };
  static constexpr Key kKeys[] = {
#define VORNA_DOCUMENTS(name, key, writeBack) {#name, key},
#include "vorna/vorna_export_table_documents.inc"
#undef VORNA_DOCUMENTS
  };
  for (const Key& k : kKeys)
    if (info.name == k.name) return k.documentKey;
  return 0;  // not the library's export: the key every family reads by default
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

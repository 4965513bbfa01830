// The files a FilePreview writes (rdprint.h), told apart from anything else in a preview folder.
//
// - isPreviewFileName(name): whether a file name is one FilePreview writes, and only those: <stem><k>-NNN.png and
//   <stem><k>.pdf with the stem "report" (the component's) or "preview" (the class's default), k and NNN decimal.
// - removePreviewFiles(dir): deletes the regular files of dir with such a name (an earlier run's pages, before a new
//   run writes its own) and nothing else (no link, no folder, no other name); answers how many it deleted and throws
//   EReportError naming a file it could not delete.
#pragma once

#include <string>
#include <string_view>

namespace vorna {

bool isPreviewFileName(std::string_view name);
int removePreviewFiles(const std::string& dir);

}  // namespace vorna

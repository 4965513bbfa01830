// The files a FilePreview writes (rdprint.h), told apart from anything else in a preview folder.
//
// - isPreviewFileName(name): whether a file name is one FilePreview writes (rdprint.h), and only those:
//   <kind>-<label>-folha-<n>.png, <kind>-<label>.pdf and <kind>-<label>-a-<label>.pdf, kind one of DocumentKind's
//   words, a label letters and digits between single dashes (a repeated name's -k too), n decimal; and the names
//   by report index that earlier builds wrote (<stem><k>-NNN.png, <stem><k>.pdf, stem "report" or "preview").
// - removePreviewFiles(dir): deletes the regular files of dir with such a name (an earlier run's pages, before a new
//   run writes its own) and nothing else (no link, no folder, no other name); answers how many it deleted and throws
//   EReportError naming a file it could not delete. The folder is opened without following a link at its name.
// - removePreviewFiles(fd, name): the same in the folder open at fd (name names it in the errors); a name unlinked
//   there is the link or the file itself, never what a link points to.
#pragma once

#include <string>
#include <string_view>

namespace vorna {

bool isPreviewFileName(std::string_view name);
int removePreviewFiles(const std::string& dir);
int removePreviewFiles(int dir, const std::string& name);

}  // namespace vorna

// The observation block of the Jorvel family's forms that reserve the bottom of the goods area for it (the Kelmor
// certificate, the Jorvel transit guide): a line of asterisks, then "Obs:" and the memo in lines of one width, the
// last one filled with "X". A full form carries the whole block below its goods; the last form carries it after its
// goods as far as it fits, then lines of "X" to the end of the goods area; a form without observation closes its
// goods with a line of asterisks.
//
// - TextoBloco: `largura` "*", "Obs:" and Memo1's text trimmed (no blank between; its line breaks stay until a line
//   is printed). LinhasBloco: 0 for an empty trimmed memo, else the text's length over `largura` rounded up.
// - LinhaDoBloco: one line at the next text line, at `coluna` in `fonte`: the text filled to `largura` with "X" when
//   shorter, its first `largura` characters trimmed and their line breaks as blanks; those characters leave the
//   text. Once the text is used up, a line of `largura` "X".
// - BlocoDeFormaCheia (after a goods row): when the block has lines and the goods rows have left exactly as many
//   lines of the form, the whole block, each of its lines; the form is then full and the next row opens the next
//   form. (The block's last line is printed also when it holds a single character: the count reserved it.)
// - FimDasMercadorias (after the goods): on a form with room and at least one goods row, `largura` "*" for an empty
//   memo, else block lines to the last line of the goods area; nothing on a form that is full or empty.
// Lengths and cuts count characters.
#pragma once

#include <string>

#include "printing/certificates/window/esqueleto.h"

namespace vorna::certificados {

struct BlocoObservacao {
  int largura = 126;
  int coluna = 9;
  int fonte = FonteImpressao::Comprimir17;
};

std::string TextoBloco(Esqueleto& e, const BlocoObservacao& b);
int LinhasBloco(Esqueleto& e, const BlocoObservacao& b);
void LinhaDoBloco(Esqueleto& e, const BlocoObservacao& b, std::string& texto);
void BlocoDeFormaCheia(Esqueleto& e, const BlocoObservacao& b);
void FimDasMercadorias(Esqueleto& e, const BlocoObservacao& b);

using LayoutBloco = LayoutDoCertificado<BlocoObservacao>;

}  // namespace vorna::certificados

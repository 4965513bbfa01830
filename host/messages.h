// What vorna-host says, in one language. The library's own messages are Portuguese, so the host's are too; the
// platform layers and the system (the C library, the loader, the database engine) report their errors in English,
// and those texts reach the person only through inPortuguese.
//
// - inPortuguese(text): the text with every error sentence of the platform's report sinks and preview writer, of the
//   loader and of the database engine it knows put into Portuguese, and every system error text (strerror) replaced
//   by its Portuguese wording (an errno without one becomes "erro do sistema N"). Texts it does not know pass
//   unchanged, so Portuguese messages of the library come out as they went in.
// - say(text) and complain(code, text): everything the host itself tells, "vorna-host: " and the text in Portuguese,
//   on standard output and on standard error (complain gives back code, the exit code the command ends with).
// - printableText(text): the text as a terminal shows it safely: valid UTF-8 kept, every control byte but the line
//   break (and a C1 control, an invalid UTF-8 byte) shown as \xNN. quotedText(text): the same
//   between double quotes. say and complain print every text so, whatever stored or read text a message carries.
// - A print command that cannot be started because it does not exist says which command is missing and how to get
//   it ("lp": the spooler client, Debian's cups-client).
#pragma once

#include <string>
#include <string_view>

namespace vorna::host {

std::string inPortuguese(std::string_view text);

std::string printableText(std::string_view text);
std::string quotedText(std::string_view text);

// The Portuguese wording of a system error number.
std::string systemErrorText(int error);

void say(const std::string& text);
int complain(int code, const std::string& text);

}  // namespace vorna::host

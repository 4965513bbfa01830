// A library with a print export but without DBSync: the host must refuse it, not call what is not there. It is of
// the host's revision of the shared classes (shell/library_main.cpp), so that the missing export is what is refused.
#include "vorna/platform_revision.h"

[[gnu::used, gnu::section(".vorna_platform")]] static const char kPlatformRevision[] = VORNA_PLATFORM_REVISION;

extern "C" void ex_impressao_nota_saida_brenvale(void*) {}
extern "C" void LibExit() {}

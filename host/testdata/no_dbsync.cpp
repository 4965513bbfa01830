// A library with a print export but without DBSync: the host must refuse it, not call what is not there.
extern "C" void ex_impressao_nota_saida_brenvale(void*) {}
extern "C" void LibExit() {}

// vorna-host: the host program that loads libvorna.so and drives it.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage() {
  std::fprintf(stderr, "usage: vorna-host selfcheck [--library PATH]\n");
  return 2;
}

int selfcheck(const std::string& library) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "vorna-host: cannot load %s: %s\n", library.c_str(), dlerror());
    return 3;
  }
  dlclose(handle);
  std::printf("vorna-host: %s loads and unloads\n", library.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string command = argv[1];
  std::string library = "libvorna.so";
  for (int i = 2; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--library") == 0) library = argv[i + 1];
    else return usage();
  }
  if (command == "selfcheck") return selfcheck(library);
  return usage();
}

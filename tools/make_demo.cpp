// make_demo OUTDIR: writes a small complete demo project into OUTDIR.
#include <cstdio>

#include "demo/demo_project.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo OUTDIR\n");
    return 2;
  }
  if (!demo::MakeDemoProject(argv[1])) {
    std::fprintf(stderr, "make_demo: could not write the demo project into %s\n", argv[1]);
    return 1;
  }
  return 0;
}

#include <cstdio>

int main() {
  std::puts("lumo " LUMO_VERSION);
  return 0;
}

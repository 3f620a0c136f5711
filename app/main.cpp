#include <cstdio>

int main() { std::puts("lumora"); return 0; }

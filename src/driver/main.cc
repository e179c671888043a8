// Entry point (start-up sequence to be completed).
#include "driver/main.h"

int main(int, char**) { return 0; }

// Stands in for the fuzzer where the compiler has no libFuzzer runtime: the
// test run counts exit code 77 as skipped.
#include <cstdio>

int main() {
    std::puts("libFuzzer is not available to this compiler: skipped");
    return 77;
}

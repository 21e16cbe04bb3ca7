// The tests' entry on Windows. Output in binary mode: with the C runtime's
// text mode every line would end in "\r\n", and the test list CMake reads
// would carry the "\r" into the test names.
#include <gtest/gtest.h>

#include <cstdio>

#include <fcntl.h>
#include <io.h>

int main(int argc, char** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

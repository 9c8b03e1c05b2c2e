// Compiles the test programs' precompiled header (tests/support/CMakeLists.txt);
// it holds no code of its own.

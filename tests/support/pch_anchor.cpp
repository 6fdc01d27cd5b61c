// The source of test_pch, the target whose precompiled headers (the test
// framework and the standard library) the test executables reuse.

// The source of test_pch, the target whose precompiled headers (the test
// framework, the standard library and the platform headers) the test
// executables reuse.

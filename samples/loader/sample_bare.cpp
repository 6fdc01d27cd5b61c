// A shared library without the entry point: loading it by name must fail.
extern "C" int sample_bare_value() { return 1; }

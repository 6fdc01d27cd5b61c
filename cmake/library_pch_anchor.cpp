// The source of library_pch and library_pch_hidden, the targets whose
// precompiled headers the libraries reuse (cmake/TeskalLibraryPch.cmake).

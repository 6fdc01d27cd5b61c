/*
 * Exercises loading shared libraries by name and creating their objects by id, against real
 * libraries. SAMPLEDESK registers a class, SAMPLEBARE lacks the entry point, and SAMPLEPATH is
 * found only through an environment variable.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/objects/library.h"
#include "platform/objects/object.h"
#include "samples/loader/sample_demo.h"

namespace teskal::samples {
namespace {

TEST(SampleLibrary, LoadedByNameAsCallersWriteIt) {
  EXPECT_TRUE(objects::loadLibrary("sampledesk.dll"));
  EXPECT_TRUE(objects::isLibraryLoaded("SAMPLEDESK"));
  // The folder of a caller's path does not matter; only the file name picks the library.
  EXPECT_TRUE(objects::loadLibrary("C:\\Teskal\\SampleDesk.DLL"));
  EXPECT_TRUE(objects::isClassRegistered("SAMPLEDESK.CLSDEMO"));
}

TEST(SampleLibrary, ObjectCreatedByIdLoadsItsLibrary) {
  auto obj = objects::create("SampleDesk.ClsDemo");
  ASSERT_TRUE(obj) << objects::lastObjectError();
  records::Text<20> nombre("Ana");
  records::Text<40> saludo;
  obj->invoke("saludo", {nombre, saludo});
  EXPECT_EQ(saludo, "Hola, Ana");

  // The same object is used through its interface and through invoke, so both ways share its
  // counter.
  auto* demo = dynamic_cast<SampleDemo*>(obj.get());
  ASSERT_NE(demo, nullptr);
  records::Digits<9> valor, total;
  valor = 7;
  total = 1;
  // The total goes from 1 to 8 here and to 15 with the invoke below, which writes through to the
  // caller's field; the answers 1 and 2 count the sums.
  EXPECT_EQ(demo->ACUMULAR(valor, total), 1);
  EXPECT_EQ(obj->invoke("ACUMULAR", {valor, total}), 2);
  EXPECT_EQ(total.str(), "000000015");

  // A field of another width is another type: refused, nothing written.
  records::Text<30> ancho("Luis");
  EXPECT_THROW(obj->invoke("SALUDO", {ancho, saludo}), objects::ObjectError);
  EXPECT_EQ(saludo, "Hola, Ana");
}

TEST(SampleLibrary, LibraryWithoutEntryPointFails) {
  EXPECT_FALSE(objects::loadLibrary("SAMPLEBARE.DLL"));
  EXPECT_EQ(objects::lastLibraryError(),
            "La librería SAMPLEBARE no tiene el punto de entrada teskal_library_register");
  EXPECT_FALSE(objects::isLibraryLoaded("SAMPLEBARE"));
  EXPECT_EQ(objects::create("SAMPLEBARE.CLSNADA"), nullptr);
}

TEST(SampleLibrary, FoundThroughLibraryPathAndRegisteredOnce) {
  // Must fail first, to show that the variable set next is what makes the library found.
  EXPECT_FALSE(objects::loadLibrary("SAMPLEPATH"));
  // The missing first folder checks that the search goes on to the next one.
  ASSERT_EQ(setenv("TESKAL_LIBRARY_PATH", "/nonexistent:" SAMPLE_PATH_FOLDER, 1), 0);
  EXPECT_TRUE(objects::loadLibrary("samplepath.dll")) << objects::lastLibraryError();
  EXPECT_TRUE(objects::loadLibrary("SAMPLEPATH"));
  unsetenv("TESKAL_LIBRARY_PATH");
  // RTLD_NOLOAD gives a handle only if the library is already in the process, so the counter read
  // is that of the copy loadLibrary brought in. The handle holds a reference, which dlclose gives
  // back.
  void* handle = dlopen(SAMPLE_PATH_FOLDER "/libSAMPLEPATH.so", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(handle, nullptr);
  auto count = reinterpret_cast<int (*)()>(dlsym(handle, "sample_path_registrations"));
  ASSERT_NE(count, nullptr);
  // Two successful loads ran the entry point once.
  EXPECT_EQ(count(), 1);
  dlclose(handle);
}

}  // namespace
}  // namespace teskal::samples

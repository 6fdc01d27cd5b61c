/*
 * Exercises the object registry and calls by name through a small class registered by the tests
 * themselves. The tests go from creation to calls that work, to calls that must throw, to ids that
 * give null and a reason. Tests that need the class register it again, which only replaces the
 * creator, so they can run alone or in any order.
 */
#include "platform/objects/object.h"

#include <gtest/gtest.h>

#include "platform/objects/library.h"

namespace teskal::objects {
namespace {

class Counter : public Object {
 public:
  Counter() {
    method("SUMAR", 2, [this](const Args& a) {
      // The second argument is both input and output: the sum is written into the caller's
      // variable, while the return value counts the calls made on this object.
      a[1].get<long long>() += a[0].get<long long>();
      return ++calls;
    });
    method("Nombre", 1, [](const Args& a) {
      a[0].get<std::string>() = "contador";
      return 0LL;
    });
  }
  long long calls = 0;
};

TEST(Objects, CreatedByIdInAnyCase) {
  registerClass<Counter>("PruebaKit.ClsContador");
  EXPECT_TRUE(isClassRegistered("PRUEBAKIT.CLSCONTADOR"));
  auto obj = create("pruebakit.clscontador");
  ASSERT_TRUE(obj);
  EXPECT_EQ(obj->progId(), "PRUEBAKIT.CLSCONTADOR");
  EXPECT_NE(dynamic_cast<Counter*>(obj.get()), nullptr);
  // Each create gives a new object.
  EXPECT_NE(create("PRUEBAKIT.CLSCONTADOR").get(), obj.get());
}

TEST(Objects, MethodsByNameTakeArgumentsByReference) {
  registerClass<Counter>("PRUEBAKIT.CLSCONTADOR");
  auto obj = create("PRUEBAKIT.CLSCONTADOR");
  ASSERT_TRUE(obj);
  long long amount = 5, total = 10;
  EXPECT_EQ(obj->invoke("sumar", {amount, total}), 1);
  EXPECT_EQ(obj->invoke("SUMAR", {amount, total}), 2);
  // Two calls add 5 each to the same variable: 10, 15, 20.
  EXPECT_EQ(total, 20);
  std::string name;
  obj->invoke("NOMBRE", {name});
  EXPECT_EQ(name, "contador");
  EXPECT_TRUE(obj->hasMethod("nombre"));
  EXPECT_FALSE(obj->hasMethod("RESTAR"));
}

TEST(Objects, BadCallsRaiseSpanishErrors) {
  registerClass<Counter>("PRUEBAKIT.CLSCONTADOR");
  auto obj = create("PRUEBAKIT.CLSCONTADOR");
  ASSERT_TRUE(obj);
  long long amount = 1;
  int wrongType = 0;
  std::string text;
  try {
    obj->invoke("RESTAR", {amount});
    FAIL();
  } catch (const ObjectError& e) {
    EXPECT_STREQ(e.what(), "El objeto PRUEBAKIT.CLSCONTADOR no tiene el método RESTAR");
  }
  try {
    obj->invoke("SUMAR", {amount});
    FAIL();
  } catch (const ObjectError& e) {
    EXPECT_STREQ(e.what(),
                 "El método SUMAR de PRUEBAKIT.CLSCONTADOR espera 2 argumentos y recibió 1");
  }
  // Argument types must match exactly: an int is not widened to the long long the method asks for.
  // The count of two is right, so the error comes from Arg::get inside the body and not from
  // invoke.
  EXPECT_THROW(obj->invoke("SUMAR", {amount, wrongType}), ObjectError);
  EXPECT_THROW(obj->invoke("NOMBRE", {amount}), ObjectError);
  EXPECT_EQ(amount, 1);
}

TEST(Objects, UnknownClassesGiveNullAndReason) {
  struct Case {
    const char* id;
    const char* error;
  } cases[] = {
      {"NOKIT.CLSNADA",
       "No se puede crear el objeto NOKIT.CLSNADA: No se encontró la librería NOKIT "
       "(libNOKIT.so)"},
      {"SINPUNTO", "El identificador de clase \"SINPUNTO\" no es válido"},
      {".CLS", "El identificador de clase \".CLS\" no es válido"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(create(c.id), nullptr) << c.id;
    EXPECT_EQ(lastObjectError(), c.error);
  }
  // A library that is present but does not register the class.
  registerClass<Counter>("PRUEBAKIT.CLSCONTADOR");
  // Registering a class does not mark its library as loaded, so create still tries to load
  // PRUEBAKIT and reports its file as not found.
  EXPECT_EQ(create("PRUEBAKIT.CLSOTRA"), nullptr);
  EXPECT_EQ(lastObjectError(),
            "No se puede crear el objeto PRUEBAKIT.CLSOTRA: No se encontró la librería "
            "PRUEBAKIT (libPRUEBAKIT.so)");
}

TEST(Objects, ClassOfMarkedLibraryNotRegistered) {
  markLibraryLoaded("MARCADAKIT");
  // The mark makes the load succeed without a file, so the second lookup is what fails and the
  // message speaks of the class instead of the library.
  EXPECT_EQ(create("MARCADAKIT.CLSNADA"), nullptr);
  EXPECT_EQ(lastObjectError(),
            "No se puede crear el objeto MARCADAKIT.CLSNADA: la clase no está registrada");
}

}  // namespace
}  // namespace teskal::objects

#pragma once
// Objects created by programmatic id ("PRINTKIT.CLSIMPDOC"), with methods
// invoked by name and arguments passed by reference.
//
// A class library registers a creator from its entry point:
//   TESKAL_LIBRARY_ENTRY() { objects::registerClass<CLSVALMAE>("MASTERCHECK.CLSVALMAE"); }
// and its class declares its methods by name in the constructor:
//   CLSVALMAE() { method("VALPUC", 5, [this](const Args& a) { ... return 0; }); }
//
// A caller creates it, loading the library named by the id's first part
// ("MASTERCHECK") when the class is not registered yet:
//   auto obj = objects::create("MASTERCHECK.CLSVALMAE");
//   if (!obj) show(objects::lastObjectError());
//   obj->invoke("VALPUC", {conexion, cuenta, salida});        // by name
//   dynamic_cast<ValMae&>(*obj).VALPUC(conexion, cuenta, salida);  // typed
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace teskal::objects {

// A failed call on an object: unknown method, wrong arguments, or a failure
// the method raises. The text is Spanish and can be shown as it is.
class ObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One argument, by reference: the caller's variable (a record, a field of a
// record, a std::string, an integer...) is read and written in place. The
// method asks for the type it expects; another type is an ObjectError.
class Arg {
 public:
  template <class T>
  requires(!std::is_same_v<std::remove_cv_t<T>, Arg> && !std::is_const_v<T>) Arg(T& value)
      : ptr_(static_cast<void*>(std::addressof(value))), type_(&typeid(T)) {}

  template <class T>
  T* tryGet() const {
    return *type_ == typeid(T) ? static_cast<T*>(ptr_) : nullptr;
  }
  template <class T>
  T& get() const {
    if (T* p = tryGet<T>()) return *p;
    throw ObjectError("Tipo de argumento no válido");
  }
  const std::type_info& type() const { return *type_; }

 private:
  void* ptr_;
  const std::type_info* type_;
};

using Args = std::vector<Arg>;

class Object {
 public:
  virtual ~Object() = default;
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Runs the method named (case-insensitive) with the arguments; returns the
  // method's result (0 for methods that answer only through their arguments).
  // Throws ObjectError when the method is unknown or the count is wrong.
  long long invoke(std::string_view method, const Args& args = {});

  bool hasMethod(std::string_view method) const;
  // The id the object was created with, upper case ("PRINTKIT.CLSIMPDOC").
  const std::string& progId() const { return progId_; }

 protected:
  using Method = std::function<long long(const Args&)>;
  // Declares a method callable by name with exactly argCount arguments.
  void method(std::string_view name, std::size_t argCount, Method body);

 private:
  friend std::unique_ptr<Object> create(std::string_view progId);
  struct Entry {
    std::size_t argCount;
    Method body;
  };
  std::map<std::string, Entry> methods_;
  std::string progId_;
};

using Creator = std::function<std::unique_ptr<Object>()>;

// Registers (or replaces) the creator of a class under its id (any case).
void registerClass(std::string_view progId, Creator creator);

template <class T>
void registerClass(std::string_view progId) {
  registerClass(progId, [] { return std::unique_ptr<Object>(std::make_unique<T>()); });
}

bool isClassRegistered(std::string_view progId);

// A new object of the class, loading the class's library when needed;
// nullptr when the class cannot be created, with the reason in
// lastObjectError().
std::unique_ptr<Object> create(std::string_view progId);

std::string lastObjectError();

}  // namespace teskal::objects

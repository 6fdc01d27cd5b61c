/*
 * Keeps a process-wide table of creators by class id and makes objects from it, then runs their
 * methods by name. A creation looks in the table, loads the library named before the dot if
 * nothing is found, and looks again, since loading is what gives the library its chance to
 * register. The table is guarded by one mutex, while the failure text belongs to each thread.
 */
#include "platform/objects/object.h"

#include <mutex>

#include "platform/objects/library.h"

namespace teskal::objects {
namespace {

std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return upperCase(text);
}

std::mutex& registryMutex() {
  static std::mutex m;
  return m;
}

std::map<std::string, Creator>& registry() {
  static std::map<std::string, Creator> creators;
  return creators;
}

// One per thread, so a failure elsewhere cannot replace the reason a caller is about to read. A
// successful create does not clear it.
thread_local std::string lastError;

Creator findCreator(const std::string& id) {
  std::lock_guard lock(registryMutex());
  auto it = registry().find(id);
  // Returns a copy, so the creator runs after the lock is released. The mutex is not recursive: a
  // creator that registered a class while it was held would deadlock.
  return it == registry().end() ? Creator() : it->second;
}

}  // namespace

long long Object::invoke(std::string_view name, const Args& args) {
  auto it = methods_.find(upperCase(name));
  if (it == methods_.end())
    throw ObjectError("El objeto " + progId_ + " no tiene el método " + std::string(name));
  if (args.size() != it->second.argCount)
    throw ObjectError("El método " + it->first + " de " + progId_ + " espera " +
                      std::to_string(it->second.argCount) + " argumentos y recibió " +
                      std::to_string(args.size()));
  return it->second.body(args);
}

bool Object::hasMethod(std::string_view name) const { return methods_.count(upperCase(name)) > 0; }

void Object::method(std::string_view name, std::size_t argCount, Method body) {
  methods_[upperCase(name)] = Entry{argCount, std::move(body)};
}

void registerClass(std::string_view progId, Creator creator) {
  std::lock_guard lock(registryMutex());
  registry()[trimmed(progId)] = std::move(creator);
}

bool isClassRegistered(std::string_view progId) {
  std::lock_guard lock(registryMutex());
  return registry().count(trimmed(progId)) > 0;
}

std::unique_ptr<Object> create(std::string_view progId) {
  std::string id = trimmed(progId);
  Creator creator = findCreator(id);
  if (!creator) {
    auto dot = id.find('.');
    // Needs text on both sides of the dot: "SINPUNTO", ".CLS" and "KIT." all stop here, before a
    // load is tried.
    if (dot == std::string::npos || dot == 0 || dot + 1 == id.size()) {
      lastError = "El identificador de clase \"" + std::string(progId) + "\" no es válido";
      return nullptr;
    }
    if (!loadLibrary(id.substr(0, dot))) {
      lastError = "No se puede crear el objeto " + id + ": " + lastLibraryError();
      return nullptr;
    }
    creator = findCreator(id);
    if (!creator) {
      lastError = "No se puede crear el objeto " + id + ": la clase no está registrada";
      return nullptr;
    }
  }
  std::unique_ptr<Object> object;
  try {
    object = creator();
  } catch (const std::exception& e) {
    lastError = "No se puede crear el objeto " + id + ": " + e.what();
    return nullptr;
  }
  if (!object) {
    lastError = "No se puede crear el objeto " + id;
    return nullptr;
  }
  // Set only after construction, so progId() is still empty inside the class's constructor.
  object->progId_ = id;
  return object;
}

std::string lastObjectError() { return lastError; }

}  // namespace teskal::objects

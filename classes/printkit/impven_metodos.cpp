// The sales print methods by name, with the argument types their callers
// pass: the invoice save hands over the number as digits; the logo comes as
// its path in a plain text or as the whole logo record, as each print takes
// it.
#include <exception>
#include <string>

#include "classes/printkit/clsimpdoc.h"
#include "classes/printkit/impven_comun.h"

namespace teskal::printkit {
namespace {

using objects::Arg;
using objects::Args;
using records::Digits;
using records::Text;

template <class... T>
bool textoDe(const Arg& a, std::string& out) {
  return ((a.tryGet<T>() ? (out = a.tryGet<T>()->str(), true) : false) || ...);
}

std::string texto(const Arg& a) {
  std::string out;
  if (const auto* c = a.tryGet<CONEXION_ADO_T>()) return c->texto.str();
  if (const auto* l = a.tryGet<LINKAGE_LOGO_EMPRESA_T>()) return l->ruta.str();
  if (const auto* s = a.tryGet<std::string>()) return *s;
  if (textoDe<Text<5>, Text<10>, Text<18>, Text<20>, Text<200>, Text<256>, Text<500>, Text<512>,
              Digits<18>, Digits<20>>(a, out))
    return out;
  throw objects::ObjectError("Tipo de argumento no válido");
}

template <std::size_t N>
Digits<N> numero(const Arg& a) {
  Digits<N> d;
  if (const auto* p = a.tryGet<Digits<N>>()) return *p;
  if (const auto* p = a.tryGet<long long>()) return d = *p, d;
  if (const auto* p = a.tryGet<int>()) return d = *p, d;
  if (const auto* p = a.tryGet<std::uint64_t>()) return d = *p, d;
  throw objects::ObjectError("Tipo de argumento no válido");
}

// The method's own failure reaches a caller by name as an object error.
template <class F>
long long porNombre(F&& llamada) {
  try {
    llamada();
  } catch (const objects::ObjectError&) {
    throw;
  } catch (const std::exception& e) {
    throw objects::ObjectError(e.what());
  }
  return 0;
}

}  // namespace

void CLSIMPDOC::registrarVentas() {
  method("IMPVENFAC", 9, [this](const Args& a) {
    return porNombre([&] {
      IMPVENFAC(Text<200>(texto(a[0])), numero<9>(a[1]), Text<5>(texto(a[2])), Text<5>(texto(a[3])),
                Text<18>(texto(a[4])), numero<8>(a[5]), Text<512>(texto(a[6])), numero<11>(a[7]),
                a[8].get<Text<256>>());
    });
  });
  method("IMPVENCOT", 8, [this](const Args& a) {
    return porNombre([&] {
      IMPVENCOT(Text<200>(texto(a[0])), numero<9>(a[1]), Text<5>(texto(a[2])),
                Text<18>(texto(a[3])), numero<8>(a[4]), Text<512>(texto(a[5])), numero<11>(a[6]),
                a[7].get<Text<256>>());
    });
  });
  method("IMPVENPOS", 6, [this](const Args& a) {
    return porNombre([&] {
      IMPVENPOS(Text<200>(texto(a[0])), numero<9>(a[1]), Text<5>(texto(a[2])),
                Text<18>(texto(a[3])), numero<8>(a[4]), a[5].get<Text<256>>());
    });
  });
}

}  // namespace teskal::printkit

/*
 * Makes the document prints callable by name. The constructor registers each method under its text
 * name with eight positional arguments: connection, company, type, number, date, logo, header id
 * and the path text. Every entry unpacks its arguments by position, calls the typed method and
 * returns 0, while the result itself travels back through the last argument, which the print fills
 * with the path of its file. The sales prints and the count sheet are added by their own
 * registration methods at the end.
 */
#include "classes/printkit/clsimpdoc.h"

#include <string>

#include "platform/data/db_error.h"

namespace teskal::printkit {
namespace {

using records::Digits;
using records::Text;

// Callers pass either the shared connection record or its bare text, so the record is tried first.
std::string argConexion(const objects::Arg& a) {
  if (const auto* r = a.tryGet<CONEXION_ADO_T>()) return r->texto.trimmed();
  return a.get<Text<200>>().trimmed();
}

// The logo as the caller hands it: the whole record, or its path alone.
LINKAGE_LOGO_EMPRESA_T argLogo(const objects::Arg& a) {
  if (const auto* r = a.tryGet<LINKAGE_LOGO_EMPRESA_T>()) return *r;
  LINKAGE_LOGO_EMPRESA_T logo;
  logo.ruta = a.get<Text<512>>();
  return logo;
}

}  // namespace

CLSIMPDOC::CLSIMPDOC() {
  using objects::Args;
  method("IMPMOVCTB", 8, [this](const Args& a) {
    IMPMOVCTB(Text<200>(argConexion(a[0])), a[1].get<Digits<9>>(), a[2].get<Text<5>>(),
              a[3].get<Text<18>>(), a[4].get<Digits<8>>(), argLogo(a[5]), a[6].get<Digits<11>>(),
              a[7].get<Text<256>>());
    return 0LL;
  });
  for (const char* nombre : {"IMPMOVRDC", "IMPMOVCXP", "IMPMOVCDE"}) {
    // The view points at a string literal, so the copy the lambda captures stays valid after the
    // loop ends.
    const std::string_view n = nombre;
    method(nombre, 8, [this, n](const Args& a) {
      Text<200> conexion(argConexion(a[0]));
      // Any name other than the first two falls to the disbursement, so a name added to the list
      // needs its own branch here.
      auto metodo = n == "IMPMOVRDC"   ? &CLSIMPDOC::IMPMOVRDC
                    : n == "IMPMOVCXP" ? &CLSIMPDOC::IMPMOVCXP
                                       : &CLSIMPDOC::IMPMOVCDE;
      (this->*metodo)(conexion, a[1].get<Digits<9>>(), a[2].get<Text<5>>(), a[3].get<Text<18>>(),
                      a[4].get<Digits<8>>(), argLogo(a[5]), a[6].get<Digits<11>>(),
                      a[7].get<Text<256>>());
      return 0LL;
    });
  }
  for (const char* nombre :
       {"IMPPRODODP", "IMPPRODEDP", "IMPINVOTRO", "IMPMOVFACPH", "IMPINVCOMPRA"}) {
    const std::string_view n = nombre;
    method(nombre, 8, [this, n](const Args& a) {
      auto metodo = n == "IMPPRODODP"    ? &CLSIMPDOC::IMPPRODODP
                    : n == "IMPPRODEDP"  ? &CLSIMPDOC::IMPPRODEDP
                    : n == "IMPINVOTRO"  ? &CLSIMPDOC::IMPINVOTRO
                    : n == "IMPMOVFACPH" ? &CLSIMPDOC::IMPMOVFACPH
                                         : &CLSIMPDOC::IMPINVCOMPRA;
      // Unlike the accounting and treasury prints above, which let data::DbError through, these
      // turn it into an ObjectError with the same description.
      try {
        (this->*metodo)(Text<200>(argConexion(a[0])), a[1].get<Digits<9>>(), a[2].get<Text<5>>(),
                        a[3].get<Text<18>>(), a[4].get<Digits<8>>(), argLogo(a[5]),
                        a[6].get<Digits<11>>(), a[7].get<Text<256>>());
      } catch (const data::DbError& e) {
        throw objects::ObjectError(e.what());
      }
      return 0LL;
    });
  }
  registrarVentas();
  registrarConteo();
}

}  // namespace teskal::printkit

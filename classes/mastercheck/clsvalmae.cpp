/*
 * Looks up accounts, third parties, branches, cost centres and projects by code and answers
 * through the caller's own arguments. The constructor registers a handler per method name; each
 * handler unwraps the arguments, adapts the result record where several types are accepted, and
 * calls the typed method. The lookups all go through one query helper on the shared connection,
 * which answers row, no row or failure. Columns are read into a local record that reaches the
 * caller only after a row was read completely, so a failure halfway leaves the caller's record
 * intact. CONECTA has to come before the checks.
 */
#include "classes/mastercheck/clsvalmae.h"

#include <algorithm>
#include <string>

#include "common/validacion/val_organizacion.h"
#include "common/validacion/valcen.h"
#include "common/validacion/valter.h"
#include "platform/data/db_error.h"

namespace teskal::mastercheck {
namespace {

using common::Mensaje;
using common::detail::fallaBaseDatos;
using common::detail::rechazar;
using objects::Arg;
using records::Digits;
using records::Text;

// The year as the caller keeps it: a text field or a number field.
Text<4> anoDe(const Arg& a) {
  // The query binds the year as text, so a number field is turned into its digits: 2024 becomes
  // "2024".
  if (const auto* d = a.tryGet<Digits<4>>()) return Text<4>(d->str());
  return a.get<Text<4>>();
}

// The result record by name: the class's own, or another record of the same
// 500 characters, copied in whole and copied back whole after the check.
template <class Propio, class... Otros>
void conRegistro(const Arg& a, const std::function<void(Propio&)>& verificar) {
  // The class's own record is checked in place, with no copy in or out.
  if (auto* propio = a.tryGet<Propio>()) return verificar(*propio);
  bool hecho = false;
  // The fold below offers each alternative type in turn. tryGet gives null for a type that does
  // not match, and `hecho` stops after the first that does. The width assertion holds at compile
  // time, so the whole-record copies can neither cut nor pad.
  auto probar = [&](auto* otro) {
    if (hecho || !otro) return;
    static_assert(records::widthOf<std::remove_pointer_t<decltype(otro)>>() ==
                  records::widthOf<Propio>());
    hecho = true;
    Propio copia;
    copia.assign(otro->str());
    verificar(copia);
    // The copy goes back after a refusal too. That does no harm, because a check that finds no row
    // leaves the record as it received it.
    otro->assign(copia.str());
  };
  (probar(a.tryGet<Otros>()), ...);
  if (!hecho) throw objects::ObjectError("Tipo de argumento no válido");
}

// The three name checks share this list, so the method called does not narrow the record type:
// VALCEN also takes a SUCURSAL_VAL_T.
void conNombre(const Arg& a, const std::function<void(NOMBRE_CLSVALMAE_T&)>& verificar) {
  conRegistro<NOMBRE_CLSVALMAE_T, SUCURSAL_VAL_T, CENTRO_VAL_T, PROYECTO_VAL_T>(a, verificar);
}

}  // namespace

// The number after each name is the count of arguments its handler reads. Handlers return 0
// whatever the outcome; the verdict travels in the flag and message arguments, which are bound by
// reference.
CLSVALMAE::CLSVALMAE() {
  using objects::Args;
  method("CONECTA", 1, [this](const Args& a) {
    // The connection text arrives either inside a session record or as a bare 200-character field.
    if (const auto* r = a[0].tryGet<CONEXION_ADO_T>())
      CONECTA(r->texto);
    else
      CONECTA(a[0].get<Text<200>>());
    return 0LL;
  });
  method("DESCONECTA", 0, [this](const Args&) {
    DESCONECTA();
    return 0LL;
  });
  method("VALPUC", 6, [this](const Args& a) {
    VALPUC(a[0].get<Digits<9>>(), anoDe(a[1]), a[2].get<Text<20>>(), a[3].get<CUENTA_CLSVALMAE_T>(),
           a[4].get<Text<1>>(), a[5].get<Mensaje>());
    return 0LL;
  });
  method("VALTER", 4, [this](const Args& a) {
    conRegistro<TERCERO_CLSVALMAE_T, TERCERO_VAL_T>(a[1], [&](TERCERO_CLSVALMAE_T& datos) {
      VALTER(a[0].get<Digits<18>>(), datos, a[2].get<Text<1>>(), a[3].get<Mensaje>());
    });
    return 0LL;
  });
  const struct {
    const char* nombre;
    void (CLSVALMAE::*verificar)(const Digits<9>&, const Text<5>&, NOMBRE_CLSVALMAE_T&, Text<1>&,
                                 Mensaje&);
  } nombres[] = {{"VALSUC", &CLSVALMAE::VALSUC},
                 {"VALCEN", &CLSVALMAE::VALCEN},
                 {"VALPROY", &CLSVALMAE::VALPROY}};
  for (const auto& n : nombres) {
    // The member pointer is copied into the handler because `nombres` is local to the constructor
    // and is gone by the time a method is invoked.
    method(n.nombre, 5, [this, verificar = n.verificar](const Args& a) {
      conNombre(a[2], [&](NOMBRE_CLSVALMAE_T& datos) {
        (this->*verificar)(a[0].get<Digits<9>>(), a[1].get<Text<5>>(), datos, a[3].get<Text<1>>(),
                           a[4].get<Mensaje>());
      });
      return 0LL;
    });
  }
}

void CLSVALMAE::CONECTA(const Text<200>& conexion) {
  try {
    conn_.open(conexion.trimmed());  // closes the one open before
  } catch (const data::DbError&) {
    // Told by the checks, which find the connection closed.
  }
}

void CLSVALMAE::DESCONECTA() { conn_.close(); }

// One statement on the object's connection as it stands: a connection that
// did not open, was closed or was dropped by the server fails the check,
// and nothing opens it again behind the caller.
CLSVALMAE::Consulta CLSVALMAE::consultar(std::string_view metodo, std::string_view sql,
                                         std::initializer_list<data::Value> parametros,
                                         const std::function<void(const data::Recordset&)>& leer,
                                         Text<1>& valido, Mensaje& mensaje) {
  try {
    data::Recordset rs(conn_, sql, parametros);
    if (rs.eof()) return Consulta::SinFila;
    // The reader runs inside the try as well, so a DbError raised while fetching a column counts
    // as a failure just like one raised by the statement.
    leer(rs);
    return Consulta::Fila;
  } catch (const data::DbError& e) {
    // Flag and message are filled here, so callers only have to return when they get Falla.
    fallaBaseDatos(valido, mensaje, metodo, e);
    return Consulta::Falla;
  }
}

void CLSVALMAE::VALPUC(const Digits<9>& empresa, const Text<4>& ano, Text<20>& cuenta,
                       CUENTA_CLSVALMAE_T& datos, Text<1>& valido, Mensaje& mensaje) {
  // The field yields its full 20 characters, so trailing padding becomes zeros along with inner
  // blanks: "2365" turns into 2365 and sixteen zeros, and "1 1 01" into 10100100000000000000.
  std::string codigo = cuenta.str();
  std::replace(codigo.begin(), codigo.end(), ' ', '0');
  // Written back before the query, so the caller gets the completed code even when the account is
  // missing or the database fails.
  cuenta = codigo;
  // Starts blank rather than from `datos`, so the positions without a column come back blank on
  // success. VALTER does the opposite.
  CUENTA_CLSVALMAE_T d;
  const Consulta c = consultar(
      "VALPUC", "SELECT * FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND puc_cod = ?",
      {empresa.value(), ano.str(), codigo},
      [&d](const data::Recordset& rs) {
        d.puc_nom = rs["puc_nom"].str();
        d.puc_ma = rs["puc_ma"].str();
        d.puc_nat = rs["puc_nat"].str();
        d.puc_gru = rs["puc_gru"].str();
        d.puc_ter = rs["puc_ter"].decimal();
        d.puc_suc = rs["puc_suc"].decimal();
        d.puc_cen = rs["puc_cen"].decimal();
        d.puc_proy = rs["puc_proy"].decimal();
        d.puc_doc = rs["puc_doc"].decimal();
        d.puc_bp = rs["puc_bp"].decimal();
        d.puc_tipo_banco = rs["puc_tipo_banco"].decimal();
        // Stored with three implied decimals: 2.5 percent is kept as the digits 002500.
        common::detail::setImplied(d.puc_por, rs["puc_por"].decimal(), 3);
        d.puc_base = rs["puc_base"].decimal();
      },
      valido, mensaje);
  if (c == Consulta::Falla) return;
  if (c == Consulta::SinFila) return rechazar(valido, mensaje, "** No Existe Cuenta **");
  // The record is handed over before the test for a major account; in the reverse order the
  // refusal would lose the account's name and data.
  datos = d;
  if (d.puc_ma == "M") return rechazar(valido, mensaje, "** Cuenta Mayor NO acepta movimientos **");
  // An accepted account clears the message and leaves the flag alone. VALTER and the name checks
  // touch neither on success.
  mensaje = "";
}

void CLSVALMAE::VALTER(const Digits<18>& nit, TERCERO_CLSVALMAE_T& datos, Text<1>& valido,
                       Mensaje& mensaje) {
  // Starts from the caller's record because the whole of it is assigned back at the end:
  // `pide_vendedor` and the positions after the last column must survive.
  TERCERO_CLSVALMAE_T t = datos;
  const bool vendedor = t.pide_vendedor == "S";
  const Consulta c = consultar(
      "VALTER",
      vendedor ? "SELECT * FROM vtercerosvinc WHERE ter_nit = ? AND vinc_nombre = 'Vendedor'"
               : "SELECT * FROM vterceros WHERE ter_nit = ?",
      {nit.value()},
      [&t](const data::Recordset& rs) {
        t.TER_NOMBRE = rs["TER_NOMBRE"].str();
        t.TER_DV = rs["TER_DV"].decimal();
        t.TER_DIR = rs["TER_DIR"].str();
        t.TER_TEL = rs["TER_TEL"].str();
        t.mun_nombre = rs["mun_nombre"].str();
        t.TER_RESPONSABLE_IVA = rs["TER_RESPONSABLE_IVA"].decimal();
        t.TER_REGIMEN = rs["TER_REGIMEN"].str();
        t.TER_AGENTE_RETENEDOR = rs["TER_AGENTE_RETENEDOR"].decimal();
        t.TER_AUTORETENEDOR = rs["TER_AUTORETENEDOR"].decimal();
        t.TER_RESPONSABLE_ICA = rs["TER_RESPONSABLE_ICA"].decimal();
        t.TER_EXENTO_IVA = rs["TER_EXENTO_IVA"].decimal();
        t.TER_GRANCONTRIBUYENTE = rs["TER_GRANCONTRIBUYENTE"].decimal();
        t.TER_CUPO_LOCAL = rs["TER_CUPO_LOCAL"].decimal();
        t.TER_VENDEDOR = rs["TER_VENDEDOR"].decimal();
        t.TER_SUC = rs["TER_SUC"].str();
        t.TER_DIAS_CREDITO = rs["TER_DIAS_CREDITO"].decimal();
        t.TER_LPRECIO = rs["TER_LPRECIO"].decimal();
      },
      valido, mensaje);
  if (c == Consulta::Falla) return;
  if (c == Consulta::SinFila)
    return rechazar(valido, mensaje,
                    vendedor ? "** No Existe el Tercero o No tiene vínculo como vendedor **"
                             : "** No Existe el Tercero **");
  datos = t;
}

void CLSVALMAE::validarNombre(std::string_view metodo, std::string_view sql,
                              std::string_view noExiste, const Digits<9>& empresa,
                              const Text<5>& codigo, NOMBRE_CLSVALMAE_T& datos, Text<1>& valido,
                              Mensaje& mensaje) {
  // A blank record again, so on success everything outside the name is blanked in the caller's
  // record.
  NOMBRE_CLSVALMAE_T n;
  const Consulta c = consultar(
      metodo, sql, {empresa.value(), codigo.str()},
      [&n](const data::Recordset& rs) { n.nombre = rs["nombre"].str(); }, valido, mensaje);
  // A failure matches neither line: its flag and message are already set and `datos` stays as
  // passed.
  if (c == Consulta::SinFila) rechazar(valido, mensaje, noExiste);
  if (c == Consulta::Fila) datos = n;
}

// A table name cannot be a bound parameter, so each of the three wrappers brings its whole
// statement. They can share one reader because each table has the same `cod` and `nombre` columns.
void CLSVALMAE::VALSUC(const Digits<9>& empresa, const Text<5>& codigo, NOMBRE_CLSVALMAE_T& datos,
                       Text<1>& valido, Mensaje& mensaje) {
  validarNombre("VALSUC", "SELECT * FROM mae_sucursales WHERE empresa = ? AND cod = ?",
                "** No Existe la Sucursal **", empresa, codigo, datos, valido, mensaje);
}

void CLSVALMAE::VALCEN(const Digits<9>& empresa, const Text<5>& codigo, NOMBRE_CLSVALMAE_T& datos,
                       Text<1>& valido, Mensaje& mensaje) {
  validarNombre("VALCEN", "SELECT * FROM mae_centros WHERE empresa = ? AND cod = ?",
                "** No Existe el Centro de Costos **", empresa, codigo, datos, valido, mensaje);
}

void CLSVALMAE::VALPROY(const Digits<9>& empresa, const Text<5>& codigo, NOMBRE_CLSVALMAE_T& datos,
                        Text<1>& valido, Mensaje& mensaje) {
  validarNombre("VALPROY", "SELECT * FROM mae_proyectos WHERE empresa = ? AND cod = ?",
                "** No Existe el proyecto **", empresa, codigo, datos, valido, mensaje);
}

}  // namespace teskal::mastercheck

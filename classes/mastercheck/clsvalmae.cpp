#include "classes/mastercheck/clsvalmae.h"

#include <algorithm>
#include <string>

#include "platform/data/db_error.h"
#include "platform/data/recordset.h"

namespace teskal::mastercheck {
namespace {

using common::Mensaje;
using common::detail::fallaBaseDatos;
using common::detail::rechazar;
using records::Digits;
using records::Text;

constexpr std::string_view kMov = "MOV";

// The year as the caller keeps it: a text field or a number field.
Text<4> anoDe(const objects::Arg& a) {
  if (const auto* d = a.tryGet<Digits<4>>()) return Text<4>(d->str());
  return a.get<Text<4>>();
}

}  // namespace

CLSVALMAE::CLSVALMAE() {
  using objects::Args;
  method("CONECTA", 1, [this](const Args& a) {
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
    VALTER(a[0].get<Digits<18>>(), a[1].get<TERCERO_VAL_T>(), a[2].get<Text<1>>(),
           a[3].get<Mensaje>());
    return 0LL;
  });
  method("VALSUC", 5, [this](const Args& a) {
    VALSUC(a[0].get<Digits<9>>(), a[1].get<Text<5>>(), a[2].get<SUCURSAL_VAL_T>(),
           a[3].get<Text<1>>(), a[4].get<Mensaje>());
    return 0LL;
  });
  method("VALCEN", 5, [this](const Args& a) {
    VALCEN(a[0].get<Digits<9>>(), a[1].get<Text<5>>(), a[2].get<CENTRO_VAL_T>(),
           a[3].get<Text<1>>(), a[4].get<Mensaje>());
    return 0LL;
  });
  method("VALPROY", 5, [this](const Args& a) {
    VALPROY(a[0].get<Digits<9>>(), a[1].get<Text<5>>(), a[2].get<PROYECTO_VAL_T>(),
            a[3].get<Text<1>>(), a[4].get<Mensaje>());
    return 0LL;
  });
}

// A connection that cannot be opened is not reported here: the checks then
// answer "N" with the database's message.
void CLSVALMAE::CONECTA(const Text<200>& conexion) {
  conexion_ = conexion;
  conn_.reset();
  try {
    conn_ = std::make_unique<data::Connection>(conexion.trimmed());
  } catch (const data::DbError&) {
  }
}

void CLSVALMAE::DESCONECTA() { conn_.reset(); }

void CLSVALMAE::VALPUC(const Digits<9>& empresa, const Text<4>& ano, Text<20>& cuenta,
                       CUENTA_CLSVALMAE_T& datos, Text<1>& valido, Mensaje& mensaje) {
  std::string codigo = cuenta.str();
  std::replace(codigo.begin(), codigo.end(), ' ', '0');
  cuenta = codigo;
  try {
    if (!conn_) conn_ = std::make_unique<data::Connection>(conexion_.trimmed());
    data::Recordset rs(*conn_,
                       "SELECT * FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND puc_cod = ?",
                       {empresa.value(), ano.str(), codigo});
    if (rs.eof()) return rechazar(valido, mensaje, "** No Existe Cuenta **");
    CUENTA_CLSVALMAE_T d;
    d.puc_nat = rs["puc_nat"].str();
    d.puc_ma = rs["puc_ma"].str();
    d.puc_ter = rs["puc_ter"].decimal();
    d.puc_suc = rs["puc_suc"].decimal();
    d.puc_cen = rs["puc_cen"].decimal();
    d.puc_proy = rs["puc_proy"].decimal();
    d.puc_doc = rs["puc_doc"].decimal();
    d.puc_bp = rs["puc_bp"].decimal();
    d.puc_tipo_banco = rs["puc_tipo_banco"].decimal();
    d.puc_nom = rs["puc_nom"].str();
    common::detail::setImplied(d.puc_por, rs["puc_por"].decimal(), 3);
    d.puc_base = rs["puc_base"].decimal();
    d.puc_gru = rs["puc_gru"].str();
    datos = d;
  } catch (const data::DbError& e) {
    conn_.reset();
    return fallaBaseDatos(valido, mensaje, "VALPUC", e);
  }
  if (datos.puc_ma == "M")
    return rechazar(valido, mensaje, "** Cuenta Mayor NO acepta movimientos **");
  mensaje = "";
}

// A disabled third party is refused like a missing one ("N"), with its own
// message: the callers test for "N" only.
void CLSVALMAE::VALTER(const Digits<18>& nit, TERCERO_VAL_T& datos, Text<1>& valido,
                       Mensaje& mensaje) {
  ::VALTER(Text<3>(kMov), conexion_, nit, datos, valido, mensaje);
  if (valido == "D") valido = "N";
}

void CLSVALMAE::VALSUC(const Digits<9>& empresa, const Text<5>& codigo, SUCURSAL_VAL_T& datos,
                       Text<1>& valido, Mensaje& mensaje) {
  ::VALSUC(Text<3>(kMov), conexion_, empresa, codigo, datos, valido, mensaje);
}

void CLSVALMAE::VALCEN(const Digits<9>& empresa, const Text<5>& codigo, CENTRO_VAL_T& datos,
                       Text<1>& valido, Mensaje& mensaje) {
  ::VALCEN(Text<3>(kMov), conexion_, empresa, codigo, datos, valido, mensaje);
}

void CLSVALMAE::VALPROY(const Digits<9>& empresa, const Text<5>& codigo, PROYECTO_VAL_T& datos,
                        Text<1>& valido, Mensaje& mensaje) {
  ::VALPROY(Text<3>(kMov), conexion_, empresa, codigo, datos, valido, mensaje);
  if (valido == "N" && mensaje == "** No Existe el Proyecto **")
    mensaje = "** No Existe el proyecto **";
}

}  // namespace teskal::mastercheck

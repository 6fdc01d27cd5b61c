/*
 * Reads one passenger row by a bound id into the caller's record, and offers that routine by name,
 * once registrarValpasajero has run, through an object whose method passes six arguments by
 * position.
 */
#include "sales/viaje/valpasajero.h"

#include <memory>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/objects/object.h"

namespace teskal::sales {

void VALPASAJERO(const records::Text<3>& modo, const records::Text<200>& conexion,
                 const records::Text<20>& id, PASAJERO_VAL_T& registro, records::Text<1>& valido,
                 common::Mensaje& mensaje) {
  try {
    data::Connection conn(conexion.trimmed());
    if (modo.str() != "VER") return;
    data::Recordset rs(conn, "SELECT id, pas_ap, pas_no FROM av_mae_pasajeros WHERE id = ?",
                       {id.trimmed()});
    if (rs.eof()) {
      common::detail::rechazar(valido, mensaje, "** No Existe el registro **");
      return;
    }
    // Works on a copy that starts from the caller's record, so resto survives, and assigns it back
    // only after all three columns are read: a DbError between them leaves registro as it came.
    PASAJERO_VAL_T r = registro;
    r.id = rs["id"].str();
    r.pas_ap = rs["pas_ap"].str();
    r.pas_no = rs["pas_no"].str();
    registro = r;
  } catch (const data::DbError& e) {
    common::detail::fallaBaseDatos(valido, mensaje, "VALPASAJERO", e);
  }
}

namespace {

class Valpasajero : public objects::Object {
 public:
  Valpasajero() {
    method("VALPASAJERO", 6, [](const objects::Args& a) {
      // Positions and types follow the parameter list above; registro, valido and mensaje are
      // written through these references.
      VALPASAJERO(a[0].get<records::Text<3>>(), a[1].get<records::Text<200>>(),
                  a[2].get<records::Text<20>>(), a[3].get<PASAJERO_VAL_T>(),
                  a[4].get<records::Text<1>>(), a[5].get<common::Mensaje>());
      return 0LL;
    });
  }
};

}  // namespace

void registrarValpasajero() { objects::registerClass<Valpasajero>("SALESDESK.VALPASAJERO"); }

}  // namespace teskal::sales

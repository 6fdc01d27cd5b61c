// The six lists of the user form. Each row's leading characters are the key
// the save writes and the display of a user marks by: the option's code at
// positions 1, 3 and 5; the alert's id in 1-50; the voucher type in 1-5; the
// warehouse's four digits in 1-4; the account as users see it in 1-20.
#include <string>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "users/frmmanusr2.h"

namespace teskal::users {

namespace {

std::int64_t empresa() { return static_cast<std::int64_t>(linkageEmpresa().codigo.value()); }

}  // namespace

// One line per menu option, its name indented by level: from position 15 for
// a first-level option, 17 for a second-level one, 19 for a third-level one.
void FRMMANUSR2::LISTA_OPCIONES() {
  auto& lista = list("LstOpciones");
  lista.clear();
  try {
    data::Recordset rs(
        conexion_,
        "SELECT op_id_1, op_id_2, op_nombre FROM ref_opciones ORDER BY op_id_1, op_id_2");
    for (; !rs.eof(); rs.moveNext()) {
      const std::string id1 = rs["op_id_1"].str(2), id2 = rs["op_id_2"].str(1);
      const std::string n2 = id1.substr(1, 1);
      common::Item<512> linea;
      linea.poner(1, 1, id1.substr(0, 1)).poner(3, 1, n2).poner(5, 1, id2);
      const std::size_t columna = 15 + (n2 != " " ? 2 : 0) + (id2 != " " ? 2 : 0);
      linea.poner(columna, 60, rs["op_nombre"].str());
      lista.addItem(linea.texto());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Opciones", e);
  }
}

void FRMMANUSR2::LISTA_ALERTAS() {
  auto& lista = list("LstAlerta");
  lista.clear();
  try {
    data::Recordset rs(conexion_, "SELECT alerta_id FROM ref_alertas ORDER BY alerta_id");
    for (; !rs.eof(); rs.moveNext()) lista.addItem(rs["alerta_id"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Alertas", e);
  }
}

void FRMMANUSR2::LISTA_COMPROBANTES() {
  auto& lista = list("LstComprobantes");
  lista.clear();
  try {
    data::Recordset rs(
        conexion_,
        "SELECT com_cod, com_nom FROM mae_comprobantes WHERE empresa = ? ORDER BY com_cod",
        {empresa()});
    for (; !rs.eof(); rs.moveNext())
      lista.addItem(rs["com_cod"].str(5) + " - " + rs["com_nom"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Comprobantes", e);
  }
}

void FRMMANUSR2::LISTA_BODEGAS() {
  auto& lista = list("LstBodegas");
  lista.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT cod, nombre FROM mae_bodegas WHERE empresa = ? ORDER BY cod",
                       {empresa()});
    for (; !rs.eof(); rs.moveNext()) {
      records::Digits<4> cod;
      cod = rs["cod"].int64();
      lista.addItem(cod.str() + " - " + rs["nombre"].str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Bodegas", e);
  }
}

// Auxiliary accounts of the chart of the calendar year. No list here asks an
// order: the rows come by each table's key.
void FRMMANUSR2::listarCuentas(const char* nombre, const char* metodo, const char* condicion) {
  auto& lista = list(nombre);
  lista.clear();
  try {
    data::Recordset rs(conexion_,
                       std::string("SELECT teskalmskcod2(puc_cod, puc_desc) AS puc_cod, puc_nom "
                                   "FROM mae_puc WHERE empresa = ? AND puc_ano = ? "
                                   "AND puc_ma = 'Aux'") +
                           condicion + " ORDER BY fila_id",
                       {empresa(), static_cast<std::int64_t>(forms::Date::today().year)});
    for (; !rs.eof(); rs.moveNext()) lista.addItem(rs["puc_cod"].str(20) + rs["puc_nom"].str());
  } catch (const data::DbError& e) {
    common::reportDbError(metodo, e);
  }
}

void FRMMANUSR2::LISTA_CUENTAS_RDC() { listarCuentas("LstPucRdc", "Lista Cuentas Recibos", ""); }

// Cash accounts, and bank accounts that receive cash receipts.
void FRMMANUSR2::LISTA_CUENTAS_RDC1() {
  listarCuentas("LstPucRdc1", "Lista Cuentas Ingreso Recibos",
                " AND (puc_tipo_caja = 1 OR (puc_tipo_banco = 1 AND puc_tipo_bancorec = 1))");
}

}  // namespace teskal::users

// The kit form's changes: a new kit number, a component lot added to a kit
// and a kit line deleted.
#include <string>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "stock/escritorio/frmkit.h"
#include "stock/escritorio/frmkit_saldos.h"

namespace teskal::stock {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Mantenimiento KIT";
constexpr const char* kSinSaldo =
    "Debe seleccionar un registro en los saldos para adicionar cantidad y lote al kit";
constexpr const char* kSinComponente =
    "Debe seleccionar una fila de la tabla de productos para adicionar al kit";
constexpr const char* kSinKit = "Debe seleccionar una fila de la tabla de Kits al que adiciona";
constexpr const char* kCompleto = "El Kit ya está completo en el producto seleccionado";
constexpr const char* kSinExistencias = "No hay existencias disponibles para pasar al kit";

void avisar(const char* texto) { msgBox(texto, kTitulo, mb::kCritical); }

}  // namespace

void FRMKIT::nuevoKit() {
  auto& g = grid("TABKIT0");
  g.setRows(g.rows() + 1);
  g.setRowCol(g.rows() - 1, 0);
}

void FRMKIT::adicionar() {
  auto& t1 = grid("TABKIT1");
  auto& t3 = grid("TABKIT3");
  const int fila = t3.row();
  if (fila <= 0 || !listado_.inventario) return avisar(kSinSaldo);
  if (filaComponente_ == 0) return avisar(kSinComponente);
  // A new row whose number is still empty is a kit row like any other: its
  // line is stored under the empty number.
  if (filaKit_ == 0 || !listado_.lineas) return avisar(kSinKit);
  if (!(t1.value(filaComponente_, 2) > t1.value(filaComponente_, 3))) return avisar(kCompleto);
  if (!(t3.value(fila, 0) - t3.value(fila, 3) > Decimal())) return avisar(kSinExistencias);

  auto& pedida = linkageCantidad();
  pedida.cantidad = 0u;
  common::callForm(*this, "FRMPIDECANTIDAD");
  const Decimal cantidad =
      Decimal::fromScaled(static_cast<std::int64_t>(pedida.cantidad.value()), 2);
  // Nothing asked for, nothing written: a kit line of zero would only hide
  // the lot's number in the kit.
  if (cantidad.isZero()) return;

  const std::string lote = t3.textMatrix(fila, 1);
  std::string vence = t3.textMatrix(fila, 2);
  if (vence.empty()) vence = "9999/12/31";
  const long long empresa = linkageEmpresa().codigo.value();
  const char* rechazo = nullptr;
  try {
    // The figures the user saw are read again with the company's kit lines
    // locked: another user's addition since then counts, and two additions
    // of one lot cannot both take what only one of them found available.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      data::Recordset(conexion_, "SELECT id FROM movinv_kit WHERE empresa = ? FOR UPDATE",
                      {empresa});
      data::Recordset kit(conexion_,
                          "SELECT m.mp_cantidad, IFNULL((SELECT SUM(k.cantidad) FROM movinv_kit k "
                          "WHERE k.empresa = m.empresa AND k.codkit = m.mp_codigo AND k.numkit = ? "
                          "AND k.prod = m.mp_codigo_mp), 0) AS enkit FROM "
                          "mae_productos_mp m WHERE m.empresa = ? AND m.mp_codigo = ? AND "
                          "m.mp_codigo_mp = ?",
                          {listado_.numero, empresa, listado_.kit, listado_.componente});
      if (kit.eof() || !(kit["mp_cantidad"].decimal() > kit["enkit"].decimal())) {
        rechazo = kCompleto;
        return;
      }
      const auto saldos =
          saldosLotes(conexion_, anio(), empresa, listado_.bodega, listado_.componente, &lote);
      Decimal disponible;
      for (const auto& s : saldos) disponible = disponible + s.saldo - s.enKits;
      if (saldos.empty() || !(disponible > Decimal())) {
        rechazo = kSinExistencias;
        return;
      }
      conexion_.execute(
          "INSERT INTO movinv_kit (empresa, codkit, numkit, bod, prod, lote, vence, "
          "cantidad) VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE cantidad = "
          "cantidad + VALUES(cantidad)",
          {empresa, listado_.kit, listado_.numero, listado_.bodega, listado_.componente, lote,
           vence, cantidad});
    });
  } catch (const data::DbError& e) {
    common::reportDbError("ADICIONA-KIT", e);
    return;
  }
  if (rechazo) avisar(rechazo);
  mostrar("MOSTRAR-INVENTARIO",
          {&FRMKIT::MOSTRAR_TABKIT1, &FRMKIT::MOSTRAR_TABKIT2, &FRMKIT::MOSTRAR_INVENTARIO});
}

void FRMKIT::eliminar() {
  auto& t2 = grid("TABKIT2");
  const int fila = t2.row();
  if (fila <= 0 || !listado_.lineas) return;
  const std::string lote = t2.textMatrix(fila, 1);
  if (msgBox("Está seguro de eliminar el registro ?", kTitulo, mb::kYesNo + mb::kQuestion) !=
      mb::kYes)
    return;
  try {
    conexion_.execute(
        "DELETE FROM movinv_kit WHERE empresa = ? AND codkit = ? AND numkit = ? AND bod = ? AND "
        "prod = ? AND lote = ?",
        {static_cast<long long>(linkageEmpresa().codigo.value()), listado_.kit, listado_.numero,
         listado_.bodega, listado_.componente, lote});
    MOSTRAR_TABKIT1();
    MOSTRAR_TABKIT2();
    MOSTRAR_INVENTARIO();
  } catch (const data::DbError& e) {
    common::reportDbError("ELIMINA-KIT", e);
  }
}

}  // namespace teskal::stock

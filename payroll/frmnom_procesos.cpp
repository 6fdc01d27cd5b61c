// Delete, posting and the provisions of the settlement selected in FRMNOM.
#include <cstdlib>
#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "payroll/contabilizar_nomina.h"
#include "payroll/frmnom.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::payroll {

using namespace forms;

namespace {

constexpr const char* kValidaProcesos = "Teskal - Valida Procesos";
constexpr const char* kExito = "El proceso se ha ejecutado con éxito";
constexpr const char* kNoExiste = "La liquidación de nómina seleccionada ya no existe";

// The settlement is gone or carries its electronic document.
struct Rechazo {
  std::string texto;
};

// The header of the settlement, locked for the rest of the transaction;
// false when it is gone.
bool bloquear(data::Connection& conn, std::uint32_t empresa, std::uint32_t id,
              bool sinElectronica) {
  data::Recordset rs(conn,
                     "SELECT cab_electronica FROM nom_liqempl_cab WHERE empresa = ? AND "
                     "cab_id = ? FOR UPDATE",
                     {empresa, id});
  if (rs.eof()) return false;
  if (sinElectronica && rs["cab_electronica"].int64() != 0)
    throw Rechazo{"Comprobante con Nómina Electrónica, NO se puede eliminar"};
  return true;
}

}  // namespace

// A key left by a row of another list (a concept's code, an employee's id)
// names no settlement, even when a settlement has that number.
bool FRMNOM::claveDeLiquidacion() const {
  return listaDeLaClave_ == "LIQ" || listaDeLaClave_ == "APP" || listaDeLaClave_ == "NFE";
}

std::optional<FRMNOM::Liquidacion> FRMNOM::liquidacionElegida() {
  if (!claveDeLiquidacion()) return std::nullopt;
  return liquidacionDeLaEmpresa();
}

// Whatever list left the id in TxtId: a settlement of the company only.
std::optional<FRMNOM::Liquidacion> FRMNOM::liquidacionDeLaEmpresa() {
  const std::string texto = text("TxtId").text();
  if (texto.find_first_not_of(' ') == std::string::npos) return std::nullopt;
  const auto numero = Decimal::parse(texto);
  if (!numero) return std::nullopt;
  const std::int64_t id = std::llabs(numero->truncate(0).toInt64());
  if (id <= 0 || id > 99999999999LL) return std::nullopt;
  try {
    data::Recordset rs(
        conexion_, "SELECT cab_id, cab_ano FROM nom_liqempl_cab WHERE empresa = ? AND cab_id = ?",
        {empresa_, id});
    if (rs.eof()) return std::nullopt;
    return Liquidacion{static_cast<std::uint32_t>(rs["cab_id"].int64()),
                       static_cast<int>(rs["cab_ano"].int64())};
  } catch (const data::DbError& e) {
    common::reportDbError("Lee Liquidación", e);
    return std::nullopt;
  }
}

// The header, its lines, adjustments and provisions in one transaction; the
// ledger voucher stays, as the closing message says.
void FRMNOM::BORRAR_NOMINA() {
  const auto numero = Decimal::parse(text("TxtId").text());
  if (!numero) return;
  const std::int64_t id = std::llabs(numero->truncate(0).toInt64());
  if (msgBox("Está seguro de borrar la liquidación de nómina seleccionada?", kValidaProcesos,
             mb::kYesNo + mb::kQuestion) != mb::kYes)
    return;
  try {
    BusyPointer ocupado;
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // A settlement already gone deletes nothing and is told as deleted.
      bloquear(conexion_, empresa_, static_cast<std::uint32_t>(id), true);
      // The children go with their header (ON DELETE CASCADE).
      conexion_.execute("DELETE FROM nom_liqempl_cab WHERE empresa = ? AND cab_id = ?",
                        {empresa_, id});
    });
  } catch (const Rechazo& r) {
    msgBox(r.texto, kValidaProcesos, mb::kInformation);
    return;
  } catch (const data::DbError& e) {
    common::reportDbError("BORRAR-NOMINA", e);
    return;
  }
  msgBox(
      "Se ha eliminado la nómina seleccionada. Si es necesario, debe eliminarla del módulo "
      "contable",
      kValidaProcesos, mb::kInformation);
}

void FRMNOM::CONTABILIZAR_NOMINA() { contabilizar(Asiento::Nomina, "sp_nom_ctbliq"); }

void FRMNOM::CONTABILIZAR_APPF() { contabilizar(Asiento::Provisiones, "sp_nom_ctbappf"); }

// One voucher of the selected settlement in one unit of work; a refusal or a
// failure leaves the ledger as it was.
void FRMNOM::contabilizar(Asiento asiento, const char* paso) {
  const auto l = liquidacionElegida();
  if (!l) return;
  const std::string usuario = linkageUsuario().usuario.trimmed();
  try {
    BusyPointer ocupado;
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      contabilizarLiquidacion(tx, empresa_, l->id, asiento, usuario);
    });
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kValidaProcesos, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
    return;
  }
  msgBox(kExito, kValidaProcesos, mb::kInformation);
}

// The earlier computation deleted and the new one written in one
// transaction: a refused or failed computation leaves the earlier rows.
void FRMNOM::LIQUIDAR_APORTES() {
  const auto l = liquidacionElegida();
  if (!l) return;
  try {
    BusyPointer ocupado;
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // Provisions are never written for a header deleted meanwhile.
      if (!bloquear(conexion_, empresa_, l->id, false)) throw Rechazo{kNoExiste};
      conexion_.execute(
          "DELETE a FROM nom_liqempl_appf a JOIN nom_liqempl_cab c ON c.cab_id = a.cab_id "
          "WHERE c.empresa = ? AND a.cab_id = ?",
          {empresa_, l->id});
      conexion_.execute("CALL sp_nom_liquida_proap(?, ?, ?)", {empresa_, l->id, l->ano});
    });
  } catch (const Rechazo& r) {
    msgBox(r.texto, kValidaProcesos, mb::kInformation);
    return;
  } catch (const data::DbError& e) {
    if (e.sqlState() == "45000")
      msgBox(e.description(), kValidaProcesos, mb::kCritical);
    else
      common::reportDbError("sp_nom_liquida_proap", e);
    return;
  }
  msgBox(kExito, kValidaProcesos, mb::kInformation);
}

}  // namespace teskal::payroll

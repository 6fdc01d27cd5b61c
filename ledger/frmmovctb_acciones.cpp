// The voucher list's actions on the selected voucher: new, copy, change,
// annul, delete and print.
#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/confirmar_comprobante.h"
#include "common/comprobante/lista_comprobantes.h"
#include "common/comprobante/origenes.h"
#include "common/comprobante/periodo_contable.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/capture_records.h"
#include "common/report/imprimir_documento.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "ledger/frmmovctb.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace teskal::ledger {

using namespace forms;

namespace {

constexpr const char* kTituloContable = "Teskal - Valida Movimiento Contable";
constexpr const char* kTituloAnular = "Teskal - Valida Movimiento Contabilidad";

namespace origen = common::origen;

// The modules whose vouchers the capture form changes, compared as stored.
constexpr const char* kOrigenesEditables[] = {
    origen::kContabilidad, origen::kVentas,          origen::kCompras, origen::kDevolucionVentas,
    origen::kEntradas,     origen::kSaldos,          origen::kRecibos, origen::kEgresos,
    origen::kSalidas,      origen::kCuentasPorPagar, origen::kNomina,  origen::kFabricacion};

// A voucher's month locked between the listing and the action refuses it:
// the header is read under lock, so the lock utility waits for this unit.
class MesBloqueado : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

void exigirPeriodoAbierto(data::Transaction& tx, const common::ComprobantePosteado& cual) {
  const std::uint32_t empresa = cual.empresa;
  data::Recordset rs(tx.connection(),
                     data::substituteYear("SELECT DATE_FORMAT(mov_fec, '%Y%m%d') AS f FROM "
                                          "movctb_cab_YYYY WHERE empresa = ? AND id = ? FOR UPDATE",
                                          cual.ano),
                     {static_cast<long long>(empresa), static_cast<long long>(cual.id)});
  if (rs.eof()) return;
  const int fecha = std::stoi(rs["f"].str());
  const common::Periodo p = common::periodoContable(tx.connection(), empresa, fecha);
  if (p != common::Periodo::Abierto) throw MesBloqueado(common::mensajePeriodo(p, fecha));
}

}  // namespace

void FRMMOVCTB::nuevo() {
  auto& orden = linkageFrmmovcap();
  orden.modo = "N";
  orden.id = 0;
  common::callForm(*this, "FRMMOVCAP");
}

void FRMMOVCTB::copiar() {
  const long long id = text("TxtId").value().toInt64();
  if (id == 0) {
    msgBox("Debe Seleccionar un Movimiento Contable para edición", kTituloContable, mb::kCritical);
    return;
  }
  auto& orden = linkageFrmmovcap();
  orden.modo = "C";
  orden.id = id;
  common::callForm(*this, "FRMMOVCAP");
}

void FRMMOVCTB::MODIFICAR_COMPROBANTE() {
  const long long id = text("TxtId").value().toInt64();
  if (id == 0) {
    msgBox("Debe Seleccionar un Movimiento Contable para edición", kTituloContable, mb::kCritical);
    return;
  }
  const std::string origen = common::sinBlancosFinales(text("TxtOrigen").text());
  for (const char* o : kOrigenesEditables)
    if (origen == o) {
      auto& orden = linkageFrmmovcap();
      orden.modo = "M";
      orden.id = id;
      common::callForm(*this, "FRMMOVCAP");
      return;
    }
  std::string modulo = text("TxtOrigen").text().substr(0, 5);
  modulo.resize(5, ' ');
  msgBox("El Comprobante ha sido generado en otro módulo Teskal : " + modulo, kTituloContable,
         mb::kCritical);
}

// The header with its lines and detail rows, in one unit with the period
// check; the list follows only what committed.
void FRMMOVCTB::ANULA_COMPROBANTE() {
  const long long id = text("TxtId").value().toInt64();
  if (!common::confirmarAnulacion(id, kTituloAnular)) return;
  // The form's lock check and the kernel's refusal (the type's right, its
  // origin, a locked period) are told in their own words; nothing was written.
  try {
    if (common::anularElegido(conexion_, id, fechaLista_ / 10000, exigirPeriodoAbierto))
      MOSTRAR_MOVCTB();
  } catch (const MesBloqueado& e) {
    msgBox(e.what(), kTituloAnular, mb::kCritical);
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloAnular, mb::kCritical);
  }
}

void FRMMOVCTB::ELIMINAR_COMPROBANTE() {
  if (bloqueado_ || !button("CMD-BORRAR").enabled()) return;
  const long long id = text("TxtId").value().toInt64();
  if (!common::confirmarEliminacion(id, kTituloContable)) return;
  try {
    if (!common::borrarElegido(conexion_, id, calendar("Calendario").date().year,
                               exigirPeriodoAbierto))
      return;
  } catch (const MesBloqueado& e) {
    msgBox(e.what(), kTituloContable, mb::kCritical);
    return;
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloContable, mb::kCritical);
    return;
  }
  // The row of that voucher goes; the count and totals wait for the next refresh.
  auto& tabmov = grid("TABMOV");
  for (int fila = 1; fila < tabmov.rows(); ++fila)
    if (tabmov.value(fila, 6).toInt64() == id) {
      tabmov.removeRow(fila);
      break;
    }
}

void FRMMOVCTB::IMPRIMIR_COMPROBANTE() {
  const int fila = static_cast<int>(text("TxtRow").value().toInt64());
  const auto& tabmov = grid("TABMOV");
  if (fila <= 0 || fila >= tabmov.rows()) return;
  const std::string f = tabmov.textMatrix(fila, 2) + "          ";
  const std::string digitos = f.substr(0, 4) + f.substr(5, 2) + f.substr(8, 2);
  if (digitos.find_first_not_of("0123456789") != std::string::npos) return;
  // "KWX " and the path through the form's control, a blank path too; a
  // failure is told.
  const common::ArranqueReportes arranque{.cmdde = &get<DataExchange>("CmDDE1"),
                                          .avisaSiNoInicia = true};
  common::imprimirComprobante(
      "IMPMOVCTB", linkageEmpresa().codigo.value(), tabmov.textMatrix(fila, 0),
      tabmov.textMatrix(fila, 1), std::stoull(digitos),
      static_cast<unsigned long long>(tabmov.value(fila, 6).toInt64()), common::Logo::Ruta,
      {.titulo = kTituloContable,
       .fallo = "No se pudo imprimir el comprobante: ",
       .arranque = &arranque});
}

}  // namespace teskal::ledger

#include "erp/cierres/frmcierrectb.h"

#include <optional>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/origenes.h"
#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "erp/cierres/ano_herramienta.h"
#include "erp/cierres/cierre_herramientas.h"
#include "erp/erp_forms.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"

namespace teskal::erp {

using namespace forms;

namespace {

// The voucher type of the company flagged for the closing ('C') or the
// opening balances ('S'), the first the database returns; blank when none.
std::string tipoCierre(data::Connection& c, std::uint32_t empresa, const char* clase) {
  data::Recordset rs(c,
                     "SELECT com_cod FROM mae_comprobantes WHERE empresa = ? AND com_ctb = 1 "
                     "AND com_ctb_mov = ? LIMIT 1",
                     {empresa, clase});
  return rs.eof() ? std::string() : rs["com_cod"].str();
}

// The account of the year flagged by `marca`, the first the database
// returns, cut to its code's length by its level descriptor; blank when none
// or when the descriptor gives no length.
// `paso` names the columns read, and stays as it was when no row comes back.
std::string cuentaResultado(data::Connection& c, std::uint32_t empresa, int ano, const char* marca,
                            const char*& paso) {
  data::Recordset rs(c,
                     std::string("SELECT LEFT(puc_cod, teskallenpuc(puc_desc)) AS cuenta "
                                 "FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND ") +
                         marca + " = 1 LIMIT 1",
                     {empresa, ano});
  if (rs.eof()) return {};
  paso = "puc_cod";
  std::string cuenta = rs["cuenta"].str();
  paso = "puc_desc";
  return cuenta;
}

// The vouchers of an earlier run, whole, each by its id.
void borrarDeOrigen(data::Transaction& tx, std::uint32_t empresa, int ano, const char* origen) {
  std::vector<std::uint32_t> ids;
  {
    data::Recordset rs(tx.connection(),
                       data::substituteYear("SELECT id FROM movctb_cab_YYYY WHERE empresa = ? "
                                            "AND mov_origen = ? ORDER BY id FOR UPDATE",
                                            ano),
                       {empresa, origen});
    for (; !rs.eof(); rs.moveNext()) ids.push_back(static_cast<std::uint32_t>(rs["id"].int64()));
  }
  for (const std::uint32_t id : ids) common::borrarComprobante(tx, {empresa, ano, id});
}

}  // namespace

FRMCIERRECTB::FRMCIERRECTB() : Form("FRMCIERRECTB") {
  setLibrary(kLibrary);
  setCaption("Generación Cierre Anual Contable");
  setIcon("ICOCTB");
  dibujarCierre(*this);
  on(Event::Opened, &FRMCIERRECTB::abrir);
  on(Event::Closed, &FRMCIERRECTB::cerrar);
  on("CMD-ACEPTAR", Event::Click, &FRMCIERRECTB::aceptar);
}

void FRMCIERRECTB::abrir() { common::abrirConexion(*this, conexion_); }

void FRMCIERRECTB::cerrar() { conexion_.close(); }

// The question first; then the box read as a number (a year the year
// tables cannot have is refused by the database's message).
void FRMCIERRECTB::aceptar() {
  if (msgBox("Desea generar el cierre de movimientos contables para el año dado ?",
             kTituloValidaProceso, mb::kYesNo | mb::kQuestion) != mb::kYes)
    return;
  const int ano = anoDigitado(text("TXT-ANO").text());
  setMousePointer(pointer::kHourglass);
  const bool hecho = PROCESAR_CIERRE_CONTABLE(ano);
  setMousePointer(pointer::kDefault);
  if (hecho)
    msgBox("El proceso de cierre contable se ha ejecutado con éxito", kTituloCierre,
           mb::kInformation);
  close();
}

// Makes the next year's tables and reads what the closing needs; then one
// unit: the earlier run's vouchers removed, the checks (a failed one keeps
// the removal and ends), the closing voucher and the opening voucher
// written. A database failure rolls the whole unit back.
bool FRMCIERRECTB::PROCESAR_CIERRE_CONTABLE(int ano) {
  const std::uint32_t empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  const std::string usuario = linkageUsuario().usuario.trimmed();
  const int siguiente = ano + 1;
  // The step a failure names; making the tables and removing an earlier
  // run name none of their own.
  const char* paso = "";
  try {
    crearTablasSiguiente(conexion_, "sp_crea_tablas_ctb", siguiente);
    paso = "com_cod";
    const std::string tipoC = tipoCierre(conexion_, empresa, "C");
    const std::string tipoS = tipoCierre(conexion_, empresa, "S");
    paso = "nit";
    std::uint64_t nit = 0;
    {
      data::Recordset rs(conexion_, "SELECT nit FROM empresas WHERE cod = ?", {empresa});
      if (!rs.eof()) nit = static_cast<std::uint64_t>(rs["nit"].int64());
    }
    const std::string utilidad =
        cuentaResultado(conexion_, empresa, ano, "puc_tipo_utilidad", paso);
    const std::string perdida = cuentaResultado(conexion_, empresa, ano, "puc_tipo_perdida", paso);

    const char* falla = tipoC.empty()      ? "No existe un comprobante para procesar cierre de año"
                        : tipoS.empty()    ? kSinComprobanteSaldos
                        : nit == 0         ? "No existe número de nit en la compañía para el "
                                             "proceso de cierre"
                        : utilidad.empty() ? "No existe una cuenta para contabilizar utilidaes"
                        : perdida.empty()  ? "No existe una cuenta para contabilizar pérdidas"
                                           : nullptr;

    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      borrarDeOrigen(tx, empresa, ano, common::origen::kCierre);
      borrarDeOrigen(tx, empresa, siguiente, common::origen::kSaldos);
      // A failed check keeps the removal: the year is left with no closing.
      if (falla) return;
      // The kernel says where a failure came: before the header (the
      // writer's name), at the header (the numbering's, still in force) or at
      // the lines (the closing procedures' own).
      const auto grabar = [&](const common::Comprobante& c, const char* escribir) {
        paso = escribir;
        tx.connection().execute("SET @kernel_paso = NULL");
        try {
          common::grabarComprobante(tx, c);
        } catch (const data::DbError&) {
          data::Recordset rs(tx.connection(), "SELECT IFNULL(@kernel_paso, '') AS paso");
          const std::string donde = rs["paso"].str();
          if (donde == "cabeza") paso = "SACAR-PROXIMO-COMPRO";
          if (donde == "lineas") paso = "CREAR CIERRE AÑO";
          throw;
        }
      };
      paso = "CREAR CIERRE AÑO";

      common::Comprobante cierre;
      cierre.empresa = empresa;
      cierre.origen = common::origen::kCierre;
      cierre.tipo = tipoC;
      cierre.numerar = true;
      cierre.numeroEnBlanco = true;  // a counter of 0: a blank number
      cierre.sinLineas = true;       // the header is written whatever the lines
      cierre.fecha = ano * 10000 + 1231;
      cierre.usuario = usuario;
      // The header carries its type, origin, number and date only; the
      // lines name what they are.
      const std::string conceptoCierre = "CIERRE DEL AÑO " + std::to_string(ano);
      {
        data::Recordset rs(conexion_, "CALL sp_proceso_ctbcierre(?, ?, ?, ?, ?)",
                           {empresa, ano, nit, utilidad, perdida});
        for (; !rs.eof(); rs.moveNext()) {
          common::LineaComprobante l;
          l.cuenta = rs["cuenta"].str();
          l.tercero = static_cast<std::uint64_t>(rs["tercero"].int64());
          l.concepto = conceptoCierre;
          l.debito = rs["debito"].decimal();
          l.credito = rs["credito"].decimal();
          cierre.lineas.push_back(std::move(l));
        }
      }
      grabar(cierre, "ESCRIBIR-CABEZA");

      common::Comprobante saldos = cierre;
      saldos.origen = common::origen::kSaldos;
      saldos.tipo = tipoS;
      saldos.fecha = siguiente * 10000 + 101;
      const std::string conceptoSaldos = "SALDOS INICIALES " + std::to_string(siguiente);
      saldos.lineas.clear();
      paso = "CREAR CIERRE AÑO";
      {
        data::Recordset rs(conexion_, "CALL sp_proceso_ctbsaldos(?, ?)", {empresa, ano});
        for (; !rs.eof(); rs.moveNext()) {
          common::LineaComprobante l;
          l.cuenta = rs["cuenta"].str();
          l.tercero = static_cast<std::uint64_t>(rs["tercero"].int64());
          l.sucursal = rs["sucursal"].str();
          l.centro = rs["centro"].str();
          l.concepto = conceptoSaldos;
          l.debito = rs["debito"].decimal();
          l.credito = rs["credito"].decimal();
          saldos.lineas.push_back(std::move(l));
        }
      }
      grabar(saldos, "ESCRIBIR-CABEZA SALD");
    });
    if (falla) {
      msgBox(falla, kTituloCierre, mb::kCritical);
      return false;
    }
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloCierre, mb::kCritical);
    return false;
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
    return false;
  }
  return true;
}

}  // namespace teskal::erp

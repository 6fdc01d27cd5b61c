// The actions on the selected credit: annul, delete and its letters.
#include <optional>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/periodo_contable.h"
#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/report/informe_comun.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "loans/frmcred.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"

namespace teskal::loans {

using namespace forms;

namespace {

constexpr const char* kTituloProcesos = "Teskal - Valida Procesos";

// Another session deleted the credit since the list was read.
struct CreditoInexistente {};

// The credit's voucher, when it has one, locked for the rest of the change; a
// locked month or closed year refuses the change.
std::optional<common::ComprobantePosteado> comprobanteDelCredito(data::Connection& conn,
                                                                 std::uint32_t empresa,
                                                                 std::uint64_t credito) {
  data::Recordset cab(conn,
                      "SELECT cred_ctbid, cred_fecha FROM cred_creditos_cab "
                      "WHERE empresa = ? AND id1 = ? FOR UPDATE",
                      {empresa, credito});
  if (cab.eof()) throw CreditoInexistente{};
  const auto ctbid = static_cast<std::uint32_t>(cab["cred_ctbid"].int64());
  const std::string fecha = cab["cred_fecha"].str();
  int ano = 0;
  if (fecha.size() >= 4 && fecha.find_first_not_of("0123456789") >= 4)
    ano = std::stoi(fecha.substr(0, 4));
  if (ctbid == 0 || ano < 1900) return std::nullopt;
  // A year without voucher tables fails here, told as any failed statement.
  data::Recordset v(conn,
                    data::substituteYear("SELECT DATE_FORMAT(mov_fec, '%Y%m%d') AS f "
                                         "FROM movctb_cab_YYYY WHERE empresa = ? AND id = ? "
                                         "FOR UPDATE",
                                         ano),
                    {empresa, ctbid});
  if (v.eof()) return std::nullopt;
  const int fechaComprobante = std::stoi(v["f"].str());
  const common::Periodo periodo = common::periodoContable(conn, empresa, fechaComprobante);
  if (periodo != common::Periodo::Abierto)
    throw common::PeriodoCerrado("PERIODO BLOQUEADO. " +
                                 common::mensajePeriodo(periodo, fechaComprobante));
  common::ComprobantePosteado k;
  k.empresa = empresa;
  k.ano = ano;
  k.id = ctbid;
  return k;
}

}  // namespace

bool FRMCRED::haySeleccion() {
  if (seleccionado_ != 0) return true;
  msgBox("Debe seleccionar un crédito de la lista", kTituloProcesos, mb::kCritical);
  return false;
}

// The question comes first; without a row chosen since the last list there
// is no credit to change, said after it.
void FRMCRED::ANULAR_CREDITO() {
  if (msgBox("Está seguro de Anular el crédito seleccionado?", kTituloProcesos,
             mb::kYesNo + mb::kQuestion) != mb::kYes)
    return;
  if (!haySeleccion()) return;
  const std::string usuario = linkageUsuario().usuario.trimmed();
  cambiarCredito(
      "ANULAR-CREDITO",
      [&](data::Transaction& tx) {
        const auto comprobante = comprobanteDelCredito(conexion_, empresa_, seleccionado_);
        conexion_.execute(
            "UPDATE cred_creditos_cab SET cred_estado = 'N' WHERE empresa = ? AND id1 = ?",
            {empresa_, seleccionado_});
        if (comprobante) common::anularComprobante(tx, *comprobante, usuario);
      },
      "Se ha anulado el crédito seleccionado.", true);
}

void FRMCRED::BORRAR_CREDITO() {
  if (msgBox("Está seguro de Borrar el crédito seleccionado?", kTituloProcesos,
             mb::kYesNo + mb::kQuestion) != mb::kYes)
    return;
  if (!haySeleccion()) return;
  cambiarCredito(
      "BORRAR-CREDITO",
      [&](data::Transaction& tx) {
        const auto comprobante = comprobanteDelCredito(conexion_, empresa_, seleccionado_);
        conexion_.execute("DELETE FROM cred_creditos_cab WHERE empresa = ? AND id1 = ?",
                          {empresa_, seleccionado_});
        if (comprobante) common::borrarComprobante(tx, *comprobante);
      },
      "Se ha borrado el crédito seleccionado.", false);
}

// The change in one unit of work; the message and the new list only after it
// committed (an annulment lists before its message, a deletion after it). A
// refusal or a failure changes nothing and keeps the list.
void FRMCRED::cambiarCredito(const char* metodo,
                             const std::function<void(data::Transaction&)>& cambio,
                             const char* hecho, bool listarAntes) {
  try {
    BusyPointer ocupado;
    data::runUnitOfWork(conexion_, cambio);
  } catch (const CreditoInexistente&) {
    msgBox("El crédito seleccionado ya no existe", kTituloProcesos, mb::kCritical);
    MOSTRAR_CREDITOS();
    return;
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloProcesos, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    common::reportDbError(metodo, e);
    return;
  }
  if (listarAntes) MOSTRAR_CREDITOS();
  msgBox(hecho, kTituloProcesos, mb::kInformation);
  if (!listarAntes) MOSTRAR_CREDITOS();
}

// The letter's lines from its procedure behind the template line, in a new
// data file for the report program. A credit without lines writes no file
// and starts the program all the same; a file that cannot be written whole
// is removed and nothing starts.
void FRMCRED::IMPRIMIR_CARTA(const Carta& carta) {
  // The credit whose id TxtId holds, read as a number. None (the list
  // refilled, no row clicked since) is no credit id: the server refuses the
  // call, told as any failed call.
  const long long credito = text("TxtId").value().abs().truncate(0).toInt64();
  const data::Value id = credito == 0 ? data::Value(std::string()) : data::Value(credito);
  const std::string ruta = common::nombreArchivoInforme().string();
  std::vector<std::string> lineas;
  const char* metodo = "OpenRS";
  try {
    data::Recordset rs(conexion_, std::string("CALL ") + carta.procedimiento + "(?, ?)",
                       {empresa_, id});
    for (; !rs.eof(); rs.moveNext()) {
      metodo = "cred_lin";
      lineas.push_back(rs["cred_lin"].str());
    }
  } catch (const data::DbError& e) {
    if (!common::faltaTabla(e)) common::reportDbError(metodo, e);
    return;
  }
  // "KWX " and the whole name through the form's control, looked at no more;
  // a credit without lines starts it on the name no file was written under.
  const common::ArranqueReportes arranque = common::porControl(get<DataExchange>("CmDDE1"));
  if (lineas.empty()) {
    common::iniciarProgramaReportes(ruta, arranque);
    return;
  }
  if (ruta.empty()) {
    msgBox("No se pudo dar nombre al archivo de datos del informe", common::kTituloReportes,
           mb::kCritical);
    return;
  }
  common::ArchivoInforme kwd;
  std::string error;
  bool escrito = false;
  {
    BusyPointer ocupado;
    if (kwd.crear(ruta, {.ancho = 700}, error)) {
      kwd.plantilla(carta.plantilla);
      for (const std::string& linea : lineas) kwd.linea(linea);
      escrito = kwd.terminar(error);
    }
  }
  if (!escrito) {
    msgBox(error, common::kTituloReportes, mb::kCritical);
    return;
  }
  common::iniciarProgramaReportes(ruta, arranque);
}

}  // namespace teskal::loans

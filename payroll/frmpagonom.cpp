/*
 * Posts the payment of a payroll settlement as a voucher and runs the form where the user picks
 * the voucher type and the paying account. Opening the form opens conexion_ and fills two combos
 * whose positions index the parallel code lists tipos_ and cuentas_. Saving turns the chosen
 * positions into codes and calls contabilizarPago inside a unit of work on that connection.
 * contabilizarPago knows nothing of the form: it checks the codes itself, builds balanced pairs of
 * lines from the net pay rows and refuses by throwing ComprobanteRechazado, whose text the form
 * shows.
 */
#include "payroll/frmpagonom.h"

#include "common/comprobante/origenes.h"
#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "payroll/contabilizar_nomina.h"
#include "payroll/payroll_records.h"
#include "payroll/periodos.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::payroll {

using namespace forms;

namespace {

constexpr const char* kTituloPago = "TeskalERP - Valida Proceso";

// Each employee's net pay (the payslip's total line) with the account the
// settlement's posting credits it to: the credit account of the line's cost
// centre and the concept's kind, else the concept's own.
constexpr const char* kNetosPago =
    "SELECT d.det_nitempl AS tercero, d.det_suc AS suc, d.det_cenc AS cenc, "
    "CAST(d.det_conc AS CHAR) AS codigo, IFNULL(c.nconc_nom, '') AS nombre, "
    "SUM(d.det_valtot) AS valor, IFNULL(NULLIF(RTRIM(cc.cen_ctb_cre), ''), c.nconc_cta) AS cuenta, "
    "IFNULL(t.TER_NOMBRE, '') AS empleado "
    "FROM nom_liqempl_det d "
    "LEFT JOIN nom_mae_conc c ON c.empresa = ? AND c.nconc_cod = d.det_conc "
    "LEFT JOIN nom_mae_ctbcen cc ON cc.empresa = c.empresa AND cc.cen_cod = d.det_cenc "
    "AND cc.cen_tnom = c.nconc_tnom "
    "LEFT JOIN mae_terceros t ON t.TER_NIT = d.det_nitempl "
    "WHERE d.cab_id = ? AND IFNULL(d.det_tmov, 'T') = 'T' "
    "GROUP BY d.det_nitempl, d.det_suc, d.det_cenc, d.det_conc "
    "ORDER BY d.det_nitempl, MIN(d.det_id)";

}  // namespace

// Works in a fixed order: lock and read the header, check type and account against its year, build
// the lines in memory, and only then replace the earlier voucher and save. A refusal raised here
// therefore comes before the ledger is touched.
common::ComprobanteGrabado contabilizarPago(data::Transaction& tx, std::uint32_t empresa,
                                            std::uint32_t cabId, const std::string& tipo,
                                            const std::string& cuentaPago,
                                            const std::string& usuario) {
  using common::ComprobanteRechazado;
  data::Connection& conn = tx.connection();
  common::Comprobante k;
  k.empresa = empresa;
  // Origin and settlement id together identify this payment's voucher; the deletion further down
  // finds the earlier one by the same pair.
  k.origen = common::origen::kPagoNomina;
  k.origenId = cabId;
  k.numerar = true;
  k.usuario = usuario;
  k.tipo = tipo;
  int ano = 0;
  {
    // FOR UPDATE holds the header row until the transaction ends, so a second posting of the same
    // settlement waits here and then finds the first one's voucher to replace. Reading it without
    // the lock would let both sessions write one.
    data::Recordset cab(conn,
                        "SELECT DATE_FORMAT(cab_fecha, '%Y%m%d') AS f, cab_frecuencia, "
                        "cab_periodo FROM nom_liqempl_cab WHERE empresa = ? AND cab_id = ? "
                        "FOR UPDATE",
                        {empresa, cabId});
    if (cab.eof()) throw ComprobanteRechazado("La liquidación de nómina seleccionada ya no existe");
    k.fecha = static_cast<int>(cab["f"].int64());
    // The date travels as a yyyymmdd integer: 20240331 / 10000 gives 2024, the year used for the
    // account check and for the deletion.
    ano = k.fecha / 10000;
    const std::string frecuencia = cab["cab_frecuencia"].str();
    k.concepto = "Pago de nómina " + frecuencia + " " +
                 nombrePeriodoLiquidacion(frecuencia.substr(0, 1), cab["cab_periodo"].int64());
  }
  {
    // The form's list may be out of date by the time the user saves, and other callers have no
    // list at all, so the type is checked again within the transaction.
    data::Recordset t(conn,
                      "SELECT 1 FROM mae_comprobantes WHERE empresa = ? AND com_cod = ? AND "
                      "com_cde = 1",
                      {empresa, tipo});
    if (t.eof())
      throw ComprobanteRechazado("El tipo de comprobante " + tipo +
                                 " no es un comprobante de egreso de la empresa");
    // The account is compared in its teskalmskcod2 form, the same form the combo's codes are kept
    // in, and must exist in the year of the header's date.
    data::Recordset c(conn,
                      "SELECT 1 FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND "
                      "teskalmskcod2(puc_cod, puc_desc) = ? AND (puc_tipo_banco = 1 OR "
                      "puc_tipo_cajapag = 1) AND puc_ma = 'Aux'",
                      {empresa, ano, cuentaPago});
    if (c.eof())
      throw ComprobanteRechazado("La cuenta " + cuentaPago +
                                 " no es una cuenta de bancos o caja de " + std::to_string(ano));
  }
  // Rows are grouped by employee, branch, cost centre and concept, so an employee whose net is
  // spread over two centres gets two pairs of lines.
  data::Recordset rs(conn, kNetosPago, {empresa, cabId});
  for (; !rs.eof(); rs.moveNext()) {
    // The net keeps mills; the ledger keeps cents, rounded as its table
    // rounds them.
    const Decimal valor = rs["valor"].decimal().round(2);
    // Tested after rounding, so a net of 0.004 becomes 0.00 and leaves no line.
    if (valor.isZero()) continue;
    common::LineaComprobante l;
    l.tercero = static_cast<std::uint64_t>(rs["tercero"].int64());
    l.sucursal = rs["suc"].str();
    l.centro = rs["cenc"].str();
    // Cut by characters: a byte cut can split a letter the server then refuses.
    l.concepto =
        common::sinBlancosFinales(common::posiciones("Pago nómina " + rs["empleado"].str(), 1, 60));
    // The account is NULL when the concept has no match in the left join, and may be blank when
    // neither centre nor concept has one; both cases end in the refusal below.
    l.cuenta = rs["cuenta"].isNull() ? "" : rs["cuenta"].str();
    if (common::enBlanco(l.cuenta))
      throw ComprobanteRechazado("No hay cuenta contable para el concepto " + rs["codigo"].str() +
                                 " " + rs["nombre"].str() + " del empleado " + rs["tercero"].str() +
                                 " " + rs["empleado"].str());
    // Copied before any amount is set, so the paying line shares third party, branch, centre and
    // concept but not the debit or credit. Copying later would carry the first line's amount over
    // as well.
    common::LineaComprobante banco = l;
    (valor.isNegative() ? l.credito : l.debito) = valor.abs();
    // A negative net swaps the sides: -500 credits 500 to the employee's account and debits 500 to
    // the paying one, so amounts stay positive and the pair still balances.
    banco.cuenta = cuentaPago;
    (valor.isNegative() ? banco.debito : banco.credito) = valor.abs();
    k.lineas.push_back(std::move(l));
    k.lineas.push_back(std::move(banco));
  }
  // Reached with no lines both when the settlement has no net rows and when they all round to
  // zero.
  if (k.lineas.empty())
    throw ComprobanteRechazado("La liquidación de nómina seleccionada no tiene valores a pagar");
  // Posted again under its type: the payment's voucher rewritten in place;
  // under another type, the earlier one of this payment gives way.
  if (!reescribirContabilizado(conn, k, true))
    common::borrarComprobante(tx, {empresa, ano, 0, k.origen, cabId, {}, {}});
  return common::grabarComprobante(tx, k);
}

FRMPAGONOM::FRMPAGONOM() : Form("FRMPAGONOM") {
  setCaption("Contabilizar Pago de Nómina");
  setSize(470, 150);
  add<MenuBar>("CfMenu1");  // without items, as designed
  add<Shape>("CmShape1", {6, 6, 458, 100});
  add<Label>("LblTipo", {16, 20, 130, 17}).setCaption("Tipo de Comprobante");
  add<ComboBox>("CboTipo", {150, 16, 300, 21})
      .setToolTip("Seleccione el tipo de comprobant para generar el egreso");
  add<Label>("LblBanco", {16, 56, 130, 17}).setCaption("Banco Pagador");
  add<ComboBox>("CboBanco", {150, 52, 300, 21}).setToolTip("Seleccione el Banco Pagador");
  auto& ok = add<CommandButton>("CMD-SALVAR", {404, 110, 46, 36});
  ok.setPicture(common::picture("guardar.png"));
  ok.setToolTip("Ejecutar proceso de liquidación de nómina");
  // The lists are filled on opening and not here, because their queries need conexion_ open.
  on(Event::Opened, &FRMPAGONOM::abrir);
  on(Event::Closed, &FRMPAGONOM::cerrar);
  on("CMD-SALVAR", Event::Click, &FRMPAGONOM::contabilizar);
}

void FRMPAGONOM::abrir() {
  // Without a connection both code lists stay empty, and contabilizar then stops at its first
  // range check.
  if (!common::abrirConexion(*this, conexion_)) return;
  CARGAR_CBOTIPO();
  CARGAR_CBOBANCO();
}

void FRMPAGONOM::cerrar() { conexion_.close(); }

// The company's disbursement voucher types, by name.
void FRMPAGONOM::CARGAR_CBOTIPO() {
  auto& cbo = combo("CboTipo");
  cbo.clear();
  tipos_.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT com_cod, com_nom FROM mae_comprobantes WHERE empresa = ? AND "
                       "com_cde = 1 ORDER BY com_nom",
                       {linkageEmpresa().codigo.value()});
    for (; !rs.eof(); rs.moveNext()) {
      cbo.addItem(rs["com_nom"].str());
      // Added in step with the combo's item, so one index serves both; sorting or filtering only
      // one of them would post under the wrong type.
      tipos_.push_back(rs["com_cod"].str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Comprobantes", e);
  }
}

// The bank and paying cash accounts of the settlement's year that take
// postings, shown by name, in the order the accounts were made (the table's
// key): the code is kept apart.
void FRMPAGONOM::CARGAR_CBOBANCO() {
  auto& cbo = combo("CboBanco");
  cbo.clear();
  cuentas_.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT teskalmskcod2(puc_cod, puc_desc) AS puc_cod, puc_nom FROM mae_puc "
                       "WHERE empresa = ? AND puc_ano = ? AND (puc_tipo_banco = 1 OR "
                       "puc_tipo_cajapag = 1) AND puc_ma = 'Aux' ORDER BY fila_id",
                       {linkageEmpresa().codigo.value(), linkageLiquidacion().ano.value()});
    for (; !rs.eof(); rs.moveNext()) {
      cbo.addItem(rs["puc_nom"].str());
      cuentas_.push_back(rs["puc_cod"].str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Bancos", e);
  }
}

// The number is shown only once the voucher is committed.
void FRMPAGONOM::contabilizar() {
  const int t = combo("CboTipo").listIndex();
  const int b = combo("CboBanco").listIndex();
  // The upper bound also covers a list left empty or cut short by a database error, before the
  // index reaches tipos_.
  if (t < 0 || t >= static_cast<int>(tipos_.size())) {
    msgBox("Seleccione el tipo de comprobante del egreso", kTituloPago, mb::kCritical);
    return;
  }
  if (b < 0 || b >= static_cast<int>(cuentas_.size())) {
    msgBox("Seleccione el banco pagador", kTituloPago, mb::kCritical);
    return;
  }
  // Declared outside the lambda so that the number is still at hand for the message after the unit
  // of work has finished.
  common::ComprobanteGrabado grabado;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      grabado =
          contabilizarPago(tx, static_cast<std::uint32_t>(linkageEmpresa().codigo.value()),
                           static_cast<std::uint32_t>(linkageLiquidacion().liquidacion.value()),
                           tipos_[t], cuentas_[b], linkageUsuario().usuario.trimmed());
    });
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloPago, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    common::reportDbError("sp_nom_ctbpago", e);
    return;
  }
  std::string tipo = tipos_[t];
  // Pads a copy to five characters, leaving tipos_ intact: "CE" becomes "CE   ", and the message
  // reads "CE    No. 1".
  tipo.resize(5, ' ');
  msgBox("Se ha generado el comprobante " + tipo + " No. " + grabado.numero, kTituloPago,
         mb::kInformation);
}

}  // namespace teskal::payroll

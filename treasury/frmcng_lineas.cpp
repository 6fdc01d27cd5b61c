// The deposit's lines: each kept at once in the capture's work rows, in the
// grid and in the total, a grid row only after its work row is stored or
// deleted, so the three stay in step.
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "treasury/frmcng.h"
#include "treasury/frmcng_entradas.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

// Splits a yyyymmdd integer by division: 20260310 gives 2026, then 202603 % 100 = 03, then 10, so
// "2026/03/10". The calendar is not checked here.
std::string fechaTexto(int fecha) {
  char t[40];
  std::snprintf(t, sizeof t, "%04d/%02d/%02d", fecha / 10000, fecha / 100 % 100, fecha % 100);
  return t;
}

}  // namespace

// Keeps the last eleven digits of the box. Zero means that no header work row has been stored yet,
// which is what makes ADICIONAR_REGISTRO insert one.
long long FRMCNG::temporal() const { return text("TxtTmpId").value().toInt64() % 100000000000LL; }

// The grid cell is the only place this sum is read from, so both adding and removing must write it
// back.
Decimal FRMCNG::total() const { return grid("TABTOTAL").value(1, 1); }

void FRMCNG::faltanDatos(const char* foco) {
  msgBox("Faltan datos para completar la operación",
         "Teskal - Valida Captura de Registros Tesorería", mb::kCritical);
  setFocus(&control(foco));
}

// Checks the number and bank, stores the work rows in one unit of work, and only then touches the
// screen, so a database failure leaves the grid, total and typed data as they were.
void FRMCNG::ADICIONAR_REGISTRO() {
  if (text("TxtNum").enabled() && sinBlancosFinales(text("TxtNum").text()).empty())
    return faltanDatos("TxtNum");
  if (cuentaDe(combo("CboBanco").text()).empty()) return faltanDatos("CboBanco");
  const std::string caja = combo("CboCaja").text();
  const std::string entrada = combo("CboDocBco").text();
  const Pendiente item = pendienteDe(entrada);
  // Cuts rather than rounds: -50.559 becomes -50.55.
  const Decimal valor = text("TxtValor").value().truncate(2);
  auto& tabmov = grid("TABMOV");
  const std::string concepto = common::primeros(text("TxtConc").text(), 100);
  const long long empresa = linkageEmpresa().codigo.value();
  const long long nit = static_cast<long long>(linkageUsuario().nit.value());
  const std::string dia = fechaTexto(fechaTrabajo_);
  long long captura = temporal();
  long long idDet = 0;
  // Declared outside the unit of work so the handler can report the step that was running when it
  // failed.
  const char* paso = "ADICIONAR-A-CABTEMPO";
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // Set again inside the body, so that a repeated run would start from the form's id and not
      // from one obtained by an undone insert.
      captura = temporal();
      paso = "ADICIONAR-A-CABTEMPO";
      if (captura == 0) {
        conexion_.execute(
            "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
            "tmp_fecha, tmp_nit, tmp_conc) VALUES (?, 'cng', ?, ?, ?, ?, ?, 'CONSIGNACION')",
            {empresa, linkageUsuario().usuario.trimmed(),
             sinBlancosFinales(combo("CboCom").selectedCode().substr(0, 5)),
             sinBlancosFinales(text("TxtNum").text().substr(0, 18)), dia, nit});
        captura = static_cast<long long>(conexion_.lastIdentity());
      }
      paso = "ADICIONAR-A-DETTEMPO";
      // The sign picks the column and is kept: -500 goes to the debit as -500 with credit 0, while
      // zero or more goes to the credit.
      conexion_.execute(
          "INSERT INTO tmp_detalle (tmp_id, tmp_id_ldet, tmp_cta, tmp_nit, tmp_suc, tmp_cen, "
          "tmp_proy, tmp_comenta, tmp_debito, tmp_credito, tmp_si_ldoc, tmp_doc_fec, "
          "tmp_si_lbas, tmp_bas_base, tmp_bas_por, tmp_si_lbco, tmp_bco_tipo, tmp_bco_num, "
          "tmp_bco_fec) VALUES (?, ?, ?, ?, ?, '', '', ?, ?, ?, 0, ?, 0, ?, 0, 1, ?, ?, ?)",
          {captura,
           label("LblIdDet").caption().empty() ? 0LL : std::stoll(label("LblIdDet").caption()),
           cuentaDe(caja), nit, item.sucursal, concepto, valor.isNegative() ? valor : Decimal(),
           valor.isNegative() ? Decimal() : valor, dia, item.formaPago, item.tipo, item.numero,
           dia});
      idDet = static_cast<long long>(conexion_.lastIdentity());
    });
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
    return;
  }
  // The box gets its id only after the unit of work succeeds; after a failed first line it is
  // still 0 and the next try inserts the header again. Type and number are then locked because the
  // header row already holds them.
  if (temporal() == 0) {
    text("TxtTmpId").setText(std::to_string(captura));
    combo("CboCom").setEnabled(false);
    text("TxtNum").setEnabled(false);
  }
  // Row 0 holds the titles, so the old row count is the new line's index: 1 row before, line at
  // row 1.
  const int r = tabmov.rows();
  tabmov.setRows(r + 1);
  filaGrilla_ = r;
  tabmov.setValue(r, 0, Decimal(r));
  tabmov.setTextMatrix(r, 1, caja);
  tabmov.setTextMatrix(r, 2, entrada);
  tabmov.setValue(r, 3, valor);
  tabmov.setTextMatrix(r, 4, concepto);
  // ELIMINAR_REGISTRO_FLEXGRID deletes the work row by this identity.
  tabmov.setValue(r, 5, Decimal(idDet));
  tabmov.setValue(r, 6, Decimal(0));
  tabmov.setValue(r, 7, Decimal(0));
  tabmov.setValue(r, 8, Decimal(1));
  grid("TABTOTAL").setValue(1, 1, total() + valor);
  conceptoAnterior_ = concepto;
  valorAnterior_ = valor;

  combo("CboCaja").setListIndex(-1);
  combo("CboDocBco").setListIndex(-1);
  text("TxtConc").setText({});
  text("TxtValor").setText({});
  label("LblIdDet").setCaption({});
  setFocus(&combo("CboCaja"));
  tabmov.setRow(r);
}

void FRMCNG::ELIMINAR_REGISTRO_FLEXGRID() {
  auto& tabmov = grid("TABMOV");
  const int r = tabmov.row();
  label("LblRow").setCaption(std::to_string(r));
  // Set before the checks, so even a refused removal changes the row last worked.
  filaGrilla_ = r;
  const int n = tabmov.rows();
  // Two rows are the titles and a single line, which may not be removed.
  if (n == 2 && r == 1) {
    msgBox(
        "Imposible Eliminar el registro. Debe permanencer almenos un registro en la "
        "cuadrícula. Adicione uno correcto y luego elimine el incorrecto.",
        "Teskal - Valida eliminación de registros", mb::kCritical);
    setFocus(&tabmov);
    return;
  }
  if (r <= 0 || r >= n) {
    msgBox("Debe seleccionar un registro de la cuadrícula", "Teskal - Valida Retiro de Registros",
           mb::kCritical);
    setFocus(&tabmov);
    return;
  }
  // Read now because the total still needs it after the row is gone.
  const Decimal valor = tabmov.value(r, 3);
  try {
    conexion_.execute("DELETE FROM tmp_detalle WHERE tmp_id_det = ? AND tmp_id = ?",
                      {tabmov.value(r, 5).toInt64(), temporal()});
  } catch (const data::DbError& e) {
    common::reportDbError("ELIMINAR-DETTEMPO", e);
    return;
  }
  valorAnterior_ = valor;
  if (!sinBlancosFinales(tabmov.textMatrix(r, 9)).empty())
    list("LstBorrar").addValue(tabmov.value(r, 9));
  // Column 0 is not renumbered: removing the second of three lines leaves 1 and 3.
  tabmov.removeRow(r);
  grid("TABTOTAL").setValue(1, 1, total() - valor);
}

}  // namespace teskal::treasury

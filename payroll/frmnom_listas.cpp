// The lists of FRMNOM: the payroll masters (official data, concepts, accounts
// by cost centre, employees), settlements, electronic payroll documents,
// provisions and contributions, novelty batches, the employees of a
// settlement, and the opening of a row in its master form.
#include <cstdlib>
#include <string>

#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/formafec.h"
#include "payroll/frmnom.h"
#include "payroll/periodos.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::payroll {

using namespace forms;

namespace {

// One column of a list: title, width, alignment, number format and cell type. The arrays below
// give the columns in grid order, and the fill lambdas and seleccionar address cells by that
// position, so moving an entry means changing those indexes too.
struct Columna {
  const char* titulo;
  int ancho;  // twips
  Align alineacion;
  const char* formato;
  // Text unless the entry says otherwise; the CheckBox columns take the texts "1" and "0" that the
  // fill code writes.
  Grid::ColType tipo = Grid::ColType::Text;
};

// A server warning (code word 1) shows nothing.
constexpr common::DbErrorReport kInforme{.passOverCode1 = true};

// One row per frequency, period, date and year, the total of its payslip-total
// lines: two settlements of one period and date show as one row with both
// totals and the id and XML mark of either, as the server picks.

constexpr const char* kLiquidaciones =
    "SELECT c.cab_id, c.cab_ano, c.cab_frecuencia, c.cab_periodo, c.cab_fecha, "
    "SUM(IFNULL(d.det_valtot, 0)) AS valor, c.cab_electronica "
    "FROM nom_liqempl_cab c LEFT OUTER JOIN nom_liqempl_det d ON d.cab_id = c.cab_id "
    "WHERE c.empresa = ? AND IFNULL(d.det_tmov, 'T') = 'T' AND c.cab_frecuencia ";
// Completes kLiquidaciones, which stops right after `c.cab_frecuencia `: the caller puts the
// comparison between the two, such as `<> 'Electronica'`. A settlement with no detail lines still
// shows, with total 0, because its null det_tmov is read as 'T'.
constexpr const char* kLiquidacionesFin =
    " GROUP BY c.cab_frecuencia, c.cab_periodo, c.cab_fecha, c.cab_ano ORDER BY c.cab_id DESC";

// Grouped as the settlements are: one row per period and date.
constexpr const char* kLiqApp =
    "SELECT c.cab_id, c.cab_ano, c.cab_frecuencia, c.cab_periodo, c.cab_fecha, "
    "SUM(a.appf_valor) AS valor FROM nom_liqempl_appf a "
    "INNER JOIN nom_liqempl_cab c ON c.cab_id = a.cab_id WHERE c.empresa = ? "
    "GROUP BY c.cab_frecuencia, c.cab_periodo, c.cab_fecha, c.cab_ano ORDER BY c.cab_id DESC";

// The period number means different things by frequency: 3 is 'Marzo' when nov_frecuencia is 'M'
// and 'Febrero 1a Quincena' otherwise. From 13 on there is no test, since months end at 12. The
// raw frequency and period are selected next to their names because the key of a row is built from
// them.
constexpr const char* kNovedades =
    "SELECT nov_ano, nov_frecuencia, "
    "CASE nov_frecuencia WHEN 'Q' THEN 'Quincenal' WHEN 'M' THEN 'Mensual' END "
    "AS nov_frecuencia_nom, nov_periodo, "
    "CASE CAST(nov_periodo AS CHAR) "
    "WHEN '1' THEN IF(nov_frecuencia = 'M', 'Enero', 'Enero 1a Quincena') "
    "WHEN '2' THEN IF(nov_frecuencia = 'M', 'Febrero', 'Enero 2a Quincena') "
    "WHEN '3' THEN IF(nov_frecuencia = 'M', 'Marzo', 'Febrero 1a Quincena') "
    "WHEN '4' THEN IF(nov_frecuencia = 'M', 'Abril', 'Febrero 2a Quincena') "
    "WHEN '5' THEN IF(nov_frecuencia = 'M', 'Mayo', 'Marzo 1a Quincena') "
    "WHEN '6' THEN IF(nov_frecuencia = 'M', 'Junio', 'Marzo 2a Quincena') "
    "WHEN '7' THEN IF(nov_frecuencia = 'M', 'Julio', 'Abril 1a Quincena') "
    "WHEN '8' THEN IF(nov_frecuencia = 'M', 'Agosto', 'Abril 2a Quincena') "
    "WHEN '9' THEN IF(nov_frecuencia = 'M', 'Septiembre', 'Mayo 1a Quincena') "
    "WHEN '10' THEN IF(nov_frecuencia = 'M', 'Octubre', 'Mayo 2a Quincena') "
    "WHEN '11' THEN IF(nov_frecuencia = 'M', 'Noviembre', 'Junio 1a Quincena') "
    "WHEN '12' THEN IF(nov_frecuencia = 'M', 'Diciembre', 'Junio 2a Quincena') "
    "WHEN '13' THEN 'Julio 1a Quincena' WHEN '14' THEN 'Julio 2a Quincena' "
    "WHEN '15' THEN 'Agosto 1a Quincena' WHEN '16' THEN 'Agosto 2a Quincena' "
    "WHEN '17' THEN 'Septiembre 1a Quincena' WHEN '18' THEN 'Septiembre 2a Quincena' "
    "WHEN '19' THEN 'Octubre 1a Quincena' WHEN '20' THEN 'Octubre 2a Quincena' "
    "WHEN '21' THEN 'Noviembre 1a Quincena' WHEN '22' THEN 'Noviembre 2a Quincena' "
    "WHEN '23' THEN 'Diciembre 1a Quincena' WHEN '24' THEN 'Diciembre 2a Quincena' "
    "END AS nov_periodo_nom FROM nom_cab_nov WHERE empresa = ? "
    "ORDER BY nov_ano DESC, nov_periodo DESC";

// The yearly official values; the integral minimum wage in exact decimals.
constexpr const char* kOficiales =
    "SELECT ano, sal_minimo, aux_trans, "
    "(sal_minimo * sal_minimo_int) * (1 + (sal_minimo_int_fp / 100)) AS minimo_int, val_uvt "
    "FROM nom_fijos WHERE empresa = ? ORDER BY ano";
// Ordered by name, not by code, so the rows are in the order of the second column.
constexpr const char* kConceptos =
    "SELECT nconc_cod, nconc_nom, nconc_tnom FROM nom_mae_conc WHERE empresa = ? "
    "ORDER BY nconc_nom";
// A map row whose centre or concept kind has no name still shows.
constexpr const char* kCentros =
    "SELECT nom_mae_ctbcen.cen_cod, mae_centros.nombre AS cen_nom, cen_tnom, "
    "ref_nom_tipos.tnom_nom, cen_ctb_deb, cen_ctb_cre FROM nom_mae_ctbcen "
    "LEFT OUTER JOIN mae_centros ON nom_mae_ctbcen.empresa = mae_centros.empresa "
    "AND mae_centros.cod = nom_mae_ctbcen.cen_cod "
    "LEFT OUTER JOIN ref_nom_tipos ON nom_mae_ctbcen.cen_tnom = ref_nom_tipos.tnom_tip "
    "WHERE nom_mae_ctbcen.empresa = ? ORDER BY cen_nom, cen_ctb_deb";
// The third parties linked as employees with a row of the company, whatever
// their state.
constexpr const char* kEmpleados =
    "SELECT TER_NIT, TER_NOMBRE, mun_nombre, nom_mae_empleados.estado FROM vtercerosvinc "
    "INNER JOIN nom_mae_empleados ON TER_NIT = nit "
    "WHERE tvinc_vincid = 2 AND nom_mae_empleados.empresa = ? ORDER BY TER_NOMBRE";

// The year has no thousands separator in its format; the four amounts keep two decimals, matching
// the truncation done when the rows are filled.
constexpr Columna kColOficiales[] = {
    {"Año", 1000, Align::Right, "0000"},
    {"Salario Mínimo", 1800, Align::Right, "#,##0.00"},
    {"Sub. de Transporte", 1800, Align::Right, "#,##0.00"},
    {"Mínimo Integral", 1800, Align::Right, "#,##0.00"},
    {"Vr. UVT", 1800, Align::Right, "#,##0.00"},
};
// Column 0 is the code that seleccionar puts in TxtId.
constexpr Columna kColConceptos[] = {
    {"Cod", 1000, Align::Left, ""},
    {"Descripción del Concepto", 5000, Align::Left, ""},
    {"Tipo", 1000, Align::Left, ""},
};
// seleccionar builds the key from columns 0 and 2, the centre and the kind of concept; the two
// names beside them are only for reading.
constexpr Columna kColCentros[] = {
    {"CC", 600, Align::Left, ""},
    {"Nombre Centro de Costos", 2500, Align::Left, ""},
    {"Tip", 700, Align::Left, ""},
    {"Nombre Tipos de Concepto", 3700, Align::Left, ""},
    {"Cuenta Contable", 1300, Align::Left, ""},
};
// Column 0 is the key of the list: seleccionar copies it to TxtId and MODIFICAR_REGISTRO turns it
// back into a number.
constexpr Columna kColEmpleados[] = {
    {"ID", 2000, Align::Right, "#,##0"},
    {"Nombre", 5000, Align::Left, ""},
    {"Municipio", 2000, Align::Left, ""},
    {"Estado", 1500, Align::Left, ""},
};

// seleccionar reads the id at 0, the year at 1 and the XML mark at 6.
constexpr Columna kColLiq[] = {
    {"ID", 1500, Align::Right, "#0"},
    {"Año", 800, Align::Right, "0000"},
    {"Fr", 300, Align::Left, ""},
    {"Período", 2000, Align::Left, ""},
    {"Fecha", 1000, Align::Center, ""},
    {"Total Nómina", 1500, Align::Right, "$#,##0"},
    {"XML", 400, Align::Center, "", Grid::ColType::CheckBox},
};
// The same as the settlement list without the frequency column, so everything after the year sits
// one place to the left and the XML mark is at 5 instead of 6.
constexpr Columna kColFe[] = {
    {"ID", 1500, Align::Right, "#0"},
    {"Año", 800, Align::Right, "0000"},
    {"Período", 2000, Align::Left, ""},
    {"Fecha", 1000, Align::Center, ""},
    {"Total Nómina", 1500, Align::Right, "$#,##0"},
    {"XML", 400, Align::Center, "", Grid::ColType::CheckBox},
};
// Ends with the total, without an XML mark, so choosing a row here sets the id and the year but
// not electronicaSel_.
constexpr Columna kColApp[] = {
    {"ID", 1500, Align::Right, "#0"},   {"Año", 800, Align::Right, "0000"},
    {"Fr", 300, Align::Left, ""},       {"Período", 2000, Align::Left, ""},
    {"Fecha", 1000, Align::Center, ""}, {"Total Provis y Apor", 1500, Align::Right, "$#,##0"},
};
// The last two columns carry the raw frequency and period. MOSTRAR_NOVEDADES hides them, and
// seleccionar reads them to form the key, since the visible texts are names.
constexpr Columna kColNov[] = {
    {"Año", 500, Align::Right, ""},     {"Frecuencia", 1500, Align::Left, ""},
    {"Período", 2000, Align::Left, ""}, {"fr", 200, Align::Left, ""},
    {"pe", 200, Align::General, ""},
};
// Columns of the lower grid, TABMOV1, one row per record that sp_nom_lista_liq returns.
constexpr Columna kColDetalle[] = {
    {"Id Empleado", 1100, Align::Right, "0"},
    {"Nombre del Empleado", 3000, Align::Left, ""},
    {"Suc", 500, Align::Left, ""},
    {"CenC", 500, Align::Left, ""},
    {"Dias", 400, Align::Right, "##0"},
    {"Devengados", 1200, Align::Right, "#,##0"},
    {"Deducciones", 1200, Align::Right, "#,##0"},
    {"Vr. a Pagar", 1300, Align::Right, "#,##0"},
    {"Ok", 300, Align::Center, "", Grid::ColType::CheckBox},
};

// Empties the grid down to its title row and sets it up for a new list. The number of columns
// comes from the array itself, so adding an entry to an array is enough to widen its list.
template <std::size_t N>
void preparar(Grid& g, const Columna (&cols)[N]) {
  // Drops the rows of the previous list; listar and the settlement detail append below the row
  // count they find.
  g.setRows(1);
  g.setCols(static_cast<int>(N));
  g.setFixedRows(1);
  g.setFixedCols(0);
  for (int c = 0; c < static_cast<int>(N); ++c) {
    // The grid is shared by all the tabs, so columns hidden for the novelty batches must be shown
    // again here. A caller that hides columns has to do it after this call.
    g.setColHidden(c, false);
    g.setColWidth(c, cols[c].ancho);
    g.setColAlignment(c, cols[c].alineacion);
    g.setHeader(c, cols[c].titulo);
    g.setColFormat(c, cols[c].formato);
    g.setColType(c, cols[c].tipo);
    g.setCellAlignment(0, c, Align::Center);  // every list centres its titles
  }
}

// A text field as the list keeps it: its first `ancho` characters.
std::string texto(const data::Recordset& rs, const char* campo, std::size_t ancho) {
  std::string t = rs[campo].str(ancho);
  // Removes trailing blanks only. For a text that is all blanks the search gives npos, npos + 1
  // wraps to 0, and the whole text is erased.
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// A whole amount without sign, of its last 14 digits.
Decimal entero14(const Decimal& d) {
  // Decimals are cut, not rounded, and the sign goes: -1234.56 gives 1234. The remainder then
  // keeps 14 digits, so 123456789012345 gives 23456789012345.
  const std::int64_t v = std::llabs(d.truncate(0).toInt64());
  return Decimal(v % 100000000000000LL);
}

// The date as the session's date order has it read.
std::string fechaDeLista(const data::Recordset& rs) {
  // Works on a copy of ten characters, which FORMAFEC changes in place when the order is "DMA";
  // with another order the date stays as it was read.
  records::Text<10> fecha(rs["cab_fecha"].str());
  if (linkageFormatoFec().orden.trimmed() == "DMA") FORMAFEC(fecha);
  return fecha.trimmed();
}

}  // namespace

// Switches to the list `codigo`. `detalle` tells whether the tab uses the lower grid with the
// employees of a settlement.
void FRMNOM::pestana(const char* codigo, const char* titulo, bool detalle) {
  pictureButton("CMD-IMPRIMIR").setVisible(false);
  auto& g1 = grid("TABMOV1");
  // Leaves only the title row, so the employees of a settlement chosen earlier do not stay under
  // the new list.
  if (detalle) g1.setRows(1);
  g1.setVisible(detalle);
  // Must come before mostrarLista, which picks the list by tab_; the later selection and editing
  // depend on it as well.
  tab_ = codigo;
  label("LBL-MAE").setCaption(titulo);
  mostrarLista();
}

// Fills TABMOV again for the current tab. A code that is not among these leaves the grid as it is.
void FRMNOM::mostrarLista() {
  if (tab_ == "LIQ")
    MOSTRAR_LIQUIDACIONES();
  else if (tab_ == "NFE")
    MOSTRAR_LIQUIDACIONES_FE();
  else if (tab_ == "APP")
    MOSTRAR_LIQAPP();
  else if (tab_ == "NOV")
    MOSTRAR_NOVEDADES();
  else if (tab_ == "LEG")
    MOSTRAR_OFICIALES();
  else if (tab_ == "CON")
    MOSTRAR_CONCEPTOS();
  else if (tab_ == "CEN")
    MOSTRAR_CENTROS();
  else if (tab_ == "EMP")
    MOSTRAR_EMPLEADOS();
}

// Clears the key and the name of the list it came from, so a key chosen in another list is not
// left standing beside these rows.
void FRMNOM::MOSTRAR_OFICIALES() {
  text("TxtId").setText("");
  listaDeLaClave_.clear();
  preparar(grid("TABMOV"), kColOficiales);
  listar(kOficiales, [](const data::Recordset& rs, Grid& g, int fila) {
    g.setValue(fila, 0, rs["ano"].decimal());
    // Amounts are cut to two decimals, not rounded. The integral minimum comes computed from the
    // query: with a minimum of 1,000,000, a factor of 10 and 30 percent, it is 10,000,000 * 1.30 =
    // 13,000,000.
    g.setValue(fila, 1, rs["sal_minimo"].decimal().truncate(2));
    g.setValue(fila, 2, rs["aux_trans"].decimal().truncate(2));
    g.setValue(fila, 3, rs["minimo_int"].decimal().truncate(2));
    g.setValue(fila, 4, rs["val_uvt"].decimal().truncate(2));
  });
}

// Drops the former key first, then sets up the columns and lets listar append the rows; the order
// matters because preparar empties the grid.
void FRMNOM::MOSTRAR_CONCEPTOS() {
  text("TxtId").setText("");
  listaDeLaClave_.clear();
  preparar(grid("TABMOV"), kColConceptos);
  listar(kConceptos, [](const data::Recordset& rs, Grid& g, int fila) {
    g.setValue(fila, 0, rs["nconc_cod"].decimal());
    g.setTextMatrix(fila, 1, texto(rs, "nconc_nom", 100));
    g.setTextMatrix(fila, 2, texto(rs, "nconc_tnom", 5));
  });
}

// The kind of concept is cut to five characters like the centre code, the same width each one
// takes in the key that seleccionar builds.
void FRMNOM::MOSTRAR_CENTROS() {
  text("TxtId").setText("");
  listaDeLaClave_.clear();
  preparar(grid("TABMOV"), kColCentros);
  listar(kCentros, [](const data::Recordset& rs, Grid& g, int fila) {
    g.setTextMatrix(fila, 0, texto(rs, "cen_cod", 5));
    g.setTextMatrix(fila, 1, texto(rs, "cen_nom", 100));
    g.setTextMatrix(fila, 2, texto(rs, "cen_tnom", 5));
    g.setTextMatrix(fila, 3, texto(rs, "tnom_nom", 100));
    g.setTextMatrix(fila, 4, texto(rs, "cen_ctb_deb", 20));
  });
}

// Leaves TxtId as it was: the previous list's key stays until a row is chosen.
void FRMNOM::MOSTRAR_EMPLEADOS() {
  preparar(grid("TABMOV"), kColEmpleados);
  listar(kEmpleados, [](const data::Recordset& rs, Grid& g, int fila) {
    // The identification is shown as a whole number of up to 14 digits, the same limit
    // MODIFICAR_REGISTRO applies when it sends it on.
    g.setValue(fila, 0, entero14(rs["TER_NIT"].decimal()));
    g.setTextMatrix(fila, 1, texto(rs, "TER_NOMBRE", 100));
    g.setTextMatrix(fila, 2, texto(rs, "mun_nombre", 20));
    g.setTextMatrix(fila, 3, texto(rs, "estado", 10));
  });
}

// Lists the settlements whose frequency is other than 'Electronica'. TxtId is not touched;
// liqElegida_ goes down here and comes up again when seleccionar takes a row of this tab.
void FRMNOM::MOSTRAR_LIQUIDACIONES() {
  liqElegida_ = false;
  preparar(grid("TABMOV"), kColLiq);
  // The comparison is fixed text joined to the query; the company goes in as a parameter from
  // listar. A null frequency satisfies neither this comparison nor the one of the electronic list.
  listar(std::string(kLiquidaciones) + "<> 'Electronica'" + kLiquidacionesFin,
         [](const data::Recordset& rs, Grid& g, int fila) {
           // Only the first letter is shown and used to name the period; substr on an empty text
           // gives an empty text and does not throw.
           const std::string frecuencia = rs["cab_frecuencia"].str().substr(0, 1);
           g.setValue(fila, 0, rs["cab_id"].decimal());
           g.setValue(fila, 1, rs["cab_ano"].decimal());
           g.setTextMatrix(fila, 2, frecuencia);
           g.setTextMatrix(fila, 3,
                           nombrePeriodoLiquidacion(frecuencia, rs["cab_periodo"].int64()));
           g.setTextMatrix(fila, 4, fechaDeLista(rs));
           g.setValue(fila, 5, entero14(rs["valor"].decimal()));
           g.setTextMatrix(fila, 6, rs["cab_electronica"].int64() != 0 ? "1" : "0");
         });
}

// The counterpart of MOSTRAR_LIQUIDACIONES for the frequency 'Electronica', with the same query
// and one column less.
void FRMNOM::MOSTRAR_LIQUIDACIONES_FE() {
  preparar(grid("TABMOV"), kColFe);
  listar(std::string(kLiquidaciones) + "= 'Electronica'" + kLiquidacionesFin,
         [](const data::Recordset& rs, Grid& g, int fila) {
           g.setValue(fila, 0, rs["cab_id"].decimal());
           g.setValue(fila, 1, rs["cab_ano"].decimal());
           // The period is named as monthly with a fixed "M", because the stored frequency here is
           // 'Electronica' and its first letter would not say how to read the number.
           g.setTextMatrix(fila, 2, nombrePeriodoLiquidacion("M", rs["cab_periodo"].int64()));
           g.setTextMatrix(fila, 3, fechaDeLista(rs));
           g.setValue(fila, 4, entero14(rs["valor"].decimal()));
           g.setTextMatrix(fila, 5, rs["cab_electronica"].int64() != 0 ? "1" : "0");
         });
}

// Settlements that have at least one line in nom_liqempl_appf, since the query joins the two
// tables with an inner join.
void FRMNOM::MOSTRAR_LIQAPP() {
  preparar(grid("TABMOV"), kColApp);
  listar(kLiqApp, [](const data::Recordset& rs, Grid& g, int fila) {
    const std::string frecuencia = rs["cab_frecuencia"].str().substr(0, 1);
    const std::int64_t periodo = rs["cab_periodo"].int64();
    g.setValue(fila, 0, rs["cab_id"].decimal());
    g.setValue(fila, 1, rs["cab_ano"].decimal());
    g.setTextMatrix(fila, 2, frecuencia);
    // This list names no bonus period.
    g.setTextMatrix(fila, 3, periodo > 24 ? "" : nombrePeriodoLiquidacion(frecuencia, periodo));
    g.setTextMatrix(fila, 4, fechaDeLista(rs));
    g.setValue(fila, 5, entero14(rs["valor"].decimal()));
  });
}

void FRMNOM::MOSTRAR_NOVEDADES() {
  auto& g = grid("TABMOV");
  text("TxtId").setText("");
  listaDeLaClave_.clear();
  preparar(g, kColNov);
  // After preparar, which makes every column visible again.
  g.setColHidden(3, true);
  g.setColHidden(4, true);
  listar(kNovedades, [](const data::Recordset& rs, Grid& g, int fila) {
    g.setValue(fila, 0, rs["nov_ano"].decimal());
    g.setTextMatrix(fila, 1, rs["nov_frecuencia_nom"].str());
    g.setTextMatrix(fila, 2, rs["nov_periodo_nom"].str());
    g.setTextMatrix(fila, 3, rs["nov_frecuencia"].str());
    g.setValue(fila, 4, rs["nov_periodo"].decimal());
  });
}

// Runs a list query for the company and appends one row to TABMOV per record, calling `fila` to
// fill it. `sql` must hold exactly one parameter, the company, and the caller must have prepared
// the grid.
void FRMNOM::listar(const std::string& sql,
                    const std::function<void(const data::Recordset&, Grid&, int)>& fila) {
  // While this is set seleccionar returns at once, so a change of current row during the fill does
  // not alter the key.
  cargando_ = true;
  auto& g = grid("TABMOV");
  // The step in progress, for the error report; it is updated before each operation that can fail.
  const char* paso = "Abre RS";
  // A server warning (code word 1) is passed over at any step: the listing
  // goes on with the next one (a failed fetch leaves the rows at their end).
  const auto sigue = [](const data::DbError& e) {
    // The bare `throw` raises again the exception being handled, so this lambda may only be called
    // from inside a catch block; with no exception in flight it would end the program.
    if (common::dbErrorCourse(kInforme, e) != common::DbErrorCourse::GoOn) throw;
  };
  try {
    // Set before the query is opened, from the same session order that fechaDeLista looks at.
    conexion_.setDateOrder(linkageFormatoFec().orden.trimmed());
    data::Recordset rs;
    try {
      rs.open(conexion_, sql, {empresa_});
    } catch (const data::DbError& e) {
      sigue(e);
    }
    while (!rs.eof()) {
      paso = "Lectura Campos";
      const int n = g.rows();
      // The row is added before it is filled, since `fila` writes to index n, which is the old row
      // count.
      g.setRows(n + 1);
      try {
        fila(rs, g, n);
      } catch (const data::DbError& e) {
        // After a warning the row stays with the cells written so far and the listing moves to the
        // next record; any other error takes the row out and ends the listing.
        if (common::dbErrorCourse(kInforme, e) != common::DbErrorCourse::GoOn) {
          g.setRows(n);  // a record not read whole adds no row
          throw;
        }
      }
      paso = "MoveNext";
      try {
        rs.moveNext();
      } catch (const data::DbError& e) {
        sigue(e);
      }
    }
  } catch (const data::DbError& e) {
    // A missing table is taken as a year without movement tables and shown as a message on the
    // form, not reported as a database error.
    if (common::faltaTabla(e))
      label("txtMensaje").setCaption("Año Sin Tablas de Movimiento");
    else
      common::reportDbError(kInforme, paso, e);
  }
  // Reached also after a DbError, because the handler above does not throw again; rows can be
  // chosen from here on.
  cargando_ = false;
}

// The key of the current row of TABMOV, by the list shown; with the detail
// of a settlement on the settlement lists.
void FRMNOM::seleccionar(bool conDetalle) {
  const auto& g = grid("TABMOV");
  const int fila = g.row();
  // Row 0 holds the titles, so it is never a choice; a row past the end or a fill in progress
  // leaves the former key and selection unchanged.
  if (cargando_ || fila <= 0 || fila >= g.rows()) return;
  const auto numero = [&](int col) {
    // Cells are read back as whole numbers without sign, so the key formats below cannot get a
    // minus.
    return static_cast<int>(std::llabs(g.value(fila, col).truncate(0).toInt64()));
  };
  auto& id = text("TxtId");
  listaDeLaClave_ = tab_;
  // True for the LIQ tab alone; choosing a row in another list sets it to false.
  liqElegida_ = tab_ == "LIQ";
  if (tab_ == "LEG" || tab_ == "CON" || tab_ == "EMP") {
    id.setText(g.textMatrix(fila, 0));
  } else if (tab_ == "CEN") {
    // Five characters each, blank-filled: the centre's code ends where the kind begins.
    const auto cinco = [&](int col) { return (g.textMatrix(fila, col) + "     ").substr(0, 5); };
    id.setText(cinco(0) + cinco(2));
  } else if (tab_ == "LIQ" || tab_ == "NFE") {
    id.setText(g.textMatrix(fila, 0));
    anoSel_ = numero(1);
    // The mark is one column further left in NFE, which has no frequency column.
    electronicaSel_ = numero(tab_ == "LIQ" ? 6 : 5);
    // Comes after TxtId is set, because the detail takes the settlement's id from that text.
    if (conDetalle) MOSTRAR_LIQUIDACION_NOMINA();
  } else if (tab_ == "APP") {
    id.setText(g.textMatrix(fila, 0));
    anoSel_ = numero(1);
  } else if (tab_ == "NOV") {
    anoSel_ = numero(0);
    // The added blank guarantees exactly one character even when the cell is empty, so the key
    // keeps its seven positions.
    frecuenciaSel_ = (g.textMatrix(fila, 3) + " ").substr(0, 1);
    periodoSel_ = numero(4);
    char clave[16];
    // Year in four digits, frequency, period in two: 2024, Q and 5 give 2024Q05. The remainders
    // hold each number to its width.
    std::snprintf(clave, sizeof clave, "%04d%s%02d", anoSel_ % 10000, frecuenciaSel_.c_str(),
                  periodoSel_ % 100);
    id.setText(clave);
  }
}

// Fills TABMOV1 with the employees of the settlement whose id is in TxtId. The grid is emptied
// first, so a settlement without employees leaves just the titles.
void FRMNOM::MOSTRAR_LIQUIDACION_NOMINA() {
  auto& g = grid("TABMOV1");
  preparar(g, kColDetalle);
  // A text that is not a number counts as 0, and the procedure is then called with id 0.
  const Decimal leido = Decimal::parse(text("TxtId").text()).value_or(Decimal(0));
  const std::int64_t id = std::llabs(leido.truncate(0).toInt64()) % 100000000000LL;
  const char* paso = "OpenRS";
  try {
    data::Recordset rs(conexion_, "CALL sp_nom_lista_liq(?)", {id});
    if (rs.eof()) return;
    // Created once there is a record to show. It lives to the end of the try block, so it is gone
    // before the handler reports an error.
    BusyPointer ocupado;
    for (; !rs.eof(); rs.moveNext()) {
      const int fila = g.rows();
      g.setRows(fila + 1);
      // Each field's name is noted before the field is read, so the report of a failed read says
      // which one it was.
      paso = "det_nitempl";
      g.setValue(fila, 0, entero14(rs["det_nitempl"].decimal()));
      paso = "det_nomempl";
      g.setTextMatrix(fila, 1, texto(rs, "det_nomempl", 100));
      paso = "det_suc";
      g.setTextMatrix(fila, 2, texto(rs, "det_suc", 5));
      paso = "det_cenc";
      g.setTextMatrix(fila, 3, texto(rs, "det_cenc", 5));
      paso = "det_dias";
      // Days are shown whole and without sign: 15.5 becomes 15. The three amounts that follow lose
      // only the sign and leave the rounding to the column format.
      g.setValue(fila, 4, rs["det_dias"].decimal().abs().truncate(0));
      paso = "devengados";
      g.setValue(fila, 5, rs["devengados"].decimal().abs());
      paso = "deducciones";
      g.setValue(fila, 6, rs["deducciones"].decimal().abs());
      paso = "total";
      g.setValue(fila, 7, rs["total"].decimal().abs());
      paso = "valida";
      g.setTextMatrix(fila, 8, rs["valida"].int64() != 0 ? "1" : "0");
    }
  } catch (const data::DbError& e) {
    // A missing table passes in silence here, and the grid keeps what it had; other errors go to
    // the report, which shows nothing for a warning.
    if (!common::faltaTabla(e)) common::reportDbError(kInforme, paso, e);
  }
}

// Opens the chosen row in its master form. The form gets the key through the shared record, so the
// record must be filled before callForm. The settlement and provision tabs have no form here and
// return at once.
void FRMNOM::MODIFICAR_REGISTRO() {
  // The shared record changes only when a form is called with it.
  if (tab_ != "LEG" && tab_ != "CEN" && tab_ != "CON" && tab_ != "EMP" && tab_ != "NOV") return;
  auto& enviar = variablesAEnviar();
  enviar.modo = "E";
  // Used by the LEG and EMP branches; the other tabs send text.
  const Decimal leido = Decimal::parse(text("TxtId").text()).value_or(Decimal(0));
  const std::int64_t numero = std::llabs(leido.truncate(0).toInt64());
  const char* forma = nullptr;
  if (tab_ == "LEG") {
    // The year goes in its own field, limited to four digits; codigo is not changed for this form.
    enviar.ano = numero % 10000;
    forma = "FRMOFI";
  } else if (tab_ == "CEN" || tab_ == "CON") {
    // For CEN this is the ten-character key of centre and kind with its blanks, which must not be
    // trimmed or the kind would lose its position.
    enviar.codigo = text("TxtId").text().substr(0, 20);
    forma = tab_ == "CEN" ? "FRMCEN" : "FRMCONC";
  } else if (tab_ == "EMP") {
    char codigo[24];
    // Right-justified in 20 characters: 900123456 goes with 11 blanks before it, and 0 goes as 20
    // blanks. The remainder keeps 14 digits, so the text fits the buffer with its terminator.
    std::snprintf(codigo, sizeof codigo, "%20s",
                  numero == 0 ? "" : std::to_string(numero % 100000000000000LL).c_str());
    enviar.codigo = codigo;
    forma = "FRMEMPL";
  } else if (tab_ == "NOV") {
    char codigo[16];
    // Built from the values seleccionar stored, not from TxtId, in the same form as the key there;
    // a change to one format has to be made in both.
    std::snprintf(codigo, sizeof codigo, "%04d%s%02d", anoSel_ % 10000, frecuenciaSel_.c_str(),
                  periodoSel_ % 100);
    enviar.codigo = codigo;
    forma = "FRMNOVE";
  }
  if (forma) common::callForm(*this, forma);
}

}  // namespace teskal::payroll

#include "payroll/frmmodliq.h"

#include <string>
#include <string_view>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "payroll/payroll_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/number_text.h"

namespace teskal::payroll {

using namespace forms;

namespace {

constexpr const char* kTituloModLiq = "Teskal - Valida Información";
constexpr int kModLiqInsert = 45;
constexpr int kModLiqFin = 35;
constexpr int kModLiqSuprimir = 46;

constexpr forms::GridColumn kColumnasModLiq[] = {{"ID", 800, ""},
                                                 {"Concepto", 3400, ""},
                                                 {"Fec.inicial", 1200, "Short Date"},
                                                 {"Fec. Final", 1200, "Short Date"},
                                                 {"Cuotas/Días", 1100, "#,##0.00"},
                                                 {"Cantidad", 1100, "#,##0.00"},
                                                 {"Valor Unit", 1400, "#,##0.00"},
                                                 {"Varlor Total", 1500, "#,##0.00"},
                                                 {"Nit Beneficiario", 1500, ""},
                                                 {"Tipo Conc", 0, ""}};

std::string cifraModLiq(const Decimal& d) { return d.toString(0); }

// The whole part without sign, as a field of that many digits keeps it: a
// longer number loses its leading digits.
Decimal ultimasCifrasModLiq(const Decimal& d, std::size_t cifras) {
  std::string s = d.abs().truncate(0).toString(0);
  if (s.size() > cifras) s = s.substr(s.size() - cifras);
  return Decimal::fromString(s);
}

// A cell read into a field of `enteros` integer digits and `decimales`
// decimals: sign dropped, further decimals cut, the integer digits beyond the
// field's width lost from the high end. A text that is no number is none.
std::optional<Decimal> celdaModLiq(const std::string& texto, std::size_t enteros, int decimales) {
  const forms::NumberText n = forms::readNumber(texto);
  if (!n.value) return std::nullopt;
  const Decimal v = n.value->abs().truncate(decimales);
  const Decimal entero = v.truncate(0);
  return ultimasCifrasModLiq(entero, enteros) + (v - entero);
}

// "$1,234,567": the whole part, as "$$$,$$$,$$$,$$9" edits it.
std::string pesosModLiq(const Decimal& d) {
  const std::string digitos = d.abs().truncate(0).toString(0);
  std::string r = "$";
  for (std::size_t i = 0; i < digitos.size(); ++i) {
    if (i > 0 && (digitos.size() - i) % 3 == 0) r += ',';
    r += digitos[i];
  }
  return r;
}

// A value of the database as the editor holds it: a magnitude.
Decimal magnitudModLiq(const data::Field& f) { return f.isNull() ? Decimal(0) : f.decimal().abs(); }

const char* tipoDeRejillaModLiq(const char* rejilla) {
  return std::string(rejilla) == "TABMOV" ? "S" : "R";
}

}  // namespace

FRMMODLIQ::FRMMODLIQ() : Form("FRMMODLIQ") {
  setCaption("Modifica Comprobante de Pago Nómina");
  setSize(1000, 600);
  // On the form's menu bar: "&Salir" is the form's only way out besides its
  // close box.
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  add<Label>("LblEmpl", {12, 12, 80, 17}).setCaption("Empleado");
  add<TextBox>("Txtemplid", {96, 8, 130, 21}).setReadOnly(true);
  add<TextBox>("Txtemplnom", {232, 8, 380, 21}).setReadOnly(true);
  add<Label>("LblCab", {630, 12, 30, 17}).setCaption("ID");
  add<TextBox>("TxtCabId", {664, 8, 90, 21}).setReadOnly(true);
  add<Label>("LblBase", {12, 40, 80, 17}).setCaption("Salario Base");
  add<TextBox>("TxtValBase", {96, 36, 130, 21}).setReadOnly(true);
  add<Label>("LblTotId", {630, 40, 60, 17}).setCaption("ID Total");
  add<TextBox>("Txttotid", {694, 36, 60, 21}).setReadOnly(true);
  add<Label>("LblDev", {12, 66, 200, 17}).setCaption("Devengados");
  add<Label>("LblDed", {12, 286, 200, 17}).setCaption("Deducciones");
  for (const auto& [nombre, y] : {std::pair{"TABMOV", 84}, std::pair{"TABMOV1", 304}}) {
    auto& g = add<Grid>(nombre, {12, y, 976, 196});
    g.setRows(1);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setEditable(true);
    setColumns(g, kColumnasModLiq);
    g.setColEditable(0, false);
    g.setColHidden(9, true);
    g.setColAlignment(1, Align::Left);
  }
  add<Label>("LblTotDev", {12, 512, 120, 17}).setCaption("Total Devengados");
  add<TextBox>("TxtTotDev", {136, 508, 140, 21}).setReadOnly(true);
  add<Label>("LblTotDed", {290, 512, 120, 17}).setCaption("Total Deducciones");
  add<TextBox>("TxtTotDed", {414, 508, 140, 21}).setReadOnly(true);
  add<Label>("LblDias", {12, 546, 120, 17}).setCaption("DIAS LABORADOS");
  add<TextBox>("TxtTotalDias", {136, 542, 60, 21});
  add<Label>("LblTotal", {600, 546, 200, 17}).setCaption("TOTAL COMPROBANTE DE PAGO");
  add<TextBox>("TxtTotal", {808, 542, 180, 21}).setReadOnly(true);
  on(Event::Opened, &FRMMODLIQ::abrir);
  on(Event::Closed, &FRMMODLIQ::cerrar);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  for (const char* g : {"TABMOV", "TABMOV1"}) {
    on(g, Event::BeforeEdit, &FRMMODLIQ::antesDeEditar);
    on(g, Event::AfterEdit, &FRMMODLIQ::despuesDeEditar);
  }
  on("TABMOV", Event::KeyUp, &FRMMODLIQ::teclaDevengados);
  on("TABMOV1", Event::KeyUp, &FRMMODLIQ::teclaDeducciones);
  on("TxtTotalDias", Event::KeyUp, &FRMMODLIQ::diasKeyUp);
}

void FRMMODLIQ::abrir() {
  cab_ = static_cast<std::int64_t>(linkageModPago().liquidacion.value());
  empleado_ = static_cast<std::int64_t>(linkageModPago().empleado.value());
  if (!common::abrirConexion(*this, conexion_)) return;
  CARGAR_CBOCONCEPTOS();
  MOSTRAR_REGISTRO();
}

void FRMMODLIQ::cerrar() { conexion_.close(); }

// The concepts of each nature, the incapacities left out (they come from
// their novelties), read row by row so no list is cut.
void FRMMODLIQ::CARGAR_CBOCONCEPTOS() {
  for (const auto& [rejilla, naturaleza] : {std::pair{"TABMOV", "+"}, std::pair{"TABMOV1", "-"}}) {
    std::string lista;
    try {
      data::Recordset rs(conexion_,
                         "SELECT nconc_cod, nconc_tnom, nconc_nom FROM nom_mae_conc WHERE "
                         "empresa = ? AND nconc_tnom NOT IN ('INCAG', 'INCAL', 'INCAM') AND "
                         "nconc_nat = ? ORDER BY nconc_tnom, nconc_cod",
                         {linkageEmpresa().codigo.value(), naturaleza});
      for (; !rs.eof(); rs.moveNext()) {
        if (!lista.empty()) lista += '|';
        lista += '#' + rs["nconc_cod"].str() + ';' + rs["nconc_tnom"].str() + '-' +
                 rs["nconc_nom"].str();
      }
    } catch (const data::DbError& e) {
      common::reportDbError("Lista de Conceptos", e);
    }
    grid(rejilla).setColComboList(1, lista);
  }
}

// Both grids and the boxes as stored: the header from the first earnings
// row, the total line's id, days and net, each grid's sum of whole parts.
void FRMMODLIQ::MOSTRAR_REGISTRO() {
  auto& dev = grid("TABMOV");
  auto& ded = grid("TABMOV1");
  const int filaDev = dev.row(), filaDed = ded.row();
  dev.setRows(1);
  ded.setRows(1);
  totalId_ = 0;
  for (const char* caja : {"Txtemplid", "Txtemplnom", "TxtCabId", "TxtValBase", "Txttotid",
                           "TxtTotalDias", "TxtTotal"})
    text(caja).setText("");
  Decimal totales[2];
  try {
    for (int pasada = 0; pasada < 2; ++pasada) {
      auto& g = pasada == 0 ? dev : ded;
      data::Recordset rs(
          conexion_, "CALL sp_nom_modliq(?, ?, ?, ?)",
          {linkageEmpresa().codigo.value(), empleado_, pasada == 0 ? "dev" : "ded", cab_});
      for (bool primera = true; !rs.eof(); rs.moveNext()) {
        if (pasada == 0 && primera) {
          primera = false;
          text("TxtCabId").setText(rs["cab_id"].str());
          text("Txtemplid")
              .setText(ultimasCifrasModLiq(magnitudModLiq(rs["det_nitempl"]), 14).toString(0));
          text("Txtemplnom").setText(rs["TER_NOMBRE"].str());
          text("TxtValBase").setText(pesosModLiq(magnitudModLiq(rs["det_basico"])));
        }
        if (pasada == 0) {
          comunes_.fecingreso = rs["det_fecingreso"].isNull()
                                    ? std::nullopt
                                    : std::optional<std::string>(rs["det_fecingreso"].str());
          comunes_.tipocto = rs["det_tipocto"].str();
          comunes_.suc = rs["det_suc"].str();
          comunes_.cenc = rs["det_cenc"].str();
        }
        // A new line takes the basic pay of the last row read: the
        // deductions' last when they had rows, else the earnings' last.
        comunes_.basico = magnitudModLiq(rs["det_basico"]);
        if (pasada == 0 && rs["det_tmov"].str() == "T") {
          totalId_ = rs["det_id"].int64();
          text("Txttotid").setText(rs["det_id"].str());
          text("TxtTotalDias").setText(cifraModLiq(magnitudModLiq(rs["det_dias"])));
          text("TxtTotal").setText(pesosModLiq(magnitudModLiq(rs["det_valtot"])));
          continue;
        }
        const int n = g.rows();
        g.setRows(n + 1);
        g.setTextMatrix(n, 0, rs["det_id"].str());
        g.setTextMatrix(n, 1, rs["det_conc"].str());
        g.setTextMatrix(n, 2, rs["det_fecini"].isNull() ? "" : rs["det_fecini"].str());
        g.setTextMatrix(n, 3, rs["det_fecfin"].isNull() ? "" : rs["det_fecfin"].str());
        g.setValue(n, 4, magnitudModLiq(rs["det_dias"]));
        g.setValue(n, 5, magnitudModLiq(rs["det_can"]));
        g.setValue(n, 6, magnitudModLiq(rs["det_valun"]));
        g.setValue(n, 7, magnitudModLiq(rs["det_valtot"]));
        g.setTextMatrix(n, 8, std::to_string(rs["det_nitbenef"].int64() % 100000000000000LL));
        g.setTextMatrix(n, 9, rs["nconc_tnom"].str());
        totales[pasada] += magnitudModLiq(rs["det_valtot"]).truncate(0);
      }
    }
  } catch (const data::DbError& e) {
    // The failing step stops there: no sums of a payslip read in part.
    common::reportDbError("Mostrar Comprobante", e);
    return;
  }
  text("TxtTotDev").setText(pesosModLiq(totales[0]));
  text("TxtTotDed").setText(pesosModLiq(totales[1]));
  if (filaDev > 0 && filaDev < dev.rows()) dev.setRow(filaDev);
  if (filaDed > 0 && filaDed < ded.rows()) ded.setRow(filaDed);
}

void FRMMODLIQ::antesDeEditar(EventArgs& a) {
  const auto& g = grid(a.control->name());
  diasAnterior_ = ultimasCifrasModLiq(g.value(a.row, 4), 4);
}

// A change of days rescales the salary and transport aid, or the health and
// pension deductions, in the grid only: End stores it.
void FRMMODLIQ::despuesDeEditar(EventArgs& a) {
  if (a.row <= 0 || a.col != 4 || diasAnterior_ <= Decimal(0)) return;
  auto& g = grid(a.control->name());
  const std::string tipo = g.textMatrix(a.row, 9);
  const Decimal dias = ultimasCifrasModLiq(g.value(a.row, 4), 4);
  const Decimal total = g.value(a.row, 7).abs().truncate(3);
  const Decimal recalculado = total.mul(dias, 4).div(diasAnterior_, 0);
  if (a.control->name() == "TABMOV") {
    if (tipo == "SUELD" || tipo == "AUXTR") g.setValue(a.row, 7, recalculado);
    if (tipo == "SUELD") text("TxtTotalDias").setText(cifraModLiq(dias));
  } else if (tipo == "PPEPS" || tipo == "PPPEN") {
    g.setValue(a.row, 7, recalculado);
  }
}

void FRMMODLIQ::tecla(EventArgs& a, const char* rejilla) {
  if (a.keyCode == kModLiqInsert) agregarFila(rejilla);
  if (a.keyCode == kModLiqFin && grid(rejilla).row() > 0) almacenarLinea(rejilla);
  if (a.keyCode == kModLiqSuprimir && grid(rejilla).row() > 0) eliminarLinea(rejilla);
}

void FRMMODLIQ::agregarFila(const char* rejilla) {
  auto& g = grid(rejilla);
  const int n = g.rows();
  g.setRows(n + 1);
  for (int c : {0, 4, 5, 6, 7, 8}) g.setValue(n, c, Decimal(0));
}

// End: every cell checked first (a wrong one names its column and nothing is
// written), then the line and the total line in one unit of work; the grid
// keeps what was typed, a new line shows its id.
void FRMMODLIQ::almacenarLinea(const char* rejilla) {
  auto& g = grid(rejilla);
  const int r = g.row();
  struct Numero {
    int col;
    std::size_t enteros;
    int decimales;
    std::optional<Decimal> valor;
  };
  // The quantity keeps two decimals, the unit value and the total three;
  // a further decimal is cut, as the cells are read.
  Numero numeros[] = {{0, 11, 0, {}}, {1, 11, 0, {}}, {4, 4, 0, {}}, {5, 14, 2, {}},
                      {6, 14, 3, {}}, {7, 14, 3, {}}, {8, 14, 0, {}}};
  for (auto& n : numeros) {
    n.valor = celdaModLiq(g.textMatrix(r, n.col), n.enteros, n.decimales);
    if (!n.valor) {
      msgBox(std::string("La columna ") + kColumnasModLiq[n.col].title + " debe tener un número",
             kTituloModLiq, mb::kCritical);
      return;
    }
  }
  const std::int64_t id = numeros[0].valor->toInt64();
  const std::int64_t concepto = numeros[1].valor->toInt64();
  if (concepto == 0) {
    msgBox("Seleccione el concepto de la línea", kTituloModLiq, mb::kCritical);
    return;
  }
  const auto fecha = [&](int c) -> data::Value {
    // The cell's first 10 characters, as they stand: the date column takes
    // what it can read as a date and refuses the rest.
    const std::string t = g.textMatrix(r, c).substr(0, 10);
    if (t.find_first_not_of(' ') == std::string::npos) return nullptr;
    return t;
  };
  const std::string tmov = tipoDeRejillaModLiq(rejilla);
  const auto empresa = linkageEmpresa().codigo.value();
  std::int64_t nuevo = 0;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      if (id != 0) {
        // An earnings line keeps the beneficiary it was written with. A line
        // given another concept loses the surcharges its hours were split by
        // (assigned first, while the row still holds its old concept).
        std::vector<data::Value> v{concepto,          concepto,          concepto,
                                   fecha(2),          fecha(3),          *numeros[2].valor,
                                   *numeros[3].valor, *numeros[4].valor, *numeros[5].valor};
        if (tmov == "R") v.emplace_back(numeros[6].valor->toInt64());
        for (data::Value x :
             {data::Value(id), data::Value(cab_), data::Value(empleado_), data::Value(tmov)})
          v.push_back(std::move(x));
        // Rows matched, not changed, are counted: none means another user
        // deleted the line (or its settlement) meanwhile.
        const std::uint64_t halladas = conexion_.execute(
            std::string("UPDATE nom_liqempl_det SET det_recargo = IF(det_conc = ?, "
                        "det_recargo, ''), det_pctrec = IF(det_conc = ?, "
                        "det_pctrec, NULL), det_conc = ?, det_fecini = ?, "
                        "det_fecfin = ?, det_dias = ?, det_can = ?, det_valun = ?, "
                        "det_valtot = ?") +
                (tmov == "R" ? ", det_nitbenef = ?" : "") +
                " WHERE det_id = ? AND cab_id = ? AND det_nitempl = ? AND "
                "det_tmov = ?",
            v);
        if (halladas == 0)
          throw data::DbError::client(
              0, "La línea del comprobante ya no existe: otro usuario la borró");
      } else {
        // Written only under this company's header: once another user has
        // deleted the settlement nothing is inserted, and the line would
        // take the id of an earlier insert of the connection.
        const std::uint64_t insertadas = conexion_.execute(
            "INSERT INTO nom_liqempl_det (cab_id, det_nitempl, det_nitbenef, det_fecingreso, "
            "det_tipocto, det_suc, det_cenc, det_basico, det_conc, det_tmov, det_fecini, "
            "det_fecfin, det_dias, det_can, det_valun, det_valtot) "
            "SELECT cab_id, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? FROM nom_liqempl_cab "
            "WHERE cab_id = ? AND empresa = ?",
            {empleado_, numeros[6].valor->toInt64(),
             comunes_.fecingreso ? data::Value(*comunes_.fecingreso) : data::Value(),
             comunes_.tipocto, comunes_.suc, comunes_.cenc, comunes_.basico, concepto, tmov,
             fecha(2), fecha(3), *numeros[2].valor, *numeros[3].valor, *numeros[4].valor,
             *numeros[5].valor, cab_, empresa});
        if (insertadas == 0)
          throw data::DbError::client(
              0, "El comprobante de pago ya no existe: otro usuario borró la liquidación");
        data::Recordset ultimo(conexion_, "SELECT LAST_INSERT_ID() AS Ultimo_Reg");
        nuevo = ultimo["Ultimo_Reg"].int64();
      }
      TOTALIZAR_COMPROBANTE();
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Almacenar Línea", e);
    return;
  }
  if (nuevo != 0) g.setTextMatrix(r, 0, std::to_string(nuevo));
  mostrarTotales();
}

// Delete: the stored line goes, and the total line with it when both grids
// are left with their title rows only; the row goes after the commit. The
// total line is written again from what the grids keep: left as it was it
// would no longer be the payslip's net, which the postings pay. The three
// boxes keep their figures until the next End.
void FRMMODLIQ::eliminarLinea(const char* rejilla) {
  auto& g = grid(rejilla);
  const int r = g.row();
  const auto id = celdaModLiq(g.textMatrix(r, 0), 11, 0);
  const std::int64_t linea = id ? id->toInt64() : 0;
  const bool ultima = grid("TABMOV").rows() + grid("TABMOV1").rows() == 3;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      if (linea != 0)
        conexion_.execute(
            "DELETE FROM nom_liqempl_det WHERE det_id = ? AND cab_id = ? AND det_nitempl = ? AND "
            "det_tmov = ?",
            {linea, cab_, empleado_, tipoDeRejillaModLiq(rejilla)});
      if (ultima && totalId_ != 0)
        conexion_.execute("DELETE FROM nom_liqempl_det WHERE det_id = ? AND cab_id = ?",
                          {totalId_, cab_});
      else
        TOTALIZAR_COMPROBANTE(rejilla, r);
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Eliminar Línea", e);
    return;
  }
  g.removeRow(r);
}

// The sums of the grids' totals (each line's whole part, without sign) and
// their net, earnings less deductions as a magnitude, into the total line.
void FRMMODLIQ::TOTALIZAR_COMPROBANTE(const char* sin, int fila) {
  for (int i = 0; i < 2; ++i) {
    const char* nombre = i == 0 ? "TABMOV" : "TABMOV1";
    const auto& g = grid(nombre);
    sumas_[i] = Decimal(0);
    for (int r = 1; r < g.rows(); ++r) {
      if (sin && std::string_view(sin) == nombre && r == fila) continue;
      const auto v = celdaModLiq(g.textMatrix(r, 7), 14, 3);
      if (v) sumas_[i] += v->truncate(0);
    }
  }
  sumas_[2] = (sumas_[0] - sumas_[1]).abs();
  if (totalId_ != 0)
    conexion_.execute("UPDATE nom_liqempl_det SET det_valtot = ? WHERE det_id = ? AND cab_id = ?",
                      {sumas_[2], totalId_, cab_});
}

void FRMMODLIQ::mostrarTotales() {
  text("TxtTotDev").setText(pesosModLiq(sumas_[0]));
  text("TxtTotDed").setText(pesosModLiq(sumas_[1]));
  text("TxtTotal").setText(pesosModLiq(sumas_[2]));
}

// End in the days box: the total line's days.
void FRMMODLIQ::diasKeyUp(EventArgs& a) {
  if (a.keyCode != kModLiqFin || totalId_ == 0) return;
  const forms::NumberText n = forms::readNumber(text("TxtTotalDias").text());
  // The box has no check of its own: a text that is no number is 0 days.
  const Decimal dias = n.value ? ultimasCifrasModLiq(*n.value, 4) : Decimal(0);
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute("UPDATE nom_liqempl_det SET det_dias = ? WHERE det_id = ? AND cab_id = ?",
                        {dias, totalId_, cab_});
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Almacenar Días", e);
  }
}

}  // namespace teskal::payroll

/*
 * Builds the bank deposit capture form and answers its events up to the point of saving. The
 * constructor lays out the controls and binds the handlers; opening connects, fills the date boxes
 * and loads the combos; closing removes the work rows and disconnects. State travels mostly
 * through the controls, found by name, with fechaTrabajo_ holding the working date between events.
 * The usual path goes from voucher type, number and day to a cash account, whose pending items
 * fill a second list, and the item chosen there proposes the value of the next line.
 */
#include "treasury/frmcng.h"

#include <cstdio>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/tablas_anio.h"
#include "common/comprobante/tipos_permitidos.h"
#include "common/documento/menu_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "treasury/captura_tesoreria.h"
#include "treasury/frmcng_entradas.h"
#include "treasury/tipos_tesoreria.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

// The position of an entry is its column index in TABMOV, so inserting or moving one shifts the
// cells for code that addresses the grid by column number.
constexpr GridColumn kColumnasConsignacion[] = {
    {"Fila", 400, "", false, Align::Right},
    {"Cuenta", 3300, "", false, Align::Left},
    {"Tipo / Número a Consignar", 3750, "", false, Align::Left},
    {"Valor", 1800, "", false, Align::Right},
    {"Concepto o Comentarios del registro", 2550, "", false, Align::Left},
    {"ID Tmp", 1500, "", false, Align::Right},
    {"DC", 300, "", false, Align::Right},
    {"BP", 300, "", false, Align::Right},
    {"BC", 300, "", false, Align::Right},
    {"ID Det", 1500, "", false, Align::Right},
};

}  // namespace

// Controls are created and bound here, but nothing is read from the database until Opened fires.
// Handlers and the save look controls up by these name strings, so renaming one means changing
// each literal that repeats it; the compiler will not catch a mismatch.
FRMCNG::FRMCNG() : Form("FRMCNG") {
  setCaption("Captura/Modifica Comprobantes de Consignación");
  setIcon("ICOTES");
  setSize(920, 491);

  common::menuCaptura(*this);
  addMenu("MnuCV", "&Copiar Dato Anterior", "MnuEdicion").setShortcut('V', shift::kCtrl);

  add<Shape>("CmShape9", {0, 0, 920, 50});
  auto& salvar = add<PictureButton>("CMD-SALVAR", {5, 4, 42, 42});
  salvar.setToolTip("Actualizar Tablas");
  salvar.setPictures(common::picture("guardar.png"));
  // The frames of the header, the destination, the origin and lines, and the
  // totals with one box per signature.
  for (const auto& [marco, rect] : {std::pair{"CmShape1", Rect{2, 52, 915, 50}},
                                    {"CmShape2", Rect{2, 102, 915, 50}},
                                    {"CmShape3", Rect{2, 152, 915, 245}},
                                    {"CmShape4", Rect{2, 397, 915, 50}},
                                    {"CmShape6", Rect{315, 397, 195, 50}},
                                    {"CmShape7", Rect{515, 397, 195, 50}},
                                    {"CmShape8", Rect{715, 397, 195, 50}}})
    add<Shape>(marco, rect);
  add<Label>("CmStatic1", {5, 55, 400, 17}).setCaption("Identificación del Comprobante");
  add<Label>("LBL-COM", {5, 78, 90, 17}).setCaption("Comprobante");
  // The two lists of fixed-position entries in a fixed-width font, so their
  // parts stand in columns.
  const Font fija{"Courier New", 8.25};
  add<ComboBox>("CboCom", {95, 75, 330, 21}).setFont(fija);
  add<Label>("LBL-NUM", {435, 78, 60, 17}).setCaption("Número");
  add<TextBox>("TxtNum", {495, 75, 140, 21});
  add<Label>("LBL-FEC", {645, 78, 40, 17}).setCaption("Fecha");
  add<Label>("LBL-ANO", {690, 58, 40, 17}).setCaption("Año");
  add<Label>("LBL-MES", {740, 58, 30, 17}).setCaption("Mes");
  add<Label>("LBL-DIA", {780, 58, 30, 17}).setCaption("Día");
  add<TextBox>("TXTANO", {690, 75, 45, 21}).setNumeric("9999");
  add<TextBox>("TXTMES", {740, 75, 30, 21}).setNumeric("99");
  add<TextBox>("TXTDIA", {780, 75, 30, 21}).setNumeric("99");

  add<Label>("CmStatic2", {5, 105, 400, 17}).setCaption("Destino de los Recursos");
  add<Label>("LBL-BCO", {5, 128, 90, 17}).setCaption("Banco Destino");
  add<ComboBox>("CboBanco", {95, 125, 400, 21})
      .setToolTip("Seleccione el Banco de donde hace el pago");

  add<Label>("CmStatic3", {5, 155, 400, 17}).setCaption("Origen de los Recursos");
  add<ComboBox>("CboCaja", {5, 178, 300, 21})
      .setToolTip("Seleccione la cuenta de caja en que están los recursos a consignar");
  auto& pendientes = add<ComboBox>("CboDocBco", {310, 178, 330, 21});
  pendientes.setToolTip("Seleccione el tipo de recursos y número si aplica");
  // The entries are padded to fixed positions by entradaPendiente, so branch, balance and document
  // line up under each other only when all characters have the same width.
  pendientes.setFont(fija);
  add<TextBox>("TxtValor", {645, 178, 110, 21}).setNumeric("---,---,---,--9.99");
  add<TextBox>("TxtConc", {5, 205, 635, 21});
  auto& adicionar = add<PictureButton>("CMDADD", {760, 170, 48, 48});
  adicionar.setToolTip("Adicionar Registro Detalle al Comprobante");
  adicionar.setPictures(common::picture("linea_adicionar.png"));
  auto& retirar = add<PictureButton>("CMDRET", {815, 170, 48, 48});
  retirar.setToolTip("Retirar Registro Seleccionado del Comprobante");
  retirar.setPictures(common::picture("linea_retirar.png"));

  auto& tabmov = add<Grid>("TABMOV", {5, 235, 905, 160});
  tabmov.setToolTip("Seleccione un una fila de la tabla para modificar o eliminar");
  setColumns(tabmov, kColumnasConsignacion);
  for (int c = 0; c < tabmov.cols(); ++c) tabmov.setCellAlignment(0, c, Align::Center);
  // One row is the title row alone. The save counts rows() - 1 as captured lines and refuses when
  // that is 0, so the title must remain the single row that is not a line.
  tabmov.setRows(1);
  tabmov.setFixedCols(0);
  tabmov.setSelectionMode(Grid::SelectionMode::ByRow);

  auto& total = add<Grid>("TABTOTAL", {5, 400, 300, 40});
  total.setCols(2);
  total.setRows(2);
  total.setHeader(1, "Total Consignación");
  total.setColWidth(0, 300);
  total.setColWidth(1, 3600);
  total.setColFormat(1, "---,---,---,--9.99");
  // Row 0 carries the title, so the amount sits in row 1, starting at zero instead of blank.
  total.setValue(1, 1, Decimal());
  add<Label>("LBL-ELABORO", {320, 400, 60, 17}).setCaption("Elaboró");
  add<Label>("LBL-REVISO", {520, 400, 60, 17}).setCaption("Revisó");
  add<Label>("LBL-APROBO", {720, 400, 60, 17}).setCaption("Aprobó");
  add<TextBox>("TxtElaboro", {320, 420, 180, 21});
  add<TextBox>("TxtReviso", {520, 420, 180, 21});
  add<TextBox>("TxtAprobo", {720, 420, 180, 21});

  // State kept in hidden controls.
  add<TextBox>("TxtTmpId", {0, 0, 0, 0}).setNumeric("9(14)");
  text("TxtTmpId").setText("00000000000000");
  add<CheckBox>("ChkNumAuto", {0, 0, 0, 0}).setCaption("Numera Autom.");
  add<ListBox>("LstBorrar", {0, 0, 0, 0}).setFormat("9(11)");
  add<Label>("LblRow", {0, 0, 0, 0}).setNumeric("ZZZ,ZZ9");
  add<Label>("LblIdDet", {0, 0, 0, 0}).setNumeric("ZZZ,ZZ9");
  add<Label>("txtdetcab", {0, 0, 0, 0}).setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  label("txtdetcab").setCaption("0");
  // Starts the report program after saving.
  add<DataExchange>("CmDDE1").setFormat("CF_UNICODETEXT");
  for (const char* oculto :
       {"TxtTmpId", "ChkNumAuto", "LstBorrar", "LblRow", "LblIdDet", "txtdetcab", "CmDDE1"})
    control(oculto).setVisible(false);

  // The year, the month and the line's removal are reached with the pointer.
  int orden = 0;
  for (const char* c :
       {"CboCom", "TxtNum", "TXTDIA", "CboBanco", "CboCaja", "CboDocBco", "TxtValor", "TxtConc",
        "CMDADD", "CMD-SALVAR", "TxtElaboro", "TxtReviso", "TxtAprobo", "TABTOTAL", "TABMOV"})
    control(c).setTabIndex(orden++);
  for (const char* c : {"TXTANO", "TXTMES", "CMDRET"}) control(c).setTabStop(false);

  on(Event::Opened, &FRMCNG::abrir);
  on(Event::Closed, &FRMCNG::cerrar);
  // The menu calls the save directly and does not touch the button, so it still works while
  // CMD-SALVAR is disabled.
  on("MNU-SALVAR", Event::Click, &FRMCNG::ACTUALIZAR_TABLAS);
  // The deposit closes at once, asking nothing: its work rows go as it closes.
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("MnuCV", Event::Click, &FRMCNG::copiarDato);
  on("CMD-SALVAR", Event::Click, [this] {
    // Disabled before the save starts, so a second click cannot post the deposit again.
    // ACTUALIZAR_TABLAS enables it again when the grid is empty or the number check says no.
    button("CMD-SALVAR").setEnabled(false);
    ACTUALIZAR_TABLAS();
  });
  // Each pair ties a field to the mark that copiarDato later tests. The year and month boxes have
  // an empty mark: entering them clears LblRow but keeps the mark of the field visited before.
  for (const auto& [control, marca] : {std::pair{"CboCom", "COM"},
                                       {"TxtNum", "NUM"},
                                       {"TXTDIA", "FEC"},
                                       {"TxtValor", "VAL"},
                                       {"TxtConc", "CONC"},
                                       {"TXTANO", ""},
                                       {"TXTMES", ""}}) {
    // Copied into a string that the lambda captures by value, because the handler runs long after
    // this loop and its variables are gone.
    const std::string m = marca;
    on(control, Event::GotFocus, [this, m] {
      if (!m.empty()) marca_ = m;
      label("LblRow").setCaption({});
    });
  }
  on("CboCom", Event::SelChange, &FRMCNG::elegirTipo);
  // A code made only of blanks counts as no selection, so the focus is sent back to the list until
  // a type is chosen.
  on("CboCom", Event::LostFocus, [this] {
    if (combo("CboCom").selectedCode().find_first_not_of(' ') != std::string::npos) return;
    msgBox("Debe seleccionar un Comprobante de la lista", "Teskal - Valida Campo", mb::kCritical);
    setFocus(&combo("CboCom"));
  });
  on("TxtNum", Event::LostFocus, &FRMCNG::salirNumero);
  on("TXTDIA", Event::LostFocus, &FRMCNG::salirDia);
  on("CboCaja", Event::SelChange, &FRMCNG::CBOSALDOS_CAJA);
  // Choosing a pending item proposes its whole balance as the line's value. The box stays
  // editable, so a smaller amount can be typed for a partial deposit.
  on("CboDocBco", Event::SelChange, [this] {
    const std::string entrada = combo("CboDocBco").text();
    if (!entrada.empty()) text("TxtValor").setValue(pendienteDe(entrada).saldo);
  });
  on("CMDADD", Event::Click, &FRMCNG::ADICIONAR_REGISTRO);
  on("CMDRET", Event::Click, &FRMCNG::ELIMINAR_REGISTRO_FLEXGRID);
}

void FRMCNG::abrir() {
  // A stored deposit is not reopened: there is nothing here to load it, and
  // saving over it would post its lines twice.
  if (linkageFrmmovtes().modo.str() != "N") {
    msgBox("Una consignación grabada no se puede modificar; anúlela y registre una nueva",
           "Teskal - Valida Comprobante", mb::kCritical);
    close();
    return;
  }
  // Without a connection the rest is skipped: the keep-alive and the combo loads below all work on
  // conexion_.
  if (!common::abrirConexion(*this, conexion_)) return;
  keepAlive_.start(2000);

  // The date arrives as yyyymmdd, with day 00 standing for a whole month. 20240300 gives year
  // 2024, month 3 and day box 1, and fechaTrabajo_ becomes 20240301; 20240315 stays as it is.
  const long long fecha = linkageFrmmovtes().fecha.value();
  const int dia = static_cast<int>(fecha % 100);
  text("TXTANO").setText(std::to_string(fecha / 10000));
  text("TXTMES").setText(std::to_string(fecha / 100 % 100));
  text("TXTDIA").setText(std::to_string(dia == 0 ? 1 : dia));
  fechaTrabajo_ = static_cast<int>(fecha - dia + (dia == 0 ? 1 : dia));
  // A whole month's day box is drawn opaque; a given day's, transparent in
  // the year's colour.
  text("TXTDIA").setTransparent(dia != 0);
  if (dia != 0) text("TXTDIA").setForeColor(text("TXTANO").foreColor());

  // The lists load after the date boxes are filled because CARGAR_CBOCTA takes its year from
  // TXTANO through anio(). Loading them earlier would query the accounts of whatever the box held
  // before.
  CARGAR_CBOCOM();
  CARGAR_CBOCTA("CboBanco", " AND puc_tipo_banco = 1 AND puc_ma = 'aux' ORDER BY puc_cod");
  CARGAR_CBOCTA("CboCaja", " AND puc_tipo_caja = 1 AND puc_ma = 'aux' ORDER BY puc_cod");
  // The remembered concept and value start empty and zero, so copying before there is a previous
  // line writes a blank or 0, not data from an earlier opening.
  conceptoAnterior_.clear();
  valorAnterior_ = Decimal();
  linkageFrmmovtes().id = 0;
  label("txtdetcab").setCaption("0");
  setFocus(&combo("CboCom"));
}

// The capture's work rows go with it, saved or not.
void FRMCNG::cerrar() {
  // The order matters: the work rows are deleted while the connection is still open, and the
  // keep-alive stops before the close so that it cannot call the server on a closed connection.
  eliminarTemporal(*this, conexion_, temporal());
  keepAlive_.stop();
  conexion_.close();
}

// Keeps the last four digits of the box, so the result has at most four digits whatever was typed.
int FRMCNG::anio() const { return static_cast<int>(text("TXTANO").value().toInt64() % 10000); }

// Returns 0 for a day that the month does not have, which salirDia uses as its test. Code that
// needs the typed digits even then calls fechaDeCajas instead.
int FRMCNG::fechaCaptura() const {
  return fechaDeCaptura(anio(), text("TXTMES").value().toInt64(), text("TXTDIA").value().toInt64());
}

// yyyymmdd of the date boxes as they stand, a day the calendar has not too.
int FRMCNG::fechaDeCajas() const {
  // Takes sign and decimals off a box and keeps its last digits, two for month and day, four for
  // the year, so no part can spill into its neighbour. Boxes 2024, 2 and 30 give 20240230, which
  // is not a calendar date but is still returned.
  const auto ultimos = [this](const char* caja, long long base) {
    return static_cast<int>(text(caja).value().abs().truncate(0).toInt64() % base);
  };
  return ultimos("TXTANO", 10000) * 10000 + ultimos("TXTMES", 100) * 100 + ultimos("TXTDIA", 100);
}

void FRMCNG::CARGAR_CBOCOM() { cargarTipos(combo("CboCom"), conexion_, "com_cng"); }

// The condition is joined to the SQL as it stands, so it must be a literal from the code, never
// typed text, and must begin with a blank and AND. Company and year go as bound parameters. After
// a database error the combo keeps only the entries added before it.
void FRMCNG::CARGAR_CBOCTA(const char* nombre, const char* condicion) {
  auto& combo = this->combo(nombre);
  combo.clear();
  try {
    data::Recordset rs(
        conexion_,
        std::string("SELECT puc_cod, puc_nom, puc_desc FROM mae_puc WHERE "
                    "empresa = ? AND puc_ano = ?") +
            condicion,
        {static_cast<long long>(linkageEmpresa().codigo.value()), static_cast<long long>(anio())});
    for (; !rs.eof(); rs.moveNext())
      combo.addItem(entradaCuenta(rs["puc_nom"].str(), rs["puc_cod"].str(), rs["puc_desc"].str()));
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOCTA", e);
  }
}

// Lists what is still to be deposited from the chosen cash account. The year comes from
// fechaTrabajo_, so it follows the last day or number check and not the year box directly. A blank
// selection returns before the list is cleared, leaving the earlier items in place.
void FRMCNG::CBOSALDOS_CAJA() {
  const std::string caja = combo("CboCaja").text();
  if (caja.find_first_not_of(' ') == std::string::npos) return;
  auto& items = combo("CboDocBco");
  // Cleared before the query, so a failed call cannot leave another account's items on offer.
  items.clear();
  try {
    data::Recordset rs(conexion_, "CALL sp_lista_xconsignar(?, ?, ?, ?)",
                       {static_cast<long long>(linkageEmpresa().codigo.value()),
                        static_cast<long long>(fechaTrabajo_ / 10000), cuentaDe(caja),
                        linkageDefaultInv().sucursal.trimmed()});
    for (; !rs.eof(); rs.moveNext())
      items.addItem(entradaPendiente(rs["lmov_suc"].str(), rs["saldo"].decimal(),
                                     rs["tpago_nombre"].str(), rs["lbco_tipo"].str(),
                                     rs["lbco_num"].str(), rs["lmov_fpago"].int64()));
  } catch (const data::DbError& e) {
    // A year whose movement tables do not exist is an expected case and gets its own message;
    // other database errors go to the common report.
    if (common::faltaTabla(e))
      msgBox("Año Sin Tablas de Movimiento", common::kTituloBaseDatos, mb::kCritical);
    else
      common::reportDbError("CBOSALDOS-CAJA", e);
  }
}

bool FRMCNG::VALIDA_EXISTE_NUMERO() {
  // Replaces the year and keeps month and day: with 20240315 held and 2025 in the box, the result
  // is 20250315. The pending list then asks for the same year in which the number was checked.
  fechaTrabajo_ = anio() * 10000 + fechaTrabajo_ % 10000;
  // A blank number is asked too; a failure is the standard message.
  return numeroLibre(*this, conexion_, anio(), numeroRepetido_, true);
}

// A number the saving gives is shown on a transparent box.
void FRMCNG::elegirTipo() {
  tipoElegido(*this, false);
  // Read after tipoElegido has run, so the box reflects the numbering state of the type just
  // chosen.
  text("TxtNum").setTransparent(check("ChkNumAuto").value() == 1);
}

// The blank message does not end the handler. The existence check runs as well, which also brings
// the year of fechaTrabajo_ up to date.
void FRMCNG::salirNumero() {
  if (sinBlancosFinales(text("TxtNum").text()).empty()) {
    msgBox("** Debe dar un número de comprobante **", "Teskal - Valida Comprobante", mb::kCritical);
    setFocus(&text("TxtNum"));
  }
  if (!VALIDA_EXISTE_NUMERO()) setFocus(&text("TxtNum"));
}

// The boxes become the working date before the check, a refused day too.
void FRMCNG::salirDia() {
  // fechaDeCajas is used because fechaCaptura would turn a refused day into 0 and lose the year
  // that CBOSALDOS_CAJA divides out of this value.
  fechaTrabajo_ = fechaDeCajas();
  if (fechaCaptura() != 0) return;
  msgBox("Día fuera del rango permitido", "Teskal - Valida Campos Registro", mb::kCritical);
  setFocus(&text("TXTDIA"));
}

// Acts on the mark left by the last marked field to get the focus. Only the concept and the value
// have a remembered copy, so under the other marks nothing changes.
void FRMCNG::copiarDato() {
  if (marca_ == "CONC") text("TxtConc").setText(conceptoAnterior_);
  if (marca_ == "VAL") text("TxtValor").setValue(valorAnterior_);
}

}  // namespace teskal::treasury

/*
 * Shows a company's budgets for one year in a list, from which they can be created, edited,
 * deleted or printed. Opening the form connects to the database and fills the list, and each later
 * activation fills it again, so changes made in the capture form appear on return. The chosen row
 * lives in seleccionado_ and anoSeleccionado_, which editing, deleting and printing read instead
 * of the list; a refill clears both. The capture form gets its mode, id and year through a shared
 * record that must be filled before the form is called.
 */
#include "budget/frmpresup.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "budget/budget_records.h"
#include "common/comprobante/tablas_anio.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/report/informe_comun.h"
#include "common/report/report_launcher.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::budget {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Valida Presupuestos";

// A list item: the name in 100, five blanks, the id in 11 digits.
std::string itemLista(std::string nombre, std::uint64_t id) {
  // Text<100> brings the name to a fixed width, so the id takes characters 106 to 116 (100 + 5 + 1
  // onwards), where seleccionar reads it back. Changing any of these widths means changing that
  // reading too.
  nombre = records::Text<100>(nombre).str();
  records::Digits<11> d;
  d = static_cast<long long>(id);
  return nombre + std::string(5, ' ') + d.str();
}

// "KWX " and the data file's first 252 characters through the form's
// control; a start the control refuses is told.
common::ArranqueReportes arranque(const Form& f) {
  return {.cmdde = &f.get<DataExchange>("CmDDE1"), .largoRuta = 252, .avisaSiNoInicia = true};
}

}  // namespace

FRMPRESUP::FRMPRESUP() : Form("FRMPRESUP") {
  setCaption("Mantenimiento de Presupuestos");
  setIcon("ICO-PRESUP");
  setSize(760, 520);

  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-NUEVO", "&Nuevo", "MNU-ARCHIVO");
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  addMenu("MnuAbrir", "&Abrir", "MNU-ARCHIVO");
  addMenu("MNU-EDITAR", "&Editar", "CfMenu1");
  addMenu("MNU-BORRAR", "&Borrar", "MNU-EDITAR");
  addMenu("MnuRefresh", "Actualizar Lista", "MNU-EDITAR");

  struct Boton {
    const char* nombre;
    const char* imagen;
    const char* ayuda;
  };
  static constexpr Boton kBotones[] = {
      {"CMD-NUEVO", "linea_adicionar.png", "Adicionar Nuevo Comprobante"},
      {"CMD-EDITAR", "linea_modificar.png", "Editar Registros del Comprobante seleccionado"},
      {"CMD-BORRAR", "linea_retirar.png", "Eliminar - Borra comprobante seleccionado"},
      {"CMD-IMPRIMIR", "imprimir.png", "Imprimir comprobante"},
      {"CMD-CHART", "reportes.png", "Informe en formato Gráfico"},
  };
  // Each button is 48 wide and the step is 52, which leaves a gap of 4. The five start at 8, 60,
  // 112, 164 and 216 and end at 264, short of the year label at 300.
  int x = 8;
  for (const auto& b : kBotones) {
    auto& boton = add<PictureButton>(b.nombre, {x, 8, 48, 48});
    boton.setPictures(common::picture(b.imagen));
    boton.setToolTip(b.ayuda);
    x += 52;
  }
  add<Label>("LBL-ANO", {300, 24, 40, 20}).setCaption("Año");
  auto& ano = add<TextBox>("TXT-ANO", {340, 22, 60, 22});
  ano.setMaxLength(4);
  ano.setEditMask("9999");
  add<Label>("LBL-MAE", {8, 64, 300, 20}).setCaption("PRESUPUESTOS");
  add<Label>("LBL-NOM", {8, 86, 400, 20}).setCaption("Nombre identificador del Presupuesto");
  add<ListBox>("LST-MOVINV", {8, 108, 736, 340})
      .setToolTip("Seleccione un Presupuesto para editar");
  // Hidden box that mirrors the chosen id; it is emptied whenever the choice is cleared.
  auto& id = add<TextBox>("TxtId", {600, 22, 100, 22});
  id.setNumeric("zz,zzz,zzz,zzz");
  id.setVisible(false);
  auto& hoy = add<TextBox>("TxtHoy", {600, 48, 100, 22});
  hoy.setDateFormats("dd/MM/yyyy", "yyyyMMdd");
  hoy.setVisible(false);
  add<Label>("txtMensaje", {8, 456, 420, 20});
  // The count along the bottom, which the list leaves empty.
  add<Label>("LblRegistros", {440, 456, 150, 20}).setCaption("Registros en la Lista");
  add<TextBox>("TxtRegistros", {594, 454, 150, 22}).setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  auto& dde = add<DataExchange>("CmDDE1");  // starts the report program
  dde.setFormat("CF_TEXT");
  dde.setVisible(false);

  on(Event::Opened, &FRMPRESUP::abrir);
  // Refills on return from another form. The flag keeps an activation that comes before the
  // connection, or after a failed one, from running the query.
  on(Event::Activated, [this] {
    if (conectado_) MOSTRAR_PRESUPUESTOS();
  });
  on(Event::Closed, &FRMPRESUP::cerrar);
  on("TXT-ANO", Event::Return, [this] { MOSTRAR_PRESUPUESTOS(); });
  on("LST-MOVINV", Event::SelChange, &FRMPRESUP::seleccionar);
  on("LST-MOVINV", Event::DblClick, &FRMPRESUP::MODIFICAR_REGISTRO);
  // Key code 46 is the Delete key.
  on("LST-MOVINV", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == 46) ELIMINAR_REGISTRO();
  });
  on("CMD-NUEVO", Event::Click, &FRMPRESUP::nuevo);
  on("MNU-NUEVO", Event::Click, &FRMPRESUP::nuevo);
  on("CMD-EDITAR", Event::Click, &FRMPRESUP::MODIFICAR_REGISTRO);
  on("MnuAbrir", Event::Click, &FRMPRESUP::MODIFICAR_REGISTRO);
  on("CMD-BORRAR", Event::Click, &FRMPRESUP::ELIMINAR_REGISTRO);
  on("MNU-BORRAR", Event::Click, &FRMPRESUP::ELIMINAR_REGISTRO);
  on("MnuRefresh", Event::Click, [this] { MOSTRAR_PRESUPUESTOS(); });
  on("CMD-IMPRIMIR", Event::Click, [this] { IMPRIMIR_PRESUPUESTO(false); });
  on("CMD-CHART", Event::Click, [this] { IMPRIMIR_PRESUPUESTO(true); });
  on("MNU-SALIR", Event::Click, [this] { close(); });
}

void FRMPRESUP::abrir() {
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  if (!common::abrirConexion(*this, conexion_)) return;
  // Today in its hidden box; the year box starts with its year.
  const Date hoy = Date::today();
  // Builds the date as one number, so 1 June 2025 is 20250601. The next line takes its first four
  // characters as the year, which relies on text() giving back the yyyyMMdd form and not the one
  // shown on screen.
  text("TxtHoy").setText(std::to_string(hoy.year * 10000 + hoy.month * 100 + hoy.day));
  text("TXT-ANO").setText(text("TxtHoy").text().substr(0, 4));
  MOSTRAR_PRESUPUESTOS();
  // Set last: if the connection fails, the early return leaves it false and later activations do
  // nothing.
  conectado_ = true;
}

void FRMPRESUP::cerrar() { conexion_.close(); }

int FRMPRESUP::anoCaja() const {
  // Always gives 0 to 9999, which fits the record's four digits. An empty box or one without a
  // leading number gives 0, and the list is then searched for year 0.
  return std::abs(std::atoi(text("TXT-ANO").text().c_str())) % 10000;
}

// The list and anos_ run in parallel: row i of one is entry i of the other. Both are emptied
// together, and the choice with them, because the old row numbers mean nothing after a refill.
void FRMPRESUP::MOSTRAR_PRESUPUESTOS() {
  auto& lista = list("LST-MOVINV");
  lista.clear();
  anos_.clear();
  seleccionado_ = 0;
  anoSeleccionado_ = 0;
  text("TxtId").setText("");
  // Names the step under way, so that the error report tells a failed query from a failed field
  // read or a failed move to the next row.
  const char* paso = "Abre RS";
  try {
    data::Recordset rs(conexion_,
                       "SELECT cab_id, presup_ano, presup_nom FROM presup_cab "
                       "WHERE empresa = ? AND presup_ano = ? ORDER BY cab_id",
                       {empresa_, anoCaja()});
    for (; !rs.eof(); rs.moveNext()) {
      paso = "Lectura Campos";
      lista.addItem(
          itemLista(rs["presup_nom"].str(), static_cast<std::uint64_t>(rs["cab_id"].int64())));
      anos_.push_back(static_cast<int>(rs["presup_ano"].int64()));
      paso = "MoveNext";
    }
  } catch (const data::DbError& e) {
    // A year whose tables do not exist is an expected case: it gets a line on the form, with the
    // list left empty, and not an error box.
    if (common::faltaTabla(e)) {
      label("txtMensaje").setCaption("Año Sin Tablas de Movimiento");
      return;
    }
    // A server warning (code 1) is passed over: the refill ends as if its
    // rows had run out.
    static constexpr common::DbErrorReport kInforme{.passOverCode1 = true, .cutAt = 38};
    common::reportDbError(kInforme, paso, e);
  }
}

void FRMPRESUP::seleccionar() {
  const auto& lista = list("LST-MOVINV");
  const int i = lista.listIndex();
  // An index of -1 means that no row is chosen. The return leaves the earlier choice as it was, so
  // code that deselects must clear the fields itself, as ELIMINAR_REGISTRO does. The upper bound
  // covers a refill that failed between adding a row and storing its year.
  if (i < 0 || i >= static_cast<int>(anos_.size())) return;
  const std::string fila = lista.list(i);
  // The id in characters 106-116, after a name that may hold accents.
  seleccionado_ = std::stoull(common::posiciones(fila, 106, 11));
  anoSeleccionado_ = anos_[static_cast<std::size_t>(i)];
  text("TxtId").setText(std::to_string(seleccionado_));
  linkageFrmpresup().id = static_cast<long long>(seleccionado_);
}

void FRMPRESUP::nuevo() {
  // A new budget has id 0 and takes the year in the box, not that of any chosen row.
  auto& l = linkageFrmpresup();
  l.modo = "N";
  l.id = 0;
  l.ano = anoCaja();
  common::callForm(*this, "FRMPRESUPBAS");
}

void FRMPRESUP::MODIFICAR_REGISTRO() {
  // Zero stands for no choice, both here and in ELIMINAR_REGISTRO.
  if (seleccionado_ == 0) {
    msgBox("Debe Seleccionar un registro para edición", kTitulo, mb::kCritical);
    return;
  }
  auto& l = linkageFrmpresup();
  l.modo = "E";
  l.id = static_cast<long long>(seleccionado_);
  // The budget's own year: the box may have been changed since the list.
  l.ano = anoSeleccionado_;
  common::callForm(*this, "FRMPRESUPBAS");
}

void FRMPRESUP::ELIMINAR_REGISTRO() {
  if (seleccionado_ == 0) {
    msgBox("Debe Seleccionar un Registro", kTitulo, mb::kCritical);
    return;
  }
  if (msgBox("Está seguro de querer eliminar el registro seleccionado ? Una vez aceptado no hay "
             "retroceso.",
             kTitulo, mb::kYesNo + mb::kQuestion) != mb::kYes)
    return;
  // The header alone: its lines and their changes go with it in the
  // database (presup_cab's delete trigger), in the same statement.
  try {
    // The company is part of the condition, so an id belonging to another company deletes nothing.
    conexion_.execute("DELETE FROM presup_cab WHERE cab_id = ? AND empresa = ?",
                      {seleccionado_, empresa_});
  } catch (const data::DbError& e) {
    common::reportDbError("Elimina Registro", e);
    // After an error the row and the choice stay as they were, so the user can try again.
    return;
  }
  auto& lista = list("LST-MOVINV");
  // The row and its year are removed at the same index to keep the two in step: after row 1 of
  // three goes, the old row 2 is number 1 in both.
  const int i = lista.listIndex();
  lista.removeItem(i);
  anos_.erase(anos_.begin() + i);
  lista.setListIndex(-1);
  seleccionado_ = 0;
  anoSeleccionado_ = 0;
  text("TxtId").setText("");
}

// Without a chosen budget the id is 0, which the routines answer with
// nothing; an empty answer writes no file and the report program is started
// on the new name all the same.
void FRMPRESUP::IMPRIMIR_PRESUPUESTO(bool grafico) {
  // The chart has no monthly version, so the question is put only for the plain report.
  const bool mensual =
      !grafico && msgBox("Discrimina presupuesto mensual ?", "Teskal - Valida proceso",
                         mb::kYesNo + mb::kQuestion) == mb::kYes;
  const std::filesystem::path ruta = common::nombreArchivoInforme('R');
  if (ruta.empty()) {
    msgBox("No se pudo dar nombre al archivo de datos del informe", common::kTituloReportes,
           mb::kCritical);
    return;
  }
  // The two procedures return their text under different column names. The same name is later used
  // as the step in the error report.
  const char* columna = grafico ? "registro" : "presup_reg";
  const char* metodo = "OpenRS";
  // The chart's figures: a file of their own beside the data file, named
  // after it, which the data file names for the template.
  const std::filesystem::path figuras =
      ruta.parent_path() / (ruta.stem().string() + "_DATGRAPH.INS");
  // datgraph is created only for the chart; the plain report writes kwd alone.
  common::ArchivoInforme kwd, datgraph;
  const common::ArchivoDatosReporte::Formato formato{.ancho = 700, .separador = U'¬'};
  std::string error;
  // The files are opened at the first row; each row is written as it comes.
  auto abrir = [&] {
    // Any failure leaves its reason in error, which is shown at the end of the method.
    if (grafico && !datgraph.crear(figuras, formato, error)) return false;
    if (!kwd.crear(ruta, formato, error)) return false;
    kwd.plantilla(grafico ? "PRESUPGRAPH" : mensual ? "PRESUP01M" : "PRESUP01");
    // Only the file's name is written, without its folder, so the two files must stay side by
    // side.
    if (grafico) kwd.linea("@datgraph=" + figuras.filename().string());
    std::string nombre = linkageEmpresa().nombre.str() + linkageEmpresa().texto.str();
    // Cuts the trailing blanks of the fixed-width fields. If everything is blank, find_last_not_of
    // gives npos, adding 1 wraps to 0, and the whole text is erased.
    nombre.erase(nombre.find_last_not_of(' ') + 1);
    kwd.registro("EMPRESA", {nombre});
    const auto& o = linkageOtrosEmpresa();
    kwd.registro("NITEMPRESA", {o.nit.str() + "-" + o.dv.str()});
    return true;
  };
  bool escrito = false;
  try {
    data::Recordset rs;
    rs.openForwardOnly(
        conexion_,
        grafico ? "CALL sp_reporte_presupgraph(?, ?, '03')" : "CALL sp_reporte_presup1(?, ?)",
        {seleccionado_, empresa_});
    if (rs.eof()) {
      common::iniciarProgramaReportes(ruta.string(), arranque(*this));
      return;
    }
    BusyPointer ocupado;
    escrito = abrir();
    for (; escrito && !rs.eof(); rs.moveNext()) {
      // From here on an error is reported under the column's name and no longer as a failed
      // opening.
      metodo = columna;
      (grafico ? datgraph : kwd).linea(rs[columna].str());
    }
    // For the chart, the figures file must be finished before the data file that names it. If that
    // fails, the data file is not finished and the report program is not started.
    if (escrito) escrito = (!grafico || datgraph.terminar(error)) && kwd.terminar(error);
  } catch (const data::DbError& e) {
    common::reportDbError(metodo, e);
    return;
  }
  if (!escrito) {
    std::error_code ec;
    // The error code keeps remove from throwing; for the plain report there is no such file, and
    // that is not an error.
    std::filesystem::remove(figuras, ec);
    msgBox(error, common::kTituloReportes, mb::kCritical);
    return;
  }
  common::iniciarProgramaReportes(ruta.string(), arranque(*this));
}

}  // namespace teskal::budget

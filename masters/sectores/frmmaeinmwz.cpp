/*
 * Numbers new units in bulk for the marked zones and stores them through sp_graba_inm1. Opening
 * the form connects and fills the zone and model lists. Generating turns those choices and the
 * number and floor boxes into grid rows without touching the database, and the menu entry then
 * sends the rows to the server. The grid is the only link between the two steps: the save reads
 * zone, model and number from its cells, not from the boxes, so a box changed after generating has
 * no effect until the rows are generated again.
 */
#include "masters/sectores/frmmaeinmwz.h"

#include <cstdint>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "masters/sectores/inmuebles_listas.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"

namespace teskal::masters {

using common::parteItem;

using namespace forms;

namespace {

constexpr int kFondo = 0xF0F0F0;
// The working values of the generation keep their last eight digits.
constexpr std::int64_t kOchoDigitos = 100'000'000;
// A server warning (code word 1) is passed over; a missing table ends quietly.
constexpr common::DbErrorReport kInforme{.passOverCode1 = true, .silentMissingTable = true};

}  // namespace

// Builds the controls in code and wires the events. The names given here are the keys the other
// methods look controls up by, so a renamed control must be renamed there too; CBO-ZONA is a
// ListBox in this form and is reached with get<ListBox>, not combo().
FRMMAEINMWZ::FRMMAEINMWZ() : Form("FRMMAEINMWZ") {
  setCaption("Asistente creación inmuebles");
  setSize(760, 560);
  setResizable(false);
  setBackColor(kFondo);
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MnuSalvar", "Actualizar Tablas", "MNU-ARCHIVO");

  auto& titulo = add<Label>("LblTitulo", {14, 8, 500, 20});
  titulo.setCaption("Parámetros para generación automática de inmuebles");
  titulo.setFont({"Arial", 10, true});
  add<Label>("LBL-ZON", {14, 36, 80, 20}).setCaption("Zona");
  auto& zonas = add<ListBox>("CBO-ZONA", {100, 36, 300, 110});
  zonas.setMultiSelect(true);
  zonas.setCheckBoxes(true);
  zonas.setToolTip("Marque las zonas para las que desea generar inmuebles");
  // One numeric box with its label. The rectangle is the label's; the box goes 120 to its right,
  // so the label at 14 puts TxtIni at 134, in line with CBO-MODELO.
  struct Caja {
    const char* etiqueta;
    const char* caption;
    const char* caja;
    const char* tip;
    const char* inicial;
    Rect r;
  };
  // The floor boxes lie inside this frame by position only: their coordinates are the form's, so
  // moving the frame means moving them as well.
  add<Frame>("LBL-CAMBIO", {420, 30, 320, 120}).setCaption("Cambio de Pisos");
  for (const Caja& c : {
           Caja{"LBL-NUMINI",
                "Num Inicial",
                "TxtIni",
                "Desde qué número se generan inuebles",
                "1",
                {14, 156, 90, 22}},
           Caja{"LBL-NUMFIN",
                "Num Final",
                "TxtFin",
                "Hasta qué número se generan inuebles",
                "9999",
                {14, 181, 90, 22}},
           Caja{"LBL-PISOINI",
                "Piso Inicial",
                "TxtPINI",
                "Desde qué piso genera inmuebles",
                "1",
                {430, 52, 90, 22}},
           Caja{"LBL-PISOFIN",
                "Piso Final",
                "TxtPFIN",
                "Hasta qué piso se generan inuebles",
                "1",
                {430, 77, 90, 22}},
           Caja{"LBL-INCR",
                "Incr Num Inicial",
                "TxtPINC",
                "Incremento en la numeración inicial por cada piso hacia arriba",
                "",
                {430, 102, 90, 22}},
       }) {
    add<Label>(c.etiqueta, c.r).setCaption(c.caption);
    auto& caja = add<TextBox>(c.caja, {c.r.left + 120, c.r.top, 100, 22});
    // Eight positions, as many digits as GENERAR_INMUEBLES keeps of each box.
    caja.setNumeric("ZZZZZZZZ");
    caja.setAlignment(Align::Right);
    caja.setToolTip(c.tip);
    caja.setText(c.inicial);
  }
  add<Label>("LBL-MOD", {14, 206, 90, 22}).setCaption("Modelo");
  add<ComboBox>("CBO-MODELO", {134, 206, 606, 22})
      .setToolTip("Seleccione del maestro el modelo de inmueble");
  add<CommandButton>("CMD-GEN", {560, 236, 180, 28}).setCaption("Generar inmuebles");
  auto& marco = add<Label>("CmStatic3", {14, 270, 400, 18});
  marco.setCaption("Inmuebles sugeridos para creación");
  marco.setFont({"Arial", 9, true});
  auto& tab = add<Grid>("TABMOV", {14, 290, 726, 220});
  tab.setCols(4);
  tab.setRows(1);
  tab.setFixedRows(1);
  tab.setFixedCols(0);
  const char* titulos[] = {"Código", "Zona", "Modelo", "Número"};
  const int anchos[] = {1485, 885, 6000, 1410};
  for (int c = 0; c < 4; ++c) {
    tab.setTextMatrix(0, c, titulos[c]);
    tab.setColWidth(c, anchos[c]);
  }
  tab.setColFormat(3, "#,###");

  on(Event::Opened, &FRMMAEINMWZ::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-GEN", Event::Click, &FRMMAEINMWZ::GENERAR_INMUEBLES);
  on("MnuSalvar", Event::Click, &FRMMAEINMWZ::ACTUALIZAR_TABLAS);
  // Cells cannot be typed over, so the save sends the rows just as they were generated.
  on("TABMOV", Event::BeforeEdit, [](EventArgs& e) { e.cancel = true; });
}

// Without a connection both lists stay unfilled. Each loader catches its own database error, so a
// failure in the zones still lets the models load.
void FRMMAEINMWZ::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  CARGAR_ZONAS();
  CARGAR_MODELOS();
}

void FRMMAEINMWZ::CARGAR_ZONAS() {
  try {
    cargarZonasInmuebles(conexion_, get<ListBox>("CBO-ZONA"), linkageEmpresa().codigo.value());
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Zonas", e);
  }
}

void FRMMAEINMWZ::CARGAR_MODELOS() {
  try {
    cargarModelosInmuebles(conexion_, combo("CBO-MODELO"), linkageEmpresa().codigo.value());
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Modelos", e);
  }
}

// Fills the grid by zone, then floor, then unit. Numbers 101 to 104, floors 1 to 3 and increment
// 100 give 3 x 4 = 12 rows per marked zone, the third floor running from 301 to 304.
void FRMMAEINMWZ::GENERAR_INMUEBLES() {
  const std::string modelo = combo("CBO-MODELO").text();
  auto leer = [this](const char* caja) -> std::int64_t {
    records::Digits<8> d;
    d = text(caja).value();
    return static_cast<std::int64_t>(d.value());
  };
  const std::int64_t inicial = leer("TxtIni"), final = leer("TxtFin");
  const std::int64_t primerPiso = leer("TxtPINI"), ultimoPiso = leer("TxtPFIN");
  const std::int64_t incremento = leer("TxtPINC");
  // Both ends count: 101 to 104 is 4 units, and floors 1 to 1 is one floor.
  const std::int64_t porPiso = std::abs(final - inicial + 1) % kOchoDigitos;
  const std::int64_t pisos = std::abs(ultimoPiso - primerPiso + 1) % kOchoDigitos;
  auto& tab = grid("TABMOV");
  // Drops the earlier proposal, so a second run replaces its rows instead of adding to them.
  tab.setRows(1);
  const auto& zonas = get<ListBox>("CBO-ZONA");
  std::vector<std::string> marcadas;
  for (int z = 0; z < zonas.listCount(); ++z)
    if (zonas.selected(z)) marcadas.push_back(parteItem(zonas.list(z), 81, 5));
  // Sized once before filling, header included: two zones of 12 rows need 25.
  tab.setRows(1 + static_cast<int>(marcadas.size() * pisos * porPiso));
  int fila = 1;
  // The row counter runs on across zones and floors. The number wraps at eight digits, and with
  // increment 0 each floor repeats the first one's numbers.
  for (const std::string& zona : marcadas) {
    for (std::int64_t p = 0; p < pisos; ++p) {
      for (std::int64_t u = 0; u < porPiso; ++u, ++fila) {
        tab.setTextMatrix(fila, 1, records::Text<5>(zona).trimmed());
        tab.setTextMatrix(fila, 2, modelo);
        tab.setTextMatrix(
            fila, 3,
            std::to_string(((inicial + p * incremento) % kOchoDigitos + u) % kOchoDigitos));
      }
    }
  }
}

// One sp_graba_inm1 per row, all in one unit of work: a failure stores no
// row, so a retry stores each once; the codes are written after the commit.
void FRMMAEINMWZ::ACTUALIZAR_TABLAS() {
  auto& tab = grid("TABMOV");
  const auto empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  const std::string usuario = linkageUsuario().usuario.trimmed();
  std::vector<std::string> codigos;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // One slot per data row, empty until the server answers: grid row i uses slot i - 1, because
      // row 0 is the header.
      codigos.assign(static_cast<std::size_t>(tab.rows() - 1), std::string());
      for (int i = 1; i < tab.rows(); ++i) {
        records::Digits<8> numero;
        numero = tab.value(i, 3).abs();
        try {
          // The arguments follow the order of FRMMAEINM1's save. The empty code asks for a new
          // unit, owner and tenant go as 0, and the model cell holds the whole list text, whose
          // first five characters are the code.
          data::Recordset rs(
              conexion_, "CALL sp_graba_inm1(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
              {empresa, std::string(), records::Text<5>(tab.textMatrix(i, 1)).trimmed(),
               static_cast<std::int64_t>(numero.value()),
               records::Text<5>(tab.textMatrix(i, 2)).trimmed(), std::string(), std::string(),
               std::string("0"), std::string("0"), std::string(), std::string(), std::string(),
               std::string(), usuario});
          // An answer without a row is not an error here; that unit's code stays blank in the
          // grid.
          if (!rs.eof())
            codigos[static_cast<std::size_t>(i - 1)] =
                records::Text<20>(rs["nuevo_id"].str()).trimmed();
        } catch (const data::DbError& e) {
          // A passed-over warning leaves this row's slot as it is and the loop goes on to the next
          // row. Anything else is thrown again, because the exception has to leave the unit of
          // work for the earlier rows to be rolled back.
          if (common::dbErrorCourse(kInforme, e) != common::DbErrorCourse::GoOn) throw;
        }
      }
    });
  } catch (const data::DbError& e) {
    // The same rules apply as inside the loop, so a missing table shows no message. The return
    // keeps the form open with its rows, ready for another try.
    common::reportDbError(kInforme, "sp_graba_inm", e);
    return;
  }
  for (int i = 1; i < tab.rows(); ++i) tab.setTextMatrix(i, 0, codigos[i - 1]);
  msgBox("Se han generado los inmuebles correctamente", common::kTituloBaseDatos, mb::kInformation);
  close();
}

}  // namespace teskal::masters

#include "erp/herramientas/frmbortmp.h"

#include <cctype>
#include <cstdint>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/session/user_id.h"
#include "erp/erp_forms.h"
#include "erp/herramientas/correccion_comprobante.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"

namespace teskal::erp {

using namespace forms;

namespace {

constexpr GridColumn kColumnas[] = {
    {"Módulo", 795, "", false, Align::Left},
    {"Usuario", 1500, "", false, Align::Left},
    {"Tipo Comp", 900, "", false, Align::Left},
    {"Num.Comp.", 1995, "", false, Align::Right},
    {"Fecha Comp", 1200, "", false, Align::Center},
    {"Fecha-Hora Creación", 1995, "", false, Align::Center},
    {"ID", 1005, "", false, Align::Right},
    {"Empresa", 1005, "", false, Align::Right},
    {"Borrar", 600, "", false, Align::Center},
};
constexpr int kColId = 6;
constexpr int kColEmpresa = 7;
constexpr int kColBorrar = 8;

// A cell read as a number: its whole part without sign (a text that is no
// number is 0).
std::uint64_t enteroDeCeldaTmp(const std::string& texto) {
  std::uint64_t n = 0;
  std::size_t i = texto.find_first_not_of(" +-");
  for (; i < texto.size() && std::isdigit(static_cast<unsigned char>(texto[i])); ++i)
    n = n * 10 + static_cast<std::uint64_t>(texto[i] - '0');
  return n;
}

// The mark: the last digit of the cell's whole part, so -1 removes as 1 does.
int cifraDeMarca(const std::string& texto) {
  return static_cast<int>(enteroDeCeldaTmp(texto) % 10);
}

}  // namespace

FRMBORTMP::FRMBORTMP() : Form("FRMBORTMP") {
  setLibrary(kLibrary);
  setCaption("Eliinación de Comprobantes Temporales Generados");
  setIcon("ICOCTB");
  setSize(760, 420);
  add<PictureButton>("AMCButton1", {10, 8, 140, 34}).setCaption("Actualizar Tablas");
  add<CommandButton>("CmdF5", {156, 12, 40, 26}).setCaption("F5");
  auto& titulo = add<Label>("CmStatic1", {10, 50, 740, 20});
  titulo.setCaption("REGISTROS ACTIVOS EN TEMPORALES DE INTERCAMBIO");
  auto& g = add<Grid>("VSFLEXTMP", {10, 74, 740, 336});
  g.setToolTip("Marque el/los registros que desea eliminar por caidas inesperadas del sistema");
  on(Event::Opened, &FRMBORTMP::abrir);
  on(Event::Closed, &FRMBORTMP::cerrar);
  on("AMCButton1", Event::Click, [this] {
    PROCESAR_BORRADO_TEMPORALES();
    CARGAR_TEMPORALES();
  });
  on("CmdF5", Event::Click, &FRMBORTMP::CARGAR_TEMPORALES);
  // "Empresa" and "Borrar" may be changed; the pass reads only "ID" and
  // "Borrar".
  on("VSFLEXTMP", Event::BeforeEdit, [](EventArgs& e) {
    if (e.col < kColEmpresa) e.cancel = true;
  });
}

void FRMBORTMP::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  auto& g = grid("VSFLEXTMP");
  g.setFixedCols(0);
  setColumns(g, kColumnas);
  g.setEditable(true);
  for (int c = 0; c < g.cols(); ++c) g.setColEditable(c, c >= kColEmpresa);
  g.setColHidden(kColId, true);
  g.setColType(kColBorrar, Grid::ColType::CheckBox);
  CARGAR_TEMPORALES();
}

void FRMBORTMP::cerrar() { conexion_.close(); }

// Every company's and user's headers, in the order the server returns them;
// the mark is the server's: a capture begun on an earlier day than its clock.
void FRMBORTMP::CARGAR_TEMPORALES() {
  setMousePointer(11);
  auto& g = grid("VSFLEXTMP");
  g.setRows(1);
  std::string columna = "tmp_modulo";
  try {
    // tmp_hoy: when the capture began; both dates as the installation's
    // date order lists them (fechaListada).
    data::Recordset rs(conexion_,
                       "SELECT tmp_id, tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, "
                       "tmp_numero, tmp_fecha, tmp_hoy, IF(DATE(tmp_hoy) < CURDATE(), 1, 0) AS "
                       "tmp_borrar FROM tmp_cabeza");
    for (; !rs.eof(); rs.moveNext()) {
      const int fila = g.rows();
      g.setRows(fila + 1);
      // Each text at most its field's width.
      const struct {
        const char* nombre;
        int col;
        std::size_t ancho;
      } campos[] = {{"tmp_modulo", 0, 5},   {"tmp_usuario", 1, 20}, {"tmp_comp", 2, 5},
                    {"tmp_numero", 3, 20},  {"tmp_fecha", 4, 10},   {"tmp_hoy", 5, 20},
                    {"tmp_id", kColId, 11}, {"tmp_empresa", 7, 9},  {"tmp_borrar", kColBorrar, 1}};
      for (const auto& c : campos) {
        columna = c.nombre;
        const bool fecha = c.col == 4 || c.col == 5;
        g.setTextMatrix(
            fila, c.col,
            fecha ? fechaListada(rs, c.nombre, c.ancho) : rs[c.nombre].str().substr(0, c.ancho));
      }
    }
  } catch (const data::DbError& e) {
    common::reportDbError(columna, e);
  }
  setMousePointer(0);
}

// Each ticked header in a unit of its own, whatever its day or user; the form
// names tmp_cabeza only (the work rows keyed by the header go with it by the
// schema's cascade): the mark of today's captures starts clear. A
// user writes only in the companies it may enter (an administrator in
// every one): a ticked header of another company stays, and is listed again.
// A header gone meanwhile deletes nothing.
void FRMBORTMP::PROCESAR_BORRADO_TEMPORALES() {
  setMousePointer(11);
  auto& g = grid("VSFLEXTMP");
  const auto& usuario = linkageUsuario();
  try {
    for (int fila = 1; fila < g.rows(); ++fila) {
      if (cifraDeMarca(g.textMatrix(fila, kColBorrar)) != 1) continue;
      const std::uint64_t id = enteroDeCeldaTmp(g.textMatrix(fila, kColId));
      data::runUnitOfWork(conexion_, [&](data::Transaction&) {
        {
          data::Recordset rs(
              conexion_,
              "SELECT 1 FROM tmp_cabeza c WHERE c.tmp_id = ? AND (? = 'A' OR EXISTS (SELECT 1 "
              "FROM usu_permisos p WHERE p.empresa = c.tmp_empresa AND p.op_tipo = 'emp' AND "
              "p.id = ?))",
              {id, usuario.tipo.str(), common::normalUserId(usuario.usuario.str())});
          if (rs.eof()) return;
        }
        conexion_.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {id});
      });
    }
  } catch (const data::DbError& e) {
    common::reportDbError("tmp_borrar", e);
  }
  setMousePointer(0);
}

}  // namespace teskal::erp

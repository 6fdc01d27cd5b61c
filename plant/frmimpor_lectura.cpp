// The reading of a batch plant's workbook into the import grid: one grid
// column per header of the first row, six of the system's own after
// "NombreFormula"; the "Realizado" rows whose remission the company has not
// imported yet, each with the product named by its formula and the values
// kept for it provisionally.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/spreadsheet/control_hoja.h"
#include "common/spreadsheet/elegir_libro.h"
#include "common/spreadsheet/hoja_calculo.h"
#include "common/text/text_routines.h"
#include "plant/frmimpor.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"

namespace teskal::plant {

using namespace forms;

namespace {

constexpr std::array<const char*, 6> kPropias = {"CodigoTeskal", "TipoTeskal",  "Hora Salida",
                                                 "Hora Llegada", "Hora Inicio", "Hora Fin"};

// The plant's working columns, read but not shown.
bool oculta(const std::string& h) {
  if (h == "DescripcionFormula") return true;
  for (const char* p : {"T", "Dif", "Name", "Adi", "Dp", "Pre", "Hume", "Abso", "dp", "Asen"})
    if (h.rfind(p, 0) == 0) return true;
  return false;
}

long long empresaLectura() { return static_cast<long long>(linkageEmpresa().codigo.value()); }

// A header as compared: its first 500 characters without trailing blanks,
// case and accents as written.
std::string encabezado(const common::HojaCalculo& hoja, int c) {
  return common::cortar(hoja.texto(1, c), 500);
}

}  // namespace

void FRMIMPOR::leerLibro() {
  const std::string ruta =
      common::elegirLibroExcel("Archivos para Importación Excel a Teskal Producción", archivo_);
  if (ruta.empty()) return;
  auto& excel = get<common::ControlHoja>("Excel1");
  // Excel1 lets the workbook go on every way out.
  // The loading flag stands from before the workbook is opened to the end
  // of the reading, however it ends.
  struct Cierre {
    common::ControlHoja& excel;
    bool& ocupado;
    ~Cierre() {
      excel.cerrar();
      ocupado = false;
    }
  } cierre{excel, ocupado_};
  BusyPointer espera;
  ocupado_ = true;
  // A workbook that cannot be opened leaves everything as it was, silently.
  if (!excel.abrir(ruta)) return;
  encabezados(excel.hoja());
  filas(excel.hoja());
}

// The header scan rebuilds the grid from the workbook's headers. The map
// keeps what an earlier reading set for a header this workbook lacks, but
// for the workbook columns of "BatchStatus" and "Remision".
void FRMIMPOR::encabezados(const common::HojaCalculo& hoja) {
  Columnas m = columnas_;
  m.libroEstado = 0;
  m.libroRemision = 0;
  std::vector<std::string> titulos;
  bool conFormula = false;  // this workbook's own "NombreFormula"
  for (int c = 1;; ++c) {
    const std::string h = encabezado(hoja, c);
    if (h.empty()) break;
    const int k = static_cast<int>(titulos.size());
    titulos.push_back(h);
    m.ultimaLibro = c;
    if (h == "BatchStatus") m.libroEstado = c;
    if (h == "Id") m.id = k;
    if (h == "Fecha") m.fecha = k;
    if (h == "Hora") m.hora = k;
    if (h == "NIT") m.nit = k;
    if (h == "idCliente") m.idCliente = k;
    if (h == "IdMixer") m.idMixer = k;
    if (h == "MetrosCubicos") m.metros = k;
    if (h == "Remision") {
      m.libroRemision = c;
      m.remision = k;
    }
    // Every "NombreFormula" gets its six columns; the last is the one read.
    if (h == "NombreFormula") {
      conFormula = true;
      m.libroFormula = c;
      m.codigo = k + 1;
      m.tipo = k + 2;
      m.salida = k + 3;
      m.llegada = k + 4;
      m.inicio = k + 5;
      m.fin = k + 6;
      for (const char* p : kPropias) titulos.push_back(p);
    }
  }
  columnas_ = m;
  auto& g = grid("TABMOV");
  g.setRows(1);
  g.setCols(static_cast<int>(titulos.size()));
  for (int k = 0; k < g.cols(); ++k) {
    g.setHeader(k, titulos[k]);
    g.setColFormat(k, "");
    g.setColHidden(k, (!conFormula || k < m.codigo || k > m.fin) && oculta(titulos[k]));
  }
  // The six added columns and their hour formats only where this workbook
  // names its formula: positions an earlier reading left are not this grid's.
  if (conFormula)
    for (int k : {m.salida, m.llegada, m.inicio, m.fin}) g.setColFormat(k, "#0:00");
  g.setRow(0);
}

// The data pass, up to the first row whose first cell is blank.
void FRMIMPOR::filas(const common::HojaCalculo& hoja) {
  auto& g = grid("TABMOV");
  const auto& m = columnas_;
  std::map<std::string, std::pair<std::string, std::string>> productos;  // formula: code, type
  const char* paso = "SACAR-FAB-IMPORTA";
  try {
    // Without a remission or a status column no row is taken.
    const bool leibles = m.libroRemision > 0 && m.libroEstado > 0;
    for (int r = 2; leibles && !common::enBlanco(common::primeros(hoja.texto(r, 1), 500)); ++r) {
      const std::string remision = common::cortar(hoja.texto(r, m.libroRemision), 25);
      label("LblRem").setCaption(remision);
      // Imported already (marked by its first 20 characters, as the run
      // marks it), then not finished: skipped, in this order.
      paso = "SACAR-FAB-IMPORTA";
      bool importada = false;
      sinAviso([&] {
        importada =
            !data::Recordset(conexion_,
                             "SELECT 1 FROM movinv_fab_importa WHERE empresa = ? AND num = ?",
                             {empresaLectura(), common::cortar(remision, 20)})
                 .eof();
      });
      if (importada) continue;
      if (common::cortar(hoja.texto(r, m.libroEstado), 10) != "Realizado") continue;
      const int fila = g.rows();
      g.setRows(fila + 1);
      for (int c = 1, k = 0; c <= m.ultimaLibro; ++c, ++k) {
        g.setTextMatrix(fila, k, hoja.texto(r, c));
        if (c != m.libroFormula) continue;
        const std::string formula = common::cortar(hoja.texto(r, c), 500);
        auto p = productos.find(formula);
        if (p == productos.end()) {
          paso = "SACAR-COD-TESKAL";
          std::pair<std::string, std::string> v;
          sinAviso([&] {
            data::Recordset rs(conexion_,
                               "SELECT art_codigo, art_ubicacion FROM mae_productos WHERE "
                               "empresa = ? AND art_nombre = ? ORDER BY art_codigo LIMIT 1",
                               {empresaLectura(), formula});
            if (!rs.eof())
              v = {common::cortar(rs["art_codigo"].str(), 20),
                   common::cortar(rs["art_ubicacion"].str(), 20)};
          });
          p = productos.emplace(formula, v).first;
        }
        g.setTextMatrix(fila, m.codigo, p->second.first);
        g.setTextMatrix(fila, m.tipo, p->second.second);
        k += static_cast<int>(kPropias.size());
      }
      paso = "SACAR-TMP-XLS";
      sinAviso([&] { SACAR_TMP_XLS(fila); });
      g.setTopRow(fila);
    }
  } catch (const data::DbError& e) {
    common::reportDbError(kInformeImportacion, paso, e);
    return;
  }
  button("CMD-SALVAR").setEnabled(true);
}

// The values kept for the row by its id and remission; a kept code "NO"
// leaves the reading's.
void FRMIMPOR::SACAR_TMP_XLS(int fila) {
  const auto& m = columnas_;
  const auto id = Decimal::parse(common::recortar(celda(fila, m.id)));
  if (!id) return;
  data::Recordset rs(conexion_,
                     "SELECT codteskal, tipteskal, hor_sal, hor_ent, hor_ini, hor_fin FROM "
                     "tmp_fab_importa WHERE empresa = ? AND id_xls = ? AND num_rem = ?",
                     {empresaLectura(), id->abs().toInt64() % 1000000000,
                      common::cortar(celda(fila, m.remision), 25)});
  if (rs.eof() || common::sinBlancosFinales(rs["codteskal"].str()) == "NO") return;
  auto& g = grid("TABMOV");
  g.setTextMatrix(fila, m.codigo, rs["codteskal"].str());
  g.setTextMatrix(fila, m.tipo, rs["tipteskal"].str());
  g.setTextMatrix(fila, m.salida, rs["hor_sal"].str());
  g.setTextMatrix(fila, m.llegada, rs["hor_ent"].str());
  g.setTextMatrix(fila, m.inicio, rs["hor_ini"].str());
  g.setTextMatrix(fila, m.fin, rs["hor_fin"].str());
}

}  // namespace teskal::plant

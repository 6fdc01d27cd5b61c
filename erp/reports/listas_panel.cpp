/*
 * Fills the combo boxes of the reports form, one loader for each kind of list. A typical loader
 * clears its combo, adds a blank entry where the list allows one, then turns each row of a query
 * into text through an entrada function. Some loaders write to the same combo (CboTipoCom, CboZon,
 * CboSuc, CboCen), so the last one run decides what it holds. The fields from camposInformes steer
 * the loaders and must be set first; the year in them is written by the account and tax format
 * loaders and read by the budget one. Products and final warehouses depend on what another combo
 * shows.
 */
#include "erp/reports/listas_panel.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "erp/reports/frmreportes.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/os/paths.h"

namespace teskal::erp::reports {

namespace {

using forms::ComboBox;
using Entrada = std::function<std::string(const data::Recordset&)>;

// Read again at each call, so a loader uses the company the session holds at that moment. Queries
// filtered by company put "empresa = ?" first, so this value must be first in their list of
// values.
std::uint64_t empresa() { return linkageEmpresa().codigo.value(); }

// One operation of a loader: a failure the click passes over leaves what it
// would have set as it was, and the loader goes on with its next operation.
template <class Operacion>
void operacion(FrmReportes& f, Operacion&& op) {
  try {
    op();
  } catch (const data::DbError& e) {
    // Only database errors the form agrees to pass over stop here. The others go on to the caller
    // and end the loader, leaving in the combo the entries added so far.
    if (!f.pasaPorAlto(e)) throw;
  }
}

// Reads the rows into the list after what it holds; the hourglass only while
// there are rows to add, and always put back. A query passed over opened
// nothing: there is no row to add.
void leer(FrmReportes& f, ComboBox& lista, std::string_view sql,
          std::initializer_list<data::Value> valores, const Entrada& entradaDe,
          bool porPartes = false) {
  data::Recordset rs;
  operacion(f, [&] {
    // The loop below only moves forward and tests for the end, so a forward-only cursor is enough;
    // the product list asks for it.
    if (porPartes)
      rs.openForwardOnly(f.conexion(), sql, valores);
    else
      rs.open(f.conexion(), sql, valores);
  });
  if (rs.eof()) return;
  forms::BusyPointer reloj;
  while (!rs.eof()) {
    // Declared inside the loop so that it starts empty for each row. If building the entry fails
    // and the error is passed over, the row still adds a blank line instead of repeating the
    // previous row's text.
    std::string entrada;
    operacion(f, [&] { entrada = entradaDe(rs); });
    lista.addItem(entrada);
    operacion(f, [&] { rs.moveNext(); });
  }
}

std::string texto(const data::Recordset& rs, const char* c) { return rs[c].str(); }
std::uint64_t numero(const data::Recordset& rs, const char* c) {
  return static_cast<std::uint64_t>(rs[c].int64());
}

ComboBox& vaciar(FrmReportes& f, const char* nombre, bool conBlanco) {
  ComboBox& c = f.combo(nombre);
  c.clear();
  if (conBlanco) c.addItem("");
  return c;
}

// The table name is joined into the SQL because a name cannot be a bound parameter. It must stay a
// constant from the callers below, never text typed by the user.
void codigosNombres(FrmReportes& f, const char* lista, const char* tabla) {
  ComboBox& c = vaciar(f, lista, true);
  leer(
      f, c,
      "select cod, nombre as nom from " + std::string(tabla) + " where empresa = ? order by nombre",
      {empresa()}, [](const data::Recordset& rs) {
        return entrada::codigoNombre(texto(rs, "cod"), texto(rs, "nom"));
      });
}

void clasificaciones(FrmReportes& f, const char* lista, const char* tabla, const char* agrupar) {
  ComboBox& c = vaciar(f, lista, true);
  // The grouping entry goes in before the query runs, so it sits between the blank entry and the
  // first row. Without the mark "S" the rows follow the blank directly, one position earlier.
  if (camposInformes().marcaListaPrecios == "S") c.addItem(agrupar);
  leer(
      f, c,
      "select cod, nombre as nom from " + std::string(tabla) + " where empresa = ? order by nombre",
      {empresa()}, [](const data::Recordset& rs) {
        return entrada::clasificacion(texto(rs, "cod"), texto(rs, "nom"));
      });
}

// Shown as "name - code", the code cut to its significant length; the entry
// the reports read (code at 104, its levels at 127) stays out of sight.
void cuentas(FrmReportes& f, const char* condicion) {
  auto& campos = camposInformes();
  // The year is stored in the shared report fields, not just used in the query, so it stays there
  // after the list is filled.
  campos.ano = f.datePicker("DTPicker1").year();
  ComboBox& c = vaciar(f, "CboTipoCom", false);
  data::Recordset rs;
  // Opened outside operacion, unlike the queries in leer: a database error here reaches the caller
  // at once, with the combo already cleared.
  rs.open(f.conexion(),
          "select puc_cod, puc_nom, puc_desc from mae_puc where empresa = ? and puc_ano = ? and " +
              std::string(condicion) + " and puc_ma = 'aux' order by puc_nom",
          {empresa(), campos.ano.value()});
  if (rs.eof()) return;
  forms::BusyPointer reloj;
  for (; !rs.eof(); rs.moveNext()) {
    // The entry shown as it is; the reports read it back by the code.
    std::string e =
        entrada::cuenta(texto(rs, "puc_nom"), texto(rs, "puc_cod"), texto(rs, "puc_desc"));
    c.addNamed(e, e);
  }
}

// The voucher types each voucher family lists.
const char* condicionFamilia(const records::Text<5>& familia) {
  // The result is appended right after "where empresa = ?", so each condition starts with " and".
  // Those that join alternatives with "or" need their parentheses, or the company filter would
  // apply to the first alternative only.
  struct Fila {
    const char* familia;
    const char* condicion;
  };
  static const Fila kFilas[] = {
      {"CTB", " and com_ctb = true"},
      {"RDC", " and com_rdc = true"},
      {"CXP", " and com_cxp = true"},
      {"CDE", " and com_cde = true"},
      {"FAC",
       " and ( com_fac = true or mae_comprobantes.com_fac_tiponot = 'c' or "
       "mae_comprobantes.com_fac_tiponot = 'd' )"},
      {"INV", " and ( com_inv = true or com_fac = true or com_rem = true )"},
      {"VEN", " and ( com_cot = true or com_pedc = true or com_rem = true or com_fac = true )"},
      {"PED", " and com_pedc = true"},
      {"NOT", "  and ( com_fac_tiponot = 'c' or com_fac_tiponot = 'd' )"},
  };
  for (const Fila& f : kFilas)
    if (familia == f.familia) return f.condicion;
  // A family not in the table adds no condition, so all the company's voucher types are listed.
  return "";
}

// The folder of the label templates: REPORTES in the program folder, matched
// regardless of case.
std::filesystem::path carpetaPlantillas() {
  std::filesystem::path programa = linkagePathTeskal().ruta.trimmed();
  if (programa.empty()) programa = os::programFolder();
  std::error_code ec;
  // With the error code given, a folder that cannot be opened yields no entries instead of
  // throwing, and the function falls through to the default path at the end.
  for (const auto& e : std::filesystem::directory_iterator(programa, ec)) {
    std::string nombre = e.path().filename().string();
    // The character goes through unsigned char because toupper is undefined for negative values,
    // which accented bytes in a file name can produce.
    std::transform(nombre.begin(), nombre.end(), nombre.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // A plain file of that name is skipped; only a folder matches. The path returned keeps the
    // spelling found on disk, which matters where file names are case-sensitive.
    if (nombre == "REPORTES" && e.is_directory()) return e.path();
  }
  return programa / "REPORTES";
}

}  // namespace

void cargarTiposTercero(FrmReportes& f) {
  ComboBox& c = vaciar(f, "CboTipTer", true);
  leer(f, c, "select vinc_id as cod, vinc_nombre as nom from ref_tervinculos order by vinc_nombre",
       {}, [](const data::Recordset& rs) {
         return entrada::nombreCodigo(texto(rs, "nom"), texto(rs, "cod"));
       });
}

void cargarTiposComprobante(FrmReportes& f) {
  ComboBox& c = vaciar(f, "CboTipoCom", true);
  leer(f, c,
       "select com_cod as cod, com_nom as nom from mae_comprobantes where empresa = ?" +
           std::string(condicionFamilia(camposInformes().familiaComprobante)) + " order by com_nom",
       {empresa()}, [](const data::Recordset& rs) {
         return entrada::codigoNombre(texto(rs, "cod"), texto(rs, "nom"));
       });
}

void cargarEstados(FrmReportes& f) {
  ComboBox& c = vaciar(f, "CboEstado", true);
  for (const char* e : {"Todos", "Sin despachar, Sin Facturar", "Despachados Sin Facturar",
                        "Facturados", "Anulados"})
    c.addItem(e);
  c.select(1);
}

void cargarFormatosTributarios(FrmReportes& f) {
  auto& campos = camposInformes();
  // Reduces whatever was typed to a year of at most four digits: -2023.9 becomes 2023 and 12024
  // becomes 2024. The query below does not filter by it; the year is only left in the shared
  // fields.
  campos.ano = f.text("TxtAno").value().abs().truncate(0).toInt64() % 10000;
  ComboBox& c = vaciar(f, "CboTipoCom", false);
  // The label shows the version, or the year when the version is empty: format 1001 with version
  // 10 reads "1001 (ver-10)", and with no version and year 2023, "1001 (ver-2023)". The casts sort
  // by number, so format 220 comes before 1001, which text order would reverse.
  leer(f, c,
       "select mtc.trib_id, mtc.trib_formato, mtc.trib_version, mtc.trib_ano, mtc.trib_nombre, "
       "concat(rtrim(mtc.trib_formato),' (ver-',if(mtc.trib_version='',rtrim(mtc.trib_ano),"
       "rtrim(trib_version)),')') as msk_version from mae_trib_cab mtc where empresa = ? "
       "order by cast(mtc.trib_formato as unsigned), cast(mtc.trib_version as unsigned)",
       {empresa()}, [](const data::Recordset& rs) {
         return entrada::formatoTributario(texto(rs, "msk_version"), texto(rs, "trib_nombre"),
                                           numero(rs, "trib_id"), texto(rs, "trib_formato"),
                                           texto(rs, "trib_version"));
       });
}

void cargarCertificados(FrmReportes& f) {
  ComboBox& c = vaciar(f, "CboTipCer", false);
  for (const char* e : {"Renta", "IVA", "CREE", "ICA"}) c.addItem(e);
}

void cargarSucursales(FrmReportes& f) {
  const std::string propia = linkageDefaultInv().sucursal.trimmed();
  const bool administrador = linkageUsuario().tipo == "A";
  // A user tied to a branch gets no blank entry and so cannot leave the branch open, unless of
  // type "A". An administrator with a branch gets the blank, but the query still lists only that
  // branch.
  ComboBox& c = vaciar(f, "CboSuc", propia.empty() || administrador);
  std::string sql = "select cod, nombre as nom from mae_sucursales where empresa = ?";
  auto entradaDe = [](const data::Recordset& rs) {
    return entrada::codigoNombre(texto(rs, "cod"), texto(rs, "nom"));
  };
  // Counted after the optional blank entry, so comparing against it later tells whether the query
  // added any row.
  const int antes = c.listCount();
  if (propia.empty())
    leer(f, c, sql + " order by nombre", {empresa()}, entradaDe);
  else
    leer(f, c, sql + " and cod = ? order by nombre", {empresa(), propia}, entradaDe);
  // With no branch found, nothing is selected and the user records entry is not offered either.
  if (c.listCount() == antes) return;
  if (camposInformes().titulo == "Cierre de Ventas")
    c.addItem(entrada::codigoNombre("USR", "REGISTROS DE USUARIO"));
  c.select(1);
}

void cargarCentros(FrmReportes& f) { codigosNombres(f, "CboCen", "mae_centros"); }
void cargarProyectos(FrmReportes& f) { codigosNombres(f, "CboProy", "mae_proyectos"); }
void cargarZonas(FrmReportes& f) { codigosNombres(f, "CboZon", "mae_zonas"); }

// Shares CboZon with the zones, so loading either list replaces the other. The six entries are
// fixed text and need no query.
void cargarListasPrecio(FrmReportes& f) {
  ComboBox& c = vaciar(f, "CboZon", true);
  for (int i = 1; i <= 6; ++i) c.addItem("Lista " + std::to_string(i));
}

void cargarVendedores(FrmReportes& f) {
  ComboBox& c = vaciar(f, "CboVen", true);
  leer(f, c,
       "select ter_nit as cod, ter_nombre as nom from vtercerosvinc where vinc_nombre = "
       "'vendedor' order by nom",
       {}, [](const data::Recordset& rs) {
         return entrada::vendedor(texto(rs, "nom"), numero(rs, "cod"));
       });
}

void cargarBodegas(FrmReportes& f) {
  ComboBox& c = vaciar(f, "CboSuc", true);
  leer(f, c, "select cod, nombre as nom from mae_bodegas where empresa = ? order by nombre",
       {empresa()}, [](const data::Recordset& rs) {
         return entrada::bodega(numero(rs, "cod"), texto(rs, "nom"));
       });
}

void cargarBodegasFinales(FrmReportes& f) {
  std::uint64_t desde = 0;
  const std::string inicial = entrada::campo(f.combo("CboSuc").text(), 1, 4);
  // Any character that is not a digit resets the number, so leading blanks do no harm: "  12"
  // gives 12. An empty field gives 0, which lists the warehouses from the lowest code. The
  // starting warehouse must therefore be chosen before this loader runs.
  for (char d : inicial) desde = d >= '0' && d <= '9' ? desde * 10 + (d - '0') : 0;
  ComboBox& c = vaciar(f, "CboCen", true);
  leer(f, c,
       "select cod, nombre as nom from mae_bodegas where empresa = ? and cod >= ? order by cod",
       {empresa(), desde}, [](const data::Recordset& rs) {
         return entrada::bodega(numero(rs, "cod"), texto(rs, "nom"));
       });
}

// What the fixed position selects depends on the mark "S", since the grouping entry moves the
// families down by one.
void cargarFamilias(FrmReportes& f) {
  clasificaciones(f, "CboFam", "mae_prod_fam", "Agrupar solo Familias");
  f.combo("CboFam").select(2);
}
void cargarGrupos(FrmReportes& f) {
  clasificaciones(f, "CboGru", "mae_prod_gru", "Agrupar solo Grupos");
}
void cargarSubgrupos(FrmReportes& f) {
  clasificaciones(f, "CboSub", "mae_prod_sub", "Agrupar solo Subgrupos");
}

void cargarProductos(FrmReportes& f) {
  const std::string familia = entrada::campo(f.combo("CboFam").text(), 1, 20);
  const bool porCodigo = f.option("OptProdCod").value();
  ComboBox& c = vaciar(f, "CboProd", true);
  std::string sql =
      "select art_codigo as cod, art_nombre as nom from mae_productos where empresa = ?";
  if (!familia.empty()) sql += " and art_fam = ?";
  // The code breaks ties between products of the same name, so their order does not vary from one
  // load to the next.
  sql += porCodigo ? " order by art_codigo" : " order by art_nombre, art_codigo";
  auto entradaDe = [porCodigo](const data::Recordset& rs) {
    return porCodigo ? entrada::clasificacion(texto(rs, "cod"), texto(rs, "nom"))
                     : entrada::productoPorNombre(texto(rs, "nom"), texto(rs, "cod"));
  };
  // The number of values must match the placeholders: the family is bound only when its condition
  // was added above.
  if (familia.empty())
    leer(f, c, sql, {empresa()}, entradaDe, true);
  else
    leer(f, c, sql, {empresa(), familia}, entradaDe, true);
}

void cargarCajas(FrmReportes& f) { cuentas(f, "puc_cod like '1105%' and puc_tipo_caja = 1"); }
void cargarBancos(FrmReportes& f) {
  // The parentheses keep the "or" inside the surrounding filters. Without them, "and" would bind
  // first and the 1120 accounts of every company and year would enter the list.
  cuentas(f, "( puc_cod like '1110%' or puc_cod like '1120%' ) and puc_tipo_banco = 1");
}

// Uses the year already in the shared fields and does not set it, so another step must have stored
// it before.
void cargarPresupuestos(FrmReportes& f) {
  ComboBox& c = vaciar(f, "CboTipoCom", false);
  leer(f, c, "SELECT * FROM presup_cab WHERE empresa = ? AND presup_ano = ? ORDER BY presup_nom",
       {empresa(), camposInformes().ano.value()}, [](const data::Recordset& rs) {
         return entrada::presupuesto(numero(rs, "cab_id"), texto(rs, "presup_nom"));
       });
}

void cargarPlantillasBarras(FrmReportes& f) {
  auto& archivos = f.fileList("FilFormato");
  archivos.setFolder(carpetaPlantillas().string());
  archivos.refresh();
  ComboBox& c = f.combo("CboFormato");
  // The names are copied into the combo while the file list still points at the templates; only
  // afterwards is its folder set to the program folder.
  for (const std::string& nombre : archivos.items()) c.addItem(nombre);
  std::filesystem::path programa = linkagePathTeskal().ruta.trimmed();
  if (programa.empty()) programa = os::programFolder();
  archivos.setFolder(programa.string());
}

}  // namespace teskal::erp::reports

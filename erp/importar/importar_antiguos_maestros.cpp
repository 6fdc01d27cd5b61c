// The older system's chart of accounts (CUENTAS.ASC, 171 characters) and
// third parties (TERCEROS.ASC, 330 characters), one unit of work a record; a
// key already stored is passed over and its row kept.
#include <cstring>
#include <optional>
#include <string>

#include "common/maestro/grabar_tercero.h"
#include "erp/importar/archivo_antiguo.h"
#include "erp/importar/importaciones.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"

namespace teskal::erp {

using importar::Registro;

namespace {

constexpr const char* kTituloMaestros = "Archivos del sistema anterior";

// A legacy account code as the chart keeps it: ten characters, blanks as
// "0", widened to twenty with "0".
std::string cuentaAncha(const Registro& r, std::size_t desde) {
  std::string c = r.bytes.substr(desde - 1, 10);
  for (char& ch : c)
    if (ch == ' ') ch = '0';
  return c + std::string(10, '0');
}

// The year of the run from the menu's date box, its text read as a number: a
// date as the box shows it ("2030/04/02") is the number its digits make. The
// whole part, without sign, kept to its last eight digits (zeros in front
// when shorter), is the date year first, so its first four are the year
// (20240402 gives 2024, 2024 gives 0). None when the text is no number.
std::optional<int> anoDeLaCaja(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  std::size_t i = t.find_first_not_of(' ');
  if (i == std::string::npos) return std::nullopt;
  if (t[i] == '-' || t[i] == '+') ++i;
  std::string cifras;
  bool fecha = false, decimales = false, alguna = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      if (!decimales) cifras += c;
      alguna = true;
    } else if (c == '.' && !decimales && !fecha) {
      decimales = true;
    } else if (c == '/' && !decimales && alguna) {
      fecha = true;  // the date's separators stand between its digits
    } else {
      return std::nullopt;
    }
  }
  if (!alguna || (fecha && t.back() == '/')) return std::nullopt;
  if (cifras.size() > 8) cifras = cifras.substr(cifras.size() - 8);
  cifras.insert(0, 8 - cifras.size(), '0');
  return std::stoi(cifras.substr(0, 4));
}

struct CiudadAntigua {
  const char* nombres[3];
  const char* depto;
  const char* muni;
};

// The cities the older system wrote, by their DANE department and municipality.
constexpr CiudadAntigua kCiudades[] = {
    {{"ANTIOQUIA"}, "05", "154"},
    {{"ARMENIA", "Armenia"}, "63", "001"},
    {{"BARRANQUILLA", "Barranquilla"}, "08", "001"},
    {{"BOGOTA", "Bogota", "SANTAFE DE BOGOTA"}, "11", "001"},
    {{"BUCARAMANGA", "Bucaramanga"}, "68", "001"},
    {{"CALI", "Cali"}, "76", "001"},
    {{"Cartagena"}, "13", "001"},
    {{"Chia"}, "25", "175"},
    {{"Duitama"}, "15", "238"},
    {{"ENVIGADO"}, "05", "266"},
    {{"GIRARDOT"}, "25", "307"},
    {{"IBAGUE", "Ibague"}, "73", "001"},
    {{"MANIZALES"}, "17", "001"},
    {{"MEDELLIN", "Medellin"}, "05", "001"},
    {{"PEREIRA", "Pereira"}, "66", "001"},
    {{"Pasto"}, "52", "001"},
    {{"Popayan"}, "19", "001"},
    {{"SAN GIL"}, "68", "679"},
    {{"SOGAMOSO", "Sogamoso"}, "15", "759"},
    {{"Tunja"}, "15", "001"},
    {{"VILLAVICENCIO", "Villavicencio"}, "50", "001"},
    {{"Valledupar"}, "20", "001"},
    {{"Yopal"}, "85", "001"},
};

// The city's codes; none when it is not in the table.
const CiudadAntigua* ciudadAntigua(std::string nombre) {
  const std::pair<const char*, const char*> normales[] = {
      {"Bogot", "Bogota"}, {"Ibagu", "Ibague"}, {"Demel", "Medellin"}};
  for (const auto& [inicio, nombreNormal] : normales)
    if (nombre.compare(0, 5, inicio) == 0) {
      nombre = nombreNormal;
      break;
    }
  for (const CiudadAntigua& c : kCiudades)
    for (const char* n : c.nombres)
      if (n && nombre == n) return &c;
  return nullptr;
}

}  // namespace

// The accounts go to the year of the menu's date, read only when the file
// has a record; every other column, audit ones included, keeps the table's
// default.
void importarCuentasAntiguas(forms::Form& menu) {
  importar::Marco marco(menu, kTituloMaestros);
  if (!marco.empezarAntiguo(importar::Marco::Contador::NoToca)) return;
  std::vector<Registro> registros;
  if (!importar::leerArchivo("CUENTAS.ASC", 171, registros)) return;
  if (registros.empty()) {
    marco.terminar();
    return;
  }
  // A date that does not read as a number stops the import before anything
  // is written.
  const std::optional<int> ano = anoDeLaCaja(menu.text("TxtFecha").text());
  if (!ano) return;
  for (const Registro& r : registros) {
    marco.mostrarFila(r.linea);
    const bool seguir =
        marco.grabar("ALMACENAR-CUENTA", r.linea, [&](data::Transaction& tx, std::string&) {
          const std::string cod = cuentaAncha(r, 1);
          if (!data::Recordset(
                   tx.connection(),
                   "SELECT 1 FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND puc_cod = ?",
                   {marco.empresa(), *ano, cod})
                   .eof())
            return;
          const char g = r.letra(72), gyp = r.letra(93);
          tx.connection().execute(
              "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, "
              "puc_gru, "
              "puc_grugyp, puc_ma, puc_ter, puc_doc, puc_suc, puc_cen, puc_proy) VALUES (?, ?, ?, "
              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
              {marco.empresa(), *ano, cod, cuentaAncha(r, 11), r.campoEntero(21, 50, 150),
               r.letra(71) == 'D' ? "Deb" : "Cre",
               g == 'B'   ? "Bal"
               : g == 'G' ? "GyP"
                          : "Otr",
               gyp == 'A'   ? "Bru"
               : gyp == 'B' ? "Ope"
                            : "Net",
               r.letra(73) == 'M' ? "May" : "Aux", r.letra(94) == 'Y' ? 1 : 0,
               r.letra(95) == 'Y' ? 1 : 0, r.letra(97) == 'Y' ? 1 : 0, r.letra(96) == 'Y' ? 1 : 0});
        });
    if (!seguir) return;
  }
  marco.terminar();
}

void importarTercerosAntiguos(forms::Form& menu) {
  importar::Marco marco(menu, kTituloMaestros);
  if (!marco.empezarAntiguo()) return;
  std::vector<Registro> registros;
  if (!importar::leerArchivo("TERCEROS.ASC", 330, registros)) return;
  long agregados = 0;
  for (const Registro& r : registros) {
    const bool seguir =
        marco.grabar("ALMACENAR-TERCERO", r.linea, [&](data::Transaction& tx, std::string&) {
          const auto nit = static_cast<std::uint64_t>(r.cifras(1, 12, 0).toInt64());
          if (nit == 0)
            throw importar::RechazoFila("El registro no tiene número de identificación");
          if (!data::Recordset(tx.connection(), "SELECT 1 FROM mae_terceros WHERE TER_NIT = ?",
                               {nit})
                   .eof())
            return;
          const bool juridica = r.letra(14) == 'J';
          // The texts go as their whole fields, trailing blanks included, as
          // the older system kept them; every column holds its field.
          const std::string nombre = r.campoEntero(15, 50, 50);
          const CiudadAntigua* c = ciudadAntigua(r.campo(115, 20));
          common::FilaTercero t;
          t.nit = nit;
          t.conNombre = false;  // the row keeps the table's default display name
          t.columnas = {{"TER_DV", r.cifras(13, 1, 0)},
                        {juridica ? "TER_RSOCIAL" : "TER_1APELLIDO", nombre},
                        {"TER_CLASE_NIT", juridica ? "31" : "13"},
                        {"TER_DIR", r.campoEntero(65, 30, 30)},
                        {"TER_TEL", r.campoEntero(95, 20, 20)},
                        {"TER_PAIS", "169"},
                        {"TER_DEPTO", c ? c->depto : "  "},
                        {"TER_MUNI", c ? c->muni : "   "},
                        {"TER_EMAIL", r.campoEntero(135, 50, 50)},
                        {"TER_ZON", r.campoEntero(209, 4, 4)},
                        {"TER_VENDEDOR", r.cifras(213, 12, 0)},
                        {"TER_DIAS_CREDITO", r.cifras(239, 2, 0)},
                        {"TER_REGIMEN", r.campo(245, 1)},
                        {"TER_GRANCONTRIBUYENTE", r.letra(246) == 'Y' ? 1 : 0}};
          // A city not in the table leaves the codes blank, at their widths;
          // the row is added.
          common::grabarTercero(tx, t, {});
          marco.mostrarFila(++agregados);
        });
    if (!seguir) return;
  }
  marco.terminar();
}

}  // namespace teskal::erp

/*
 * Builds the shared part of the class forms from one table, kCamposClase, which also drives the
 * enabling of the accounts, the showing of a row and the SQL of the save, so box and column stay
 * paired. declararComunes lays the controls out with the measures of the derived form; on opening,
 * abrir connects, takes the request, calls alAbrir and shows the row in mode "E". ChkCtb then
 * turns the accounts on or off. SALVAR_REGISTRO writes the row, and resultado_ stays blank until
 * that has succeeded.
 */
#include "masters/productos/clase_producto.h"

#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/orden_tabulacion.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::masters {

using namespace forms;

namespace {

constexpr int kFondoClase = 0xF0F0F0;
constexpr int kGris = 0xE6E6E6;  // a switched-off box, and LBL-GAS
constexpr int kVentana = 0xFFFFFF;

// In the order the panels are visited (not the order on screen).
const std::vector<CampoCuenta> kCamposClase = {
    {"LBL-GAS", "TXT-GAS", "puc_compra", "Compras", 1, 1, 1},
    {"LBL-DEV-C", "TXT-DEV-C", "puc_cdev", "Devoluciones", 1, 1, 2},
    {"LBL-DES-C", "TXT-DES-C", "puc_cdes", "Descuentos", 1, 1, 3},
    {"LBL-RFTE-C", "TXT-RFTE-C", "puc_ret_renta", "R/Fte Compras", 1, 2, 1},
    {"LBL-RIVA-C", "TXT-RIVA-C", "puc_ret_iva", "R/Fte IVA", 1, 2, 2},
    {"LBL-RIVA-C-RS", "TXT-RIVA-C-RS", "puc_ret_iva_rs", "R/Fte IVA RS", 1, 3, 1},
    {"LBL-RICA-C", "TXT-RICA-C", "puc_ret_ica", "R/Fte ICA", 1, 2, 3},
    {"LBL-ING", "TXT-ING", "puc_ingreso", "Ingresos", 2, 1, 1},
    {"LBL-MAN", "TXT-MAN", "puc_vman", "Mandato", 2, 4, 1},
    {"LBL-DEV", "TXT-DEV", "puc_vdev", "Devoluciones", 2, 1, 2},
    {"LBL-DES", "TXT-DES", "puc_vdes", "Descuentos", 2, 1, 3},
    {"LBL-INV", "TXT-INV", "puc_inv", "Inventarios", 2, 2, 1},
    {"LBL-COS", "TXT-COS", "puc_cos", "Costo Ventas", 2, 2, 2},
    {"LBL-RFTE", "TXT-RFTE", "puc_ant_renta", "R/Fte Renta", 2, 3, 1},
    {"LBL-RIVA", "TXT-RIVA", "puc_ant_iva", "R/Fte IVA", 2, 3, 2},
    {"LBL-RICA", "TXT-RICA", "puc_ant_ica", "R/Fte ICA", 2, 3, 3},
    {"LBL-MP", "TXT-MP", "puc_fab_mp", "Materia Prima", 3, 1, 1},
    {"LBL-PP", "TXT-PP", "puc_fab_pp", "Prod en Proceso", 3, 1, 2},
    {"LBL-PT", "TXT-PT", "puc_fab_pt", "Prod Terminado", 3, 1, 3},
};

// Indexed by panel minus one; CmStatic1 heads the general panel, which has no accounts.
const char* kTitulos[] = {"CmStatic2", "CmStatic3", "CmStatic4"};

}  // namespace

ClaseProducto::ClaseProducto(std::string nombre, const char* tabla, bool produccion)
    : Form(std::move(nombre)), tabla_(tabla), produccion_(produccion) {
  resultado_.assign(std::string(87, ' '));
  setResizable(false);
  setBackColor(kFondoClase);
  setIcon("ICOMAE");
  on(Event::Opened, &ClaseProducto::abrir);
  on(Event::Closed, [this] {
    alCerrar();
    conexion_.close();
    trasCerrar();
  });
}

void ClaseProducto::declararComunes(const Paneles& p) {
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  auto& salvar = add<PictureButton>("CMD-SALVAR", {3, 3, 42, 42});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");

  auto marco = [this](const char* forma, const char* titulo, const char* texto, int top, int alto,
                      int izquierda = 14) {
    add<Shape>(forma, {izquierda, top, 567, alto}).setBorderColor(0x7F7F7F);
    auto& t = add<Label>(titulo, {35, top + 6, 220, 18});
    t.setCaption(texto);
    t.setFont({"Arial", 9, true});
    t.setBackColor(kFondoClase);
  };
  marco("CmShape1", "CmStatic1", "Información General", p.general, 99);
  add<Label>("LBL-COD", {22, p.general + 21, 170, 22}).setCaption("Código");
  auto& cod = add<TextBox>("TXT-COD", {192, p.general + 21, 192, 22});
  cod.setMaxLength(20);
  cod.setBackColor(kVentana);
  add<Label>("LBL-NOM", {22, p.general + 46, 170, 22}).setCaption("Nombre");
  auto& nom = add<TextBox>("TXT-NOM", {192, p.general + 46, p.anchoNombre, 22});
  nom.setMaxLength(100);
  nom.setBackColor(kVentana);
  add<CheckBox>("ChkCtb", {22, p.general + 71, 184, 21}).setCaption("Contabilizar");
  for (const char* l : {"LBL-COD", "LBL-NOM"}) label(l).setBackColor(kFondoClase);

  marco("CmShape2", "CmStatic2", "Cuentas Contables Compras", p.compras, p.altoCompras);
  marco("CmShape3", "CmStatic3", "Cuentas Contables Ventas", p.ventas, p.altoVentas,
        p.izquierdaVentas);
  if (produccion_)
    marco("CmShape5", "CmStatic4", "Cuentas Contables Producción", p.produccion, 70,
          p.izquierdaVentas);
  // A first row of 0 means 33 below the top of the frame: a purchase frame at 182 puts its first
  // box at 215.
  const int primeras[] = {p.compras + 33, p.filaVentas ? p.filaVentas : p.ventas + 33,
                          p.filaProduccion ? p.filaProduccion : p.produccion + 33};
  for (const CampoCuenta& c : kCamposClase) {
    if (c.panel == 3 && !produccion_) continue;
    // Rows are 25 apart and columns 180: TXT-RICA, in row 3 and column 3, with a first row at 343,
    // lands at top 393 with its box at left 492.
    const int y = primeras[c.panel - 1] + 25 * (c.fila - 1);
    auto& l = add<Label>(c.etiqueta, {32 + 180 * (c.col - 1), y, 100, 22});
    l.setCaption(c.caption);
    // LBL-GAS keeps the grey because INHABILITA_CUENTAS reads its colour for the switched-off
    // boxes. The std::string makes this a comparison of text and not of pointers.
    l.setBackColor(c.caja == std::string("TXT-GAS") ? kGris : kFondoClase);
    auto& t = add<TextBox>(c.caja, {132 + 180 * (c.col - 1), y, 75, 22});
    t.setMaxLength(10);
    t.setBackColor(kGris);
    l.setEnabled(false);
    t.setEnabled(false);
  }
  for (int i = 0; i < (produccion_ ? 3 : 2); ++i) label(kTitulos[i]).setEnabled(false);

  on("MNU-SALVAR", Event::Click, &ClaseProducto::SALVAR_REGISTRO);
  on("CMD-SALVAR", Event::Click, &ClaseProducto::SALVAR_REGISTRO);
  on("MNU-SALIR", Event::Click, &ClaseProducto::salir);
  on("ChkCtb", Event::Click, &ClaseProducto::clickContab);
}

// The order differs from kCamposClase: TXT-RIVA-C-RS follows TXT-RICA-C, and TXT-MAN closes the
// sales accounts. The production boxes are not listed, so a form that has them names them in
// resto.
void ClaseProducto::ordenarTabulacion(const std::vector<const char*>& resto) {
  std::vector<const char*> orden = {"TXT-COD", "TXT-NOM", "ChkCtb"};
  for (const char* caja : {"TXT-GAS", "TXT-DEV-C", "TXT-DES-C", "TXT-RFTE-C", "TXT-RIVA-C",
                           "TXT-RICA-C", "TXT-RIVA-C-RS", "TXT-ING", "TXT-DEV", "TXT-DES",
                           "TXT-INV", "TXT-COS", "TXT-RFTE", "TXT-RIVA", "TXT-RICA", "TXT-MAN"})
    orden.push_back(caja);
  orden.push_back("CMD-SALVAR");
  orden.insert(orden.end(), resto.begin(), resto.end());
  common::ordenTabulacion(*this, orden);
}

std::string ClaseProducto::codigo() const {
  return records::Text<20>(text("TXT-COD").text()).trimmed();
}

std::int64_t ClaseProducto::empresa() const {
  return static_cast<std::int64_t>(linkageEmpresa().codigo.value());
}

void ClaseProducto::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  // The request is copied before alAbrir runs, and the shared result is blanked so that the close
  // box does not hand back an older one. alAbrir may leave the form or the connection closed,
  // hence the checks before the row is shown.
  entrada_ = variablesAEnviar();
  variablesExternas().assign(std::string(87, ' '));
  alAbrir();
  if (conexion_.isOpen() && isOpen() && entrada_.modo.str() == "E") MOSTRAR_REGISTRO();
}

// resultado_ still holds the 87 blanks of the constructor here, even after a failed save, since it
// is filled only once the unit of work is done.
void ClaseProducto::salir() {
  variablesExternas() = resultado_;
  close();
}

void ClaseProducto::clickContab() {
  // MOSTRAR_REGISTRO sets ChkCtb from the row and picks the state itself after filling the boxes;
  // a click handled in between would act on accounts not yet loaded.
  if (mostrando_) return;
  if (check("ChkCtb").value() == 1)
    HABILITA_CUENTAS();
  else
    INHABILITA_CUENTAS();
}

// Switching off erases the typed codes, so switching on again starts from empty boxes, and a save
// with the switch off stores blank accounts.
void ClaseProducto::INHABILITA_CUENTAS() {
  for (const CampoCuenta& c : kCamposClase)
    if (c.panel < 3 || produccion_) text(c.caja).setText("");
  for (const CampoCuenta& c : kCamposClase)
    if (c.panel < 3 || produccion_) text(c.caja).setBackColor(label("LBL-GAS").backColor());
  for (int panel = 1; panel <= (produccion_ ? 3 : 2); ++panel) {
    label(kTitulos[panel - 1]).setEnabled(false);
    for (const CampoCuenta& c : kCamposClase)
      if (c.panel == panel) {
        label(c.etiqueta).setEnabled(false);
        text(c.caja).setEnabled(false);
      }
  }
}

void ClaseProducto::HABILITA_CUENTAS() {
  for (int panel = 1; panel <= (produccion_ ? 3 : 2); ++panel) {
    label(kTitulos[panel - 1]).setEnabled(true);
    for (const CampoCuenta& c : kCamposClase)
      if (c.panel == panel) {
        label(c.etiqueta).setEnabled(true);
        text(c.caja).setEnabled(true);
      }
  }
  for (const CampoCuenta& c : kCamposClase)
    if (c.panel < 3 || produccion_) text(c.caja).setBackColor(text("TXT-NOM").backColor());
}

void ClaseProducto::MOSTRAR_REGISTRO() {
  mostrando_ = true;
  // Clears mostrando_ on each way out, the early return and an exception included; left true,
  // clickContab would ignore the switch from then on.
  struct Fin {
    bool& b;
    ~Fin() { b = false; }
  } fin{mostrando_};
  try {
    data::Recordset rs(conexion_,
                       std::string("SELECT * FROM ") + tabla_ + " WHERE empresa = ? AND cod = ?",
                       {empresa(), entrada_.codigo.trimmed()});
    // With no row the code box stays blank and editable. The code sent is not copied into it, so a
    // save uses what is typed.
    if (rs.eof()) {
      mostrarResto(nullptr);
      return;
    }
    auto& cod = text("TXT-COD");
    cod.setText(rs["cod"].str());
    text("TXT-NOM").setText(rs["nombre"].str());
    check("ChkCtb").setValue(rs["contab"].int64() == 1 ? 1 : 0);
    // Filled before the switch is applied: with contab 0, INHABILITA_CUENTAS then clears codes
    // still stored in the row, and a later save writes those blanks.
    for (const CampoCuenta& c : kCamposClase)
      if (c.panel < 3 || produccion_) text(c.caja).setText(rs[c.columna].str());
    if (check("ChkCtb").value() == 1)
      HABILITA_CUENTAS();
    else
      INHABILITA_CUENTAS();
    // The save finds its row by the code in this box, so changing it would write another row
    // instead of the one shown.
    cod.setReadOnly(true);
    cod.setTabStop(false);
    text("TXT-NOM").setFocus();
    cod.setBackColor(label("LBL-COD").backColor());
    mostrarResto(&rs);
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Registro", e);
  }
}

void ClaseProducto::SALVAR_REGISTRO() {
  const std::string cod = codigo();
  const records::Text<100> nombre(text("TXT-NOM").text());
  const int contab = check("ChkCtb").value() == 1 ? 1 : 0;
  std::vector<std::pair<std::string, std::string>> cuentas;
  for (const CampoCuenta& c : kCamposClase) {
    if (c.panel == 3 && !produccion_) continue;
    cuentas.emplace_back(c.columna, records::Text<20>(text(c.caja).text()).trimmed());
  }
  const Columnas resto = columnasResto();
  bool nuevo = false;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // The code alone decides: a form opened for a new class but given a code already stored
      // changes that row. FOR UPDATE keeps a row that was found locked until the unit of work
      // ends.
      nuevo = data::Recordset(conexion_,
                              std::string("SELECT 1 FROM ") + tabla_ +
                                  " WHERE empresa = ? AND cod = ? FOR UPDATE",
                              {empresa(), cod})
                  .eof();
      std::vector<data::Value> valores{nombre.trimmed(), std::int64_t(contab)};
      std::string lista = "nombre, contab", marcas = "?, ?",
                  asignaciones = "nombre = ?, contab = ?";
      // Names, marks and values grow together, so the nth mark meets the nth value: after the
      // first account they read "nombre, contab, puc_compra" and "?, ?, ?". Column names go into
      // the text from the constant table; the values are bound.
      for (const auto& [columna, v] : cuentas) {
        lista += ", " + columna;
        marcas += ", ?";
        asignaciones += ", " + columna + " = ?";
        valores.emplace_back(v);
      }
      for (const auto& [columna, v] : resto) {
        lista += ", " + columna;
        marcas += ", ?";
        asignaciones += ", " + columna + " = ?";
        valores.push_back(v);
      }
      if (nuevo) {
        // The key leads in the INSERT, whose column list starts with empresa and cod, and trails
        // in the UPDATE, where the WHERE comes last.
        valores.insert(valores.begin(), {empresa(), cod});
        conexion_.execute(std::string("INSERT INTO ") + tabla_ + " (empresa, cod, " + lista +
                              ") VALUES (?, ?, " + marcas + ")",
                          valores);
      } else {
        valores.insert(valores.end(), {empresa(), cod});
        conexion_.execute(std::string("UPDATE ") + tabla_ + " SET " + asignaciones +
                              " WHERE empresa = ? AND cod = ?",
                          valores);
      }
      // Still inside the unit of work: a database error here undoes the class row as well.
      salvarResto(cod);
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Graba Registro", e);
    return;
  }
  // An added row reports "S" and "0000"; a changed one reports "E" and the ano received on
  // opening, so a request with 17 ends in E0017.
  ResultadoRegistro(resultado_, ResultadoRegistro::Forma::Maestro)
      .escribir(nombre.trimmed(), cod, nuevo ? "S" : "E", nuevo ? "0000" : entrada_.ano.str());
  variablesExternas() = resultado_;
  msgBox("El registro se ha guardado con éxito", "Teskal - Valida Comando", mb::kInformation);
  close();
}

}  // namespace teskal::masters

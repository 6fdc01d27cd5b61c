/*
 * Shows, edits and saves one row of mae_bodegas for the session's company. The caller leaves mode,
 * code and browser row in variablesAEnviar(); abrir keeps a copy in entrada_ and, in mode "E",
 * loads the row. Saving inserts or updates by whether the row exists in the table, not by the
 * mode. The answer is built in resultado_ and passed to variablesExternas() just before closing,
 * where the caller reads it.
 */
#include "masters/organizacion/frmmaebod.h"

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

using namespace teskal;
using namespace teskal::forms;

namespace {

constexpr int kFondo = 0xF0F0F0;

// One check box and the table column behind it. The constructor, the loading and the saving all
// walk the same list, so a control and its column can't drift apart; an empty tip sets no tooltip.
struct Marca {
  const char* control;
  const char* columna;
  const char* caption;
  const char* tip;
};

// In the order the row is read and written.
const Marca kMarcas[] = {
    {"ChkCom", "comprobantes", "Manejo Documentos", ""},
    {"ChkConsigna", "consigna", "Bodega Provisional",
     "Marque si utiliza la bodega para ingresar mercancía provisiona, en tránsito o consignación"},
    {"ChkControlInv", "controlinv", "Controlar Inventarios",
     "Marque si en la bodega se deben controlar inventarios. Si deja en blanco se permitirá "
     "facturación sin control de existencias y generará siempre existencias negativas"},
    {"ChkMP", "bodMP", "Bodega Materias Primas", "Marque si es bodega de materias primas "},
    {"ChkPP", "bodPP", "Bodega Productos en Proceso",
     "Marque si es bodega de productos en proceso"},
    {"ChkPT", "bodPT", "Bodega Prod Fabricados", "Marque si es bodega para productos Fabricados"},
    {"ChkPedidos", "bodpedidos", "Bodega por Producir",
     "Marque si las ventas efectuadas de la bodega deben ser dirigidas al sitema de producción"},
};

// Pads on the left with zeros, so digitos(101, 9) gives "000000101"; a number already as wide as
// asked is returned whole, never cut. The caller passes a code without sign.
std::string digitos(std::int64_t n, std::size_t ancho) {
  std::string s = std::to_string(n);
  return s.size() >= ancho ? s : std::string(ancho - s.size(), '0') + s;
}

}  // namespace

FRMMAEBOD::FRMMAEBOD() : Form("FRMMAEBOD") {
  // Until a save succeeds the answer is all blanks, which is what leaving through the menu hands
  // back.
  resultado_.assign(std::string(87, ' '));
  setCaption("Maestro de Bodegas");
  setSize(600, 400);
  setResizable(false);
  setBackColor(kFondo);
  setIcon("ICOMAE");
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  auto& salvar = add<PictureButton>("CMD-SALVAR", {3, 3, 110, 52});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setCaption("Actualizar Tablas");
  add<Shape>("CmShape1", {14, 61, 567, 300}).setBorderColor(0x7F7F7F);
  auto& titulo = add<Label>("CmStatic1", {35, 67, 191, 18});
  titulo.setCaption("Información General");
  titulo.setFont({"Arial", 9, true});
  titulo.setBackColor(kFondo);
  add<Label>("LBL-COD", {22, 98, 170, 22}).setCaption("Código");
  auto& cod = add<TextBox>("TXT-COD", {192, 98, 80, 22});
  cod.setNumeric("z(11)");
  cod.setMaxLength(11);
  cod.setBackColor(0xFFFFFF);
  add<Label>("LBL-NOM", {22, 123, 170, 22}).setCaption("Nombre");
  auto& nom = add<TextBox>("TXT-NOM", {192, 123, 380, 22});
  nom.setMaxLength(100);
  nom.setBackColor(0xFFFFFF);
  add<Label>("LBL-NIT", {22, 148, 170, 22}).setCaption("Nit Cliente vinculado");
  auto& nit = add<TextBox>("TXT-NIT", {192, 148, 150, 22});
  nit.setNumeric("zzz,zzz,zzz,zzz");
  nit.setToolTip(
      "Digite el número de nit del cliente responsable si se trata de bodega en consignación");
  for (const char* l : {"LBL-COD", "LBL-NOM", "LBL-NIT"}) label(l).setBackColor(kFondo);
  // Seven boxes at steps of 25 run from 178 to 328 and end at 349, inside the frame that ends at
  // 361. An eighth would start at 353 and cross its border, so the frame must grow with the list.
  int y = 178;
  for (const Marca& m : kMarcas) {
    auto& c = add<CheckBox>(m.control, {22, y, 300, 21});
    c.setCaption(m.caption);
    if (*m.tip) c.setToolTip(m.tip);
    y += 25;
  }
  // The default for a new warehouse; loading a row in mode "E" replaces it with the stored flag.
  check("ChkControlInv").setValue(1);
  on(Event::Opened, &FRMMAEBOD::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("MNU-SALVAR", Event::Click, &FRMMAEBOD::SALVAR_REGISTRO);
  on("CMD-SALVAR", Event::Click, &FRMMAEBOD::SALVAR_REGISTRO);
  on("MNU-SALIR", Event::Click, &FRMMAEBOD::salir);
}

void FRMMAEBOD::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  // The request is copied at opening because the shared record serves other forms too, and the
  // save still needs the browser's row from it.
  entrada_ = variablesAEnviar();
  variablesExternas().assign(std::string(87, ' '));
  if (entrada_.modo.str() == "E") MOSTRAR_REGISTRO();
}

void FRMMAEBOD::salir() {
  variablesExternas() = resultado_;
  close();
}

void FRMMAEBOD::MOSTRAR_REGISTRO() {
  // The browser sends the code as 9 digits followed by blanks.
  const std::string texto = entrada_.codigo.str().substr(0, 9);
  // Blanks or letters in those nine positions leave the form empty instead of reaching stoll;
  // "000000007" passes and is read as 7.
  if (texto.find_first_not_of("0123456789") != std::string::npos) return;
  try {
    data::Recordset rs(conexion_, "SELECT * FROM mae_bodegas WHERE empresa = ? AND cod = ?",
                       {std::int64_t(linkageEmpresa().codigo.value()), std::stoll(texto)});
    if (rs.eof()) return;
    auto& cod = text("TXT-COD");
    cod.setText(std::to_string(rs["cod"].int64()));
    text("TXT-NOM").setText(rs["nombre"].str());
    for (const Marca& m : kMarcas) check(m.control).setValue(rs[m.columna].int64() ? 1 : 0);
    // The same cut to fourteen digits as in the save, so a number shown and saved again stays as
    // it was.
    text("TXT-NIT").setText(std::to_string(rs["bod_nit"].int64() % 100000000000000LL));
    // The code is the key the save searches by, so it is locked once a row is shown; a changed one
    // would write to another warehouse.
    cod.setReadOnly(true);
    cod.setTabStop(false);
    text("TXT-NOM").setFocus();
    cod.setBackColor(label("LBL-COD").backColor());
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Registro", e);
  }
}

void FRMMAEBOD::SALVAR_REGISTRO() {
  // Nothing typed is checked but a code past four digits: the captures and
  // the warehouse check address warehouses by four digits (and the table
  // holds no more), so a longer code would name another warehouse or none.
  const Decimal numero = text("TXT-COD").value().truncate(0).abs();
  // Decimals and sign are already gone, so -12.7 would count as 12, and an empty box counts as 0
  // and passes. The test comes before the conversion to an integer.
  if (numero > Decimal(9999)) {
    msgBox("El código de la bodega debe tener a lo sumo 4 dígitos", "Teskal - Valida Datos",
           mb::kExclamation);
    text("TXT-COD").setFocus();
    return;
  }
  const std::int64_t codigo = numero.toInt64();
  // A warehouse that sells to production has no stock control. The box itself is cleared, and this
  // must come before the flags are collected below, or both would be stored as set.
  if (check("ChkPedidos").value() == 1) check("ChkControlInv").setValue(0);
  const records::Text<100> nombre(text("TXT-NOM").text());
  const std::int64_t nit = text("TXT-NIT").value().truncate(0).abs().toInt64() % 100000000000000LL;
  const auto empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  std::vector<data::Value> valores{nombre.trimmed()};
  // The flags join in the order of kMarcas, while both statements below name their columns by hand
  // in that same order. A new flag means changing the list, the two statements and the number of
  // placeholders together.
  for (const Marca& m : kMarcas) valores.emplace_back(std::int64_t(check(m.control).value() == 1));
  valores.emplace_back(nit);
  bool nuevo = false;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // The table decides between insert and update: a new form given an existing code updates
      // that row. Reading with FOR UPDATE inside the transaction keeps an existing row locked
      // until the write is done.
      nuevo = data::Recordset(conexion_,
                              "SELECT 1 FROM mae_bodegas WHERE empresa = ? AND cod = ? FOR UPDATE",
                              {empresa, codigo})
                  .eof();
      // The key is added to a copy local to the body, so running the body again would not add it
      // twice. It goes last because both statements end with empresa and cod.
      std::vector<data::Value> v = valores;
      v.insert(v.end(), {empresa, codigo});
      if (nuevo)
        conexion_.execute(
            "INSERT INTO mae_bodegas (nombre, comprobantes, consigna, controlinv, bodMP, bodPP, "
            "bodPT, bodpedidos, bod_nit, empresa, cod) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            v);
      else
        conexion_.execute(
            "UPDATE mae_bodegas SET nombre = ?, comprobantes = ?, consigna = ?, controlinv = ?, "
            "bodMP = ?, bodPP = ?, bodPT = ?, bodpedidos = ?, bod_nit = ? "
            "WHERE empresa = ? AND cod = ?",
            v);
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Graba Registro", e);
    // After a failed write the form stays open with what was typed, and resultado_ still holds its
    // earlier content.
    return;
  }
  // An insert answers "S" with row "0000", as the browser has no row for it yet; an update answers
  // "E" with the row received, so that row 12 goes back as "E0012".
  ResultadoRegistro(resultado_, ResultadoRegistro::Forma::Maestro)
      .escribir(nombre.trimmed(), digitos(codigo, 9), nuevo ? "S" : "E",
                nuevo ? "0000" : entrada_.ano.str());
  variablesExternas() = resultado_;
  msgBox("El registro se ha guardado con éxito", "Teskal - Valida Comando", mb::kInformation);
  close();
}

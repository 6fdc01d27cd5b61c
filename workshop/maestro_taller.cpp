/*
 * Common base of the workshop's forms that show and save one row of a table. A derived form gives
 * the table, its columns and the boxes, and adds its own part through alAbrir, mostrarResto,
 * validar, valoresResto and textoFila. Opening copies the request, blanks the result, connects
 * and, in mode "E", shows the record; saving decides between insert and update inside one unit of
 * work. The result in VARIABLES-EXTERNAS is filled after that work has succeeded, just before the
 * form closes.
 */
#include "workshop/maestro_taller.h"

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/refused_value.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::workshop {

using namespace forms;

namespace {

// Nothing saved: VARIABLES-EXTERNAS all blanks, its four digits too.
void sinResultado() { variablesExternas().setSub(1, 87, std::string(87, ' ')); }

}  // namespace

MaestroTaller::MaestroTaller(std::string nombre, std::string titulo, Tabla tabla,
                             common::Columns columnas)
    : Form(std::move(nombre)), tabla_(tabla), columnas_(columnas) {
  setCaption(std::move(titulo));
  setIcon("Icotaller");
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("MNU-SEP1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  on(Event::Opened, &MaestroTaller::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("MNU-SALVAR", Event::Click, &MaestroTaller::SALVAR_REGISTRO);
  // Nothing was saved in this opening: a save closes the form itself.
  on("MNU-SALIR", Event::Click, [this] {
    sinResultado();
    close();
  });
}

// The form's size must be set before this call, as the background, shape and frame are measured
// from it: a form of 600 by 400 gets a shape of 588 by 360. The label ends 6 short of the box:
// with `left` 160 it runs from 24 to 154.
void MaestroTaller::declararCodigo(int top, const char* etiqueta, int left, Encabezado encabezado,
                                   bool resaltado) {
  // Behind the boxes: the workshop's background picture, a shape and the
  // heading "Información General".
  add<Image>("CmImage1", {0, 0, width(), height()}).setPicture("FONDOTALLER3");
  add<Shape>("CmShape1", {6, 4, width() - 12, height() - 40});
  if (encabezado == Encabezado::Marco)
    add<Frame>("CmStatic1", {12, 8, width() - 24, height() - 60}).setCaption("Información General");
  else
    add<Label>("CmStatic1", {24, 12, 200, 20}).setCaption("Información General");
  add<Label>("LBL-COD", {24, top, left - 30, 20}).setCaption(etiqueta);
  auto& cod = add<TextBox>("TXT-COD", {left, top, 160, 22});
  cod.setMaxLength(20);
  if (!resaltado) return;
  cod.setFontBold(true);
  cod.setBackColor(0xBED2D8);  // red 190, green 210, blue 216
}

void MaestroTaller::declararCodigoNombre(int top, const char* etiquetaNombre, Encabezado encabezado,
                                         bool resaltado) {
  declararCodigo(top, "Código", 160, encabezado, resaltado);
  add<Label>("LBL-NOM", {24, top + 30, 130, 20}).setCaption(etiquetaNombre);
  add<TextBox>("TXT-NOM", {160, top + 30, 420, 22});
}

// Either class of button gets the same name and handler, so the rest of the form need not know
// which was chosen.
void MaestroTaller::declararSalvar(int top, Salvar clase) {
  // The picture alone tells the button: it carries no caption.
  auto& salvar = clase == Salvar::BotonImagen
                     ? add<PictureButton>("cmd-salvar", {24, top, 120, 36})
                     : add<CommandButton>("cmd-salvar", {24, top, 120, 36});
  salvar.setToolTip("Actualizar Tablas");
  salvar.setPicture(common::picture("taller_salvar.png"));
  on("cmd-salvar", Event::Click, &MaestroTaller::SALVAR_REGISTRO);
}

void MaestroTaller::declararAtajos() {
  menu("MNU-SALVAR").setShortcut(vk::kF8);
  menu("MNU-SALIR").setShortcut('X', shift::kCtrl);
}

void MaestroTaller::abrir() {
  empresa_ = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  modo_ = variablesAEnviar().modo.str();
  codigo_ = variablesAEnviar().codigo.trimmed();
  fila_ = variablesAEnviar().ano.str();
  // Blanked before connecting, so an opening that fails also reads as nothing saved.
  sinResultado();
  if (!common::abrirConexion(*this, conexion_)) return;
  // Needs the open connection, and runs before alAbrir so that the derived form can still change
  // the lengths.
  if (limitaTextos_) common::limitLengths(*this, columnas_);
  alAbrir();
  // alAbrir may have closed the form; focus and record are then skipped.
  if (!isOpen()) return;
  control(primerCampo()).setFocus();
  if (modo_ == "E") MOSTRAR_REGISTRO();
}

void MaestroTaller::MOSTRAR_REGISTRO() {
  // An id is digits; anything else names no record.
  if (codigo_.empty() || codigo_.find_first_not_of("0123456789") != std::string::npos ||
      codigo_.size() > 10)
    return;
  paso_ = "Open RecordSet";
  try {
    // The company's condition and its value are added under the same flag, which keeps the markers
    // and `valores` in step: empresa first, then the key.
    const std::string sql = std::string("SELECT * FROM ") + tabla_.nombre + " WHERE " +
                            (tabla_.muestraCualquierEmpresa ? "" : "empresa = ? AND ") +
                            tabla_.clave + " = ?";
    std::vector<data::Value> valores;
    if (!tabla_.muestraCualquierEmpresa) valores.emplace_back(empresa_);
    valores.emplace_back(std::stoll(codigo_));
    data::Recordset rs;
    rs.open(conexion_, sql, valores);
    // A code without a row leaves the boxes as they were, with no message.
    if (rs.eof()) return;
    text("TXT-COD").setText(std::to_string(rs[tabla_.clave].int64()));
    if (tabla_.fijaCodigo) text("TXT-COD").setEnabled(false);
    common::showColumns(*this, rs, columnas_);
    mostrarResto(rs);
  } catch (const data::DbError& e) {
    common::reportDbError("Open RecordSet", e);
    close();
  }
}

// Shows the message and moves the focus, if that control exists. It does not stop the save itself:
// validar has to return false for that.
void MaestroTaller::rechazar(const char* mensaje, const char* control) {
  msgBox(mensaje, kTituloValida, mb::kCritical);
  if (Control* c = find(control)) c->setFocus();
}

bool MaestroTaller::validar() { return true; }

// Gives -1 for an empty code, one with anything but digits, or one over 18 digits, which keeps
// stoll within 64 bits: "42" gives 42, "A1" gives -1. SALVAR_REGISTRO takes -1 and 0 alike as a
// new record.
std::int64_t MaestroTaller::id() const {
  const std::string t = records::Text<20>(text("TXT-COD").text()).trimmed();
  if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos)
    return -1;
  return std::stoll(t);
}

// A form without TXT-NOM, which declararCodigo alone does not add, must override this, since a
// save reads it for the result.
std::string MaestroTaller::textoFila() const { return text("TXT-NOM").text(); }

void MaestroTaller::SALVAR_REGISTRO() {
  if (!validar()) return;
  std::int64_t id = 0;
  bool nuevo = true;
  // The step and `nuevo` are set again at the start of the block, so a repeated run would not
  // begin with what an earlier one left.
  const std::string pasoInicial = paso_;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      paso_ = pasoInicial;
      const std::int64_t tecleado = this->id();
      nuevo = true;
      if (tecleado > 0) {
        // FOR UPDATE holds the row found until the transaction ends, so it cannot be deleted
        // between this check and the update. A code with no row in this company leads to an
        // insert.
        data::Recordset rs(conexion_,
                           std::string("SELECT 1 FROM ") + tabla_.nombre +
                               " WHERE empresa = ? AND " + tabla_.clave + " = ? FOR UPDATE",
                           {empresa_, tecleado});
        nuevo = rs.eof();
      }
      std::vector<std::string> nombres;
      // Names and values must stay in one order: those of columnas_ first, then what valoresResto
      // appends to both lists, one value for each name.
      std::vector<data::Value> valores = common::columnValues(*this, columnas_);
      valoresResto(nombres, valores, nuevo);
      std::string columnas = common::columnNames(columnas_);
      for (const std::string& n : nombres) columnas += ", " + n;
      // The row is written at once: a value the server refuses names its
      // column, anything else fails the update.
      if (!tabla_.metodo) paso_ = "Update";
      if (nuevo) {
        // One marker for each value, after the one for empresa: three values give "VALUES (?, ?,
        // ?, ?)".
        std::string marcas;
        for (std::size_t i = 0; i < valores.size(); ++i) marcas += ", ?";
        std::vector<data::Value> v{empresa_};
        v.insert(v.end(), valores.begin(), valores.end());
        conexion_.execute(std::string("INSERT INTO ") + tabla_.nombre + " (empresa, " + columnas +
                              ") VALUES (?" + marcas + ")",
                          v);
        // The new record's id is the identity the server gave, not the code typed.
        id = static_cast<std::int64_t>(conexion_.lastIdentity());
        return;
      }
      id = tecleado;
      std::string sets = common::columnAssignments(columnas_);
      for (const std::string& n : nombres) sets += ", " + n + " = ?";
      // Values follow the markers of the statement: the SET list, then empresa, then the key.
      std::vector<data::Value> v = valores;
      v.push_back(empresa_);
      v.push_back(id);
      conexion_.execute(std::string("UPDATE ") + tabla_.nombre + " SET " + sets +
                            " WHERE empresa = ? AND " + tabla_.clave + " = ?",
                        v);
    });
  } catch (const data::RefusedValue& e) {
    // The error is headed by the table's method if it has one, else by the refused column, else by
    // the step reached. The form stays open with what was typed.
    common::reportDbError(tabla_.metodo        ? tabla_.metodo
                          : e.column().empty() ? paso_
                                               : e.column(),
                          e);
    return;
  } catch (const data::DbError& e) {
    common::reportDbError(tabla_.metodo ? tabla_.metodo : paso_, e);
    return;
  }
  // Reached once the unit of work has ended without error. A new record with id 15 answers "15",
  // "S" and "0000"; an edited one answers "E" and the row received at opening. Closing afterwards
  // keeps this result, as the Closed handler touches just the connection.
  ResultadoRegistro r(variablesExternas(), ResultadoRegistro::Forma::Maestro);
  r.escribir(textoFila(), std::to_string(id), nuevo ? "S" : "E", nuevo ? "0000" : fila_);
  msgBox("El registro se ha guardado con éxito", "Teskal - Valida Comando", mb::kInformation);
  close();
}

}  // namespace teskal::workshop

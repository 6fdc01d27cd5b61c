/*
 * Shows one row of a company's table and writes it back, for forms that add their own controls and
 * columns through virtual methods. Opening connects, fills the lists, keeps the caller's request
 * in entrada_ and, in mode "E", shows the row asked for; leaving the code box can show another
 * one. Saving reads the boxes, decides between INSERT and UPDATE inside a transaction, and builds
 * the caller's answer in resultado_ once that has succeeded. A derived form has to call
 * declararComunes before it opens, because showing and saving look up the code and name controls
 * by name.
 */
#include "masters/organizacion/maestro_organizacion.h"

#include "common/forms/db_error_message.h"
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

constexpr int kFondo = 0xF0F0F0;
constexpr int kCaja = 0xFFFFFF;

}  // namespace

MaestroOrganizacion::MaestroOrganizacion(std::string nombre, const char* tabla, bool buscaAlSalir,
                                         bool codigoObligatorio)
    : Form(std::move(nombre)),
      tabla_(tabla),
      buscaAlSalir_(buscaAlSalir),
      codigoObligatorio_(codigoObligatorio) {
  // These blanks are the answer until a save completes, and salir hands them to the caller.
  resultado_.assign(std::string(87, ' '));
  setResizable(false);
  setBackColor(kFondo);
  on(Event::Opened, &MaestroOrganizacion::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
}

// The button is chosen in a fixed order: botonConTexto wins over imagenConTexto, and with neither
// set the small picture with a tool tip is used. The name given in c.boton must be the one the
// derived form uses for its button, since the click is bound to it below.
void MaestroOrganizacion::declararComunes(const Comunes& c) {
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  auto& guardar = addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  auto& dejar = addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  if (c.atajos) {
    guardar.setShortcut('S', shift::kCtrl);
    dejar.setShortcut('X', shift::kCtrl);
  }
  auto& marco = add<Shape>("CmShape1", {14, 61, c.anchoFrame, c.altoFrame});
  marco.setBorderColor(0x7F7F7F);
  if (c.marco) {
    add<Frame>("CmStatic1", {14, 61, c.anchoFrame, c.altoFrame}).setCaption("Información General");
  } else {
    auto& titulo = add<Label>("CmStatic1", {35, 67, 191, 18});
    titulo.setCaption("Información General");
    titulo.setFont({"Arial", 9, true});
    titulo.setBackColor(kFondo);
  }
  if (c.botonConTexto) {
    add<CommandButton>(c.boton, {3, 3, 130, 30}).setCaption("Actualizar Tablas");
  } else if (c.imagenConTexto) {
    // The band covers the frame's width and the 14 units on each side of it: a frame 600 wide
    // gives a band of 628 from the left edge.
    if (c.banda) add<Shape>("CmShape5", {0, 0, c.anchoFrame + 28, 58}).setBorderColor(0x7F7F7F);
    auto& salvar = add<PictureButton>(c.boton, {3, 3, 110, 52});
    salvar.setPictures(common::picture("guardar.png"));
    salvar.setCaption("Actualizar Tablas");
  } else {
    auto& salvar = add<PictureButton>(c.boton, {3, 3, 42, 42});
    salvar.setPictures(common::picture("guardar.png"));
    salvar.setToolTip("Actualizar Tablas");
  }
  add<Label>("LBL-COD", {22, 98, 170, 22}).setCaption("Código");
  auto& cod = add<TextBox>("TXT-COD", {192, 98, 60, 22});
  cod.setMaxLength(5);
  cod.setBackColor(kCaja);
  add<Label>("LBL-NOM", {22, 123, 170, 22}).setCaption("Nombre");
  auto& nom = add<TextBox>("TXT-NOM", {192, 123, 380, 22});
  nom.setMaxLength(100);
  nom.setBackColor(kCaja);
  for (const char* l : {"LBL-COD", "LBL-NOM"}) label(l).setBackColor(kFondo);

  on("MNU-SALVAR", Event::Click, &MaestroOrganizacion::SALVAR_REGISTRO);
  on(c.boton, Event::Click, &MaestroOrganizacion::SALVAR_REGISTRO);
  on("MNU-SALIR", Event::Click, &MaestroOrganizacion::salir);
  on("TXT-COD", Event::LostFocus, &MaestroOrganizacion::salidaCodigo);
}

// Lets the cargar template in the header report a failed list without the header including the
// message code. The one-argument overload is another thing, the derived form's chance to word a
// failed save.
void MaestroOrganizacion::avisarFalla(const char* metodo, const data::DbError& e) {
  common::reportDbError(metodo, e);
}

void MaestroOrganizacion::abrir() {
  // Without its connection the form can neither show nor save.
  if (!common::abrirConexion(*this, conexion_)) return;
  // The lists come before the row, because mostrarFila picks the row's values among their items.
  cargarListas();
  // The form's own copy is needed later: salidaCodigo writes the typed code into it, and the save
  // takes from it the row number it hands back.
  entrada_ = variablesAEnviar();
  if (blanqueaRespuesta_) variablesExternas().assign(std::string(87, ' '));
  if (entrada_.modo.str() == "E") MOSTRAR_REGISTRO();
}

// Writes the answer even for a form that asked for respuestaSinBlanquear, so the exit item returns
// blanks where the close box would return nothing.
void MaestroOrganizacion::salir() {
  variablesExternas() = resultado_;
  close();
}

void MaestroOrganizacion::salidaCodigo() {
  // The display moves the focus off the code box itself.
  if (!buscaAlSalir_ || mostrando_) return;
  // Just the code is replaced. A row reached by typing keeps the row number of the request, so its
  // save answers "E" with that number.
  entrada_.codigo = text("TXT-COD").text();
  MOSTRAR_REGISTRO();
}

// The code's characters, as typed, without the trailing blanks.
std::string MaestroOrganizacion::codigo(std::string_view texto) const {
  // Text pads to 20 and sub counts from 1: with a width of 5, "MED" becomes "MED  " and is then
  // trimmed to "MED". Anything typed past the width is dropped.
  return records::Text<20>(records::Text<20>(texto).sub(1, anchoCodigo_)).trimmed();
}

void MaestroOrganizacion::MOSTRAR_REGISTRO() {
  mostrando_ = true;
  // Clears the flag on each way out, the early returns and exceptions included. If it stayed set,
  // leaving the code box would stop looking up rows.
  struct Fin {
    bool& b;
    ~Fin() { b = false; }
  } fin{mostrando_};
  try {
    data::Recordset rs(conexion_,
                       std::string("SELECT * FROM ") + tabla_ + " WHERE empresa = ? AND cod = ?",
                       {linkageEmpresa().codigo.value(), codigo(entrada_.codigo.str())});
    // No row means a new code: the boxes stay as they are, the code stays open and a save will
    // insert.
    if (rs.eof()) return;
    auto& cod = text("TXT-COD");
    cod.setText(rs["cod"].str());
    text("TXT-NOM").setText(rs[columnaNombre_].str());
    mostrarFila(rs);
    if (codigoAbierto_) return;
    // The save takes its key from this box, so locking it ties the save to the row on display.
    cod.setReadOnly(true);
    cod.setTabStop(false);
    // Moving the focus raises LostFocus on the code box, and mostrando_ keeps that from starting a
    // second lookup inside this one.
    text("TXT-NOM").setFocus();
    cod.setBackColor(label("LBL-COD").backColor());
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Registro", e);
  }
}

void MaestroOrganizacion::SALVAR_REGISTRO() {
  // The result image changes only with a completed save: a refused or failed
  // one leaves the form open, and leaving it then hands back the blanks it
  // opened with.
  const std::string codigo = this->codigo(text("TXT-COD").text());
  if (codigoObligatorio_ && codigo.find_first_not_of(' ') == std::string::npos) {
    msgBox("Faltan datos para completar la operación", common::kTituloBaseDatos, mb::kCritical);
    text("TXT-COD").setFocus();
    return;
  }
  if (!revisar()) return;
  const records::Text<100> caja(text("TXT-NOM").text());
  const std::string nombre = records::Text<100>(caja.sub(1, nombreGuardado_)).trimmed();
  // The controls are read before the transaction starts, so the row is not kept locked meanwhile.
  const Columnas resto = columnas();
  const auto empresa = static_cast<std::int64_t>(linkageEmpresa().codigo.value());
  bool nuevo = false;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // FOR UPDATE holds a row that was found until the transaction ends, so no other session can
      // delete it between this check and the UPDATE.
      nuevo = data::Recordset(conexion_,
                              std::string("SELECT 1 FROM ") + tabla_ +
                                  " WHERE empresa = ? AND cod = ? FOR UPDATE",
                              {empresa, codigo})
                  .eof();
      std::vector<data::Value> valores;
      // The three texts and valores grow in step, one entry per column. With a single extra column
      // placa they end as "nombre, placa", "?, ?" and "nombre = ?, placa = ?".
      std::string lista = columnaNombre_, marcas = "?", asignaciones = columnaNombre_ + " = ?";
      valores.emplace_back(nombre);
      for (const auto& [columna, v] : resto) {
        lista += std::string(", ") + columna;
        marcas += ", ?";
        asignaciones += std::string(", ") + columna + " = ?";
        valores.push_back(v);
      }
      if (nuevo) {
        // The key values go first here, where the INSERT names empresa and cod first, and last in
        // the UPDATE, where they belong to the WHERE.
        valores.insert(valores.begin(), {empresa, codigo});
        conexion_.execute(std::string("INSERT INTO ") + tabla_ + " (empresa, cod, " + lista +
                              ") VALUES (?, ?, " + marcas + ")",
                          valores);
      } else {
        valores.insert(valores.end(), {empresa, codigo});
        if (conexion_.execute(std::string("UPDATE ") + tabla_ + " SET " + asignaciones +
                                  " WHERE empresa = ? AND cod = ?",
                              valores) != 1)
          throw data::DbError::client(0, "El registro no se pudo actualizar");
      }
    });
  } catch (const data::DbError& e) {
    if (!avisarFalla(e)) common::reportDbError("Graba Registro", e);
    return;
  }
  // Reached after the unit of work has succeeded. The name is cut from the box text to
  // nombreDevuelto_ characters, apart from the cut made for the table, so the caller may get a
  // shorter name than the one stored.
  ResultadoRegistro(resultado_, ResultadoRegistro::Forma::Maestro)
      .escribir(records::Text<100>(caja.sub(1, nombreDevuelto_)).trimmed(), codigo,
                nuevo ? "S" : "E", nuevo ? "0000" : entrada_.ano.str());
  variablesExternas() = resultado_;
  msgBox("El registro se ha guardado con éxito", "Teskal - Valida Comando", mb::kInformation);
  close();
}

}  // namespace teskal::masters

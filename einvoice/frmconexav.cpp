/*
 * Edits the one source connection a company keeps in av_conex. Opening the form connects to the
 * database and loads the company's row into the boxes; the menu's save cuts the texts to width,
 * seals the password and inserts or updates inside a transaction. The row's id in txtId links the
 * two: the save compares it with the row it finds then. Loading and saving both work on conexion_
 * and the company chosen in the session.
 */
#include "einvoice/frmconexav.h"

#include <string_view>
#include <tuple>

#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/lista_drivers.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/os/secret_box.h"
#include "platform/records/utf8.h"

namespace teskal::einvoice {

using namespace forms;

namespace {

constexpr const char* kTituloDatos = "Teskal - Valida Datos";

// Swaps one slash for the other on the way to the table: SRV/A in the box is stored as SRV\A, and
// the query that loads the row turns it back.
std::string conBarras(std::string t, char de, char a) {
  for (char& c : t)
    if (c == de) c = a;
  return t;
}

}  // namespace

// Called by "FRMCONEXAV"; the form itself is named as designed.
FRMCONEXAV::FRMCONEXAV() : Form("FrmConexAv") {
  setCaption("Conexión de Origen");
  setSize(520, 270);
  setResizable(false);
  add<MenuBar>("CfMenu1");
  addMenu("MnuArchivo", "Archivo", "CfMenu1");
  addMenu("MnuSalvar", "Salvar", "MnuArchivo");
  // The boxes take any length: the save cuts each text to its width.
  const struct {
    const char *etiqueta, *nombreEtiqueta, *caja;
  } cajas[] = {{"Driver", "LblDriver", "CboDriver"}, {"Servidor", "LblServidor", "TxtServidor"},
               {"Puerto", "LblPuerto", "TxtPuerto"}, {"Base de Datos", "LblDB", "TxtDataBase"},
               {"Usuario", "LblUsuario", "TxtUID"},  {"Clave", "LblClave", "TxtPWD"}};
  int top = 16;
  for (const auto& c : cajas) {
    const std::string_view caja(c.caja);
    // The port shares the server's line.
    if (caja == "TxtPuerto") {
      // Undoes the step taken after the server's row: top went from 49 to 82, and 82 - 33 puts the
      // port at 49 again.
      top -= 33;
      add<Label>(c.nombreEtiqueta, {345, top + 2, 50, 20}).setCaption(c.etiqueta);
      add<TextBox>(c.caja, {400, top, 90, 22});
    } else if (caja == "CboDriver") {
      add<Label>(c.nombreEtiqueta, {16, top + 2, 110, 20}).setCaption(c.etiqueta);
      add<ComboBox>(c.caja, {130, top, 360, 22}).setStyle(ComboBox::Style::DropDown);
    } else {
      add<Label>(c.nombreEtiqueta, {16, top + 2, 110, 20}).setCaption(c.etiqueta);
      add<TextBox>(c.caja, {130, top, caja == "TxtServidor" ? 205 : 360, 22});
    }
    top += 33;
  }
  // Holds the id of the row shown, which salvar reads back; six boxes on five lines leave it at
  // top 181.
  add<TextBox>("txtId", {430, top, 60, 22});
  text("TxtPuerto").setToolTip("Digite el número de puerto por el que se conectará al servidor");
  text("TxtPWD").setPasswordChar('*');
  for (const auto& d : common::lineasListaDrivers()) combo("CboDriver").addItem(d);

  // The row is read only once the connection is open.
  on(Event::Opened, [this] {
    if (common::abrirConexion(*this, conexion_, "Conexion-ado")) CARGAR_REGISTRO();
  });
  on("MnuSalvar", Event::Click, &FRMCONEXAV::salvar);
}

void FRMCONEXAV::CARGAR_REGISTRO() {
  try {
    data::Recordset rs(conexion_,
                       "SELECT av_id, av_driver, REPLACE(av_servidor, '\\\\', '/') AS av_servidor, "
                       "av_puerto, av_db, av_user, av_pwd FROM av_conex WHERE empresa = ?",
                       {linkageEmpresa().codigo.value()});
    // A company without a row keeps its boxes as built, and the first save inserts one.
    if (rs.eof()) return;
    text("txtId").setText(std::to_string(rs["av_id"].int64()));
    // A driver the list lacks leaves the box as it was. Both are compared
    // blank-padded: a list line's trailing blanks do not count.
    const std::string driver = common::sinBlancosFinales(rs["av_driver"].str());
    auto& cbo = combo("CboDriver");
    for (int i = 0; i < cbo.listCount(); ++i)
      if (common::sinBlancosFinales(cbo.list(i)) == driver) {
        cbo.setListIndex(i);
        // The text is set along with the index because salvar reads the box's text, not its
        // position in the list.
        cbo.setText(cbo.list(i));
        break;
      }
    text("TxtServidor").setText(rs["av_servidor"].str());
    text("TxtPuerto").setText(rs["av_puerto"].str());
    text("TxtDataBase").setText(rs["av_db"].str());
    text("TxtUID").setText(rs["av_user"].str());
    // An empty result means the stored password could not be opened, which is not the same as an
    // empty password. The other boxes stay filled and the password box is cleared, so the next
    // save seals whatever is typed there.
    const auto clave = os::openSecret(rs["av_pwd"].str());
    if (!clave)
      msgBox(
          "La clave guardada no se puede abrir con la clave de esta instalación: digítela de "
          "nuevo.",
          kTituloDatos, mb::kExclamation);
    text("TxtPWD").setText(clave.value_or(""));
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-REGISTRO", e);
  }
}

// Writes the boxes to the company's row and closes the form only on success; after a failure it
// stays open with what was typed.
void FRMCONEXAV::salvar() {
  const long long id = std::abs(text("txtId").value().toInt64()) % 100000000000LL;
  // Each text cut to its width; none is checked.
  const auto hasta = [](std::string t, std::size_t ancho) {
    // Widths count characters, not UTF-8 bytes, so an accented letter takes one place and is never
    // split. The second trim is needed because a cut can end on a blank: "ab cd" cut to 3 gives
    // "ab ", then "ab".
    std::u32string c = records::decodeUtf8(common::sinBlancosFinales(t));
    if (c.size() > ancho) c.resize(ancho);
    return common::sinBlancosFinales(records::encodeUtf8(c));
  };
  const std::string driver = hasta(combo("CboDriver").text(), 102);
  const std::string servidor = hasta(conBarras(text("TxtServidor").text(), '/', '\\'), 92);
  const std::string puerto = hasta(text("TxtPuerto").text(), 12);
  const std::string db = hasta(text("TxtDataBase").text(), 102);
  const std::string usuario = hasta(text("TxtUID").text(), 50);
  const std::string clave = hasta(text("TxtPWD").text(), 50);
  const auto empresa = linkageEmpresa().codigo.value();
  std::string mensaje;
  try {
    // Sealed before the transaction starts, so a failure here leaves the table untouched.
    const std::string sellada = os::sealSecret(clave);
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // Cleared at the start of the body so that a message from an earlier run cannot remain if
      // the body is run again; an empty text after it means that nothing was written.
      mensaje.clear();
      long long actual = 0;
      {
        // FOR UPDATE holds the row until the transaction ends, so it cannot be changed or deleted
        // between this check and the write.
        data::Recordset rs(conexion_, "SELECT av_id FROM av_conex WHERE empresa = ? FOR UPDATE",
                           {empresa});
        if (!rs.eof()) actual = rs["av_id"].int64();
      }
      // The row shown was deleted meanwhile: nothing is saved over another.
      if (id != 0 && actual != id) return;
      // The row found now, not the id shown, decides between insert and update.
      if (actual == 0) {
        conexion_.execute(
            "INSERT INTO av_conex (empresa, av_driver, av_servidor, av_puerto, av_db, av_user, "
            "av_pwd) VALUES (?, ?, ?, ?, ?, ?, ?)",
            {empresa, driver, servidor, puerto, db, usuario, sellada});
        mensaje = "El registro se ha guardado con éxito";
      } else {
        conexion_.execute(
            "UPDATE av_conex SET av_driver = ?, av_servidor = ?, av_puerto = ?, av_db = ?, "
            "av_user = ?, av_pwd = ? WHERE av_id = ?",
            {driver, servidor, puerto, db, usuario, sellada, actual});
        mensaje = "El registro se ha actualizado con éxito";
      }
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Graba Registro", e);
    return;
  } catch (const std::runtime_error& e) {
    msgBox(std::string("No se pudo sellar la clave: ") + e.what(), kTituloDatos, mb::kCritical);
    return;
  }
  // Reached without an exception when the id check turned the save down, for example with id 7
  // shown and no row or row 9 found.
  if (mensaje.empty()) {
    msgBox(
        "La conexión de origen que se mostraba ya no existe: no se guardó. Cierre y abra de "
        "nuevo la ventana.",
        kTituloDatos, mb::kExclamation);
    return;
  }
  msgBox(mensaje, kTituloDatos, mb::kInformation);
  close();
}

}  // namespace teskal::einvoice

/*
 * Maps the columns of a workbook to product fields and sends its rows to the database. F7 picks
 * the file and lists the titles of its first row beside their column numbers, which the user
 * copies into the boxes on the right. Accepting checks the code column and the path, opens the
 * workbook again and walks down from row 2 until a blank code, with one procedure call for each
 * row inside a single unit of work. The path in ruta_ links the two steps, and conexion_ must have
 * been opened by the Opened event before accepting.
 */
#include "masters/precios/frmpreciosexcel.h"

#include <cmath>
#include <cstdio>

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/spreadsheet/hoja_calculo.h"
#include "masters/frminforma.h"
#include "platform/data/db_error.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/records/fields.h"

namespace teskal::masters {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Teskal - Proceso Cambio de Precios";

// Ties the label of a field to the box where its column number is typed; 0 in the box means the
// field is not in the workbook.
struct Campo {
  const char* etiqueta;
  const char* caption;
  const char* caja;
};

// Entry i is drawn at 146 + 26 * i. The separator boxes rely on unification being entry 9 and
// application entry 10, so moving entries means changing their positions too.
const Campo kCampos[] = {
    {"LBL-COD", "Código", "TXT-COD"},
    {"LBL-nombre", "Nombre", "TXT-NOM"},
    {"LBL-BARRAS", "Cod. Barras", "TXT-BARRAS"},
    {"LBL-PRECIO1", "Precio 1", "TXT-PRE1"},
    {"LBL-PRECIO2", "Precio 2", "TXT-PRE2"},
    {"LBL-PRECIO3", "Precio 3", "TXT-PRE3"},
    {"LBL-PRECIO4", "Precio 4", "TXT-PRE4"},
    {"LBL-PRECIO5", "Precio 5", "TXT-PRE5"},
    {"LBL-PRECIO6", "Precio 6", "TXT-PRE6"},
    {"LBL-UNIF", "Unificación", "TXT-UNIF"},
    {"LBL-APLICA", "Aplicación", "TXT-APLICA"},
};

// A workbook row the update refuses: the message says why, with its row.
struct FilaRechazada {
  // Sheet row number, counted from 1 with the titles in row 1, as the user sees it.
  int fila;
};

// The first n characters of a text, without trailing blanks.
std::string corte(const std::string& s, std::size_t n) {
  // The cut comes before the trim, so blanks left at the end by the cut go too: "AB  CD" cut to 4
  // gives "AB". A text of blanks gives an empty string, which the callers use as their end mark.
  std::string r = s.substr(0, n);
  const auto fin = r.find_last_not_of(' ');
  return fin == std::string::npos ? std::string() : r.substr(0, fin + 1);
}

}  // namespace

FRMPRECIOSEXCEL::FRMPRECIOSEXCEL() : Form("FRMPRECIOSEXCEL") {
  setCaption("Actualización de precios de venta importando de archivo xls");
  setSize(760, 520);
  setResizable(false);
  setBackColor(0xF0F0F0);
  auto& aceptar = add<PictureButton>("CMD-ACEPTAR", {3, 3, 42, 42});
  aceptar.setPictures(common::picture("actualizar.png"));
  auto& ayuda = add<PictureButton>("CMD-AYUDA", {48, 3, 42, 42});
  ayuda.setPictures(common::picture("acercade.png"));
  ayuda.setCaption("Información del Proceso");
  add<Shape>("CmShape1", {10, 52, 735, 2}).setBorderColor(0x7F7F7F);
  add<Label>("LblArchivo", {14, 66, 100, 22}).setCaption("Archivo Base");
  add<TextBox>("TXT-ARCHIVO", {118, 66, 620, 22})
      .setToolTip("Digite la ruta y nombre del archivo.<F7> para buscar en explorador");
  add<Label>("LblOrigen", {14, 98, 200, 20}).setCaption("Columnas Origen");
  auto& g = add<Grid>("TABORIGEN", {14, 120, 330, 380});
  g.setCols(2);
  g.setRows(1);
  g.setFixedRows(1);
  g.setFixedCols(0);
  g.setHeader(0, "Col");
  g.setHeader(1, "Título Columna");
  g.setColWidth(0, 600);
  g.setColWidth(1, 4000);
  auto& cab = add<Label>("CmStatic4", {370, 98, 250, 20});
  cab.setCaption("Identificación de Columnas");
  cab.setFont({"Arial", 9, true});
  add<Label>("CmStatic5", {370, 122, 150, 20}).setCaption("Campo en Maestro");
  add<Label>("CmStatic6", {530, 122, 40, 20}).setCaption("Col");
  add<Label>("CmStatic7", {590, 122, 40, 20}).setCaption("Sep");
  int y = 146;
  for (const Campo& c : kCampos) {
    add<Label>(c.etiqueta, {370, y, 150, 22}).setCaption(c.caption);
    auto& t = add<TextBox>(c.caja, {530, y, 40, 22});
    t.setNumeric("Z9");
    t.setText("0");
    y += 26;
  }
  for (const char* s : {"TXT-UNIFSEP", "TXT-APLICASEP"}) {
    // Lines each separator up with its column box: 380 for unification, 406 for application.
    const int fila = std::string(s) == "TXT-UNIFSEP" ? 146 + 26 * 9 : 146 + 26 * 10;
    add<TextBox>(s, {590, fila, 30, 22}).setText(",");
  }
  add<Label>("CmStatic8", {370, 440, 150, 22}).setCaption("Fila Procesada");
  auto& fila = add<TextBox>("TXT-FILA", {530, 440, 80, 22});
  fila.setText("0");
  on(Event::Opened, &FRMPRECIOSEXCEL::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("TXT-ARCHIVO", Event::KeyUp, [this](EventArgs& e) {
    if (e.keyCode == vk::kF7) UBICAR_ARCHIVO();
  });
  on("CMD-ACEPTAR", Event::Click, &FRMPRECIOSEXCEL::aceptar);
  on("CMD-AYUDA", Event::Click, [this] { informarProceso(*this, "mae_prod_precios2"); });
}

void FRMPRECIOSEXCEL::abrir() { common::abrirConexion(*this, conexion_); }

// The workbook path is the dialog's only: what is typed in the box is never
// read back. A cancelled dialog keeps the path chosen before, and its titles
// are listed again.
void FRMPRECIOSEXCEL::UBICAR_ARCHIVO() {
  // The earlier path is passed in so that the dialog can start from it.
  const std::string ruta =
      openFileDialog("Archivo con listas de precios", "Archivos Excel (97,2003)|*.xls", ruta_);
  if (!ruta.empty()) {
    ruta_ = ruta.substr(0, 256);
    text("TXT-ARCHIVO").setText(ruta_);
  }
  // Reached with a blank path when the first dialog is cancelled; there is nothing to list then.
  if (ruta_.find_first_not_of(' ') == std::string::npos) return;
  cargarTitulos();
}

void FRMPRECIOSEXCEL::cargarTitulos() {
  setMousePointer(pointer::kHourglass);
  auto& g = grid("TABORIGEN");
  // Drops the titles of the previous workbook and keeps the header row, so a file that fails to
  // open leaves an empty list.
  g.setRows(1);
  common::HojaCalculo hoja;
  if (hoja.abrir(ruta_)) {  // a workbook that cannot be read: the update tells why
    // The first blank title ends the list, so columns to the right of a gap are not shown, though
    // their numbers can still be typed. Grid row c holds column c because row 0 is the header.
    for (int c = 1; !corte(hoja.texto(1, c), 8192).empty(); ++c) {
      g.setRows(c + 1);
      g.setTextMatrix(c, 0, std::to_string(c));
      g.setTextMatrix(c, 1, hoja.texto(1, c));
    }
  }
  setMousePointer(pointer::kDefault);
}

void FRMPRECIOSEXCEL::aceptar() {
  // Drops decimals and sign and keeps two digits, as the box's picture does: -3.7 gives 3 and 105
  // gives 5. The result is always from 0 to 99.
  auto columna = [this](const char* caja) {
    return int(text(caja).value().truncate(0).abs().toInt64() % 100);
  };
  setMousePointer(pointer::kHourglass);
  // Every row is found by its code, and the loop below stops on a blank one, so the update can't
  // start without this column.
  if (columna("TXT-COD") == 0) {
    setMousePointer(pointer::kDefault);
    msgBox("Debe existir una columna en el origen que identifique el código a actualizar precios",
           kTitulo, mb::kCritical);
    return;
  }
  // Without a workbook nothing would be updated: that is told, not called a
  // success.
  if (ruta_.find_first_not_of(' ') == std::string::npos) {
    setMousePointer(pointer::kDefault);
    msgBox("Busque con F7 el archivo con los precios", kTitulo, mb::kCritical);
    text("TXT-ARCHIVO").setFocus();
    return;
  }
  common::HojaCalculo hoja;
  if (!hoja.abrir(ruta_)) {
    setMousePointer(pointer::kDefault);
    msgBox("No se pudo leer el archivo " + ruta_ + ": " + hoja.error(), kTitulo, mb::kCritical);
    text("TXT-ARCHIVO").setFocus();
    return;
  }
  const int cCod = columna("TXT-COD"), cNom = columna("TXT-NOM"), cBar = columna("TXT-BARRAS");
  const int cUnif = columna("TXT-UNIF"), cApl = columna("TXT-APLICA");
  int cPre[6];
  for (int i = 0; i < 6; ++i) cPre[i] = columna(("TXT-PRE" + std::to_string(i + 1)).c_str());
  // Without a column or a typed separator a single blank is sent; otherwise just the first
  // character of the box counts.
  auto separador = [this](int col, const char* caja) {
    const std::string s = text(caja).text();
    return col > 0 && !s.empty() ? s.substr(0, 1) : std::string(" ");
  };
  const std::string sepUnif = separador(cUnif, "TXT-UNIFSEP");
  const std::string sepApl = separador(cApl, "TXT-APLICASEP");
  const auto empresa = std::int64_t(linkageEmpresa().codigo.value());

  // Declared outside the lambda so that the handlers below can tell which row was being processed
  // when an exception left it.
  int fila = 2;
  try {
    // An exception from any row leaves the whole unit of work, not just that row, which is why the
    // messages below speak of no product at all.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      for (fila = 2;; ++fila) {
        const std::string codigo = corte(hoja.texto(fila, cCod), 20);
        // The first blank code ends the data; rows under a gap are not read.
        if (codigo.find_first_not_of(' ') == std::string::npos) break;
        text("TXT-FILA").setText(std::to_string(fila));
        auto textoDe = [&](int col, std::size_t n) {
          return col > 0 ? corte(hoja.texto(fila, col), n) : std::string();
        };
        Decimal precio[6];
        for (int i = 0; i < 6; ++i) {
          // Checked before the number is read, so text in a price cell stops the update through
          // CeldaNoNumerica instead of passing for a price.
          if (cPre[i] > 0) hoja.cifraValidada(fila, cPre[i]);
          // The sign is dropped, so -1500 is sent as 1500; a price without a column is sent as 0.
          const double v = cPre[i] > 0 ? std::fabs(hoja.numero(fila, cPre[i])) : 0.0;
          // Twelve integer digits are the limit: 999999999999.99 passes and 1000000000000 is
          // refused. It also keeps the text below well within its buffer.
          if (v >= 1e12) throw FilaRechazada{fila};
          // Asked with four decimals, then the third and fourth dropped.
          char b[40];
          // Going through four decimals hides the binary error of a double: 0.29 is held as
          // 0.28999..., prints as 0.2900 and stays 0.29, where cutting directly would give 0.28.
          // 12.3456 becomes 12.34, cut and not rounded.
          std::snprintf(b, sizeof b, "%.4f", v);
          precio[i] = Decimal::fromString(b).truncate(2);
        }
        conexion_.execute("CALL sp_proceso_preciosxls(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {empresa, codigo, textoDe(cBar, 30), textoDe(cNom, 150), precio[0],
                           precio[1], precio[2], precio[3], precio[4], precio[5],
                           textoDe(cUnif, 1000), sepUnif, textoDe(cApl, 1000), sepApl});
      }
    });
  } catch (const FilaRechazada& r) {
    // The pointer goes back to normal before the message on each way out, or the hourglass would
    // stay on the form.
    setMousePointer(pointer::kDefault);
    text("TXT-FILA").setText(std::to_string(r.fila));
    msgBox("Un precio de la fila " + std::to_string(r.fila) +
               " no cabe en doce dígitos enteros; no se actualizó ningún producto",
           kTitulo, mb::kCritical);
    return;
  } catch (const common::CeldaNoNumerica& e) {
    setMousePointer(pointer::kDefault);
    text("TXT-FILA").setText(std::to_string(fila));
    msgBox(std::string(e.what()) + "; no se actualizó ningún producto", kTitulo, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    setMousePointer(pointer::kDefault);
    text("TXT-FILA").setText(std::to_string(fila));
    // A missing table ends the update without a message; a warning on the
    // write is an error like any other.
    common::reportDbError({.silentMissingTable = true}, "sp_proceso_precios2", e);
    return;
  }
  setMousePointer(pointer::kDefault);
  msgBox("El proceso se ha ejecutado con éxito", kTitulo, mb::kInformation);
  // Closes on success only; after an error the form stays open with its columns as typed, ready
  // for another try.
  close();
}

}  // namespace teskal::masters

/*
 * Edits the debit account that one cost centre uses for one concept kind. Opening connects, fills
 * both lists and, in mode "E", loads the stored row and locks its key; saving inserts or updates
 * the row and closes the form. Both lists carry their code inside the entry's text at position
 * 200, so selecting and saving cut it out by position. Company, mode and key come from shared
 * session records, which must be filled before the form opens.
 */
#include "payroll/frmcen.h"

#include "common/forms/db_error_message.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "payroll/frmconc.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::payroll {

using namespace forms;
using common::posiciones;

namespace {

constexpr const char* kTituloCen = "Teskal - Valida Comando";

// On a text of blanks only, find_last_not_of gives npos and npos + 1 wraps to 0, so everything is
// erased: "   " becomes "" and "10   " becomes "10".
std::string sinBlancosCen(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Compares all five characters at position 200, so the code must come blank-padded: "20   " finds
// its entry. The first match wins; with no match the selection stays as it was.
void elegirCodigoCen(ComboBox& cbo, const std::string& codigo) {
  for (int i = 0; i < cbo.listCount(); ++i)
    if (posiciones(cbo.list(i), 200, 5) == codigo) {
      cbo.setListIndex(i);
      return;
    }
}

}  // namespace

FRMCEN::FRMCEN() : Form("FRMCEN") {
  setCaption("Centros de Costo Nómina");
  setIcon("ICOMAE");
  setSize(500, 195);
  setResizable(false);
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO").setShortcut('S', shift::kCtrl);
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut('X', shift::kCtrl);
  auto& salvar = add<PictureButton>("CMD-SALVAR", {3, 3, 42, 42});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
  add<Shape>("CmShape1", {11, 57, 473, 128});
  add<Label>("LblCen", {25, 70, 136, 22}).setCaption("Centro de Costos");
  add<ComboBox>("CboCen", {160, 70, 312, 22})
      .setToolTip("Seleccione el Centro de Costos a dar parámetros");
  add<Label>("LblTNom", {25, 95, 136, 22}).setCaption("Tipo de Concepto");
  add<ComboBox>("CboTNom", {160, 95, 312, 22})
      .setToolTip("Seleccione el tipo de concepto de nómina");
  add<Label>("LblCTA", {25, 120, 136, 22}).setCaption("Cuenta Contable");
  auto& cta = add<TextBox>("TxtCTA", {160, 120, 116, 22});
  cta.setToolTip("Cuenta débito para los conceptos del tipo en el centro de costos");
  // The credit account is kept but never shown.
  auto& st = add<Label>("LblST", {25, 145, 136, 22});
  st.setCaption("Cuenta Crédito");
  st.setVisible(false);
  auto& cre = add<TextBox>("TxtCTAC", {160, 145, 116, 22});
  cre.setVisible(false);
  on(Event::Opened, &FRMCEN::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-SALVAR", Event::Click, &FRMCEN::SALVAR_REGISTRO);
  on("MNU-SALVAR", Event::Click, &FRMCEN::SALVAR_REGISTRO);
  // Salir is the one way out of this form that writes VARIABLES-EXTERNAS; the close after a save
  // leaves that record alone.
  on("MNU-SALIR", Event::Click, [this] {
    variablesExternas().setSub(1, 87, resultado_);
    close();
  });
}

// The lists must be filled before MOSTRAR_REGISTRO runs, because it selects by searching their
// entries. A failure while filling them is reported and the opening goes on.
void FRMCEN::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  try {
    CARGAR_CBOCEN();
    CARGAR_CBOTNOM(*this, conexion_);
  } catch (const data::DbError& e) {
    common::reportDbError("Listas", e);
  }
  if (variablesAEnviar().modo.str() == "E") MOSTRAR_REGISTRO();
}

void FRMCEN::CARGAR_CBOCEN() {
  data::Recordset rs(conexion_,
                     "SELECT cod, nombre FROM mae_centros WHERE empresa = ? ORDER BY nombre",
                     {linkageEmpresa().codigo.value()});
  if (rs.eof()) return;
  auto& cbo = combo("CboCen");
  cbo.clear();
  for (; !rs.eof(); rs.moveNext())
    cbo.addItem(common::Item<512>()
                    .poner(1, 100, rs["nombre"].str())
                    .poner(200, 5, rs["cod"].str())
                    .texto());
}

void FRMCEN::MOSTRAR_REGISTRO() {
  const std::string codigo = variablesAEnviar().codigo.str();
  // The key is two fields of five characters: "20   7    " gives centre "20" and kind "7", trimmed
  // for the query.
  const std::string centro = sinBlancosCen(posiciones(codigo, 1, 5));
  const std::string tipo = sinBlancosCen(posiciones(codigo, 6, 5));
  try {
    data::Recordset rs(conexion_,
                       "SELECT cen_cod, cen_tnom, cen_ctb_deb, cen_ctb_cre FROM nom_mae_ctbcen "
                       "WHERE empresa = ? AND cen_cod = ? AND cen_tnom = ?",
                       {linkageEmpresa().codigo.value(), centro, tipo});
    if (rs.eof()) return;
    // Text<5> brings the stored code to the five-character width that elegirCodigoCen compares.
    elegirCodigoCen(combo("CboCen"), records::Text<5>(rs["cen_cod"].str()).str());
    elegirCodigoCen(combo("CboTNom"), records::Text<5>(rs["cen_tnom"].str()).str());
    text("TxtCTA").setText(rs["cen_ctb_deb"].str());
    text("TxtCTAC").setText(rs["cen_ctb_cre"].str());
    // The save finds its row by centre and kind, so another choice here would write a different
    // row instead of changing this one. When no row was found, both lists stay open.
    combo("CboCen").setEnabled(false);
    combo("CboTNom").setEnabled(false);
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Cuenta", e);
  }
}

// The account is not checked against the chart: the posting refuses one
// that is not there, naming the employee and the concept.
void FRMCEN::SALVAR_REGISTRO() {
  // Set before the checks, so even a refused save followed by Salir hands back 83 blanks and
  // "0000", 87 characters in all.
  resultado_ = std::string(83, ' ') + "0000";
  // Each text at its full width, blank-padded, as the form holds it.
  const std::string centro = posiciones(combo("CboCen").text(), 200, 5);
  if (sinBlancosCen(combo("CboCen").text()).empty()) {
    msgBox("Debe seleccionar un Centro de Costos", kTituloCen, mb::kCritical);
    return;
  }
  const std::string tipo = posiciones(combo("CboTNom").text(), 200, 5);
  if (sinBlancosCen(combo("CboTNom").text()).empty()) {
    msgBox("Debe seleccionar un Tipo de Concepto", kTituloCen, mb::kCritical);
    return;
  }
  const std::string debito = posiciones(text("TxtCTA").text(), 1, 20);
  try {
    // A row of the key already stored keeps its credit account.
    conexion_.execute(
        "INSERT INTO nom_mae_ctbcen (empresa, cen_cod, cen_tnom, cen_ctb_deb, cen_ctb_cre) "
        "VALUES (?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE cen_ctb_deb = VALUES(cen_ctb_deb)",
        {linkageEmpresa().codigo.value(), centro, tipo, debito,
         posiciones(text("TxtCTAC").text(), 1, 20)});
  } catch (const data::DbError& e) {
    // After a failed write the form stays open with what was typed, so the save can be tried
    // again.
    common::reportDbError("Almacena Cuenta", e);
    return;
  }
  msgBox("El registro se ha guardado con éxito", kTituloCen, mb::kInformation);
  close();
}

}  // namespace teskal::payroll

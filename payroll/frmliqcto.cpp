/*
 * Edits one payroll concept in a single screen and writes it to nom_mae_conc with one
 * insert-or-update statement. Opening connects, fills the list of kinds and, in mode "E", loads
 * the stored concept over the constructor's defaults. The kind's code travels inside the combo's
 * text at a fixed position, which the loading, the selecting and the saving must agree on. Option
 * buttons stand for one-letter codes, translated one way on display and the other way on save. The
 * flag mostrando_ separates values set by the display from the user's clicks.
 */
#include "payroll/frmliqcto.h"

#include <cstdlib>

#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::payroll {

using namespace forms;

namespace {
constexpr const char* kTituloConcepto = "Teskal - Valida Comando";
}

FRMLIQCTO::FRMLIQCTO() : Form("FRMLIQCTO") {
  setCaption("Liquidción Contrato de Trabajo");
  setSize(560, 330);
  // On the form's menu bar, where a person finds the save and the exit.
  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO");
  addMenu("MNU-SEP", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO");
  add<Shape>("CmShape1", {6, 6, 548, 270});
  add<Label>("LblCen1", {16, 20, 120, 17}).setCaption("Código");
  auto& cod = add<TextBox>("TxtCod", {140, 16, 100, 21});
  cod.setNumeric("ZZZZZZZZZ9");
  cod.setText("0");
  add<Label>("LblTNom", {16, 50, 120, 17}).setCaption("Tipo de Concepto");
  add<ComboBox>("CboTNom", {140, 46, 300, 21})
      .setToolTip("Seleccione el tipo de concepto de nómina");
  add<Label>("LblCen", {16, 80, 120, 17}).setCaption("Descripción");
  add<TextBox>("TxtNom", {140, 76, 400, 21})
      .setToolTip("Nombre o Descripción del concepto de pagos o descuentos");
  add<Label>("LblCalc", {16, 110, 120, 17}).setCaption("Cálculo");
  // Calculation, value type and nature are three independent choices, so their buttons sit in
  // three frames; SALVAR_REGISTRO takes one letter from each frame. No button is preselected here.
  auto& calc = add<Frame>("FraCalc", {140, 104, 250, 26});
  calc.setBorderless(true);
  {
    auto& c = add<OptionButton>("OpAuto", {0, 2, 110, 20}, "FraCalc");
    c.setCaption("Automático");
    c.setToolTip("Marque si el valor del concepto es automático");
  }
  {
    auto& c = add<OptionButton>("OpManual", {120, 2, 110, 20}, "FraCalc");
    c.setCaption("Manual");
    c.setToolTip("Marque si el valor del concepto es dado por el usuario");
  }
  add<Label>("LblTVal", {16, 140, 120, 17}).setCaption("Tipo de valor");
  auto& tval = add<Frame>("FraTVal", {140, 134, 300, 26});
  tval.setBorderless(true);
  {
    auto& c = add<OptionButton>("OpTipValor", {0, 2, 90, 20}, "FraTVal");
    c.setCaption("Número");
    c.setToolTip("Marque si el concepto es tipo valor");
  }
  {
    auto& c = add<OptionButton>("OpTipHora", {100, 2, 90, 20}, "FraTVal");
    c.setCaption("Hora");
    c.setToolTip("Marque si el concepto es tipo hora");
  }
  {
    auto& c = add<OptionButton>("OpTipDia", {200, 2, 90, 20}, "FraTVal");
    c.setCaption("Dia");
    c.setToolTip("Marque si el concepto es tipo dia");
  }
  {
    auto& c = add<CheckBox>("ChkRecu", {400, 138, 140, 20});
    c.setCaption("Recurrente");
    c.setToolTip("Marque si el concepto es recurrente en las liquidaciones");
  }
  add<Label>("LblOpera", {16, 170, 120, 17}).setCaption("Naturaleza");
  auto& nat = add<Frame>("FraNat", {140, 164, 250, 26});
  nat.setBorderless(true);
  {
    auto& c = add<OptionButton>("OpDev", {0, 2, 110, 20}, "FraNat");
    c.setCaption("Devengado");
    c.setToolTip("Marque si el valor dado sumará a los devengados");
  }
  {
    auto& c = add<OptionButton>("OpDed", {120, 2, 110, 20}, "FraNat");
    c.setCaption("Deducción");
    c.setToolTip("Marque si el valor dado sumará a las deducciones");
  }
  add<Label>("LblCta", {16, 200, 120, 17}).setCaption("Cuenta Contable");
  add<TextBox>("TxtCta", {140, 196, 200, 21}).setToolTip("Código cuenta contable para registro");
  add<Label>("LblValBase", {16, 230, 120, 17}).setCaption("Valor base");
  {
    auto& c = add<TextBox>("TxtValBase", {140, 226, 120, 21});
    c.setToolTip("Base para cálculo de novedad");
    c.setNumeric("zzz,zzz,zz9.9999");
    // A new concept starts from base 1.0000 and code 0; MOSTRAR_REGISTRO replaces both when it
    // finds a stored one.
    c.setText("1.0000");
  }
  auto& salvar = add<CommandButton>("CMD-SALVAR", {498, 282, 42, 36});
  salvar.setPicture(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
  on(Event::Opened, &FRMLIQCTO::abrir);
  on(Event::Closed, &FRMLIQCTO::cerrar);
  on("CMD-SALVAR", Event::Click, &FRMLIQCTO::SALVAR_REGISTRO);
  // The picture button and the menu entry run the same save, so its checks and conversions belong
  // in the handler, not in the controls.
  on("MNU-SALVAR", Event::Click, &FRMLIQCTO::SALVAR_REGISTRO);
  on("MNU-SALIR", Event::Click, &FRMLIQCTO::salir);
  for (const char* op : {"OpTipValor", "OpTipHora", "OpTipDia"})
    on(op, Event::Click, &FRMLIQCTO::tipoValor);
}

void FRMLIQCTO::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  // The kinds must be loaded before the concept is shown, because MOSTRAR_REGISTRO selects the
  // stored kind among the combo's items. In a mode other than "E" the form stays as the
  // constructor built it.
  CARGAR_CBOTNOM();
  if (variablesAEnviar().modo.str() == "E") MOSTRAR_REGISTRO();
}

void FRMLIQCTO::cerrar() { conexion_.close(); }

void FRMLIQCTO::CARGAR_CBOTNOM() {
  auto& cbo = combo("CboTNom");
  try {
    data::Recordset rs(conexion_, "SELECT tnom_tip, tnom_nom FROM ref_nom_tipos ORDER BY tnom_nom");
    // With no kinds in the table the combo is left untouched; having nothing to choose, the save
    // then stops at its check of the kind.
    if (rs.eof()) return;
    cbo.clear();
    // The kind's name in 1-100 and its code at 200-204, read back from there.
    for (; !rs.eof(); rs.moveNext())
      cbo.addItem(common::itemFijo({{1, common::primeros(rs["tnom_nom"].str(), 100)},
                                    {200, common::primeros(rs["tnom_tip"].str(), 5)}}));
  } catch (const data::DbError& e) {
    common::reportDbError("Lista Tipos", e);
  }
}

// The concept of the first five characters of the code sent.
void FRMLIQCTO::MOSTRAR_REGISTRO() {
  // A code shorter than five characters is taken whole, and a longer one is cut: "123456" looks up
  // 12345. atoll drops leading zeros and stops at the first character that is no digit, so "00042"
  // and "42   " both look up 42, and a blank code looks up 0.
  const std::string codigo = variablesAEnviar().codigo.str().substr(0, 5);
  try {
    data::Recordset rs(conexion_,
                       "SELECT nconc_cod, nconc_nom, nconc_tnom, nconc_tipo_cal, nconc_tipo_val, "
                       "nconc_recurrente, nconc_nat, nconc_cta, nconc_valbase FROM nom_mae_conc "
                       "WHERE empresa = ? AND nconc_cod = ?",
                       {linkageEmpresa().codigo.value(), std::atoll(codigo.c_str())});
    // An unknown code gives no message: the form opens with its defaults, ready for a new concept.
    if (rs.eof()) return;
    text("TxtCod").setText(rs["nconc_cod"].str());
    // Position 200 and length 5 are those CARGAR_CBOTNOM gave the code when it built the items;
    // change them in both places and in SALVAR_REGISTRO together.
    common::seleccionarItem(combo("CboTNom"), 200, 5, rs["nconc_tnom"].str());
    text("TxtNom").setText(rs["nconc_nom"].str());
    // Whatever is not "A" shows as manual, whereas the value type and the nature below select
    // nothing when the stored letter is not one they know.
    option(rs["nconc_tipo_cal"].str() == "A" ? "OpAuto" : "OpManual").setValue(true);
    // Chosen by the display, not clicked by the user: the base value keeps
    // its enabled state.
    const std::string val = rs["nconc_tipo_val"].str();
    mostrando_ = true;
    if (val == "V") option("OpTipValor").setValue(true);
    if (val == "H") option("OpTipHora").setValue(true);
    if (val == "D") option("OpTipDia").setValue(true);
    mostrando_ = false;
    check("ChkRecu").setValue(rs["nconc_recurrente"].int64() != 0 ? 1 : 0);
    const std::string naturaleza = rs["nconc_nat"].str();
    if (naturaleza == "+") option("OpDev").setValue(true);
    if (naturaleza == "-") option("OpDed").setValue(true);
    text("TxtCta").setText(rs["nconc_cta"].str());
    // Four decimals, as in the box's picture and in the truncation done on saving, so a base shown
    // and saved unchanged keeps its value.
    text("TxtValBase").setText(rs["nconc_valbase"].decimal().toString(4));
  } catch (const data::DbError& e) {
    common::reportDbError("Mostrar Concepto", e);
  }
}

// The base value is open for editing just for the hour type; choosing number or day disables the
// box and its label. Disabling doesn't empty the box: SALVAR_REGISTRO stores the base it holds
// whatever the type.
void FRMLIQCTO::tipoValor() {
  if (mostrando_) return;
  const bool hora = option("OpTipHora").value();
  label("LblValBase").setEnabled(hora);
  text("TxtValBase").setEnabled(hora);
}

// Its one check is the kind. The code and the base are the boxes' values
// without sign (a text that is no number is 0, as the menu can reach here
// with one); the table refuses what it cannot hold. The message and the
// close come only after the commit.
void FRMLIQCTO::SALVAR_REGISTRO() {
  if (combo("CboTNom").listIndex() < 0) {
    msgBox("Debe seleccionar un Tipo de Concepto", kTituloConcepto, mb::kCritical);
    return;
  }
  // The kind goes as the item's five characters, a short kind's blanks
  // included; only the name and the account lose theirs.
  const std::string tipo = common::parteItem(combo("CboTNom").text(), 200, 5);
  // Decimals are cut, not rounded: -12.7 is stored under code 12, and a base of 1.23456 becomes
  // 1.2345.
  const Decimal codigo = text("TxtCod").value().abs().truncate(0);
  const Decimal base = text("TxtValBase").value().abs().truncate(4);
  // 100 and 20 characters, not bytes: an accent would leave half a letter.
  const std::string nombre =
      common::sinBlancosFinales(common::posiciones(text("TxtNom").text(), 1, 100));
  const std::string cuenta =
      common::sinBlancosFinales(common::posiciones(text("TxtCta").text(), 1, 20));
  // Each group falls through to its last letter, so a group with no button chosen is stored as
  // "M", "D" or "-".
  const char* calculo = option("OpAuto").value() ? "A" : "M";
  const char* valor = option("OpTipValor").value() ? "V" : option("OpTipHora").value() ? "H" : "D";
  const char* naturaleza = option("OpDev").value() ? "+" : "-";
  try {
    // The update part rewrites the columns other than the company and the code, which identify the
    // concept. Changing the code of a concept on display therefore stores it under the new code,
    // and nothing here deletes the row of the old one.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute(
          "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_tipo_cal, "
          "nconc_tipo_val, nconc_recurrente, nconc_nat, nconc_cta, nconc_valbase) VALUES "
          "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE nconc_nom = VALUES(nconc_nom), "
          "nconc_tnom = VALUES(nconc_tnom), nconc_tipo_cal = VALUES(nconc_tipo_cal), "
          "nconc_tipo_val = VALUES(nconc_tipo_val), nconc_recurrente = "
          "VALUES(nconc_recurrente), nconc_nat = VALUES(nconc_nat), nconc_cta = "
          "VALUES(nconc_cta), nconc_valbase = VALUES(nconc_valbase)",
          {linkageEmpresa().codigo.value(), codigo, nombre, tipo, calculo, valor,
           check("ChkRecu").value() == 1 ? 1 : 0, naturaleza, cuenta, base});
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Actualizar Tablas", e);
    // After a failed write the form stays open with what was typed, so the user can correct it and
    // save again.
    return;
  }
  msgBox("El registro se ha guardado con éxito", kTituloConcepto, mb::kInformation);
  close();
}

// The result record is blank (year "0000") whatever was stored: a store
// closes the form on its own.
void FRMLIQCTO::salir() {
  auto& resultado = variablesExternas();
  resultado.clear();
  // Set after clear(), so the year is 0 whatever clear() leaves in it.
  resultado.ano = 0;
  close();
}

}  // namespace teskal::payroll

/*
 * Edits one payroll concept of the current company: a change loads the row by its code, a new
 * concept starts from the constructor's defaults, and both end in the same insert-or-update. A 0
 * in TxtCod means a new concept, whose number is picked inside the saving transaction. Entries of
 * the kinds list hold their code at position 200, where loading looks for it and saving reads it.
 * The result for the caller sits in a function static that all instances of the form share: a save
 * clears it and Salir copies it out.
 */
#include "payroll/frmconc.h"

#include "common/forms/db_error_message.h"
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
#include "platform/forms/number_text.h"
#include "platform/records/decimal.h"

namespace teskal::payroll {

using namespace forms;
using common::posiciones;

namespace {

constexpr const char* kTituloConc = "Teskal - Valida Comando";

// Text cut to `ancho` characters (never a letter cut in two) and trimmed of
// trailing blanks.
std::string recortadoConc(const std::string& s, std::size_t ancho) {
  std::string t = common::primeros(s, ancho);
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// The result record Salir hands back in VARIABLES-EXTERNAS. Only a save
// changes it, and it outlives the form: an opening does not reset it.
VARIABLES_EXTERNAS_T& resultadoConc() {
  // The lambda runs once, at the first call, and leaves 87 blanks; later calls return the same
  // object by reference, so writing through it changes what the next Salir hands back.
  static VARIABLES_EXTERNAS_T r = [] {
    VARIABLES_EXTERNAS_T v;
    v.assign(std::string(87, ' '));
    return v;
  }();
  return r;
}

}  // namespace

// The form must own a combo named CboTNom and the connection must be open. Database errors are not
// caught here: each calling form reports them under its own title. With no kinds in the table the
// list is left untouched, since the return comes before clear().
void CARGAR_CBOTNOM(Form& f, data::Connection& conexion) {
  data::Recordset rs(conexion, "SELECT tnom_tip, tnom_nom FROM ref_nom_tipos ORDER BY tnom_nom");
  if (rs.eof()) return;
  auto& cbo = f.combo("CboTNom");
  cbo.clear();
  for (; !rs.eof(); rs.moveNext())
    cbo.addItem(common::Item<512>()
                    .poner(1, 100, rs["tnom_nom"].str())
                    .poner(200, 5, rs["tnom_tip"].str())
                    .texto());
}

FRMCONC::FRMCONC() : Form("FRMCONC") {
  setCaption("Conceptos de Pagos y Descuentos Nómina");
  setIcon("ICOMAE");
  setSize(500, 356);
  setResizable(false);

  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO").setShortcut('S', shift::kCtrl);
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut('X', shift::kCtrl);

  auto& salvar = add<PictureButton>("CMD-SALVAR", {3, 3, 42, 42});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
  add<Shape>("CmShape1", {11, 57, 473, 279});
  add<Label>("LblCen1", {325, 25, 59, 22}).setCaption("Código");
  auto& cod = add<TextBox>("TxtCod", {387, 25, 66, 22});
  cod.setNumeric("ZZZZZZZZZ9");
  cod.setAlignment(Align::Right);
  // SALVAR_REGISTRO reads 0 as "give this concept the next code".
  cod.setText("0");
  add<Label>("LblCen", {25, 70, 136, 22}).setCaption("Descripción");
  auto& nom = add<TextBox>("TxtNom", {160, 70, 312, 22});
  nom.setToolTip("Nombre o Descripción del concepto de pagos o descuentos");
  add<Label>("LblTNom", {25, 95, 136, 22}).setCaption("Tipo de Concepto");
  add<ComboBox>("CboTNom", {160, 95, 312, 22})
      .setToolTip("Seleccione el tipo de concepto de nómina");
  // Each option group in a frame of its own, without border.
  for (const auto& [grupo, r] : {std::pair{"FraCalc", Rect{160, 120, 260, 22}},
                                 {"FraTipVal", Rect{160, 145, 260, 22}},
                                 {"FraNatur", Rect{160, 220, 260, 22}}})
    add<Frame>(grupo, r).setBorderless(true);
  struct Opcion {
    const char* nombre;
    const char* caption;
    const char* tip;
    int x;
    const char* grupo;
  };
  const Opcion opciones[] = {
      {"OpAuto", "Automático", "Marque si el valor del concepto es automático", 0, "FraCalc"},
      {"OpManual", "Manual", "Marque si el valor del concepto es dado por el usuario", 89,
       "FraCalc"},
      {"OpTipValor", "Número", "Marque si el concepto es tipo valor", 0, "FraTipVal"},
      {"OpTipHora", "Hora", "Marque si el concepto es tipo hora", 89, "FraTipVal"},
      {"OpTipDia", "Dia", "Marque si el concepto es tipo dia", 170, "FraTipVal"},
      {"OpDev", "Devengado", "Marque si el valor dado sumará a los devengados", 0, "FraNatur"},
      {"OpDed", "Deducción", "Marque si el valor dado sumará a las deducciones", 89, "FraNatur"},
  };
  // The last argument puts each button in its group's frame, so marking one unmarks only its
  // neighbours there. The x offsets count from the frame: the third button spans 170 to 256,
  // inside the frame's width of 260.
  for (const auto& o : opciones) {
    auto& b = add<OptionButton>(o.nombre, {o.x, 0, 86, 22}, o.grupo);
    b.setCaption(o.caption);
    b.setToolTip(o.tip);
  }
  add<Label>("LblCalc", {25, 120, 131, 22}).setCaption("Cálculo");
  add<Label>("LblTVal", {25, 145, 131, 22}).setCaption("Tipo de valor");
  auto& lblBase = add<Label>("LblValBase", {25, 170, 131, 22});
  lblBase.setCaption("Valor base");
  lblBase.setEnabled(false);
  auto& base = add<TextBox>("TxtValBase", {160, 170, 77, 22});
  base.setNumeric("zzz,zzz,zz9.9999");
  base.setAlignment(Align::Right);
  base.setText("1.0000");
  base.setToolTip("Base para cálculo de novedad");
  base.setEnabled(false);
  auto& recu = add<CheckBox>("ChkRecu", {25, 195, 148, 22});
  recu.setCaption("Recurrente");
  recu.setToolTip("Marque si el concepto es recurrente en las liquidaciones");
  add<Label>("LblOpera", {25, 220, 131, 22}).setCaption("Naturaleza");
  // The account travels through a change out of sight, as stored.
  auto& lblCta = add<Label>("LblCta", {25, 250, 136, 22});
  lblCta.setCaption("Cuenta Contable");
  lblCta.setVisible(false);
  auto& cta = add<TextBox>("TxtCta", {160, 250, 160, 22});
  cta.setToolTip("Código cuenta contable para registro");
  cta.setVisible(false);
  // One button per group is marked from the start, so a save finds a choice in each. This happens
  // before the Click handlers below are attached, so no handler runs for it; the base was already
  // disabled above to match "Número".
  option("OpAuto").setValue(true);
  option("OpTipValor").setValue(true);
  option("OpDev").setValue(true);

  on(Event::Opened, &FRMCONC::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CMD-SALVAR", Event::Click, &FRMCONC::SALVAR_REGISTRO);
  on("MNU-SALVAR", Event::Click, &FRMCONC::SALVAR_REGISTRO);
  on("MNU-SALIR", Event::Click, [this] {
    variablesExternas() = resultadoConc();
    close();
  });
  on("OpTipHora", Event::Click, [this] { tipoValor(true); });
  on("OpTipValor", Event::Click, [this] { tipoValor(false); });
  on("OpTipDia", Event::Click, [this] { tipoValor(false); });
}

// Only an hours concept takes a base; the number stays as typed.
void FRMCONC::tipoValor(bool horas) {
  label("LblValBase").setEnabled(horas);
  text("TxtValBase").setEnabled(horas);
}

// The kinds are loaded first because MOSTRAR_REGISTRO looks for the concept's kind among the
// list's entries. If the connection fails, nothing else is attempted.
void FRMCONC::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  try {
    CARGAR_CBOTNOM(*this, conexion_);
  } catch (const data::DbError& e) {
    common::reportDbError("Tipos de Concepto", e);
  }
  const auto& enviar = variablesAEnviar();
  if (enviar.modo.str() == "E") MOSTRAR_REGISTRO();
}

void FRMCONC::MOSTRAR_REGISTRO() {
  const auto numero = readNumber(posiciones(variablesAEnviar().codigo.str(), 1, 11));
  // Tested before the cast to unsigned, where -1 would turn into 18446744073709551615. Returning
  // here, or below when no row is found, leaves TxtCod at 0 and the defaults in place, so a save
  // from that state adds a new concept.
  if (!numero.value || *numero.value <= Decimal(0)) return;
  const auto codigo = static_cast<std::uint64_t>(numero.value->toInt64());
  try {
    data::Recordset rs(conexion_,
                       "SELECT nconc_cod, nconc_nom, nconc_tnom, nconc_tipo_cal, nconc_tipo_val, "
                       "nconc_recurrente, nconc_nat, nconc_cta, nconc_valbase FROM nom_mae_conc "
                       "WHERE empresa = ? AND nconc_cod = ?",
                       {linkageEmpresa().codigo.value(), codigo});
    if (rs.eof()) return;
    text("TxtCod").setText(rs["nconc_cod"].str());
    auto& cbo = combo("CboTNom");
    // Padded to five characters, the width at which the list entries hold their code.
    const std::string tipo = records::Text<5>(rs["nconc_tnom"].str()).str();
    for (int i = 0; i < cbo.listCount(); ++i)
      if (posiciones(cbo.list(i), 200, 5) == tipo) {
        cbo.setListIndex(i);
        break;
      }
    text("TxtNom").setText(rs["nconc_nom"].str());
    option(rs["nconc_tipo_cal"].str() == "A" ? "OpAuto" : "OpManual").setValue(true);
    const std::string val = rs["nconc_tipo_val"].str();
    // A stored letter other than V, H or D marks nothing and leaves the button that was already
    // on; the nature below behaves the same way for signs other than "+" and "-".
    if (val == "V") option("OpTipValor").setValue(true);
    if (val == "H") option("OpTipHora").setValue(true);
    if (val == "D") option("OpTipDia").setValue(true);
    // Sets the base field from the stored letter itself: enabled for "H", disabled for the rest.
    tipoValor(val == "H");
    check("ChkRecu").setValue(rs["nconc_recurrente"].str() == "1" ? 1 : 0);
    const std::string nat = rs["nconc_nat"].str();
    if (nat == "+") option("OpDev").setValue(true);
    if (nat == "-") option("OpDed").setValue(true);
    // The update writes nconc_cta from this hidden box, so without this line every change would
    // blank the stored account.
    text("TxtCta").setText(rs["nconc_cta"].str());
    text("TxtValBase").setValue(rs["nconc_valbase"].decimal().abs());
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Concepto", e);
  }
}

void FRMCONC::SALVAR_REGISTRO() {
  resultadoConc().clear();  // blanks and year "0000" from every save on
  // The kind at its five characters, blanks included.
  const std::string tipo = posiciones(combo("CboTNom").text(), 200, 5);
  // 512 is the full width of a list entry, so the test covers the name and the code together; it
  // fails only when the whole text is blank.
  if (recortadoConc(combo("CboTNom").text(), 512).empty()) {
    msgBox("Debe seleccionar un Tipo de Concepto", kTituloConc, mb::kCritical);
    return;
  }
  std::uint64_t codigo = static_cast<std::uint64_t>(text("TxtCod").value().abs().toInt64());
  // "D" is the remaining case: it is stored whenever neither "Número" nor "Hora" is marked.
  const std::string valTipo = option("OpTipValor").value()  ? "V"
                              : option("OpTipHora").value() ? "H"
                                                            : "D";
  const Decimal base = text("TxtValBase").value().abs();
  // An hours concept's base is the part of the ordinary hour it pays (1 the
  // hour itself, 0 only its surcharges); the settlement reads it in per
  // cent and adds the legal surcharges in force on the novelty's date.
  const Decimal horasBase = valTipo == "H" ? base.mul(Decimal(100), 2) : Decimal(0);
  const auto empresa = linkageEmpresa().codigo.value();
  try {
    // Reading the last code and inserting the next must share one transaction, because the FOR
    // UPDATE lock lasts only until the transaction ends.
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // A copy, so the typed code stays unchanged outside the body. A nonzero code is used as it
      // stands: if the company already has it, that row is updated.
      std::uint64_t cod = codigo;
      if (cod == 0) {
        // The company's concepts locked: a second new concept waits here and
        // then reads the code this one took.
        data::Recordset ultimo(conexion_,
                               "SELECT nconc_cod FROM nom_mae_conc WHERE empresa = ? ORDER BY "
                               "nconc_cod DESC LIMIT 1 FOR UPDATE",
                               {empresa});
        // The first concept of a company gets 1; after a highest code of 32 the next is 33. Gaps
        // below the highest are not filled.
        cod = ultimo.eof() ? 1 : std::stoull(ultimo["nconc_cod"].str()) + 1;
      }
      // On an existing row every column but the key is replaced, except nconc_horas_base, which
      // changes only for an hours concept: a row at 125.00 saved as "V" keeps 125.00 there, while
      // nconc_valbase takes the new base.
      conexion_.execute(
          "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom, nconc_tipo_cal, "
          "nconc_tipo_val, nconc_recurrente, nconc_nat, nconc_cta, nconc_valbase, "
          "nconc_horas_base) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE "
          "nconc_nom = VALUES(nconc_nom), nconc_tnom = VALUES(nconc_tnom), nconc_tipo_cal = "
          "VALUES(nconc_tipo_cal), nconc_tipo_val = VALUES(nconc_tipo_val), nconc_recurrente = "
          "VALUES(nconc_recurrente), nconc_nat = VALUES(nconc_nat), nconc_cta = "
          "VALUES(nconc_cta), nconc_valbase = VALUES(nconc_valbase), nconc_horas_base = "
          "IF(VALUES(nconc_tipo_val) = 'H', VALUES(nconc_horas_base), nconc_horas_base)",
          {empresa, cod, recortadoConc(text("TxtNom").text(), 100), tipo,
           option("OpAuto").value() ? "A" : "M", valTipo, check("ChkRecu").value() == 1 ? 1 : 0,
           option("OpDev").value() ? "+" : "-", recortadoConc(text("TxtCta").text(), 20),
           base.toString(4), horasBase.toString(2)});
    });
  } catch (const data::DbError& e) {
    // The form stays open after a failure, but the shared result was already cleared at the top,
    // so Salir now hands back the cleared record.
    common::reportDbError("Almacena Concepto", e);
    return;
  }
  resultadoConc().setSub(1, 82, "");
  msgBox("El registro se ha guardado con éxito", kTituloConc, mb::kInformation);
  // This close does not pass through Salir: the result waits in the static until a later Salir, of
  // this form or of a new instance, copies it to VARIABLES-EXTERNAS.
  close();
}

}  // namespace teskal::payroll

// The measures dialog: its controls, the square metres, the slats of
// Ctrl+L and the save of the measures row.
#include "sales/pedido/frmmedidas1.h"

#include <fstream>
#include <string>
#include <tuple>

#include "common/forms/db_error_message.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/forms/controls.h"
#include "platform/forms/types.h"
#include "platform/os/paths.h"
#include "sales/pedido/pedido_records.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kMascara = "ZZ,ZZ9.9999";
constexpr const char* kEntero = "ZZ,ZZ9";

// Both roundings of metrosCuadrados go through here. The sign is dropped first, so the result is
// never negative.
Decimal redondo2(const Decimal& v) { return v.abs().round(2); }

// The first button of the group that is on gives the code; none, 'N'.
std::string codigo(const Form& f, std::initializer_list<std::pair<const char*, const char*>> g) {
  // The order of the list decides if several buttons are on. A button left out of it, such as
  // OptMandoNA, counts as none: with that one on, the code is 'N'.
  for (const auto& [boton, letra] : g)
    if (f.option(boton).value()) return letra;
  return "N";
}

}  // namespace

// Builds the controls and ties the events; no table or file is read until Opened runs abrir.
FRMMEDIDAS1::FRMMEDIDAS1() : Form("FRMMEDIDAS1") {
  setCaption("Formulario Medidas");
  setSize(520, 440);
  setResizable(false);
  add<Frame>("Frame1", {8, 8, 500, 380}).setCaption("Datos para Fabricación");
  const struct {
    const char *etiqueta, *caption, *caja, *mascara;
    Rect rect;
  } cajas[] = {
      {"lblAncho", "Ancho", "txtAncho", kMascara, {16, 40, 90, 21}},
      {"lblAlto", "Alto", "txtAlto", kMascara, {116, 40, 90, 21}},
      {"lblCanti", "Cantidad", "txtCanti", kEntero, {216, 40, 70, 21}},
      {"lblM2", "Metros Cuadr", "txtM2", kMascara, {296, 40, 100, 21}},
      {"lblAnchomin", "Mínimo", "txtAnchomin", kMascara, {16, 86, 90, 21}},
      {"lblAltoMin", "Mínimo", "txtAltoMin", kMascara, {116, 86, 90, 21}},
      {"lblM2Min", "Mínimo", "txtM2Min", kMascara, {296, 86, 100, 21}},
      {"lblNLamas", "No. Lamas", "txtNLamas", kEntero, {16, 266, 90, 21}},
      {"lblCLama", "Corte Lama", "txtCLama", kMascara, {116, 266, 90, 21}},
  };
  for (const auto& c : cajas) {
    const Rect r = c.rect;
    // The label sits 16 above its box and is 20 wider: txtAncho at top 40 and width 90 gets a
    // label at top 24 and width 110.
    add<Label>(c.etiqueta, {r.left, r.top - 16, r.width + 20, 14}, "Frame1").setCaption(c.caption);
    auto& t = add<TextBox>(c.caja, r, "Frame1");
    t.setNumeric(c.mascara);
    t.setAlignment(Align::Right);
  }

  add<Frame>("FraMando", {16, 120, 150, 90}, "Frame1").setCaption("Mando");
  int top = 18;
  for (auto [n, c] :
       {std::pair{"OptMandoI", "Izquierdo"}, {"OptMandoD", "Derecho"}, {"OptMandoNA", "N/A"}}) {
    add<OptionButton>(n, {8, top, 130, 17}, "FraMando").setCaption(c);
    top += 22;
  }
  add<Frame>("FraApertura", {176, 120, 220, 126}, "Frame1").setCaption("Apertura");
  top = 16;
  for (auto [n, c] : {std::pair{"OptAperturaI", "Izquierdo"},
                      {"OptAperturaC", "Centro"},
                      {"OptAperturaD", "Derecha"},
                      {"OptAperturaID", "Izquierda - Derecha"},
                      {"OptAperturaNA", "N/A"}}) {
    add<OptionButton>(n, {8, top, 200, 17}, "FraApertura").setCaption(c);
    top += 20;
  }
  // Both groups start at N/A, so an untouched dialog saves 'N' for each of them.
  option("OptMandoNA").setValue(true);
  option("OptAperturaNA").setValue(true);

  add<Label>("lblColor", {216, 250, 120, 14}, "Frame1").setCaption("Color Riel");
  add<ComboBox>("cboColor", {216, 266, 180, 21}, "Frame1").setStyle(ComboBox::Style::DropDown);
  add<Label>("lblObserva", {16, 296, 120, 14}, "Frame1").setCaption("Observación");
  add<TextBox>("txtObserva", {16, 312, 470, 56}, "Frame1").setMaxLength(500);
  text("txtObserva").setMultiLine(true);
  add<Label>("lblctrlm", {8, 394, 400, 30})
      .setCaption("(Ctrl+L = Calcula Ancho x 13 Lamas - Alto + 0.06 corte lama)");
  add<TextBox>("txtid").setVisible(false);
  auto& salvar = add<CommandButton>("CMD-SALVAR", {410, 394, 98, 30});
  salvar.setCaption("Actualizar Tablas");

  on(Event::Opened, &FRMMEDIDAS1::abrir);
  on(Event::Closed, &FRMMEDIDAS1::cerrar);
  // Return in one of these three boxes works the area out; SALVAR_DATOS and cerrar then take txtM2
  // as it stands.
  for (const char* n : {"txtAncho", "txtAlto", "txtCanti"})
    on(n, Event::Return, &FRMMEDIDAS1::TOTALIZAR_M2);
  on("txtNLamas", Event::KeyUp, [this](EventArgs& e) {
    // 76 is the key code of L. The shift state must be Ctrl alone, so Ctrl+Shift+L is ignored.
    if (e.keyCode != 76 || e.shift != shift::kCtrl) return;
    text("txtNLamas").setValue(lamas(text("txtAncho").value()));
    text("txtCLama").setValue(corteLama(text("txtAlto").value()));
  });
  on("CMD-SALVAR", Event::Click, &FRMMEDIDAS1::SALVAR_DATOS);
}

Decimal FRMMEDIDAS1::metrosCuadrados(const Medidas& m) {
  Decimal ancho = m.ancho.abs().truncate(2), alto = m.alto.abs().truncate(2);
  if (alto < m.altoMinimo) alto = m.altoMinimo.truncate(2);
  if (ancho < m.anchoMinimo) ancho = m.anchoMinimo.truncate(2);
  // The area of one piece is rounded before the pieces multiply it: 1.23 by 1.37 is 1.6851, taken
  // as 1.69, so ten pieces give 16.90 and not 16.85.
  Decimal area = redondo2(ancho.mul(alto, 4));
  if (area < m.areaMinima) area = m.areaMinima.truncate(2);
  return redondo2(area.mul(m.piezas.abs().truncate(2), 4));
}

// Adding 0.50 before the decimals are cut does the rounding: 1.50 gives 19.50 + 0.50 = 20 slats,
// 1.49 gives 19.37 + 0.50 = 19.87, so 19. The remainder keeps the count within five digits.
int FRMMEDIDAS1::lamas(const Decimal& ancho) {
  const Decimal n = (ancho.abs().truncate(2).mul(Decimal(13), 2) + Decimal::fromScaled(50, 2));
  return static_cast<int>(n.truncate(0).toInt64() % 100000);
}

// The height is cut, not rounded, before the 0.06 is added: 2.359 gives 2.35 + 0.06 = 2.41.
Decimal FRMMEDIDAS1::corteLama(const Decimal& alto) {
  return alto.abs().truncate(2) + Decimal::fromScaled(6, 2);
}

void FRMMEDIDAS1::abrir() {
  // Without a connection the dialog stays with its minimums and colours unfilled.
  if (!common::abrirConexion(*this, conexion_)) return;
  const auto& m = linkageFormatoMedidas();
  text("txtAnchomin").setValue(m.anchoMinimo.value().abs());
  text("txtAltoMin").setValue(m.altoMinimo.value().abs());
  text("txtM2Min").setValue(m.areaMinima.value().abs());
  cargarColores();
}

// The rail colours of listacolor.txt beside the program, one a line; without
// the file the colour is typed.
void FRMMEDIDAS1::cargarColores() {
  // A file that can't be opened makes the first getline fail, so the loop adds nothing and no
  // error is shown.
  std::ifstream archivo(os::programFolder() / "listacolor.txt");
  std::string color;
  while (std::getline(archivo, color)) {
    // A file with CRLF line ends can leave the carriage return on the line; it must not become
    // part of the colour that is saved.
    if (!color.empty() && color.back() == '\r') color.pop_back();
    if (color.find_first_not_of(' ') != std::string::npos) combo("cboColor").addItem(color);
  }
}

void FRMMEDIDAS1::TOTALIZAR_M2() {
  // The minimums come from the linkage record, not from their boxes on the dialog.
  const auto& m = linkageFormatoMedidas();
  text("txtM2").setValue(metrosCuadrados({text("txtAncho").value(), text("txtAlto").value(),
                                          text("txtCanti").value(), m.anchoMinimo.value().abs(),
                                          m.altoMinimo.value().abs(), m.areaMinima.value().abs()}));
}

// One row per line: inserted the first time, then updated by its id.
void FRMMEDIDAS1::SALVAR_DATOS() {
  auto& m = linkageFormatoMedidas();
  const auto dos = [&](const char* caja) { return text(caja).value().abs().truncate(2); };
  const std::string mando = codigo(*this, {{"OptMandoI", "I"}, {"OptMandoD", "D"}});
  const std::string apertura = codigo(*this, {{"OptAperturaI", "I"},
                                              {"OptAperturaC", "C"},
                                              {"OptAperturaD", "D"},
                                              {"OptAperturaID", "M"}});
  std::string color = combo("cboColor").text().substr(0, 20);
  // For a text that is empty or all blanks the search gives npos, and npos + 1 wraps to 0, so the
  // whole text is erased. The observation below relies on the same.
  color.erase(color.find_last_not_of(' ') + 1);
  std::string observa = text("txtObserva").text().substr(0, 500);
  observa.erase(observa.find_last_not_of(' ') + 1);
  const long long id = m.idMedidas.value().abs().toInt64();
  // The order is that of the placeholders in both statements. The id stays last: the INSERT takes
  // the first 12 values and leaves it out, the UPDATE takes all 13 and uses it in its WHERE.
  const data::Value valores[] = {dos("txtCanti"),
                                 dos("txtAncho"),
                                 dos("txtAnchomin"),
                                 dos("txtAlto"),
                                 dos("txtAltoMin"),
                                 dos("txtM2"),
                                 mando,
                                 apertura,
                                 text("txtNLamas").value().abs().truncate(0).toInt64() % 100000,
                                 dos("txtCLama"),
                                 color,
                                 observa,
                                 id};
  try {
    if (id == 0) {
      conexion_.execute(
          "INSERT INTO tmp_detalle_med (tmp_cantidad, tmp_ancho, tmp_ancho_min, tmp_alto, "
          "tmp_alto_min, tmp_m2, tmp_mando, tmp_apertura, tmp_nlam, tmp_clam, tmp_colorr, "
          "tmp_observa) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
          std::span<const data::Value>(valores, 12));
      // The new id goes into the linkage record, where the caller finds it; a later save with that
      // record takes the UPDATE branch.
      m.idMedidas = static_cast<long long>(conexion_.lastIdentity());
    } else {
      conexion_.execute(
          "UPDATE tmp_detalle_med SET tmp_cantidad = ?, tmp_ancho = ?, tmp_ancho_min = ?, "
          "tmp_alto = ?, tmp_alto_min = ?, tmp_m2 = ?, tmp_mando = ?, tmp_apertura = ?, "
          "tmp_nlam = ?, tmp_clam = ?, tmp_colorr = ?, tmp_observa = ? WHERE tmp_id_med = ?",
          std::span<const data::Value>(valores, 13));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("SALVAR-DATOS", e);
    // The dialog stays open after a failed save, with the typed values still in their boxes.
    return;
  }
  close();
}

// Whatever closes the dialog, the caller gets the measures as typed and the
// square metres as shown.
void FRMMEDIDAS1::cerrar() {
  auto& m = linkageFormatoMedidas();
  m.piezas = text("txtCanti").value().abs().truncate(0);
  // The record keeps four decimals where the saved row has two: a width of 1.2345 goes back as
  // 1.2345 and into the table as 1.23. The pieces go back whole.
  m.ancho = text("txtAncho").value().abs().truncate(4);
  m.alto = text("txtAlto").value().abs().truncate(4);
  m.m2 = text("txtM2").value().abs().truncate(4);
  conexion_.close();
}

}  // namespace teskal::sales

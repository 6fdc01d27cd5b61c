// The frame the cash receipt and the payment captures share: their menus,
// identification box, line box, signatures and hidden state, the events of
// the type, number and date, the opening from the browser and the close.
#include <array>

#include "common/documento/menu_captura.h"
#include "common/forms/pictures.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "treasury/captura_tesoreria.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/tipos_tesoreria.h"
#include "treasury/treasury_records.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

namespace {

// Lays out and drives the frame treasury captures inherit. One column table, in twips, sizes both
// the line grid and the boxes above it, so a change there moves both. Controls are found by name,
// which sets the order of calls: etiquetasLinea() makes the account box that camposLinea() widens,
// and camposLinea() makes the check boxes that controlesOcultos() hides. Events then feed shared
// state: campo_ holds the code of the field entered and fecha_ the date as one yyyymmdd number.
// empezarCaptura() starts a blank voucher or loads a stored one; cerrarCaptura() drops the work
// rows.
constexpr std::array<GridColumn, 16> kColumnasLinea = {{
    {"Fila", 400, "", false, Align::Right},
    {"Cuenta", 1200, "", false, Align::Left},
    {"Tercero", 1200, "", false, Align::Right},
    {"Suc.", 600, "", false, Align::Left},
    {"Cen.C.", 600, "", false, Align::Left},
    {"Proy.", 600, "", false, Align::Left},
    {"Doc Ctrl", 1800, "", false, Align::Left},
    {"Base", 1500, "", false, Align::Right},
    {"%", 700, "", false, Align::Right},
    {"Valor", 1800, "", false, Align::Right},
    {"Concepto o Comentarios del registro", 6000, "", false, Align::Left},
    {"ID Tmp", 1500, "", false, Align::Right},
    {"DC", 300, "", false, Align::Right},
    {"BP", 300, "", false, Align::Right},
    {"BC", 300, "", false, Align::Right},
    {"ID Det", 1500, "", false, Align::Right},
}};
// Position of the concept column in kColumnasLinea, counted from 0 at "Fila". The line routines
// address grid columns by plain number as well, so inserting or moving a column means changing
// those numbers too.
constexpr int kColumnaConcepto = 10;

}  // namespace

void CapturaTesoreria::menusCaptura() {
  common::menuCaptura(*this, common::CopiasCaptura::AnteriorYCabecera);
}

void CapturaTesoreria::controlesComprobante(int largoNumero, bool salvarConTitulo) {
  auto& salvar =
      add<PictureButton>("CMD-SALVAR", salvarConTitulo ? Rect{5, 2, 120, 34} : Rect{5, 4, 44, 30});
  salvar.setPictures(common::picture("guardar.png"));
  // The wide button shows its text as a caption; the square one has no room for it and gives the
  // same words as a tooltip.
  if (salvarConTitulo)
    salvar.setCaption("Actualizar Tablas");
  else
    salvar.setToolTip("Actualizar Tablas");

  add<Label>("CmStatic1", {5, 40, 400, 17}).setCaption("Identificación del Comprobante");
  add<Label>("LBL-COM", {5, 62, 85, 17}).setCaption("Comprobante");
  add<ComboBox>("CboCom", {90, 59, 330, 21});
  add<Label>("LBL-NUM", {430, 62, 50, 17}).setCaption("Número");
  add<TextBox>("TxtNum", {480, 59, 130, 21}).setMaxLength(largoNumero);
  add<CheckBox>("ChkNumAuto", {615, 60, 110, 19}).setCaption("Numera Autom.");
  add<Label>("LBL-FEC", {735, 62, 40, 17}).setCaption("Fecha");
  add<Label>("LBL-ANO", {780, 42, 40, 17}).setCaption("Año");
  add<Label>("LBL-MES", {830, 42, 30, 17}).setCaption("Mes");
  add<Label>("LBL-DIA", {870, 42, 30, 17}).setCaption("Día");
  add<TextBox>("TXTANO", {780, 59, 45, 21}).setNumeric("9999");
  add<TextBox>("TXTMES", {830, 59, 35, 21}).setNumeric("99");
  add<TextBox>("TXTDIA", {870, 59, 35, 21}).setNumeric("99");

  add<Label>("CmStatic2", {5, 88, 400, 17}).setCaption("Información General");
}

// Element i is the width of grid column i + 1, since "Fila" has no box: element 0 is the 1200 of
// "Cuenta". The loop stops one short because the last element, the concept's, comes from the
// caller.
CapturaTesoreria::AnchosLinea CapturaTesoreria::anchosDeLaGrilla(int anchoConcepto) {
  AnchosLinea anchos{};
  for (std::size_t i = 0; i + 1 < anchos.size(); ++i) anchos[i] = kColumnasLinea[i + 1].width;
  anchos.back() = anchoConcepto;
  return anchos;
}

// The grid stands at x 5 with a frame of one pixel; its "Fila" column goes first.
Rect CapturaTesoreria::lugarCuenta() {
  // The box is 21 pixels high and starts 23 above the grid, which leaves 2 pixels between them.
  return {6 + kColumnasLinea[0].width / kTwipsPerPixel, kArribaGrilla - 23, 1200 / kTwipsPerPixel,
          21};
}

// Divides width by width, as camposLinea() does, so both end at the same pixel. Dividing the sum
// would drift: at 15 twips a pixel, two widths of 700 give 46 + 46 = 92, but 1400 gives 93. A
// width of 0 adds nothing here.
int CapturaTesoreria::finDeLaFila(const AnchosLinea& anchos) {
  int x = lugarCuenta().left;
  for (int ancho : anchos) x += ancho / kTwipsPerPixel;
  return x;
}

void CapturaTesoreria::etiquetasLinea(const char* titulo) {
  add<Label>("CmStatic3", {5, 160, 400, 17}).setCaption(titulo);
  add<TextBox>("TxtCta", lugarCuenta()).setMaxLength(20);
}

// Places the boxes from left to right over their grid columns. The account box must already exist,
// because it is resized here and not created.
void CapturaTesoreria::camposLinea(const char* formatoTercero, const AnchosLinea& anchos,
                                   int derecha, bool botonesCuadrados) {
  const Rect cuenta = lugarCuenta();
  text("TxtCta").setWidth(anchos[0] / kTwipsPerPixel);
  int x = cuenta.left + anchos[0] / kTwipsPerPixel;
  const auto caja = [&](const char* nombre, std::size_t i) -> TextBox& {
    // A width of 0 or less means "the rest of the row up to derecha". It is worked out before x
    // advances, so it suits the last box: one placed after it would start at derecha.
    const int ancho = anchos[i] > 0 ? anchos[i] / kTwipsPerPixel : derecha - x;
    auto& t = add<TextBox>(nombre, {x, cuenta.top, ancho, cuenta.height});
    x += ancho;
    return t;
  };
  caja("TxtTer", 1).setNumeric(formatoTercero);
  caja("TxtSuc", 2).setMaxLength(5);
  caja("TxtCen", 3).setMaxLength(5);
  caja("TxtProy", 4);
  caja("TxtDocCtr", 5).setMaxLength(26);
  caja("TxtBPBase", 6).setNumeric("-----,---,---,--9.99");
  caja("TxtBPPor", 7).setNumeric("zz9.9999");
  caja("TxtValor", 8).setNumeric("---,---,---,---,--9.99");
  caja("TxtConc", 9).setMaxLength(100);
  // Without size because they hold state and are not for the user: leerLinea() reads them as the
  // line's document and base flags.
  add<CheckBox>("chksidc", {0, 0, 0, 0});
  add<CheckBox>("ChkSiBP", {0, 0, 0, 0});
  const struct {
    const char *etiqueta, *texto, *nombre;
    int izquierda;
  } nombres[] = {{"LBL-CTA", "Nom.Cuenta", "LblNomCta", 5},
                 {"LBL-TER1", "Nom.Tercero", "LblNomTer", 195},
                 {"LBL-SUC1", "Nom.Sucursal", "LblNomSuc", 385},
                 {"LBL-CEN1", "Nom.Centro C", "LblNomCen", 575},
                 {"LBL-PROY1", "Nom.Proyecto", "LblNomProy", 765}};
  for (const auto& n : nombres) {
    add<Label>(n.etiqueta, {n.izquierda, 182, 80, 15}).setCaption(n.texto);
    add<Label>(n.nombre, {n.izquierda, 198, 185, 15});
  }
  const struct {
    const char *nombre, *pista, *dibujo;
    int orden;
  } botones[] = {{"CMDADD", "Adicionar Registro Detalle al Comprobante", "linea_adicionar", 0},
                 {"CMDMOD", "Modificar Datos del Registro Seleccionado", "linea_modificar", 1},
                 {"CMDRET", "Retirar Registro Seleccionado del Comprobante", "linea_retirar", 2}};
  // Square ones end where the wide ones do, at 935.
  const int ancho = botonesCuadrados ? 25 : 45;
  // The step is the button plus a gap of 5. Wide ones step 50 and start at 790, 840 and 890,
  // ending at 890 + 45 = 935; square ones step 30 and start at 850, 880 and 910, ending at 910 +
  // 25 = 935.
  const int paso = ancho + 5;
  for (const auto& b : botones) {
    const std::string dibujo = b.dibujo;
    add<PictureButton>(b.nombre, {935 - 3 * paso + 5 + b.orden * paso, 229, ancho, 25})
        .setPictures(common::picture(dibujo + ".png"), {}, {},
                     common::picture(dibujo + "_gris.png"));
    button(b.nombre).setToolTip(b.pista);
  }
  // Nothing is being edited yet; the button is enabled when a row is brought back to the boxes.
  button("CMDMOD").setEnabled(false);
}

void CapturaTesoreria::firmas(int y, int anchoCaja) {
  const struct {
    const char *etiqueta, *texto, *caja;
    int orden;
  } firmas[] = {{"LBL-ELABORO", "Elaboró", "TxtElaboro", 0},
                {"LBL-REVISO", "Revisó", "TxtReviso", 1},
                {"LBL-APROBO", "Aprobó", "TxtAprobo", 2}};
  for (const auto& f : firmas) {
    // Each signature takes 60 for its label, the box, and a gap of 25. With boxes of 100 the
    // labels start at 5, 190 and 375.
    const int x = 5 + f.orden * (anchoCaja + 85);
    add<Label>(f.etiqueta, {x, y, 60, 17}).setCaption(f.texto);
    add<TextBox>(f.caja, {x + 60, y - 3, anchoCaja, 21}).setMaxLength(20);
  }
}

void CapturaTesoreria::controlesOcultos() {
  add<TextBox>("TxtTmpId", {0, 0, 0, 0}).setNumeric("9(14)");
  text("TxtTmpId").setText("00000000000000");
  add<TextBox>("TxtDate", {0, 0, 0, 0});
  // Gathers the "ID Det" numbers of removed rows that have one, as ELIMINAR_REGISTRO_FLEXGRID()
  // adds them.
  add<ListBox>("LstBorrar", {0, 0, 0, 0}).setFormat("9(11)");
  for (const char* l : {"LblRow", "LblRowEdit", "LblIdDet"})
    add<Label>(l, {0, 0, 0, 0}).setNumeric("ZZZ,ZZ9");
  add<Label>("txtdetcab", {0, 0, 0, 0}).setNumeric("ZZ,ZZZ,ZZZ,ZZ9");
  // Starts the report program when the save prints.
  add<forms::DataExchange>("CmDDE1").setFormat("CF_UNICODETEXT");
  // The list also names the two check boxes made by camposLinea(), so that method has to run
  // before this one.
  for (const char* oculto : {"TxtTmpId", "TxtDate", "LstBorrar", "LblRow", "LblRowEdit", "LblIdDet",
                             "txtdetcab", "chksidc", "ChkSiBP", "CmDDE1"})
    control(oculto).setVisible(false);
}

void CapturaTesoreria::eventosComprobante() {
  on("CboCom", Event::SelChange, [this] { elegirTipo(); });
  on("CboCom", Event::LostFocus, [this] {
    // A negative index means no list entry is chosen, even if the box shows text.
    if (combo("CboCom").listIndex() >= 0) return;
    msgBox("Debe seleccionar un Comprobante de la lista", "Teskal - Valida Campo", mb::kCritical);
    setFocus(&combo("CboCom"));
  });
  // A missing number is told and the focus kept on it; the number, blank or
  // not, is then looked up in the year, and a "No" brings the focus back (a
  // failure is only told).
  on("TxtNum", Event::LostFocus, [this] {
    // A disabled number box is neither required nor looked up.
    if (!text("TxtNum").enabled()) return;
    if (sinBlancosFinales(text("TxtNum").text()).empty()) {
      msgBox("** Debe dar un número de comprobante **", "Teskal - Valida Comprobante",
             mb::kCritical);
      setFocus(&text("TxtNum"));
    }
    if (!VALIDA_EXISTE_NUMERO() && !numeroFallo_) setFocus(&text("TxtNum"));
  });
  on("TXTDIA", Event::LostFocus, [this] { salirDia(); });
}

// Only Enter works the value out: leaving either box computes nothing.
void CapturaTesoreria::eventosBase() {
  for (const char* n : {"TxtBPBase", "TxtBPPor"})
    on(n, Event::Return, [this] { CALCULAR_BASEPOR(); });
}

void CapturaTesoreria::eventosEntrada(std::span<const Entrada> entradas,
                                      const std::function<void()>& soltarFila) {
  for (const Entrada& e : entradas) {
    // Copied out of the entry because the handler runs long after this call has returned, when the
    // caller's span may be gone.
    const std::string codigo = e.codigo;
    const bool soltar = e.soltar;
    on(e.control, Event::GotFocus, [this, codigo, soltar, soltarFila] {
      if (soltar) soltarFila();
      // An entry without a code leaves campo_ as it was, so the copy commands still act on the
      // field entered before it.
      if (!codigo.empty()) campo_ = codigo;
      if (codigo == "TER") terceroPorDefecto();
    });
  }
}

// Hooks the same check to leaving a box and to pressing Enter in it, with a separate flag for each
// on whether a blank box is skipped. With salirSiHayTexto true and enterSiHayTexto false, leaving
// a blank box does nothing while Enter still checks it.
void CapturaTesoreria::eventosRevision(std::span<const Revision> revisiones) {
  for (const Revision& k : revisiones) {
    const std::string codigo = k.codigo;
    const std::string nombre = k.control;
    auto revisar = [this, codigo, nombre](bool exigirTexto) {
      if (exigirTexto && sinBlancosFinales(text(nombre).text()).empty()) return;
      // The account has its own routine; the other codes share VALIDA_MAESTRO(), which is told
      // which one to check.
      if (codigo == "CTA")
        VALIDA_CUENTA();
      else
        VALIDA_MAESTRO(codigo.c_str());
    };
    const bool alSalir = k.salirSiHayTexto;
    const bool alEnter = k.enterSiHayTexto;
    on(k.control, Event::LostFocus, [revisar, alSalir] { revisar(alSalir); });
    on(k.control, Event::Return, [revisar, alEnter] { revisar(alEnter); });
  }
}

void CapturaTesoreria::fechaDelExplorador() {
  // A whole month listed (day 00) opens on day 1.
  const long long dada = linkageFrmmovtes().fecha.value();
  // The last two digits are the day. 20240500 has day 0, so fecha_ becomes 20240501 and the day
  // stays open to typing; 20240517 is kept as it is and its day is fixed.
  const int dia = static_cast<int>(dada % 100);
  fecha_ = static_cast<int>(dada - dia) + (dia == 0 ? 1 : dia);
  text("TXTANO").setText(std::to_string(fecha_ / 10000));
  text("TXTMES").setText(std::to_string(fecha_ / 100 % 100));
  text("TXTDIA").setText(std::to_string(fecha_ % 100));
  // A day given by the browser is fixed: drawn like a label, out of the tab order.
  auto& diaCaja = text("TXTDIA");
  // These tests use the day as it was given, not the one in fecha_: a whole month shows day 1 and
  // can still be changed.
  diaCaja.setReadOnly(dia != 0);
  diaCaja.setTabStop(dia == 0);
  diaCaja.setTransparent(dia != 0);
  if (dia != 0) diaCaja.setForeColor(text("TXTANO").foreColor());
}

void CapturaTesoreria::columnasLineas(int anchoConcepto, int columnasFijas) {
  // Works on a copy, so one capture's concept width does not reach the shared table.
  auto columnas = kColumnasLinea;
  columnas[kColumnaConcepto].width = anchoConcepto;
  auto& g = grid("TABMOV");
  setColumns(g, columnas);
  g.setFixedCols(columnasFijas);
  // Row 0 is the heading: its titles are centred, except the concept's, which stands at the left
  // of its wide column.
  for (int c = 0; c < static_cast<int>(columnas.size()); ++c)
    g.setCellAlignment(0, c, c == kColumnaConcepto ? Align::LeftTop : Align::Center);
}

void CapturaTesoreria::empezarCaptura() {
  anterior_ = {};
  if (linkageFrmmovtes().modo.str() == "N") {
    // Clears the id so that a new voucher does not carry the one left by an earlier call.
    linkageFrmmovtes().id = 0;
    setFocus(&combo("CboCom"));
    return;
  }
  // Choosing the stored type already changes a stored voucher.
  cambio_ = true;
  // Set before the load: while it is on, FRMCDE's seleccionar() and MOSTRAR_CAMPOS_ROW() return at
  // once, so filling the grid neither selects nor opens a row.
  montando_ = true;
  MODIFICAR_MOVIMIENTO();
}

void CapturaTesoreria::cerrarCaptura() {
  // The work rows are deleted through conexion_, so this has to come before the close.
  eliminarTemporal(*this, conexion_, temporal());
  keepAlive_.stop();
  conexion_.close();
}

// The date in the boxes as a number, or 0 when it is not accepted, which is what salirDia() tests.
int CapturaTesoreria::fechaCaptura() const {
  return fechaDeCaptura(anio(), text("TXTMES").value().toInt64(), text("TXTDIA").value().toInt64());
}

// The boxes become the voucher's date before the day is checked, and stay
// its date when the day is refused (the save refuses it then).
void CapturaTesoreria::salirDia() {
  // The remainders hold month and day to two digits, so neither spills into its neighbour: 2024, 5
  // and 17 give 20240000 + 500 + 17 = 20240517.
  fecha_ = anio() * 10000 + static_cast<int>(text("TXTMES").value().abs().toInt64() % 100) * 100 +
           static_cast<int>(text("TXTDIA").value().abs().toInt64() % 100);
  if (fechaCaptura() != 0) return;
  msgBox("Día fuera del rango permitido", "Teskal - Valida Campos Registro", mb::kCritical);
  setFocus(&text("TXTDIA"));
}

}  // namespace teskal::treasury

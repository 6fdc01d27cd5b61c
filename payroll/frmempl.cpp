/*
 * Builds the employee form, opens its two database connections, fills its lists and offers the
 * year's minimum wage as salary. The constructor creates the controls and ties events to methods;
 * the database work starts in abrir, on the Opened event. abrir goes from connections to lists to
 * minimum wage, and loads a record last, for a change only. The two connections, the wage text and
 * the identification number stay in the form's fields, where the later handlers find them, until
 * cerrar closes the connections.
 */
#include "payroll/frmempl.h"

#include "common/forms/db_error_message.h"
#include "common/forms/orden_tabulacion.h"
#include "common/forms/pictures.h"
#include "common/forms/transferencia_imagen.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "payroll/periodos.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/records/decimal.h"

namespace teskal::payroll {

using namespace forms;

namespace {

// Background of the form and its two pages; kActivo is that of the boxes and lists the user fills
// in. Both have the same value in the three colour bytes, so the order of red and blue does not
// matter.
constexpr int kFondo = 0xF0F0F0;
constexpr int kActivo = 0xFFFFFF;

}  // namespace

// Each control names its parent by text, so a container is added before what stands in it: strip,
// page frames, then labels and boxes. The names also tie controls to the handlers, the tab order
// and the list loaders, so a renamed control has to be changed in all those places.
FRMEMPL::FRMEMPL() : Form("FRMEMPL") {
  setCaption("Maestro de Empleados");
  setIcon("ICO-TER");
  setSize(830, 520);
  setResizable(false);
  setBackColor(kFondo);

  add<MenuBar>("CfMenu1");
  addMenu("PopSMLV", "Salario", "CfMenu1");
  addMenu("PopSMLV1", "Actualizar SMLV", "PopSMLV");

  // The three further tabs of the original strip have no page: kept hidden.
  auto& tabs = add<TabControl>("FrmTab", {5, 5, 820, 440});
  const char* captions[] = {"General", "Contrato", "Contrato", "Política de Ventas", "Sucursales"};
  for (const char* c : captions) tabs.addTab(c);
  // Tabs count from 0: the "Contrato" at 1 stays visible and its namesake at 2 is hidden.
  for (int t = 2; t < 5; ++t) tabs.setTabVisible(t, false);
  const char* tips[] = {"Información general del tercero",
                        "Información y condiciones del contrato de trabajo"};
  const char* titulos[] = {"INFORMACION GENERAL", "INFORMACION DEL CONTRATO DE TRABAJO"};
  for (int i = 0; i < 2; ++i) {
    // Frame numbers run one ahead of the tab index: GrpTab1 lies on tab 0 and GrpTab2 on tab 1.
    const std::string grupo = "GrpTab" + std::to_string(i + 1);
    auto& g = add<Frame>(grupo, {3, 28, 813, 399}, Place("FrmTab", i));
    g.setBorderless(true);
    g.setBackColor(kFondo);
    tabs.setTabToolTip(i, tips[i]);
    auto& t = add<Label>(i == 0 ? "LBL-TIPO1" : "LBL-TIPO1C", {10, 6, 500, 20}, grupo);
    t.setCaption(titulos[i]);
    t.setFontBold(true);
  }

  auto etiqueta = [&](const char* name, Rect r, const char* caption, const char* grupo) {
    add<Label>(name, r, grupo).setCaption(caption);
  };
  // Returns the box itself so that the caller can go on to set a mask, a first value or a tooltip.
  auto caja = [&](const char* name, Rect r, int largo, const char* grupo) -> TextBox& {
    auto& t = add<TextBox>(name, r, grupo);
    t.setMaxLength(largo);
    t.setBackColor(kActivo);
    return t;
  };
  // A null tip leaves the list without a tooltip. fecha makes no such test, so its callers must
  // pass a text.
  auto lista = [&](const char* name, Rect r, const char* grupo, const char* tip) -> ComboBox& {
    auto& c = add<ComboBox>(name, r, grupo);
    c.setBackColor(kActivo);
    if (tip) c.setToolTip(tip);
    return c;
  };
  auto fecha = [&](const char* name, Rect r, const char* grupo, const char* tip) -> DatePicker& {
    auto& d = add<DatePicker>(name, r, grupo);
    d.setToolTip(tip);
    return d;
  };
  // Top of row n, counted from 0: fila(0) is 34, fila(1) is 63, fila(9) is 295. Labels are set 3
  // lower than their row to line up with the text inside the boxes.
  auto fila = [](int n) { return 34 + n * 29; };
  const int xa = 10, ca = 150, xb = 330, cb = 430;

  // General tab: the person on the left, the photograph on the right.
  const char* g1 = "GrpTab1";
  etiqueta("LBL-TIPO", {xa, fila(0) + 3, 135, 18}, "Tipo de Identificación", g1);
  lista("CBO-TIPO", {ca, fila(0), 400, 22}, g1, nullptr);
  auto& lblNit = add<Label>("LBL-NIT", {xa, fila(1) + 3, 135, 18}, g1);
  lblNit.setCaption("No. Identificación / DV");
  lblNit.setBackColor(kFondo);
  lblNit.setForeColor(0x000000);
  auto& nit = caja("TXT-NIT", {ca, fila(1), 130, 21}, 15, g1);
  // The mask has twelve digit places and three commas, 15 characters in all, which is the length
  // given to the box. The closing 9 keeps a zero visible.
  nit.setNumeric("ZZZ,ZZZ,ZZZ,ZZ9");
  nit.setText("0");
  etiqueta("LBL-1AP", {xa, fila(2) + 3, 135, 18}, "Primer Apellido", g1);
  caja("TXT-1AP", {ca, fila(2), 165, 21}, 60, g1);
  etiqueta("LBL-2AP", {xb, fila(2) + 3, 100, 18}, "Segundo Apellido", g1);
  caja("TXT-2AP", {cb, fila(2), 165, 21}, 60, g1);
  etiqueta("LBL-1N", {xa, fila(3) + 3, 135, 18}, "Primer Nombre", g1);
  caja("TXT-1N", {ca, fila(3), 165, 21}, 60, g1);
  etiqueta("LBL-2N", {xb, fila(3) + 3, 100, 18}, "Otros Nombres", g1);
  caja("TXT-2N", {cb, fila(3), 165, 21}, 60, g1);
  etiqueta("LBL-DIR", {xa, fila(4) + 3, 135, 18}, "Dirección", g1);
  caja("TXT-DIR", {ca, fila(4), 445, 21}, 50, g1);
  etiqueta("LBL-TEL", {xa, fila(5) + 3, 135, 18}, "Teléfono 1", g1);
  caja("TXT-TEL", {ca, fila(5), 165, 21}, 20, g1);
  etiqueta("LBL-TEL2", {xb, fila(5) + 3, 100, 18}, "Teléfono 2", g1);
  caja("TXT-TEL2", {cb, fila(5), 165, 21}, 20, g1);
  etiqueta("LBL-EMAIL", {xa, fila(6) + 3, 135, 18}, "e-Mail", g1);
  caja("TXT-EMAIL", {ca, fila(6), 445, 21}, 50, g1);
  etiqueta("LBL-SEXO", {xa, fila(7) + 3, 135, 18}, "Género", g1);
  add<OptionButton>("OpgenF", {ca, fila(7), 100, 20}, g1).setCaption("Femenino");
  add<OptionButton>("OpgenM", {ca + 110, fila(7), 100, 20}, g1).setCaption("Masculino");
  etiqueta("LBL-FECN", {xb, fila(7) + 3, 100, 18}, "Fecha de Nacimiento", g1);
  fecha("FecNac", {cb, fila(7), 130, 21}, g1, "Digite o seleccione fecha de nacimiento");
  auto titulo = [&](const char* name, int y, const char* caption) {
    auto& l = add<Label>(name, {xa, y, 300, 18}, g1);
    l.setCaption(caption);
    l.setFontBold(true);
  };
  titulo("LBL-LUGNAC", fila(8) + 3, "Lugar de Nacimiento");
  titulo("LBL-LUGRES", fila(8) + 3, "Lugar de Residencia");
  // titulo puts every heading at the left column, so the residence heading is moved over its own
  // lists at 330.
  control("LBL-LUGRES").setLeft(xb);
  // Birthplace on the left, residence on the right. The rows begin at 295, just under the
  // photograph frame, which ends at 34 + 250 = 284; the right-hand lists reach x = 620 and would
  // run up against it any higher. LBL-PAISN1 belongs to the residence country, CBO-PAISR, in spite
  // of its N.
  const struct {
    const char* etiqueta;
    const char* caption;
    const char* lista;
    const char* tip;
    int x, y;
  } lugares[] = {
      {"LBL-PAISN", "Pais", "CBO-PAISN", "Seleccione el Pais", xa, fila(9)},
      {"LBL-DEPN", "Departamento", "CBO-DEPN", "Seleccione el departamento", xa, fila(10)},
      {"LBL-MUNN", "Municipio", "CBO-MUNN", "Seleccione el municipio", xa, fila(11)},
      {"LBL-PAISN1", "Pais", "CBO-PAISR", "Seleccione el pais", xb, fila(9)},
      {"LBL-DEPR", "Departamento", "CBO-DEPR", "Seleccione el departamento", xb, fila(10)},
      {"LBL-MUNR", "Municipio", "CBO-MUNR", "Seleccione el municipio", xb, fila(11)},
  };
  for (const auto& l : lugares) {
    etiqueta(l.etiqueta, {l.x, l.y + 3, 90, 18}, l.caption, g1);
    lista(l.lista, {l.x + 90, l.y, 200, 22}, g1, l.tip);
  }
  etiqueta("LBL-ESTADO", {xa, fila(12) + 3, 135, 18}, "Estado", g1);
  lista("CBO-ESTADO", {ca, fila(12), 165, 22}, g1, "Seleccione el estado laboral del empleado");
  auto& foto = add<Frame>("GrpFoto", {620, 34, 185, 250}, g1);
  foto.setCaption(" Fotografía del Empleado");
  // Stretched to 169 by 180 whatever the picture's own size, so a picture of quite other
  // proportions shows distorted.
  add<Image>("imgFoto", {8, 20, 169, 180}, "GrpFoto").setStretch(true);
  lista("CBO-FOTO", {8, 212, 169, 22}, "GrpFoto",
        "Seleccione la fotografía del empleado. Mantenga relación 200x200 pixeles");

  // Contract tab. The contract type's list and labels take names of their
  // own: the identification type's stand on the general tab.
  const char* g2 = "GrpTab2";
  const int xc = 10, cc = 160, xd = 420, cd = 560;
  // x is the label's column, c the list's and n the row. Rows 1 and 8, and the right half of rows
  // 5 and 9, have no entry here because the dates, the account number, the salary and the check
  // box are added one by one below. LBL-VALSAL1 is the bank's label; the salary's is LBL-VALSAL.
  const struct {
    const char* etiqueta;
    const char* caption;
    const char* lista;
    const char* tip;
    int x, c, n;
  } contrato[] = {
      {"LBL-TIPOCTO", "Tipo de Contrato", "CBO-TIPOCTO", "Seleccione el tipo de contrato", xc, cc,
       0},
      {"LBL-TIPO2", "Frecuencia de Pago", "CBO-PERP", "Seleccionela frecuencia de pago de nómina",
       xc, cc, 2},
      {"LBL-TIPO3", "Centro de Costos", "CBO-CENC",
       "Seleccione el centro de costos asigado al empleado", xd, cd, 2},
      {"LBL-EPS", "EPS", "CBO-EPS", "Seleccione la EPS de afiliación del empleado", xc, cc, 3},
      {"LBL-PENS", "Fondo de Pensiones", "CBO-PENS", nullptr, xd, cd, 3},
      {"LBL-CESA", "Fondo de Cesantías", "CBO-CESA", "Seleccione el fondo de cesantías", xc, cc, 4},
      {"LBL-TIPSAL", "Tipo de Salario", "CBO-TIPSAL", "Seleccione el tipo de salario", xc, cc, 5},
      {"LBL-ARL", "Categoría ARL", "CBO-ARL", "Seleccione la categoría ARL asignada al empleado",
       xc, cc, 6},
      {"LBL-SUC", "Sucursal", "CBO-SUC", "Seleccione la sucursal que corresponda", xd, cd, 6},
      {"LBL-VALSAL1", "Banco", "CBO-BCO",
       "Seleccione el banco para transferencias y/o consignaciones", xc, cc, 7},
      {"LBL-TIPOBCO", "Tipo de Cuenta", "CBO-TIPBCO", "Seleccione el tipo de cuenta bancaria", xd,
       cd, 7},
      {"LBL-ESTLAB", "Estado Laboral", "CBO-ESTLAB", "Seleccione el estado laboral del empleado",
       xc, cc, 9},
  };
  for (const auto& c : contrato) {
    etiqueta(c.etiqueta, {c.x, fila(c.n) + 3, 145, 18}, c.caption, g2);
    // Lists of the right column are 10 narrower: 560 + 240 = 800 stays within the page's width of
    // 813.
    lista(c.lista, {c.c, fila(c.n), c.x == xc ? 250 : 240, 22}, g2, c.tip);
  }
  etiqueta("LBL-FECI", {xc, fila(1) + 3, 145, 18}, "Fecha de Inicio", g2);
  fecha("FecIni", {cc, fila(1), 130, 21}, g2,
        "Digite o seleccione fecha de ingreso inicio del contrato");
  etiqueta("LBL-FECT", {xd, fila(1) + 3, 145, 18}, "Fecha de Terminación", g2);
  fecha("FecFin", {cd, fila(1), 130, 21}, g2,
        "Digite o seleccione fecha de Terminación del contrato laboral");
  etiqueta("LBL-VALSAL", {xd, fila(5) + 3, 145, 18}, "Salario Básico", g2);
  auto& salario = caja("TxtValSal", {cd, fila(5), 130, 21}, 18, g2);
  salario.setNumeric("$$$,$$$,$$9");
  salario.setText("0");
  salario.setToolTip("Digite el salario básico del empleado");
  etiqueta("LBL-NUMBCO", {xc, fila(8) + 3, 145, 18}, "Número de Cuenta", g2);
  // Plain text with no numeric mask, unlike the identification and the salary, so leading zeros in
  // an account number are kept.
  caja("TxtNumBco", {cc, fila(8), 250, 21}, 50, g2)
      .setToolTip("Número de cuenta bancaria para transferencias y/o consignaciones");
  add<CheckBox>("chkEspecial", {xd, fila(9), 200, 20}, g2).setCaption("Especial N/30");

  // The tab order is the order of the form, not the order of creation.
  common::ordenTabulacion(
      *this,
      {"CBO-TIPO", "TXT-NIT",   "TXT-1AP",   "TXT-2AP",  "TXT-1N",   "TXT-2N",   "TXT-DIR",
       "TXT-TEL",  "TXT-EMAIL", "TXT-TEL2",  "OpgenF",   "OpgenM",   "FecNac",   "CBO-PAISN",
       "CBO-DEPN", "CBO-MUNN",  "CBO-PAISR", "CBO-DEPR", "CBO-MUNR", "CBO-FOTO", "CBO-ESTADO"});
  // One call for each page, both made after all the controls they name exist. A control added to a
  // page needs its name in that page's list to get a place in the order.
  common::ordenTabulacion(
      *this, {"CBO-TIPOCTO", "FecIni", "FecFin", "CBO-PERP", "CBO-CENC", "CBO-EPS", "CBO-PENS",
              "CBO-CESA", "CBO-TIPSAL", "TxtValSal", "CBO-ARL", "CBO-SUC", "CBO-BCO", "CBO-TIPBCO",
              "TxtNumBco", "CBO-ESTLAB", "chkEspecial"});

  // The photographs move between the image bank and files through it; never
  // seen by the user.
  add<common::TransferenciaImagen>("Img2Sql21").setVisible(false);
  // Placed on the form itself, below the strip that ends at 5 + 440 = 445, so that it can be
  // reached from either tab.
  auto& salvar = add<PictureButton>("CMD-SALVAR1", {10, 452, 42, 42});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");

  on(Event::Opened, &FRMEMPL::abrir);
  on(Event::Closed, &FRMEMPL::cerrar);
  on("PopSMLV1", Event::Click, &FRMEMPL::actualizarSmlv);
  on("CMD-SALVAR1", Event::Click, &FRMEMPL::salvar);
  on("TXT-NIT", Event::LostFocus, &FRMEMPL::salirNit);
  // A new country reloads the departments and a new department the municipalities; the letter
  // tells the birthplace lists (N) from the residence lists (R). These handlers are attached
  // before abrir fills anything, so they also answer a SelChange raised while the form loads.
  on("CBO-PAISN", Event::SelChange, [this] { COMBODEPTO('N'); });
  on("CBO-PAISR", Event::SelChange, [this] { COMBODEPTO('R'); });
  on("CBO-DEPN", Event::SelChange, [this] { LISTA_MUNICIPIOS('N'); });
  on("CBO-DEPR", Event::SelChange, [this] { LISTA_MUNICIPIOS('R'); });
  on("CBO-FOTO", Event::SelChange, &FRMEMPL::elegirFoto);
}

namespace {

// COMBOFIJA is given no count, so the closing nullptr of these arrays is what marks their end: a
// new word goes before it. This array fills CBO-ESTADO on the general tab; kEstadosLab fills
// CBO-ESTLAB on the contract tab.
const char* const kEstados[] = {"Activo", "Licencia", "Vacaciones", "Retirado", nullptr};
const char* const kContratos[] = {"Término Indefinido",
                                  "Término Fijo",
                                  "Prestación de Servicios",
                                  "Obra o Labor",
                                  "Aprendizaje Formación SENA",
                                  "Aprendizaje Práctica SENA",
                                  "Aprendizaje Formación o Práctica Universitaria",
                                  "Término Indefinido sin ST",
                                  nullptr};
const char* const kFrecuencias[] = {"Quincenal", "Mensual", nullptr};
const char* const kTiposSalario[] = {"Convencional", "Integral", nullptr};
const char* const kEstadosLab[] = {"Vigente", "Pensionado", nullptr};
const char* const kTiposCuenta[] = {"Ahorros", "Corriente", nullptr};

// The code of VARIABLES-A-ENVIAR as an identification number: commas
// dropped, the last 15 characters; a blank code is zero.
std::uint64_t numeroRecibido(const std::string& codigo) {
  std::string digitos;
  for (char c : codigo)
    if (c != ',' && c != ' ') digitos += c;
  // Cut from the front and before the digit check, so only the 15 characters kept are checked: of
  // 17 digits the first two are lost.
  if (digitos.size() > 15) digitos.erase(0, digitos.size() - 15);
  // One character other than a digit makes the whole code 0, the same result as a blank one. The
  // test also protects stoull, which throws when it finds no number; 15 digits always fit in 64
  // bits. "1,234,567" arrives here as 1234567.
  if (digitos.empty() || digitos.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoull(digitos);
}

}  // namespace

// The order matters: both connections come before the lists that read from them, and the lists
// before the record that is shown in them. Without either connection the opening stops here, with
// no list filled.
void FRMEMPL::abrir() {
  idFoto_ = 0;
  if (!common::abrirConexion(*this, conexion_)) return;
  try {
    imagenes_.open(conexionImg().texto.trimmed());
  } catch (const data::DbError& e) {
    // A failure to reach the image bank closes the form, whereas a failure to read the year's data
    // further down is only reported and the opening goes on.
    common::reportDbError("Conecta al Banco de Imágenes", e);
    close();
    return;
  }
  // The department and municipality loaders are not called in this run of lists, since they depend
  // on the country and department chosen.
  COMBOTIPOID();
  COMBOFIJA("CBO-ESTADO", kEstados, false);
  COMBOPAIS();
  COMBOFIJA("CBO-TIPOCTO", kContratos, false);
  COMBOFIJA("CBO-PERP", kFrecuencias, false);
  COMBOSUC();
  COMBOCEN();
  COMBOFIJA("CBO-TIPSAL", kTiposSalario, false);
  COMBOFIJA("CBO-ESTLAB", kEstadosLab, false);
  COMBOARL();
  COMBOBCO();
  // The only fixed list that passes true for conBlanco.
  COMBOFIJA("CBO-TIPBCO", kTiposCuenta, true);
  COMBOFOTOS();

  // The year's minimum wage, of the server's day in Colombian time.
  salarioMinimo_.clear();
  try {
    // A buffer of 500 blanks for the year's record. Its first 18 characters are kept, and only
    // when the flag is 'S'; otherwise the wage text stays empty, which actualizarSmlv takes as
    // zero.
    std::string registro(500, ' ');
    if (datosFijosDelAnoEnCurso(conexion_, linkageEmpresa().codigo.value(), registro).flag == 'S')
      salarioMinimo_ = registro.substr(0, 18);
  } catch (const data::DbError& e) {
    common::reportDbError("Datos Fijos", e);
  }

  // One loader for three lists of third parties, told apart by the kind of link: 17 for the EPS,
  // 18 for pension funds, 19 for severance funds.
  COMBO_TERCEROS("CBO-EPS", 17);
  COMBO_TERCEROS("CBO-PENS", 18);
  COMBO_TERCEROS("CBO-CESA", 19);

  // The record shared with the caller is blanked only once the connections are open: after an
  // early return above, it still holds what the caller left in it.
  variablesExternas().assign(std::string(87, ' '));
  const auto& enviar = variablesAEnviar();
  // Only the first character counts, and anything but 'E' opens the form as for a new employee,
  // with the received code left unread.
  modo_ = enviar.modo.str()[0];
  if (modo_ == 'E') {
    // Set before the call because MOSTRAR_REGISTRO takes no argument.
    nit_ = numeroRecibido(enviar.codigo.str());
    MOSTRAR_REGISTRO();
  }
}

// The connections are held for as long as the form is open, so a reference obtained from
// conexion() must not be used for queries after this.
void FRMEMPL::cerrar() {
  conexion_.close();
  imagenes_.close();
}

// The minimum wage read at opening: its last 14 integer digits and its two
// decimals; zero when the year's official data were not found.
void FRMEMPL::actualizarSmlv() {
  Decimal valor;
  // The 18 characters are two skipped, 14 of integer part and two decimals: "000000000130000000"
  // becomes "00000001300000.00", that is 1300000. Text that does not parse gives zero.
  if (!salarioMinimo_.empty())
    valor = Decimal::parse(salarioMinimo_.substr(2, 14) + "." + salarioMinimo_.substr(16, 2))
                .value_or(Decimal());
  // Replaces whatever the box held, with zero too when no wage was read. Nothing is stored here;
  // that is left to salvar.
  text("TxtValSal").setValue(valor);
}

}  // namespace teskal::payroll

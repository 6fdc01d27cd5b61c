#include "payroll/frmofi.h"

#include <cctype>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "payroll/payroll_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "platform/forms/number_text.h"
#include "platform/os/secret_box.h"
#include "platform/records/decimal.h"

namespace teskal::payroll {

using namespace forms;

namespace {

// The result record Salir hands back in VARIABLES-EXTERNAS. Only a save
// changes it, and it outlives the form: an opening does not reset it.
VARIABLES_EXTERNAS_T& resultadoOfi() {
  static VARIABLES_EXTERNAS_T r = [] {
    VARIABLES_EXTERNAS_T v;
    v.assign(std::string(87, ' '));
    return v;
  }();
  return r;
}

constexpr const char* kTituloOfi = "Teskal - Valida Comando";
// Shown for a stored mail password, which never comes back to the screen.
constexpr const char* kClaveGuardada = "<guardada>";

// How a box shows its column: a time, a text, a whole number, a number with
// its decimals, or one cut to four decimals (the provision rates).
enum class Forma { Hora, Texto, Entero, Numero, Cuatro };

struct CajaOfi {
  const char* caja;
  const char* columna;  // of nom_fijos; nullptr: hor_mes's box
  const char* etiqueta;
  const char* caption;  // its label, or nullptr beside another box
  const char* tip;
  const char* mascara;
  const char* defecto;
  Rect r;  // the box
  int xEtiqueta;
  Forma forma;
  bool nulo;  // shown blank for NULL; on saving only the monthly hours keep NULL
};

// Left panel: labels at 22, boxes at 195, a second pair further right; the
// right panels: labels at 500, rates at 734, tax ids at 820.
const CajaOfi kCajas[] = {
    {"TxtHI",
     "hor_ini_d",
     "LblHI",
     "Hora Inicial",
     "Hora inicio jornada laboral diurna. Separe minutos con punto.",
     "",
     "06:00",
     {280, 130, 40, 22},
     195,
     Forma::Hora,
     true},
    {"TxtHF",
     "hor_fin_d",
     "LblHF",
     "Hora Final",
     "Hora fin jornada laboral diurna. Separe minutos con punto. Use hora militar.",
     "",
     "20:00",
     {415, 130, 40, 22},
     340,
     Forma::Hora,
     true},
    {"txtHMes",
     "hor_mes",
     "lblHMes",
     "Horas Mes",
     "Horas laborables Mes s/ley",
     "zz9",
     "235",
     {195, 155, 38, 22},
     22,
     Forma::Entero,
     true},
    {"TxtSM",
     "sal_minimo",
     "LblSM",
     "Salario Mínimo Legal",
     "Salario mínimo legal vigente en el año",
     "$$$,$$$,$$9",
     "",
     {195, 180, 116, 22},
     22,
     Forma::Numero,
     false},
    {"TxtST",
     "aux_trans",
     "LblST",
     "Subsidio de Transporte",
     "Subsidio de transporte vigente en el año",
     "$$$,$$$,$$9",
     "",
     {195, 205, 116, 22},
     22,
     Forma::Numero,
     false},
    {"TxtSTL",
     "aux_trans_lim",
     "LblSTL",
     "Límite SMM",
     "Límite en salarios mínimos mensuales hasta los que liquidar Subsidio de Transporte",
     "z9.99",
     "2",
     {415, 205, 40, 22},
     330,
     Forma::Entero,
     true},
    {"TxtSMI",
     "sal_minimo_int",
     "LblSMI",
     "Salario mínimo integral",
     "Salario mínimo integral. Expresar en cantidad de salarios mínimos antes del factor "
     "prestacional.",
     "z9",
     "10",
     {195, 230, 30, 22},
     22,
     Forma::Numero,
     false},
    {"TxtFP",
     "sal_minimo_int_fp",
     "LblFP",
     "Factor prestacional Adic.",
     "Porcentaje del SMI sumado como factor prestacional",
     "z9.99",
     "30",
     {415, 230, 40, 22},
     235,
     Forma::Numero,
     false},
    {"Txtuvt",
     "val_uvt",
     "Lbluvr",
     "Valor UVT",
     "Valor UVT para el período anual",
     "$$$,$$$,$$9",
     "",
     {195, 255, 116, 22},
     22,
     Forma::Numero,
     false},
    {"TxtMailHost",
     "mail_host",
     "lblMailServidor",
     "Servidor de Correo",
     "Servidor de correo saliente SMTP",
     "",
     "",
     {195, 342, 265, 22},
     22,
     Forma::Texto,
     false},
    {"TxtMailPort",
     "mail_port",
     "LblMailPuerto",
     "Puerto",
     "Puerto (25,465,587)",
     "",
     "",
     {195, 367, 50, 22},
     22,
     Forma::Texto,
     false},
    {"TxtMailUsr",
     "mail_usr",
     "LblMailUsr",
     "Usuario",
     "Usuario o Cuenta de correo para envío",
     "",
     "",
     {195, 392, 265, 22},
     22,
     Forma::Texto,
     false},
    {"TxtMailPwd",
     "mail_pwd",
     "LblMailPwd",
     "Contraseña",
     "Contraseña de la cuenta de correo",
     "",
     "",
     {195, 417, 265, 22},
     22,
     Forma::Texto,
     false},
    {"Txtsena",
     "ap_sena",
     "Lblsena",
     "SENA",
     "Porcentaje de aportes al SENA",
     "z9.99",
     "2",
     {734, 132, 40, 22},
     500,
     Forma::Numero,
     true},
    {"TxtNitSena",
     "nit_sena",
     nullptr,
     nullptr,
     "Número de NIT del SENA",
     "ZZZ,ZZZ,ZZZ,ZZZ",
     "",
     {820, 132, 116, 22},
     0,
     Forma::Entero,
     false},
    {"Txticbf",
     "ap_icbf",
     "Lblicbf",
     "ICBF",
     "Porcentaje aportes al ICBF",
     "z9.99",
     "3",
     {734, 157, 40, 22},
     500,
     Forma::Numero,
     true},
    {"TxtNitICBF",
     "nit_icbf",
     nullptr,
     nullptr,
     "Número de NIT del ICBF",
     "ZZZ,ZZZ,ZZZ,ZZZ",
     "",
     {820, 157, 116, 22},
     0,
     Forma::Entero,
     false},
    {"Txtccf",
     "ap_ccf",
     "Lblccf",
     "Caja de Compensación Familiar",
     "Porcentaje aportes a las cajas de compensación familiar",
     "z9.99",
     "4",
     {734, 182, 40, 22},
     500,
     Forma::Numero,
     true},
    {"TxtNitCCF",
     "nit_ccf",
     nullptr,
     nullptr,
     "Número de NIT de la Caja de Compensación Familiar",
     "ZZZ,ZZZ,ZZZ,ZZZ",
     "",
     {820, 182, 116, 22},
     0,
     Forma::Entero,
     false},
    {"TxtNitARL",
     "nit_arl",
     "LblArl",
     "ARL",
     "Número de NIT de la ARL ",
     "ZZZ,ZZZ,ZZZ,ZZZ",
     "",
     {820, 207, 116, 22},
     500,
     Forma::Entero,
     false},
    {"Txtexcl",
     "ap_excl",
     "LblTOPE",
     "Salarios Mínimos Excluidos ",
     "Tope liquidación aportes parafiscales (Decreto 862/2013)",
     "Z9",
     "10",
     {734, 232, 40, 22},
     500,
     Forma::Entero,
     true},
    {"Txtces",
     "cp_ces",
     "lblcesa",
     "Cesantías",
     "Porcentaje provisión Cesantías",
     "z9.999999",
     "8.333333",
     {734, 317, 65, 22},
     500,
     Forma::Cuatro,
     true},
    {"Txtpri",
     "cp_pri",
     "Lblprima",
     "Prima de Servicios",
     "Procentaje provisión para Prima de Servicios",
     "z9.999999",
     "8.333333",
     {734, 342, 65, 22},
     500,
     Forma::Cuatro,
     true},
    {"Txtvac",
     "cp_vac",
     "Lblvaca",
     "Vacaciones",
     "Porcentaje de provisión para Vacaciones",
     "z9.999999",
     "4.166667",
     {734, 367, 65, 22},
     500,
     Forma::Cuatro,
     true},
    {"Txtint",
     "cp_int",
     "Lblinte",
     "Intereses sobre las Cesantías ",
     "Procentaje de provisión para Intereses sobre las Cesantías",
     "z9.999999",
     "1.000000",
     {734, 392, 65, 22},
     500,
     Forma::Cuatro,
     true},
    {"Txtsal1",
     "ss_sal1",
     "lblsalud",
     "Salud",
     "Porcentaje saludo a cargo de la empresa",
     "z9.99",
     "8.5",
     {734, 495, 40, 22},
     500,
     Forma::Numero,
     true},
    {"Txtsal2",
     "ss_sal2",
     nullptr,
     nullptr,
     "Porcentaje saludo a cargo del empleado",
     "z9.99",
     "4",
     {825, 495, 40, 22},
     0,
     Forma::Numero,
     true},
    {"Txtpen1",
     "ss_pen1",
     "Lblpens",
     "Pensión",
     "Porcentaje pensión a cargo de la empresa",
     "z9.99",
     "12",
     {734, 520, 40, 22},
     500,
     Forma::Numero,
     true},
    {"Txtpen2",
     "ss_pen2",
     nullptr,
     nullptr,
     "Porcentaje pensión a cargo del empleado",
     "z9.99",
     "4",
     {825, 520, 40, 22},
     0,
     Forma::Numero,
     true},
};

// Five characters of hours and minutes, the hour as stored: "6:00" or
// " 6.00" as " 6:00", "06.00" as "06:00"; "" for anything that is not a time.
std::string horaOfi(std::string t) {
  while (!t.empty() && t.front() == ' ') t.erase(0, 1);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  if (t.size() >= 8 && t[t.size() - 3] == ':') t.erase(t.size() - 3);  // seconds
  const auto sep = t.find_first_of(":.");
  if (sep == std::string::npos || sep == 0 || sep > 2 || t.size() != sep + 3) return "";
  for (std::size_t i = 0; i < t.size(); ++i)
    if (i != sep && !std::isdigit(static_cast<unsigned char>(t[i]))) return "";
  const int h = std::stoi(t.substr(0, sep)), m = std::stoi(t.substr(sep + 1));
  if (h > 23 || m > 59) return "";
  return (sep == 1 ? " " : "") + t.substr(0, sep) + ":" + t.substr(sep + 1);
}

// What a box shows of a stored or reference value.
std::string mostrarOfi(const CajaOfi& c, const std::string& valor) {
  if (c.forma == Forma::Hora) {
    const std::string h = horaOfi(valor);
    return h.empty() ? valor.substr(0, 5) : h;
  }
  if (c.forma == Forma::Texto || valor.empty()) return valor;
  const auto d = Decimal::parse(valor);
  if (!d) return valor;
  const Decimal v = d->abs();
  switch (c.forma) {
    case Forma::Entero:
      // A tax id shows its last 14 digits.
      return std::to_string(c.columna && std::string_view(c.columna).starts_with("nit_")
                                ? v.toInt64() % 100000000000000LL
                                : v.toInt64());
    case Forma::Cuatro:
      return v.truncate(4).toString(4);
    default:
      return v.toString();
  }
}

constexpr int kColsIncap = 7;

// The decimals the save keeps of a number box: two for the
// money and the integral wage's columns, three for the contributions' rates,
// four (all that is read) for the provision rates.
int decimalesOfi(std::string_view columna) {
  if (columna.rfind("ap_", 0) == 0 || columna.rfind("ss_", 0) == 0) return 3;
  if (columna.rfind("cp_", 0) == 0) return 4;
  return 2;
}

}  // namespace

FRMOFI::FRMOFI() : Form("FRMOFI") {
  setCaption("Datos oficiales de nómina");
  setIcon("ICOMAE");
  setSize(976, 704);
  setResizable(false);

  add<MenuBar>("CfMenu1");
  addMenu("MNU-ARCHIVO", "&Archivo", "CfMenu1");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO").setShortcut(vk::kF8);
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut('X', shift::kCtrl);

  auto& salvar = add<PictureButton>("CMD-SALVAR", {3, 3, 42, 42});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
  add<Label>("LblAno", {60, 68, 60, 22}).setCaption("Año");
  auto& ano = add<TextBox>("TxtAno", {128, 68, 46, 22});
  ano.setAlignment(Align::Right);
  ano.setToolTip("Año de los datos");
  ano.setPlainBorder(true);

  const struct {
    const char* forma;
    const char* etiqueta;
    const char* titulo;
    Rect r;
    int x, y;  // the heading's place
  } paneles[] = {
      {"CmShape1", "LblGen", "DATOS GENERALES", {11, 95, 465, 200}, 22, 100},
      {"CmShape6", "LBLCORREO", "CUENTA DE CORREO ELECTRONICO", {11, 305, 465, 150}, 22, 310},
      {"CmShape2", "LblAppf", "APORTES PARAFISCALES", {490, 95, 473, 170}, 496, 101},
      {"CmShape3", "LblPRESTAC", "CARGAS PRESTACIONALES", {490, 280, 473, 150}, 496, 286},
      {"CmShape4", "LblSS", "SEGURIDAD SOCIAL", {490, 445, 473, 115}, 496, 451},
      {"CmShape5", "LblTIncap", "INCAPACIDADES", {490, 575, 473, 115}, 496, 581},
  };
  for (const auto& p : paneles) {
    add<Shape>(p.forma, p.r);
    auto& t = add<Label>(p.etiqueta, {p.x, p.y, 300, 22});
    t.setCaption(p.titulo);
  }
  add<Label>("LblJD", {22, 130, 170, 22}).setCaption("Jornada Diurna");
  add<Label>("lblnit", {819, 103, 116, 22}).setCaption("Nit");
  label("lblnit").setAlignment(Align::Center);
  add<Label>("lblempre", {718, 471, 80, 22}).setCaption("Empresa");
  label("lblempre").setAlignment(Align::Center);
  add<Label>("lblemple", {808, 471, 80, 22}).setCaption("Empleado");
  label("lblemple").setAlignment(Align::Center);

  // The "%" labels, in the order their boxes are laid out.
  const char* const porcentajes[] = {"LblFP1",   "LblPorc1", "Lblporc2", "Lblporc3",
                                     "LblPorc4", "Lblporc5", "Lblporc6", "Lblporc11",
                                     "LblPorc7", "LblPorc9", "Lblporc8", "Lblporc10"};
  std::size_t porcentaje = 0;
  for (const auto& c : kCajas) {
    if (c.etiqueta)
      add<Label>(c.etiqueta, {c.xEtiqueta, c.r.top, c.r.left - c.xEtiqueta - 5, 22})
          .setCaption(c.caption);
    auto& t = add<TextBox>(c.caja, c.r);
    t.setToolTip(c.tip);
    if (c.forma == Forma::Hora) {
      t.setAlignment(Align::Center);
    } else if (c.forma != Forma::Texto) {
      t.setNumeric(c.mascara);
      t.setAlignment(std::string_view(c.caja) == "TxtSTL" ? Align::Center : Align::Right);
    }
    t.setText(c.defecto);
    const std::string col = c.columna;
    const bool tasa = col.rfind("ap_", 0) == 0 || col.rfind("cp_", 0) == 0 ||
                      col.rfind("ss_", 0) == 0 || col == "sal_minimo_int_fp";
    if (tasa && col != "ap_excl")
      add<Label>(porcentajes[porcentaje++], {c.r.left + c.r.width + 3, c.r.top, 14, 22})
          .setCaption("%");
  }
  text("TxtMailPwd").setPasswordChar('*');

  auto& fechas = add<CommandButton>("CMD-SALVAR1", {820, 342, 116, 22});
  fechas.setCaption("Fechas de Pago");
  fechas.setToolTip("Actualizar Tablas");

  auto& g = add<Grid>("TABINCAP", {515, 603, 384, 78});
  g.setCols(kColsIncap);
  g.setRows(2);
  g.setFixedRows(1);
  g.setFixedCols(0);
  g.setEditable(true);
  g.setToolTip("Parámetros para cálculo de Incapacidades");
  const char* titulos[] = {"ID", "Tipo", "Día Desde", "Día Hasta", "% Pago", "% Cobro", "Tercero"};
  for (int col = 0; col < kColsIncap; ++col) {
    g.setHeader(col, titulos[col]);
    g.setColWidth(col, col == 0 ? 855 : 900);
  }
  g.setColFormat(4, "#,###.##");
  g.setColFormat(5, "#,###.##");

  on(Event::Opened, &FRMOFI::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("MNU-SALVAR", Event::Click, &FRMOFI::SALVAR_REGISTRO);
  on("CMD-SALVAR", Event::Click, &FRMOFI::SALVAR_REGISTRO);
  on("MNU-SALIR", Event::Click, [this] {
    variablesExternas() = resultadoOfi();
    close();
  });
  on("TxtAno", Event::GotFocus, [this] { anoAlEntrar_ = text("TxtAno").text(); });
  on("TxtAno", Event::LostFocus, &FRMOFI::validarAno);
  on("CMD-SALVAR1", Event::Click, &FRMOFI::fechasDePago);
  on("TABINCAP", Event::AfterEdit, &FRMOFI::filaIncapacidad);
}

void FRMOFI::abrir() {
  claveGuardada_ = false;
  if (!common::abrirConexion(*this, conexion_)) return;
  const auto& enviar = variablesAEnviar();
  if (enviar.modo.str() == "E") MOSTRAR_REGISTRO(static_cast<int>(enviar.ano.value()));
}

// The typed year, as a number without its fraction or sign, its last four
// digits (24 is 0024, 12024 is 2024): a stored one is shown and fixed; one
// without a row leaves the form as it is. Only a year changed in the box is
// looked up: leaving it as it was, the locked one included, would put the
// stored row back over what the user has typed since.
void FRMOFI::validarAno() {
  if (text("TxtAno").text() == anoAlEntrar_) return;
  const auto n = readNumber(text("TxtAno").text());
  if (!n.value) return;
  MOSTRAR_REGISTRO(static_cast<int>(n.value->abs().toInt64() % 10000));
}

void FRMOFI::MOSTRAR_REGISTRO(int ano) {
  try {
    data::Recordset rs(conexion_, "SELECT * FROM nom_fijos WHERE empresa = ? AND ano = ?",
                       {linkageEmpresa().codigo.value(), ano});
    if (rs.eof()) return;
    text("TxtAno").setText(std::to_string(ano));
    anoAlEntrar_ = text("TxtAno").text();
    for (const auto& c : kCajas) {
      const std::string valor = rs[c.columna].isNull() ? "" : rs[c.columna].str();
      if (std::string_view(c.caja) == "TxtMailPwd") {
        claveGuardada_ = !valor.empty();
        text(c.caja).setText(claveGuardada_ ? kClaveGuardada : "");
        continue;
      }
      const std::string texto = mostrarOfi(c, valor);
      text(c.caja).setText(texto);
    }
    cargarIncapacidades(ano);
    // The year shown stays the form's until it closes.
    auto& t = text("TxtAno");
    t.setReadOnly(true);
    t.setTabStop(false);
    text("TxtHI").setFocus();
    t.setBackColor(label("LblAno").backColor());
  } catch (const data::DbError& e) {
    common::reportDbError("Muestra Datos Oficiales", e);
  }
}

void FRMOFI::cargarIncapacidades(int ano) {
  data::Recordset rs(conexion_,
                     "SELECT inc_id, inc_tipo, inc_dia_desde, inc_dia_hasta, inc_pct_pago, "
                     "inc_pct_cobro, inc_tercero FROM nom_fijos_incap WHERE empresa = ? AND "
                     "ano = ? ORDER BY inc_id",
                     {linkageEmpresa().codigo.value(), ano});
  auto& g = grid("TABINCAP");
  g.setRows(1);
  for (; !rs.eof(); rs.moveNext()) {
    const int fila = g.rows();
    g.setRows(fila + 1);
    for (int col = 0; col < kColsIncap; ++col) g.setTextMatrix(fila, col, rs[col].str());
    g.setTextMatrix(fila, 4, rs[4].decimal().toString(2));
    g.setTextMatrix(fila, 5, rs[5].decimal().toString(2));
  }
  g.setRows(g.rows() + 1);  // the row for a new band
}

// Typing in the last row opens the next one.
void FRMOFI::filaIncapacidad() {
  auto& g = grid("TABINCAP");
  bool llena = false;
  for (int col = 0; col < kColsIncap; ++col)
    if (!g.textMatrix(g.rows() - 1, col).empty()) llena = true;
  if (llena) g.setRows(g.rows() + 1);
}

void FRMOFI::fechasDePago() {
  const auto n = readNumber(text("TxtAno").text());
  const std::int64_t ano = n.value ? n.value->abs().toInt64() % 10000 : 0;
  linkagePrimas().ano = static_cast<std::uint64_t>(ano);
  common::callForm(*this, "FRMFECPRIMA");
}

void FRMOFI::SALVAR_REGISTRO() {
  resultadoOfi().clear();  // blanks and year "0000"
  // The year as the box holds it, not checked: its whole part without sign,
  // the last four digits.
  const auto leido = readNumber(text("TxtAno").text());
  const int ano = leido.value ? static_cast<int>(leido.value->abs().toInt64() % 10000) : 0;
  std::vector<std::string> columnas;
  std::vector<data::Value> valores{linkageEmpresa().codigo.value(), ano};
  for (const auto& c : kCajas) {
    const std::string t = text(c.caja).text();
    data::Value v;
    if (c.forma == Forma::Hora) {
      // Its first five characters, padded with blanks, as typed.
      std::string h = t.substr(0, 5);
      h.resize(5, ' ');
      v = h;
    } else if (c.forma == Forma::Texto) {
      // The box takes any length; the save keeps the port's first five
      // characters and the other mail texts' first 256.
      std::string s = common::primeros(t, std::string_view(c.caja) == "TxtMailPort" ? 5 : 256);
      s.erase(s.find_last_not_of(' ') + 1);
      if (std::string_view(c.caja) == "TxtMailPwd") {
        if (claveGuardada_ && t == kClaveGuardada) {
          continue;
        }
        v = s.empty() ? std::string() : os::sealSecret(s);
      } else {
        v = s;
      }
    } else {
      // What the box shows, read with four decimals, its sign dropped and the
      // decimals beyond its column's cut (a blank box reads 0); the monthly
      // hours, which the form does not save, keep NULL for a blank box.
      const auto n = readNumber(t);
      const Decimal leidoCaja = n.value ? n.value->abs().truncate(4) : Decimal();
      if (c.nulo && std::string_view(c.caja) == "txtHMes" &&
          t.find_first_not_of(' ') == std::string::npos)
        v = data::Value();
      else if (c.forma == Forma::Entero)
        v = data::Value(leidoCaja.toInt64());
      else
        v = data::Value(leidoCaja.truncate(decimalesOfi(c.columna)));
    }
    columnas.push_back(c.columna);
    valores.push_back(v);
  }

  // The incapacity bands, blank rows left out; a cell that is not a number
  // reads as 0, as the boxes' numeric reading gives it.
  struct Banda {
    std::vector<data::Value> v;
  };
  std::vector<Banda> bandas;
  const auto& g = grid("TABINCAP");
  for (int fila = 1; fila < g.rows(); ++fila) {
    bool vacia = true;
    for (int col = 0; col < kColsIncap; ++col)
      if (g.textMatrix(fila, col).find_first_not_of(' ') != std::string::npos) vacia = false;
    if (vacia) continue;
    Banda b;
    b.v = {linkageEmpresa().codigo.value(), ano};
    for (int col = 0; col < kColsIncap; ++col) {
      std::string celda = g.textMatrix(fila, col);
      if (col == 1) {
        celda.erase(celda.find_last_not_of(' ') + 1);
        b.v.emplace_back(celda);
        continue;
      }
      const Decimal n = readNumber(celda).value.value_or(Decimal());
      if (col == 0 && n.isZero())
        b.v.emplace_back(fila);
      else if (col == 4 || col == 5)
        b.v.emplace_back(n.abs());
      else
        b.v.emplace_back(n.abs().toInt64());
    }
    bandas.push_back(std::move(b));
  }

  std::string sql = "INSERT INTO nom_fijos (empresa, ano";
  std::string marcas = "?, ?", cambios;
  for (const auto& col : columnas) {
    sql += ", " + col;
    marcas += ", ?";
    if (!cambios.empty()) cambios += ", ";
    cambios += col + " = VALUES(" + col + ")";
  }
  sql += ") VALUES (" + marcas + ") ON DUPLICATE KEY UPDATE " + cambios;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      conexion_.execute(sql, valores);
      conexion_.execute("DELETE FROM nom_fijos_incap WHERE empresa = ? AND ano = ?",
                        {linkageEmpresa().codigo.value(), ano});
      for (const auto& b : bandas)
        conexion_.execute(
            "INSERT INTO nom_fijos_incap (empresa, ano, inc_id, inc_tipo, inc_dia_desde, "
            "inc_dia_hasta, inc_pct_pago, inc_pct_cobro, inc_tercero) VALUES (?, ?, ?, ?, ?, ?, "
            "?, ?, ?)",
            b.v);
    });
  } catch (const data::DbError& e) {
    common::reportDbError("Almacena Datos Oficiales", e);
    return;
  }
  variablesExternas() = resultadoOfi();
  msgBox("El registro se ha guardado con éxito", kTituloOfi, mb::kInformation);
  close();
}

}  // namespace teskal::payroll

// FRMEMPL: the employee shown and saved. The display puts each stored value
// into its control in the form the save reads it back: list entries by their
// codes, fixed lists by their words, numbers whole, dates by their parts.
#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <string_view>

#include "common/forms/db_error_message.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/formafec.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "payroll/frmempl.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/number_text.h"
#include "platform/records/decimal.h"
#include "platform/records/fields.h"

namespace teskal::payroll {

using namespace forms;
using common::posiciones;

namespace {

constexpr const char* kTituloEntradaEmpleado = "Teskal - Valida Entrada";
constexpr common::DbErrorReport kInformeEmpleado{.passOverCode1 = true, .wideRecord = true};

// A stored letter and the word its fixed list shows; the first is the
// default a list left without a choice saves.
struct Palabra {
  const char* letra;
  const char* palabra;
};
constexpr Palabra kContrato[] = {{"I", "Término Indefinido"},
                                 {"F", "Término Fijo"},
                                 {"P", "Prestación de Servicios"},
                                 {"O", "Obra o Labor"},
                                 {"A", "Aprendizaje Formación SENA"},
                                 {"R", "Aprendizaje Práctica SENA"},
                                 {"U", "Aprendizaje Formación o Práctica Universitaria"},
                                 {"Y", "Término Indefinido sin ST"}};
constexpr Palabra kEstado[] = {
    {"A", "Activo"}, {"L", "Licencia"}, {"V", "Vacaciones"}, {"R", "Retirado"}};
constexpr Palabra kEstadoLab[] = {{"V", "Vigente"}, {"P", "Pensionado"}};
constexpr Palabra kFrecuencia[] = {{"Q", "Quincenal"}, {"M", "Mensual"}};
constexpr Palabra kTipoSalario[] = {{"C", "Convencional"}, {"I", "Integral"}};
constexpr Palabra kTipoCuenta[] = {{"A", "Ahorros"}, {"C", "Corriente"}};

template <std::size_t N>
const char* palabraDe(const Palabra (&tabla)[N], std::string_view letra) {
  for (const auto& p : tabla)
    if (letra == p.letra) return p.palabra;
  return nullptr;
}

template <std::size_t N>
std::string letraDe(const Palabra (&tabla)[N], std::string_view texto) {
  for (const auto& p : tabla)
    if (texto == p.palabra) return p.letra;
  return tabla[0].letra;
}

// Selects the entry whose characters pos..pos+len-1 hold the code; with none
// the list keeps its selection (a place list's selection refills its
// dependent list inside setListIndex).
void elegirPorCodigo(ComboBox& c, std::size_t pos, std::size_t len, std::string_view codigo) {
  const std::string buscado = records::Text<64>(codigo).sub(1, len);
  for (int i = 0; i < c.listCount(); ++i)
    if (posiciones(c.list(i), pos, len) == buscado) {
      c.setListIndex(i);
      return;
    }
}

// Selects each entry in turn until one answers; with none the last entry
// stays selected. An empty list is not touched.
template <class Pred>
void elegirSeleccionando(ComboBox& c, Pred&& coincide) {
  for (int i = 0; i < c.listCount(); ++i) {
    c.setListIndex(i);
    if (coincide(c.text())) return;
  }
}

// A fixed list searched by reading its entries: a letter without a word, or a
// word not listed, keeps the list's selection.
void elegirPalabra(ComboBox& c, const char* palabra) {
  if (!palabra) return;
  const int i = c.find(palabra);
  if (i >= 0) c.setListIndex(i);
}

// A fixed list searched by selecting: a letter without a word matches no
// entry, and the last entry stays selected.
void elegirPalabraSeleccionando(ComboBox& c, const char* palabra) {
  elegirSeleccionando(c, [&](const std::string& entrada) {
    return palabra && common::sinBlancosFinales(entrada) == palabra;
  });
}

// A date column as the display holds it: its 10 characters in the session's
// order, a day-first one turned year first.
records::Text<10> fechaLeida(const std::optional<std::string>& campo) {
  records::Text<10> f(campo.value_or(""));
  if (linkageFormatoFec().orden.trimmed() == "DMA") FORMAFEC(f);
  return f;
}

// The picker takes the date when year (1-4), month (6-7) and day (9-10) are
// each a number above zero; otherwise it keeps what it showed.
void ponerFecha(DatePicker& d, const records::Text<10>& campo) {
  const std::string t = campo.str();
  const auto parte = [&](std::size_t desde, std::size_t largo) {
    int v = 0;
    for (std::size_t i = desde; i < desde + largo; ++i) {
      if (t[i] < '0' || t[i] > '9') return 0;
      v = v * 10 + (t[i] - '0');
    }
    return v;
  };
  const Date f{parte(0, 4), parte(5, 2), parte(8, 2)};
  if (f.year > 0 && f.month > 0 && f.day > 0 && f.valid()) d.setDate(f);
}

std::optional<std::string> fechaDe(const DatePicker& d) {
  if (!d.date().valid()) return std::nullopt;
  return d.date().text();
}

// A stored number as the display's 14-digit boxes take it: its whole part,
// the last 14 digits.
std::uint64_t ultimos14(const std::string& texto) {
  const auto d = Decimal::parse(common::recortar(texto));
  if (!d) return 0;
  return static_cast<std::uint64_t>(d->truncate(0).abs().toInt64()) % 100000000000000ULL;
}

data::Value fechaValor(const std::optional<std::string>& f) {
  return f ? data::Value(*f) : data::Value();
}

std::string recortadoEmpleado(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string textoEmpleado(const Form& f, const char* caja, std::size_t largo) {
  return records::Text<60>(f.text(caja).text()).sub(1, largo);
}

// The ARL class digit of the list's text; a blank or no choice gives 0.
int arlDe(const std::string& columna) {
  const char c = columna.empty() ? ' ' : columna[0];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

std::string codigoEmpleado(const Form& f, const char* lista, std::size_t pos, std::size_t largo) {
  return recortadoEmpleado(posiciones(f.combo(lista).text(), pos, largo));
}

// The person as mae_terceros keeps it: its kind of id, its names and the
// rest of its columns from TER_1NOMBRE on.
struct PersonaEmpleado {
  std::string clase, n1, n2, a1, a2;
  std::vector<data::Value> columnas;
};

PersonaEmpleado leerPersonaEmpleado(const Form& f) {
  PersonaEmpleado p;
  p.clase = posiciones(f.combo("CBO-TIPO").text(), 1, 2);
  p.n1 = recortadoEmpleado(textoEmpleado(f, "TXT-1N", 60));
  p.n2 = recortadoEmpleado(textoEmpleado(f, "TXT-2N", 60));
  p.a1 = recortadoEmpleado(textoEmpleado(f, "TXT-1AP", 60));
  p.a2 = recortadoEmpleado(textoEmpleado(f, "TXT-2AP", 60));
  p.columnas = {
      p.n1,
      p.n2,
      p.a1,
      p.a2,
      recortadoEmpleado(textoEmpleado(f, "TXT-DIR", 50)),
      recortadoEmpleado(textoEmpleado(f, "TXT-TEL", 20)),
      recortadoEmpleado(textoEmpleado(f, "TXT-TEL2", 20)),
      codigoEmpleado(f, "CBO-PAISR", 60, 3),
      codigoEmpleado(f, "CBO-DEPR", 60, 2),
      codigoEmpleado(f, "CBO-MUNR", 60, 3),
      recortadoEmpleado(textoEmpleado(f, "TXT-EMAIL", 50)),
  };
  return p;
}

// The person's own columns and nothing else: neither the check digit nor
// the display name, which the master of third parties keeps; a new person
// leaves both at their defaults, a stored one keeps what it has.
void grabarPersonaEmpleado(data::Connection& con, std::uint64_t nit, const PersonaEmpleado& p) {
  data::Recordset t(con, "SELECT TER_NIT FROM mae_terceros WHERE TER_NIT = ? FOR UPDATE", {nit});
  std::vector<data::Value> valores = p.columnas;
  if (t.eof()) {
    valores.insert(valores.begin(), {nit, p.clase});
    con.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_CLASE_NIT, TER_1NOMBRE, TER_2NOMBRE, "
        "TER_1APELLIDO, TER_2APELLIDO, TER_DIR, TER_TEL, TER_TEL2, TER_PAIS, TER_DEPTO, "
        "TER_MUNI, TER_EMAIL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        valores);
    return;
  }
  valores.push_back(nit);
  con.execute(
      "UPDATE mae_terceros SET TER_1NOMBRE = ?, TER_2NOMBRE = ?, TER_1APELLIDO = ?, "
      "TER_2APELLIDO = ?, TER_DIR = ?, TER_TEL = ?, TER_TEL2 = ?, TER_PAIS = ?, "
      "TER_DEPTO = ?, TER_MUNI = ?, TER_EMAIL = ? WHERE TER_NIT = ?",
      valores);
}

// The insert takes the places of birth trimmed, the update as their whole
// fields (the last three values).
void grabarEmpleadoNomina(data::Connection& con, const std::vector<data::Value>& empleado) {
  con.execute(
      "INSERT INTO nom_mae_empleados (empresa, nit, estado, foto, sexo, nac_fec, nac_pais, "
      "nac_dep, nac_mun, tip_contrato, fec_ini, fec_fin, per_pago, cod_suc, "
      "cod_cen, nit_eps, nit_pen, nit_ces, tip_sal, val_sal, cat_arl, "
      "bco_bco, bco_tip, bco_num, estado_lab, liq_especial) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE "
      "estado = VALUES(estado), foto = VALUES(foto), sexo = VALUES(sexo), "
      "nac_fec = VALUES(nac_fec), nac_pais = ?, nac_dep = ?, nac_mun = ?, "
      "tip_contrato = VALUES(tip_contrato), "
      "fec_ini = VALUES(fec_ini), fec_fin = VALUES(fec_fin), "
      "per_pago = VALUES(per_pago), cod_suc = VALUES(cod_suc), "
      "cod_cen = VALUES(cod_cen), nit_eps = VALUES(nit_eps), nit_pen = VALUES(nit_pen), "
      "nit_ces = VALUES(nit_ces), tip_sal = VALUES(tip_sal), "
      "val_sal = VALUES(val_sal), cat_arl = VALUES(cat_arl), "
      "bco_bco = VALUES(bco_bco), bco_tip = VALUES(bco_tip), bco_num = VALUES(bco_num), "
      "estado_lab = VALUES(estado_lab), liq_especial = VALUES(liq_especial)",
      empleado);
}

// A text box takes its field's whole width: the value cut to it, blanks
// after it.
void alAncho(Form& f, const char* caja, const std::string& valor) {
  auto& t = f.text(caja);
  std::string s = common::primeros(valor, static_cast<std::size_t>(t.maxLength()));
  std::size_t caracteres = 0;
  for (unsigned char c : s) caracteres += (c & 0xC0) != 0x80;
  s.append(static_cast<std::size_t>(t.maxLength()) - caracteres, ' ');
  t.setText(s);
}

// Why a save stops before it writes: the message and the control to go to.
struct Rehusado {
  std::string mensaje;
  const char* control;
};

}  // namespace

std::uint64_t FRMEMPL::numero(const std::string& codigo) {
  const auto i = codigo.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  const auto j = codigo.find_last_not_of(' ');
  const std::string d = codigo.substr(i, j - i + 1);
  if (d.size() > 19 || d.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoull(d);
}

// Leaving the number brings up the person of that number, if any: its whole
// part without sign, a box holding no number being 0.
void FRMEMPL::salirNit() {
  const NumberText n = readNumber(text("TXT-NIT").text());
  const Decimal v = n.value ? n.value->truncate(0).abs() : Decimal();
  nit_ = static_cast<std::uint64_t>(v.toInt64()) % 1000000000000000ULL;
  MOSTRAR_REGISTRO();
}

void FRMEMPL::MOSTRAR_REGISTRO() {
  // A failure is told under the step in hand and ends the display; one whose
  // code word is 1 is passed over and the display goes on.
  struct Fin {};
  const auto paso = [this](const char* metodo, auto&& accion) {
    metodo_ = metodo;
    try {
      accion();
    } catch (const data::DbError& e) {
      titulo_ = common::kTituloBaseDatos;
      if (common::reportDbError(kInformeEmpleado, metodo_, e) != common::DbErrorCourse::GoOn)
        throw Fin{};
    }
  };
  // Each column read by name under its own name; a NULL or a column passed
  // over leaves its field blank.
  const auto leer = [&](data::Recordset& rs, const char* columna) {
    std::optional<std::string> v;
    paso(columna, [&] {
      if (!rs[columna].isNull()) v = rs[columna].str();
    });
    return v;
  };
  try {
    // One recordset at a time: the third party's is released before the
    // employee's is made.
    {
      data::Recordset t;
      paso("Abre RecordSet", [&] {
        t.open(conexion_,
               "SELECT TER_NIT, TER_CLASE_NIT, TER_1NOMBRE, TER_2NOMBRE, TER_1APELLIDO, "
               "TER_2APELLIDO, TER_DIR, TER_TEL, TER_TEL2, TER_PAIS, TER_DEPTO, TER_MUNI, "
               "TER_EMAIL FROM mae_terceros WHERE TER_NIT = ?",
               {nit_});
      });
      if (t.isOpen() && t.eof()) {
        if (modo_ == 'E') {
          msgBox("No existe el registro solicitado", "Teskal - Valida Registro", mb::kCritical);
          variablesExternas().assign(std::string(87, ' '));
          close();
          return;
        }
      } else if (t.isOpen()) {
        constexpr const char* kColumnas[] = {
            "TER_NIT",       "TER_CLASE_NIT", "TER_1NOMBRE", "TER_2NOMBRE", "TER_1APELLIDO",
            "TER_2APELLIDO", "TER_DIR",       "TER_TEL",     "TER_TEL2",    "TER_PAIS",
            "TER_DEPTO",     "TER_MUNI",      "TER_EMAIL"};
        std::map<std::string_view, std::string> v;
        for (const char* c : kColumnas) v[c] = leer(t, c).value_or("");
        elegirSeleccionando(combo("CBO-TIPO"), [&](const std::string& entrada) {
          return posiciones(entrada, 1, 2) == records::Text<64>(v["TER_CLASE_NIT"]).sub(1, 2);
        });
        text("TXT-NIT").setValue(Decimal(static_cast<std::int64_t>(ultimos14(v["TER_NIT"]))));
        for (const auto& [caja, columna] : {std::pair{"TXT-1N", "TER_1NOMBRE"},
                                            {"TXT-2N", "TER_2NOMBRE"},
                                            {"TXT-1AP", "TER_1APELLIDO"},
                                            {"TXT-2AP", "TER_2APELLIDO"},
                                            {"TXT-DIR", "TER_DIR"},
                                            {"TXT-TEL", "TER_TEL"},
                                            {"TXT-TEL2", "TER_TEL2"}})
          alAncho(*this, caja, v[columna]);
        elegirPorCodigo(combo("CBO-PAISR"), 60, 3, v["TER_PAIS"]);
        elegirPorCodigo(combo("CBO-DEPR"), 60, 2, v["TER_DEPTO"]);
        elegirPorCodigo(combo("CBO-MUNR"), 60, 3, v["TER_MUNI"]);
        alAncho(*this, "TXT-EMAIL", v["TER_EMAIL"]);
        // The number of a stored person is not changed here.
        auto& nit = text("TXT-NIT");
        nit.setEnabled(false);
        nit.setForeColor(label("LBL-NIT").foreColor());
        nit.setBackColor(label("LBL-NIT").backColor());
        combo("CBO-TIPO").setFocus();
      }
    }

    data::Recordset e;
    paso("Abre RecordSet empl", [&] {
      e.open(conexion_,
             "SELECT sexo, nac_fec, foto, nac_pais, nac_dep, nac_mun, tip_contrato, "
             "estado_lab, estado, fec_ini, fec_fin, per_pago, cod_suc, "
             "cod_cen, nit_eps, nit_pen, nit_ces, tip_sal, val_sal, "
             "liq_especial, cat_arl, bco_bco, bco_tip, bco_num "
             "FROM nom_mae_empleados WHERE nit = ? AND empresa = ?",
             {nit_, linkageEmpresa().codigo.value()});
      // Dates come in the session's order.
      e.setDateOrder(data::dateOrderFrom(linkageFormatoFec().orden.trimmed()));
    });
    if (!e.isOpen() || e.eof()) return;
    // Every column read first, each under its name; then the controls.
    constexpr const char* kColumnas[] = {
        "sexo",         "nac_fec",      "foto",    "nac_pais", "nac_dep", "nac_mun",
        "tip_contrato", "estado_lab",   "estado",  "fec_ini",  "fec_fin", "per_pago",
        "cod_suc",      "cod_cen",      "nit_eps", "nit_pen",  "nit_ces", "tip_sal",
        "val_sal",      "liq_especial", "cat_arl", "bco_bco",  "bco_tip", "bco_num"};
    std::map<std::string_view, std::optional<std::string>> v;
    for (const char* c : kColumnas) v[c] = leer(e, c);
    std::map<std::string_view, records::Text<10>> fechas;
    for (const char* c : {"nac_fec", "fec_ini", "fec_fin"}) fechas[c] = fechaLeida(v[c]);
    const auto txt = [&](const char* c) { return v[c].value_or(""); };
    const auto num = [&](const char* c) { return static_cast<std::uint64_t>(numero(txt(c))); };
    option(txt("sexo") == "F" ? "OpgenF" : "OpgenM").setValue(true);
    ponerFecha(datePicker("FecNac"), fechas["nac_fec"]);
    idFoto_ = static_cast<std::uint32_t>(num("foto") % 100000000000ULL);
    records::Digits<11> foto;
    foto = idFoto_;
    elegirPorCodigo(combo("CBO-FOTO"), 100, 11, foto.str());
    idFoto_ = static_cast<std::uint32_t>(num("foto") % 100000000000ULL);  // whether or not listed
    elegirPorCodigo(combo("CBO-PAISN"), 60, 3, txt("nac_pais"));
    elegirPorCodigo(combo("CBO-DEPN"), 60, 2, txt("nac_dep"));
    elegirPorCodigo(combo("CBO-MUNN"), 60, 3, txt("nac_mun"));
    elegirPalabraSeleccionando(combo("CBO-TIPOCTO"), palabraDe(kContrato, txt("tip_contrato")));
    elegirPalabraSeleccionando(combo("CBO-ESTLAB"), palabraDe(kEstadoLab, txt("estado_lab")));
    elegirPalabraSeleccionando(combo("CBO-ESTADO"), palabraDe(kEstado, txt("estado")));
    ponerFecha(datePicker("FecIni"), fechas["fec_ini"]);
    ponerFecha(datePicker("FecFin"), fechas["fec_fin"]);
    elegirPalabraSeleccionando(combo("CBO-PERP"), palabraDe(kFrecuencia, txt("per_pago")));
    elegirPorCodigo(combo("CBO-SUC"), 200, 5, txt("cod_suc"));
    elegirPorCodigo(combo("CBO-CENC"), 200, 5, txt("cod_cen"));
    for (const auto& [lista, columna] :
         {std::pair{"CBO-EPS", "nit_eps"}, {"CBO-PENS", "nit_pen"}, {"CBO-CESA", "nit_ces"}}) {
      records::Digits<18> fondo;
      fondo = num(columna);
      elegirPorCodigo(combo(lista), 200, 18, fondo.str());
    }
    elegirPalabra(combo("CBO-TIPSAL"), palabraDe(kTipoSalario, txt("tip_sal")));
    text("TxtValSal").setValue(Decimal(static_cast<std::int64_t>(ultimos14(txt("val_sal")))));
    check("chkEspecial").setValue(static_cast<int>(num("liq_especial") % 10));
    elegirPorCodigo(combo("CBO-ARL"), 1, 1, txt("cat_arl"));
    records::Digits<11> banco;
    banco = num("bco_bco");
    elegirPorCodigo(combo("CBO-BCO"), 200, 11, banco.str());
    elegirPalabraSeleccionando(combo("CBO-TIPBCO"), palabraDe(kTipoCuenta, txt("bco_tip")));
    alAncho(*this, "TxtNumBco", txt("bco_num"));
  } catch (const Fin&) {
  }
}

void FRMEMPL::salvar() {
  const NumberText n = readNumber(text("TXT-NIT").text());
  if (records::Text<20>(text("TXT-NIT").text()).isBlank() || !n.value || *n.value <= Decimal(0)) {
    msgBox("El Número de Identificación debe ser Diferente de 0", titulo_, mb::kCritical);
    text("TXT-NIT").setFocus();
    return;
  }
  if (ALMACENAR_TERCEROS()) close();
}

bool FRMEMPL::leerNitYSalario(std::uint64_t& nit, std::int64_t& salario) {
  try {
    const NumberText n = readNumber(text("TXT-NIT").text());
    if (*n.value > Decimal(99999999999999LL))
      throw Rehusado{"El Número de Identificación tiene más de 14 dígitos", "TXT-NIT"};
    nit = static_cast<std::uint64_t>(n.value->truncate(0).toInt64());
    // The salary's whole part without its sign; a box holding no number is 0.
    const NumberText s = readNumber(text("TxtValSal").text());
    const Decimal sal = s.value ? s.value->truncate(0).abs() : Decimal();
    if (sal > Decimal(99999999999999LL))
      throw Rehusado{"Salario Básico: el valor está fuera del rango permitido", "TxtValSal"};
    salario = sal.toInt64();
  } catch (const Rehusado& r) {
    msgBox(r.mensaje, kTituloEntradaEmpleado, mb::kCritical);
    control(r.control).setFocus();
    return false;
  }
  return true;
}

std::vector<data::Value> FRMEMPL::datosNomina(std::uint32_t empresa, std::uint64_t nit,
                                              std::int64_t salario) {
  auto codigo = [this](const char* lista, std::size_t pos, std::size_t largo) {
    return codigoEmpleado(*this, lista, pos, largo);
  };
  const std::string sexo = option("OpgenF").value() ? "F" : "M";
  return {
      empresa,
      nit,
      letraDe(kEstado, combo("CBO-ESTADO").text()),
      idFoto_,
      sexo,
      fechaValor(fechaDe(datePicker("FecNac"))),
      codigo("CBO-PAISN", 60, 3),
      codigo("CBO-DEPN", 60, 2),
      codigo("CBO-MUNN", 60, 3),
      letraDe(kContrato, combo("CBO-TIPOCTO").text()),
      fechaValor(fechaDe(datePicker("FecIni"))),
      fechaValor(fechaDe(datePicker("FecFin"))),
      letraDe(kFrecuencia, combo("CBO-PERP").text()),
      posiciones(combo("CBO-SUC").text(), 200, 5),
      posiciones(combo("CBO-CENC").text(), 200, 5),
      numero(codigo("CBO-EPS", 200, 18)),
      numero(codigo("CBO-PENS", 200, 18)),
      numero(codigo("CBO-CESA", 200, 18)),
      letraDe(kTipoSalario, combo("CBO-TIPSAL").text()),
      salario,
      arlDe(posiciones(combo("CBO-ARL").text(), 1, 1)),
      numero(codigo("CBO-BCO", 200, 11)),
      letraDe(kTipoCuenta, combo("CBO-TIPBCO").text()),
      textoEmpleado(*this, "TxtNumBco", 50),
      letraDe(kEstadoLab, combo("CBO-ESTLAB").text()),
      check("chkEspecial").value() == 1 ? 1 : 0,
      posiciones(combo("CBO-PAISN").text(), 60, 3),
      posiciones(combo("CBO-DEPN").text(), 60, 2),
      posiciones(combo("CBO-MUNN").text(), 60, 3),
  };
}

bool FRMEMPL::ALMACENAR_TERCEROS() {
  const std::uint32_t empresa = linkageEmpresa().codigo.value();
  std::uint64_t nit = 0;
  std::int64_t salario = 0;
  if (!leerNitYSalario(nit, salario)) return false;

  // The values, all read before the first statement.
  const PersonaEmpleado persona = leerPersonaEmpleado(*this);
  const std::vector<data::Value> empleado = datosNomina(empresa, nit, salario);

  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      metodo_ = "Almacena Datos Generales";
      grabarPersonaEmpleado(conexion_, nit, persona);
      metodo_ = "Almacena Datos Nómina";
      grabarEmpleadoNomina(conexion_, empleado);
      metodo_ = "Almacena Vínculo";
      conexion_.execute(
          "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (?, 2) "
          "ON DUPLICATE KEY UPDATE tvinc_vincid = tvinc_vincid",
          {nit});
    });
  } catch (const data::DbError& e) {
    titulo_ = common::kTituloBaseDatos;
    constexpr common::DbErrorReport kInformeSalvar{.wideRecord = true};
    common::reportDbError(kInformeSalvar, metodo_, e);
    return false;
  }
  titulo_ = "Teskal - Valida Comando";
  msgBox("El registro se ha guardado con éxito", titulo_, mb::kInformation);
  return true;
}

}  // namespace teskal::payroll

// FRMEMPL: the employee shown and saved. The display puts each stored value
// into its control in the form the save reads it back: list entries by their
// codes, fixed lists by their words, numbers whole, dates by their parts.
#include <array>
#include <optional>
#include <string_view>

#include "common/forms/db_error_message.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/validacion/calcular_dv.h"
#include "payroll/frmempl.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/number_text.h"
#include "platform/objects/object.h"
#include "platform/records/decimal.h"
#include "platform/records/fields.h"

namespace teskal::payroll {

using namespace forms;
using common::posiciones;

namespace {

constexpr const char* kTituloEntradaEmpleado = "Teskal - Valida Entrada";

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
// Rows written before the contract kept its letter name it by a word.
constexpr Palabra kContratoAntiguo[] = {{"INDEF", "Término Indefinido"}, {"FIJO", "Término Fijo"}};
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

void elegirPalabra(ComboBox& c, const char* palabra) {
  if (!palabra) return;  // a letter without a word keeps the list's selection
  const int i = c.find(palabra);
  if (i >= 0) c.setListIndex(i);
}

void ponerFecha(DatePicker& d, const data::Field& campo) {
  if (campo.isNull()) return;
  const Date f = Date::parse(campo.str().substr(0, 10));
  if (!f.valid()) return;
  d.setDate(f);
  if (d.showCheckBox()) d.setChecked(true);
}

std::optional<std::string> fechaDe(const DatePicker& d) {
  if ((d.showCheckBox() && !d.checked()) || !d.date().valid()) return std::nullopt;
  return d.date().text();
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

// A new person gets its check digit and the display name lists and searches
// show; a stored one keeps both unless its names changed.
void grabarPersonaEmpleado(data::Connection& con, std::uint64_t nit, const PersonaEmpleado& p) {
  data::Recordset t(con,
                    "SELECT TER_1NOMBRE, TER_2NOMBRE, TER_1APELLIDO, TER_2APELLIDO FROM "
                    "mae_terceros WHERE TER_NIT = ? FOR UPDATE",
                    {nit});
  const bool nuevo = t.eof();
  const bool renombrado = nuevo || t["TER_1NOMBRE"].str() != p.n1 ||
                          t["TER_2NOMBRE"].str() != p.n2 || t["TER_1APELLIDO"].str() != p.a1 ||
                          t["TER_2APELLIDO"].str() != p.a2;
  records::Text<100> nombre;
  if (renombrado) {
    auto rutinas = objects::create("PARTYFORM.CLSRUTINAS");
    if (!rutinas) throw objects::ObjectError(objects::lastObjectError());
    records::Text<60> ap1(p.a1), ap2(p.a2), no1(p.n1), no2(p.n2);
    rutinas->invoke("TERVER", {ap1, ap2, no1, no2, nombre});
  }
  std::vector<data::Value> valores = p.columnas;
  if (nuevo) {
    records::Digits<15> digitos;
    digitos = nit;
    records::Digits<1> dv;
    CALCULAR_DV(digitos, dv);
    valores.insert(valores.begin(), {nit, static_cast<int>(dv.value()), p.clase, nombre.trimmed()});
    con.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_1NOMBRE, "
        "TER_2NOMBRE, TER_1APELLIDO, TER_2APELLIDO, TER_DIR, TER_TEL, TER_TEL2, TER_PAIS, "
        "TER_DEPTO, TER_MUNI, TER_EMAIL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        valores);
    return;
  }
  std::string sql =
      "UPDATE mae_terceros SET TER_1NOMBRE = ?, TER_2NOMBRE = ?, TER_1APELLIDO = ?, "
      "TER_2APELLIDO = ?, TER_DIR = ?, TER_TEL = ?, TER_TEL2 = ?, TER_PAIS = ?, "
      "TER_DEPTO = ?, TER_MUNI = ?, TER_EMAIL = ?";
  if (renombrado) {
    sql += ", TER_NOMBRE = ?";
    valores.push_back(nombre.trimmed());
  }
  sql += " WHERE TER_NIT = ?";
  valores.push_back(nit);
  con.execute(sql, valores);
}

void grabarEmpleadoNomina(data::Connection& con, const std::vector<data::Value>& empleado) {
  con.execute(
      "INSERT INTO nom_mae_empleados (empresa, nit, estado, foto, sexo, nac_fec, nac_pais, "
      "nac_dep, nac_mun, tip_contrato, fec_ini, fec_fin, per_pago, cod_suc, "
      "cod_cen, nit_eps, nit_pen, nit_ces, tip_sal, val_sal, cat_arl, "
      "bco_bco, bco_tip, bco_num, estado_lab, liq_especial) VALUES (?, ?, ?, ?, ?, ?, ?, ?, "
      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON DUPLICATE KEY UPDATE "
      "estado = VALUES(estado), foto = VALUES(foto), sexo = VALUES(sexo), "
      "nac_fec = VALUES(nac_fec), nac_pais = VALUES(nac_pais), nac_dep = VALUES(nac_dep), "
      "nac_mun = VALUES(nac_mun), tip_contrato = VALUES(tip_contrato), "
      "fec_ini = VALUES(fec_ini), fec_fin = VALUES(fec_fin), "
      "per_pago = VALUES(per_pago), cod_suc = VALUES(cod_suc), "
      "cod_cen = VALUES(cod_cen), nit_eps = VALUES(nit_eps), nit_pen = VALUES(nit_pen), "
      "nit_ces = VALUES(nit_ces), tip_sal = VALUES(tip_sal), "
      "val_sal = VALUES(val_sal), cat_arl = VALUES(cat_arl), "
      "bco_bco = VALUES(bco_bco), bco_tip = VALUES(bco_tip), bco_num = VALUES(bco_num), "
      "estado_lab = VALUES(estado_lab), liq_especial = VALUES(liq_especial)",
      empleado);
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

// Leaving the number brings up the person of that number, if any.
void FRMEMPL::salirNit() {
  const NumberText n = readNumber(text("TXT-NIT").text());
  if (!n.value || *n.value < Decimal(0)) return;
  nit_ = static_cast<std::uint64_t>(n.value->truncate(0).toInt64()) % 1000000000000000ULL;
  MOSTRAR_REGISTRO();
}

void FRMEMPL::MOSTRAR_REGISTRO() {
  try {
    metodo_ = "Abre RecordSet";
    data::Recordset t(conexion_,
                      "SELECT TER_NIT, TER_CLASE_NIT, TER_1NOMBRE, TER_2NOMBRE, TER_1APELLIDO, "
                      "TER_2APELLIDO, TER_DIR, TER_TEL, TER_TEL2, TER_PAIS, TER_DEPTO, TER_MUNI, "
                      "TER_EMAIL FROM mae_terceros WHERE TER_NIT = ?",
                      {nit_});
    if (t.eof()) {
      if (modo_ == 'E') {
        msgBox("No existe el registro solicitado", "Teskal - Valida Registro", mb::kCritical);
        variablesExternas().assign(std::string(87, ' '));
        close();
        return;
      }
    } else {
      metodo_ = "TER_CLASE_NIT";
      elegirPorCodigo(combo("CBO-TIPO"), 1, 2, t["TER_CLASE_NIT"].str());
      text("TXT-NIT").setValue(Decimal(static_cast<std::int64_t>(t["TER_NIT"].int64())));
      for (const auto& [caja, columna] : {std::pair{"TXT-1N", "TER_1NOMBRE"},
                                          {"TXT-2N", "TER_2NOMBRE"},
                                          {"TXT-1AP", "TER_1APELLIDO"},
                                          {"TXT-2AP", "TER_2APELLIDO"},
                                          {"TXT-DIR", "TER_DIR"},
                                          {"TXT-TEL", "TER_TEL"},
                                          {"TXT-TEL2", "TER_TEL2"},
                                          {"TXT-EMAIL", "TER_EMAIL"}}) {
        metodo_ = columna;
        text(caja).setText(t[columna].str());
      }
      metodo_ = "TER_PAIS";
      elegirPorCodigo(combo("CBO-PAISR"), 60, 3, t["TER_PAIS"].str());
      elegirPorCodigo(combo("CBO-DEPR"), 60, 2, t["TER_DEPTO"].str());
      elegirPorCodigo(combo("CBO-MUNR"), 60, 3, t["TER_MUNI"].str());
      // The number of a stored person is not changed here.
      auto& nit = text("TXT-NIT");
      nit.setEnabled(false);
      nit.setForeColor(label("LBL-NIT").foreColor());
      nit.setBackColor(label("LBL-NIT").backColor());
      combo("CBO-TIPO").setFocus();
    }

    metodo_ = "Abre RecordSet empl";
    data::Recordset e(conexion_,
                      "SELECT sexo, nac_fec, foto, nac_pais, nac_dep, nac_mun, tip_contrato, "
                      "estado_lab, estado, fec_ini, fec_fin, per_pago, cod_suc, "
                      "cod_cen, nit_eps, nit_pen, nit_ces, tip_sal, val_sal, "
                      "liq_especial, cat_arl, bco_bco, bco_tip, bco_num "
                      "FROM nom_mae_empleados WHERE nit = ? AND empresa = ?",
                      {nit_, linkageEmpresa().codigo.value()});
    if (e.eof()) return;
    metodo_ = "sexo";
    option(e["sexo"].str() == "F" ? "OpgenF" : "OpgenM").setValue(true);
    metodo_ = "nac_fec";
    ponerFecha(datePicker("FecNac"), e["nac_fec"]);
    metodo_ = "foto";
    idFoto_ = static_cast<std::uint32_t>(e["foto"].int64());
    records::Digits<11> foto;
    foto = idFoto_;
    elegirPorCodigo(combo("CBO-FOTO"), 100, 11, foto.str());
    idFoto_ = static_cast<std::uint32_t>(e["foto"].int64());  // whether or not listed
    metodo_ = "nac_pais";
    elegirPorCodigo(combo("CBO-PAISN"), 60, 3, e["nac_pais"].str());
    elegirPorCodigo(combo("CBO-DEPN"), 60, 2, e["nac_dep"].str());
    elegirPorCodigo(combo("CBO-MUNN"), 60, 3, e["nac_mun"].str());
    metodo_ = "tip_contrato";
    const std::string contrato = e["tip_contrato"].str();
    const char* palabra = palabraDe(kContrato, contrato);
    elegirPalabra(combo("CBO-TIPOCTO"), palabra ? palabra : palabraDe(kContratoAntiguo, contrato));
    elegirPalabra(combo("CBO-ESTLAB"), palabraDe(kEstadoLab, e["estado_lab"].str()));
    elegirPalabra(combo("CBO-ESTADO"), palabraDe(kEstado, e["estado"].str()));
    metodo_ = "fec_ini";
    ponerFecha(datePicker("FecIni"), e["fec_ini"]);
    ponerFecha(datePicker("FecFin"), e["fec_fin"]);
    metodo_ = "per_pago";
    elegirPalabra(combo("CBO-PERP"), palabraDe(kFrecuencia, e["per_pago"].str()));
    elegirPorCodigo(combo("CBO-SUC"), 200, 5, e["cod_suc"].str());
    elegirPorCodigo(combo("CBO-CENC"), 200, 5, e["cod_cen"].str());
    for (const auto& [lista, columna] :
         {std::pair{"CBO-EPS", "nit_eps"}, {"CBO-PENS", "nit_pen"}, {"CBO-CESA", "nit_ces"}}) {
      metodo_ = columna;
      records::Digits<18> fondo;
      fondo = static_cast<std::uint64_t>(e[columna].int64());
      elegirPorCodigo(combo(lista), 200, 18, fondo.str());
    }
    metodo_ = "tip_sal";
    elegirPalabra(combo("CBO-TIPSAL"), palabraDe(kTipoSalario, e["tip_sal"].str()));
    metodo_ = "val_sal";
    text("TxtValSal").setValue(Decimal::fromString(e["val_sal"].str()).truncate(0));
    check("chkEspecial").setValue(e["liq_especial"].int64() == 1 ? 1 : 0);
    metodo_ = "cat_arl";
    elegirPorCodigo(combo("CBO-ARL"), 1, 1, e["cat_arl"].str());
    metodo_ = "bco_bco";
    records::Digits<11> banco;
    banco = static_cast<std::uint64_t>(e["bco_bco"].int64());
    elegirPorCodigo(combo("CBO-BCO"), 200, 11, banco.str());
    elegirPalabra(combo("CBO-TIPBCO"), palabraDe(kTipoCuenta, e["bco_tip"].str()));
    metodo_ = "bco_num";
    text("TxtNumBco").setText(e["bco_num"].str());
  } catch (const data::DbError& e) {
    common::reportDbError(metodo_, e);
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
    const NumberText s = readNumber(text("TxtValSal").text());
    if (!s.value) throw Rehusado{"Salario Básico: " + s.error, "TxtValSal"};
    if (*s.value < Decimal(0) || *s.value > Decimal(99999999999999LL))
      throw Rehusado{"Salario Básico: el valor está fuera del rango permitido", "TxtValSal"};
    salario = s.value->truncate(0).toInt64();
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
    BusyPointer ocupado;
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
    common::reportDbError(metodo_, e);
    return false;
  } catch (const objects::ObjectError& e) {
    titulo_ = common::kTituloBaseDatos;
    msgBox(std::string("Se generó error en el Método ") + metodo_ + "-  Error Id. " + e.what(),
           titulo_, mb::kCritical);
    return false;
  }
  titulo_ = "Teskal - Valida Comando";
  msgBox("El registro se ha guardado con éxito", titulo_, mb::kInformation);
  return true;
}

}  // namespace teskal::payroll

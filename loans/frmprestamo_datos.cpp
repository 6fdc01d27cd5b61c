// FRMPRESTAMO: the lists of the opening, a stored credit on the three pages,
// the third parties of the personal pages and the co-debtors' grid.
#include <optional>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "loans/frmprestamo.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"

namespace teskal::loans {

using namespace forms;
using common::Item;
using common::posiciones;

namespace {

constexpr const char* kTituloRegistro = "Teskal - Valida Registro";
constexpr std::int64_t kCatorceDigitos = 100000000000000LL;

// The state letters and their words, in the list's order.
constexpr const char* kEstados[][2] = {{"A", "Activo"},  {"N", "Anulado"},  {"C", "Castigado"},
                                       {"B", "Abogado"}, {"R", "Retirado"}, {"P", "Pagado"}};

std::string textoDe(const data::Recordset& rs, const char* columna) {
  const auto f = rs[columna];
  return f.isNull() ? std::string() : f.str();
}
std::int64_t numeroDe(const data::Recordset& rs, const char* columna) {
  const auto f = rs[columna];
  return f.isNull() ? 0 : f.int64();
}
Decimal decimalDe(const data::Recordset& rs, const char* columna) {
  const auto f = rs[columna];
  return f.isNull() ? Decimal() : f.decimal();
}

std::string sinBlancosFinales(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Selects the first item whose characters pos1..pos1+len-1 hold the code.
// False, with the list's selection left as it was, when none does.
bool elegirItem(ComboBox& c, std::size_t pos1, std::size_t len, const std::string& codigo) {
  records::Text<512> buscado;
  buscado.setSub(1, len, codigo);
  const std::string clave = buscado.sub(1, len);
  for (int k = 0; k < c.listCount(); ++k) {
    if (posiciones(c.list(k), pos1, len) != clave) continue;
    c.setListIndex(k);
    return true;
  }
  return false;
}

// year, month and day of a stored "yyyy/mm/dd" (any separators) as one
// number; 0 when the text holds no such date.
std::int64_t fechaNumero(const std::string& t) {
  if (t.size() < 10) return 0;
  const std::string digitos = t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2);
  if (digitos.find_first_not_of("0123456789") != std::string::npos) return 0;
  return std::stoll(digitos);
}

}  // namespace

// Each list ends on its own failure, told; the opening goes on with the next.
void FRMPRESTAMO::llenarListas() {
  struct Paso {
    const char* metodo;
    void (FRMPRESTAMO::*hacer)();
  };
  static constexpr Paso kPasos[] = {
      {"COMBOTIPOID", &FRMPRESTAMO::COMBOTIPOID},
      {"COMBOESTADO", &FRMPRESTAMO::COMBOESTADO},
      {"COMBOPAIS", &FRMPRESTAMO::COMBOPAIS},
      {"COMBOTERCEROS", &FRMPRESTAMO::COMBOTERCEROS},
      {"COMBOFAMILIAS", &FRMPRESTAMO::COMBOFAMILIAS},
      {"COMBOGRUPOS", &FRMPRESTAMO::COMBOGRUPOS},
  };
  for (const auto& paso : kPasos) {
    try {
      (this->*paso.hacer)();
    } catch (const data::DbError& e) {
      reportar(paso.metodo, e);
    }
  }
  EXTRAER_CUENTA_CXC();
}

// Both pages' types; the type "31" is not offered for a credit's parties.
void FRMPRESTAMO::COMBOTIPOID() {
  data::Recordset rs(conexion_,
                     "SELECT tid_codigo, tid_nombre FROM ref_teridtipos WHERE tid_codigo <> '31' "
                     "ORDER BY tid_codigo");
  for (; !rs.eof(); rs.moveNext()) {
    Item<64> item;
    item.poner(1, 2, rs["tid_codigo"].str()).poner(3, 1, "-").poner(4, 50, rs["tid_nombre"].str());
    for (Pagina p : {Pagina::Deudor, Pagina::Codeudor})
      combo(nombre(p, "CBO-TIPO")).addItem(item.texto());
  }
}

void FRMPRESTAMO::COMBOESTADO() {
  auto& estado = combo("CBO-ESTADO");
  estado.clear();
  for (const auto& e : kEstados) estado.addItem(e[1]);
}

void FRMPRESTAMO::COMBOPAIS() {
  data::Recordset rs(conexion_, "SELECT codigo, nombre FROM ref_paises ORDER BY nombre");
  if (rs.eof()) return;
  for (Pagina p : {Pagina::Deudor, Pagina::Codeudor}) combo(nombre(p, "CBO-PAISR")).clear();
  for (; !rs.eof(); rs.moveNext()) {
    Item<64> item;
    item.poner(1, 50, rs["nombre"].str()).poner(60, 3, rs["codigo"].str());
    for (Pagina p : {Pagina::Deudor, Pagina::Codeudor})
      combo(nombre(p, "CBO-PAISR")).addItem(item.texto());
  }
}

// The page's departments of its chosen country; a country without any
// keeps the list it had.
void FRMPRESTAMO::COMBODEPTO(Pagina p) {
  const auto& pais = combo(nombre(p, "CBO-PAISR"));
  if (pais.listIndex() < 0) return;
  try {
    data::Recordset rs(conexion_,
                       "SELECT dep_codigo, dep_nombre FROM ref_departamentos WHERE dep_pais = ? "
                       "ORDER BY dep_nombre",
                       {posiciones(pais.text(), 60, 3)});
    if (rs.eof()) return;
    auto& deptos = combo(nombre(p, "CBO-DEPR"));
    deptos.clear();
    for (; !rs.eof(); rs.moveNext()) {
      Item<64> item;
      item.poner(1, 50, rs["dep_nombre"].str()).poner(60, 2, rs["dep_codigo"].str());
      deptos.addItem(item.texto());
    }
  } catch (const data::DbError& e) {
    reportar("COMBODEPTO", e);
  }
}

void FRMPRESTAMO::LISTA_MUNICIPIOS(Pagina p) {
  const auto& depto = combo(nombre(p, "CBO-DEPR"));
  if (depto.listIndex() < 0) return;
  try {
    data::Recordset rs(conexion_,
                       "SELECT mun_codigo, mun_nombre FROM ref_municipios WHERE "
                       "mun_departamento = ? ORDER BY mun_nombre",
                       {posiciones(depto.text(), 60, 2)});
    if (rs.eof()) return;
    auto& munis = combo(nombre(p, "CBO-MUNR"));
    munis.clear();
    for (; !rs.eof(); rs.moveNext()) {
      Item<64> item;
      item.poner(1, 50, rs["mun_nombre"].str()).poner(60, 3, rs["mun_codigo"].str());
      munis.addItem(item.texto());
    }
  } catch (const data::DbError& e) {
    reportar("LISTA-MUNICIPIOS", e);
  }
}

// The company's shareholder policies by name: the name in 1-100, the id in
// 200-217.
void FRMPRESTAMO::COMBOTERCEROS() {
  data::Recordset rs(conexion_,
                     "SELECT pol_id, pol_nom FROM cred_pol_cab WHERE empresa = ? ORDER BY pol_nom",
                     {empresa_});
  if (rs.eof()) return;
  auto& inver = combo("CBO-INVER");
  inver.clear();
  for (; !rs.eof(); rs.moveNext()) {
    records::Digits<18> id;
    id = rs["pol_id"].int64();
    Item<512> item;
    item.poner(1, 100, rs["pol_nom"].str()).poner(200, 18, id.str());
    inver.addItem(item.texto());
  }
}

// The company's families: the code in 1-20, the income account in 100-119.
void FRMPRESTAMO::COMBOFAMILIAS() {
  data::Recordset rs(conexion_,
                     "SELECT cod, puc_ingreso FROM mae_prod_fam WHERE empresa = ? ORDER BY cod",
                     {empresa_});
  if (rs.eof()) return;
  auto& familias = combo("CBO-TIPOGAR");
  familias.clear();
  for (; !rs.eof(); rs.moveNext()) {
    cuentaIngreso_ = textoDe(rs, "puc_ingreso");
    Item<512> item;
    item.poner(1, 20, rs["cod"].str()).poner(100, 20, cuentaIngreso_.str());
    familias.addItem(item.texto());
  }
}

void FRMPRESTAMO::COMBOGRUPOS() {
  data::Recordset rs(conexion_, "SELECT cod FROM mae_prod_gru WHERE empresa = ? ORDER BY cod",
                     {empresa_});
  if (rs.eof()) return;
  auto& marcas = combo("CBO-MARCA");
  marcas.clear();
  for (; !rs.eof(); rs.moveNext()) marcas.addItem(rs["cod"].str());
}

// The credits' receivable and advance accounts of the year of the
// disbursement date the opening set, each the first the chart holds by its
// key; one not found leaves its field as it was. A failure of the first the server did not answer
// ends the lookup; any other lets it go on with the second.
void FRMPRESTAMO::EXTRAER_CUENTA_CXC() {
  const int anio = datePicker("TXT-FECDES").year();
  try {
    data::Recordset cxc(conexion_,
                        "SELECT teskalmskcod2(puc_cod, PUC_DESC) AS cuenta_cxc FROM mae_puc mp "
                        "WHERE mp.empresa = ? AND mp.puc_ano = ? AND mp.puc_ma = 'Aux' AND "
                        "mp.puc_tipo_cxc = 1 AND mp.puc_tipo_fpago = 1 AND "
                        "MID(mp.puc_cod, 1, 1) = '1' ORDER BY mp.fila_id LIMIT 1",
                        {empresa_, anio});
    if (!cxc.eof()) cuentaCxc_ = textoDe(cxc, "cuenta_cxc");
  } catch (const data::DbError& e) {
    reportar("cuenta_cxc", e);
    if (e.isClientKind()) return;
  }
  try {
    data::Recordset antic(conexion_,
                          "SELECT teskalmskcod2(puc_cod, PUC_DESC) AS cuenta_antic FROM mae_puc mp "
                          "WHERE mp.empresa = ? AND mp.puc_ano = ? AND mp.puc_ma = 'Aux' AND "
                          "mp.puc_tipo_antc = 1 AND mp.puc_tipo_fpago = 1 AND "
                          "MID(mp.puc_cod, 1, 1) = '2' ORDER BY mp.fila_id LIMIT 1",
                          {empresa_, anio});
    if (!antic.eof()) cuentaAntic_ = textoDe(antic, "cuenta_antic");
  } catch (const data::DbError& e) {
    reportar("cuenta_antic", e);
  }
}

namespace {

// What the load reads of the header and the guarantee before it shows them.
struct CreditoLeido {
  std::string estado;
  std::int64_t terceros[4] = {};  // the debtor and the three co-debtors
  std::int64_t politica = 0;
  std::int64_t valor = 0, gastos = 0, ci = 0, otros = 0, valcred = 0;
  std::string fecha;
  std::int64_t cuotas = 0;
  Decimal tasa, mora;
  std::int64_t ctbid = 0;
  std::int64_t garantia = 0;
  std::string prod, marca, linea, serie, motor, chasis, color, placa, proveedor;
  std::int64_t anom = 0;
};

// The columns of an instalment row in the grid's order from column 1.
constexpr const char* kColumnasCuota[] = {"cred_valcta", "cred_feccta", "cred_sa",
                                          "cred_cap",    "cred_int",    "cred_sf",
                                          "cred_acucap", "cred_acuint", "cred_acupag"};

// The credit's header; false when it is not stored.
bool leerCabeceraCredito(data::Connection& con, std::uint32_t empresa, std::uint64_t numero,
                         CreditoLeido& c, std::string& metodo) {
  data::Recordset rs(con, "SELECT * FROM cred_creditos_cab WHERE empresa = ? AND id1 = ?",
                     {empresa, numero});
  if (rs.eof()) return false;
  auto num = [&](const char* columna, std::int64_t& destino) {
    metodo = columna;
    destino = numeroDe(rs, columna);
  };
  metodo = "cred_estado";
  c.estado = textoDe(rs, "cred_estado");
  num("cred_deudor", c.terceros[0]);
  num("cred_codeudor1", c.terceros[1]);
  num("cred_codeudor2", c.terceros[2]);
  num("cred_codeudor3", c.terceros[3]);
  num("cred_accionista", c.politica);
  num("cred_valor", c.valor);
  num("cred_gastos", c.gastos);
  num("cred_ci", c.ci);
  num("cred_valotros", c.otros);
  num("cred_valcred", c.valcred);
  metodo = "cred_fecha";
  c.fecha = textoDe(rs, "cred_fecha");
  num("cred_cuotas", c.cuotas);
  metodo = "cred_tasa";
  c.tasa = decimalDe(rs, "cred_tasa");
  metodo = "cred_mora";
  c.mora = decimalDe(rs, "cred_mora");
  num("cred_ctbid", c.ctbid);
  return true;
}

// Its first guarantee, where it has one.
void leerGarantiaCredito(data::Connection& con, std::uint64_t numero, CreditoLeido& c,
                         std::string& metodo) {
  metodo = "Abre RecordSet gar";
  data::Recordset rs(con, "SELECT * FROM cred_creditos_gar WHERE cred_id = ? ORDER BY id1 LIMIT 1",
                     {numero});
  if (!rs.eof()) {
    auto texto = [&](const char* columna, std::string& destino) {
      metodo = columna;
      destino = textoDe(rs, columna);
    };
    metodo = "id1";
    c.garantia = numeroDe(rs, "id1");
    texto("gar_prod", c.prod);
    texto("gar_marca", c.marca);
    texto("gar_linea", c.linea);
    texto("gar_serie", c.serie);
    texto("gar_motor", c.motor);
    texto("gar_chasis", c.chasis);
    texto("gar_color", c.color);
    metodo = "gar_anom";
    c.anom = numeroDe(rs, "gar_anom");
    texto("gar_placa", c.placa);
    texto("gar_proveedor", c.proveedor);
  }
}

}  // namespace

std::optional<FRMPRESTAMO::Tercero> FRMPRESTAMO::leerTercero(std::int64_t nit,
                                                             std::string& metodo) {
  metodo = "Abre RecordSet";
  data::Recordset rs(conexion_, "SELECT * FROM mae_terceros WHERE TER_NIT = ?", {nit});
  if (rs.eof()) return std::nullopt;
  Tercero t;
  auto texto = [&](const char* columna, std::string& destino) {
    metodo = columna;
    destino = textoDe(rs, columna);
  };
  metodo = "TER_NIT";
  t.nit = numeroDe(rs, "TER_NIT");
  texto("TER_CLASE_NIT", t.clase);
  texto("TER_1NOMBRE", t.nombre1);
  texto("TER_2NOMBRE", t.nombre2);
  texto("TER_1APELLIDO", t.apellido1);
  texto("TER_2APELLIDO", t.apellido2);
  texto("TER_DIR", t.dir);
  texto("TER_TEL", t.tel);
  texto("TER_TEL2", t.tel2);
  texto("TER_PAIS", t.pais);
  texto("TER_DEPTO", t.depto);
  texto("TER_MUNI", t.muni);
  texto("TER_EMAIL", t.email);
  texto("TER_FECNAC", t.fecnac);
  return t;
}

// The third party of a confirmed id on its page. One that is not stored
// leaves the page as typed, for a new one, on a new credit; on a stored
// credit it is told and the form closes, with what it held unsaved.
void FRMPRESTAMO::buscarTercero(Pagina p) {
  const std::int64_t nit = text(nombre(p, "TXT-NIT")).value().abs().toInt64() % kCatorceDigitos;
  std::string metodo;
  try {
    if (auto t = leerTercero(nit, metodo)) {
      mostrarTercero(p, *t);
    } else if (solicitud_.sub(1, 1) == "E") {
      avisar("No existe el registro solicitado", kTituloRegistro, mb::kCritical);
      variablesExternas().assign(std::string(87, ' '));
      close();
    }
  } catch (const data::DbError& e) {
    reportar(metodo, e);
  }
}

void FRMPRESTAMO::mostrarTercero(Pagina p, const Tercero& t) {
  auto n = [p](const char* c) { return nombre(p, c); };
  auto& tipo = combo(n("CBO-TIPO"));
  if (!elegirItem(tipo, 1, 2, t.clase)) tipo.setListIndex(-1);
  text(n("TXT-NIT")).setValue(Decimal(t.nit % kCatorceDigitos));
  text(n("TXT-1N")).setText(t.nombre1);
  text(n("TXT-2N")).setText(t.nombre2);
  text(n("TXT-1AP")).setText(t.apellido1);
  text(n("TXT-2AP")).setText(t.apellido2);
  text(n("TXT-DIR")).setText(t.dir);
  text(n("TXT-TEL")).setText(t.tel);
  text(n("TXT-TEL2")).setText(t.tel2);
  text(n("TXT-FECNAC")).setValue(Decimal(fechaNumero(t.fecnac)));
  // Each choice refills the next list (their selection handlers) before it is searched.
  elegirItem(combo(n("CBO-PAISR")), 60, 3, t.pais);
  elegirItem(combo(n("CBO-DEPR")), 60, 2, t.depto);
  elegirItem(combo(n("CBO-MUNR")), 60, 3, t.muni);
  text(n("TXT-EMAIL")).setText(t.email);
}

// The stored credit on the three pages, shown step by step: a failure ends
// the load with what was already shown kept and the rest as the opening left
// it. A party that is not stored is told, the load goes on to its end, and
// the form then closes.
void FRMPRESTAMO::MOSTRAR_PRESTAMO(std::uint64_t numero) {
  CreditoLeido c;
  std::string metodo = "Abre RecordSet cab";
  bool cerrar = false;
  const auto mostrarParte = [&](Pagina p, std::int64_t nit) {
    if (auto t = leerTercero(nit % 1000000000000000LL, metodo)) {
      mostrarTercero(p, *t);
      return;
    }
    avisar("No existe el registro solicitado", kTituloRegistro, mb::kCritical);
    variablesExternas().assign(std::string(87, ' '));
    cerrar = true;
  };
  try {
    if (!leerCabeceraCredito(conexion_, empresa_, numero, c, metodo)) {
      avisar("No existe el registro solicitado", kTituloRegistro, mb::kCritical);
      variablesExternas().assign(std::string(87, ' '));
      close();
      return;
    }
    leerGarantiaCredito(conexion_, numero, c, metodo);

    estadoCredito_ = c.estado;
    for (const auto& e : kEstados)
      if (c.estado == e[0]) combo("CBO-ESTADO").setListIndex(combo("CBO-ESTADO").find(e[1]));
    mostrarParte(Pagina::Deudor, c.terceros[0]);  // whatever his id
    for (int k = 1; k <= 3; ++k) {
      if (c.terceros[k] == 0) continue;  // its row keeps what it had
      text("TXT-ROW").setValue(Decimal(k));
      mostrarParte(Pagina::Codeudor, c.terceros[k]);
      ADICIONAR_CODEUDOR(k);
      LIMPIAR_FORM_CODEUDOR();
    }

    text("TXT-GARID").setValue(Decimal(c.garantia));
    auto& familia = combo("CBO-TIPOGAR");
    auto& marca = combo("CBO-MARCA");
    auto& inver = combo("CBO-INVER");
    familia.setListIndex(-1);
    marca.setListIndex(-1);
    inver.setListIndex(-1);
    // A value its list no longer offers leaves the list without a selection.
    if (!sinBlancosFinales(c.prod).empty()) elegirItem(familia, 1, 20, c.prod);
    if (!sinBlancosFinales(c.marca).empty()) elegirItem(marca, 1, 20, c.marca);
    text("TXT-LINEA").setText(c.linea);
    text("TXT-SERIE").setText(c.serie);
    text("TXT-MOTOR").setText(c.motor);
    text("TXT-CHASIS").setText(c.chasis);
    text("TXT-COLOR").setText(c.color);
    text("TXT-ANO").setText(std::to_string(c.anom));
    text("TXT-PLACA").setText(c.placa);
    text("TXT-PROV").setText(c.proveedor);
    if (c.politica != 0) {
      records::Digits<18> id;
      id = c.politica;
      elegirItem(inver, 200, 18, id.str());
    }

    text("TXT-VALOR1").setValue(Decimal(c.valor % kCatorceDigitos));
    text("TXT-GASMAT").setValue(Decimal(c.gastos % kCatorceDigitos));
    text("TXT-CTAINI").setValue(Decimal(c.ci % kCatorceDigitos));
    text("TXT-OTROS").setValue(Decimal(c.otros % kCatorceDigitos));
    text("TXT-TOTAL").setValue(Decimal(c.valcred % kCatorceDigitos));
    if (const std::int64_t f = fechaNumero(c.fecha); f > 0) {
      const Date d{static_cast<int>(f / 10000), static_cast<int>(f / 100 % 100),
                   static_cast<int>(f % 100)};
      if (d.valid()) datePicker("TXT-FECDES").setDate(d);
    }
    text("TXT-CUOTAS").setValue(Decimal(c.cuotas));
    text("TXT-TASA").setValue(c.tasa);
    text("TXT-MORA").setValue(c.mora);
    text("TXT-CTBID").setValue(Decimal(c.ctbid));

    // The schedule row by row: the rows shown before a failure stay.
    metodo = "Abre RecordSet det";
    data::Recordset rs(conexion_,
                       "SELECT * FROM cred_creditos_det WHERE cred_id = ? ORDER BY cred_cuota",
                       {numero});
    auto& g = grid("TABCUOTAS");
    if (!rs.eof()) g.setRows(1);
    for (; !rs.eof(); rs.moveNext()) {
      metodo = "cred_cuota";
      const std::int64_t cuota = numeroDe(rs, "cred_cuota");
      Decimal valores[9];
      std::string fecha;
      for (int k = 0; k < 9; ++k) {
        metodo = kColumnasCuota[k];
        if (k == 1)
          fecha = textoDe(rs, kColumnasCuota[k]);
        else
          valores[k] = decimalDe(rs, kColumnasCuota[k]);
      }
      const int r = g.rows();
      g.setRows(r + 1);
      g.setValue(r, 0, Decimal(cuota));
      for (int k = 0; k < 9; ++k) {
        if (k == 1)
          g.setTextMatrix(r, 2, fecha);
        else
          g.setValue(r, k + 1, Decimal(valores[k].toInt64() % kCatorceDigitos));
      }
      metodo = "Abre RecordSet det";
    }
  } catch (const data::DbError& e) {
    reportar(metodo, e);
    if (cerrar) close();
    return;
  }

  programa().refinanciados = 0;
  CONTAR_REFINANCIADOS();
  if (programa().refinanciados > 0) pictureButton("CMD-REFIN").setVisible(true);
  if (cerrar) close();
}

void FRMPRESTAMO::TABCODEUDORES_Sel() {
  text("TXT-ROW").setValue(Decimal(grid("TABCODEUDORES").row()));
}

void FRMPRESTAMO::TABCODEUDORES_KeyUp(EventArgs& a) {
  if (a.keyCode != 46) return;
  const auto fila = text("TXT-ROW").value().toInt64();
  if (fila < 1 || fila > 3) return;
  auto& g = grid("TABCODEUDORES");
  for (int c = 0; c <= 14; ++c) g.setTextMatrix(static_cast<int>(fila), c, "");
}

void FRMPRESTAMO::CMD_add_Click() {
  const auto fila = text("TXT-ROW").value().toInt64();
  if (fila < 1 || fila > 3) {
    avisar("Debe seleccionar una fila para asignar el codeudor", "TeskalERP - Valida fila code",
           mb::kCritical);
    return;
  }
  const std::int64_t nit = text("TXT-NIT-COD").value().abs().toInt64();
  auto vacio = [this](const char* c) {
    return text(c).text().find_first_not_of(' ') == std::string::npos;
  };
  if (nit == 0 || vacio("TXT-1N-COD") || vacio("TXT-1AP-COD")) {
    avisar("Faltan datos para completar la operación", "TeskalERP - Valida datos bás",
           mb::kCritical);
    return;
  }
  // The id may stand in another row too, or be the debtor's.
  ADICIONAR_CODEUDOR(static_cast<int>(fila));
  LIMPIAR_FORM_CODEUDOR();
}

// The co-debtors' panel into its row, codes cut from the lists' items; the id
// goes as a number, so it is read back without its separators.
void FRMPRESTAMO::ADICIONAR_CODEUDOR(int fila) {
  auto& g = grid("TABCODEUDORES");
  auto codigo = [this](const char* c, std::size_t pos1, std::size_t len) {
    const auto& lista = combo(c);
    return lista.listIndex() < 0 ? std::string()
                                 : sinBlancosFinales(posiciones(lista.text(), pos1, len));
  };
  g.setValue(fila, 0, Decimal(fila));
  g.setTextMatrix(fila, 1, codigo("CBO-TIPO-COD", 1, 2));
  g.setValue(fila, 2, Decimal(text("TXT-NIT-COD").value().abs().toInt64()));
  const char* textos[] = {"TXT-1AP-COD", "TXT-2AP-COD", "TXT-1N-COD", "TXT-2N-COD"};
  for (int k = 0; k < 4; ++k) g.setTextMatrix(fila, 3 + k, text(textos[k]).text());
  g.setTextMatrix(fila, 7, codigo("CBO-PAISR-COD", 60, 3));
  g.setTextMatrix(fila, 8, codigo("CBO-DEPR-COD", 60, 2));
  g.setTextMatrix(fila, 9, codigo("CBO-MUNR-COD", 60, 3));
  const char* resto[] = {"TXT-DIR-COD", "TXT-TEL-COD", "TXT-TEL2-COD", "TXT-EMAIL-COD"};
  for (int k = 0; k < 4; ++k) g.setTextMatrix(fila, 10 + k, text(resto[k]).text());
  const auto& fecnac = text("TXT-FECNAC-COD");
  g.setTextMatrix(fila, 14, fecnac.value().isZero() ? std::string() : fecnac.displayText());
}

// The panel empty for the next co-debtor, its birth date too.
void FRMPRESTAMO::LIMPIAR_FORM_CODEUDOR() {
  text("TXT-ROW").setText("0");
  combo("CBO-TIPO-COD").setListIndex(-1);
  text("TXT-NIT-COD").setText("0");
  for (const char* c : {"CBO-PAISR-COD", "CBO-DEPR-COD", "CBO-MUNR-COD"}) combo(c).setListIndex(-1);
  for (const char* c : {"TXT-1AP-COD", "TXT-2AP-COD", "TXT-1N-COD", "TXT-2N-COD", "TXT-DIR-COD",
                        "TXT-TEL-COD", "TXT-TEL2-COD", "TXT-EMAIL-COD", "TXT-FECNAC-COD"})
    text(c).setText("");
  auto& nit = text("TXT-NIT-COD");
  nit.setEnabled(true);
  nit.setForeColor(text("TXT-1AP-COD").foreColor());
  nit.setBackColor(text("TXT-1AP-COD").backColor());
}

}  // namespace teskal::loans

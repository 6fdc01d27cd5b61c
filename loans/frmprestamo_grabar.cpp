// FRMPRESTAMO: the save and the posting, one unit of work. The debtor and
// co-debtors (through the common third-party writer, with their links), the
// header, the guarantee, the instalments written again, and the voucher of
// the credit (type CRED, numbered as the credit) in place of the earlier one.
// A refusal or a failure rolls all of it back; the form keeps what was typed.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/rechazo_nucleo.h"
#include "common/forms/db_error_message.h"
#include "common/maestro/grabar_tercero.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "loans/frmprestamo.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"

namespace teskal::loans {

using namespace forms;
using common::posiciones;

namespace {

constexpr const char* kTituloValida = "TeskalERP - Valida información";
constexpr unsigned kVinculoDeudor = 22;
constexpr unsigned kVinculoCodeudor = 23;
constexpr const char* kEstadosCredito[][2] = {{"A", "Activo"},    {"N", "Anulado"},
                                              {"C", "Castigado"}, {"B", "Abogado"},
                                              {"R", "Retirado"},  {"P", "Pagado"}};

// A text as the save writes it: its trailing blanks removed (leading ones
// stay), its first `ancho` characters when it has a width.
std::string sinBlancos(const std::string& s, std::size_t ancho = 0) {
  return common::sinBlancosFinales(ancho ? common::primeros(s, ancho) : s);
}

// yyyymmdd of a "yyyy/mm/dd" text; 0 when it is none.
int fechaEntera(const std::string& t) {
  if (t.size() < 10) return 0;
  const std::string d = t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2);
  return d.find_first_not_of("0123456789") == std::string::npos ? std::stoi(d) : 0;
}

std::string tresCifras(long long n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%03lld", n % 1000);
  return buf;
}

std::string listaPrestamo(const forms::Form& f, const std::string& c, std::size_t pos1,
                          std::size_t len) {
  const auto& l = f.combo(c);
  return l.listIndex() < 0 ? std::string() : sinBlancos(posiciones(l.text(), pos1, len));
}

std::int64_t enteroPrestamo(const forms::Form& f, const char* caja) {
  return f.text(caja).value().abs().truncate(0).toInt64() % 100000000000000LL;
}

// One instalment of TABCUOTAS as the save writes it.
struct CuotaAGrabar {
  std::string fecha;                  // yyyy/mm/dd
  std::vector<data::Value> columnas;  // cred_cuota .. cred_acupag
  Decimal valor, capital, interes;    // to the cent, for the voucher
};

// What the save writes, read from the form before the unit of work.
struct CreditoAGrabar {
  std::string estado, usuario;
  std::string cuentaCxc, cuentaAntic, cuentaIngreso;
  common::TerceroCapturado titular;
  std::vector<common::TerceroCapturado> codeudores;
  std::uint64_t accionista = 0;
  std::string fecha;                   // the credit's, yyyy/mm/dd
  std::vector<data::Value> cabecera;   // cred_estado .. cred_mora
  std::uint64_t garantia = 0;          // the guarantee shown, 0 none
  std::vector<data::Value> garantias;  // gar_prod .. gar_proveedor
  std::vector<CuotaAGrabar> cuotas;
};

// The debtor from its page; the co-debtors from the grid's rows, each id
// kept in the header even where the row is left unwritten.
void leerDeudoresPrestamo(const forms::Form& f, std::int64_t deudor, CreditoAGrabar& g,
                          std::uint64_t (&idsCodeudor)[3]) {
  common::TerceroCapturado& titular = g.titular;
  titular.nit = static_cast<std::uint64_t>(deudor);
  titular.clase = listaPrestamo(f, "CBO-TIPO", 1, 2);
  titular.apellido1 = f.text("TXT-1AP").text();
  titular.apellido2 = f.text("TXT-2AP").text();
  titular.nombre1 = f.text("TXT-1N").text();
  titular.nombre2 = f.text("TXT-2N").text();
  titular.pais = listaPrestamo(f, "CBO-PAISR", 60, 3);
  titular.depto = listaPrestamo(f, "CBO-DEPR", 60, 2);
  titular.muni = listaPrestamo(f, "CBO-MUNR", 60, 3);
  titular.dir = sinBlancos(f.text("TXT-DIR").text(), 50);
  titular.tel = f.text("TXT-TEL").text();
  titular.tel2 = f.text("TXT-TEL2").text();
  titular.email = f.text("TXT-EMAIL").text();
  if (!f.text("TXT-FECNAC").value().isZero()) titular.fecnac = f.text("TXT-FECNAC").displayText();
  const auto& gc = f.grid("TABCODEUDORES");
  for (int r = 1; r <= 3 && r < gc.rows(); ++r) {
    common::TerceroCapturado t;
    t.nit = static_cast<std::uint64_t>(gc.value(r, 2).abs().truncate(0).toInt64());
    idsCodeudor[r - 1] = t.nit;
    t.apellido1 = gc.textMatrix(r, 3);
    if (t.nit == 0 || sinBlancos(t.apellido1).empty()) continue;
    t.clase = gc.textMatrix(r, 1);
    t.apellido2 = gc.textMatrix(r, 4);
    t.nombre1 = gc.textMatrix(r, 5);
    t.nombre2 = gc.textMatrix(r, 6);
    t.pais = gc.textMatrix(r, 7);
    t.depto = gc.textMatrix(r, 8);
    t.muni = gc.textMatrix(r, 9);
    t.dir = sinBlancos(gc.textMatrix(r, 10), 50);
    t.tel = gc.textMatrix(r, 11);
    t.tel2 = gc.textMatrix(r, 12);
    t.email = gc.textMatrix(r, 13);
    t.fecnac = gc.textMatrix(r, 14);
    g.codeudores.push_back(std::move(t));
  }
}

// A rate as the header keeps it: without sign, three decimals and the last
// three digits of its whole part (1234.5 is 234.500).
Decimal tasaGrabada(const Decimal& v) {
  const Decimal t = v.abs().truncate(3);
  const std::int64_t entero = t.truncate(0).toInt64();
  return t - Decimal(entero - entero % 1000);
}

// The guarantee's page and the schedule's rows.
void leerGarantiaYCuotas(const forms::Form& f, CreditoAGrabar& g) {
  g.garantia = static_cast<std::uint64_t>(enteroPrestamo(f, "TXT-GARID"));
  g.garantias = {
      listaPrestamo(f, "CBO-TIPOGAR", 1, 20),     listaPrestamo(f, "CBO-MARCA", 1, 20),
      sinBlancos(f.text("TXT-LINEA").text(), 20), sinBlancos(f.text("TXT-SERIE").text(), 20),
      sinBlancos(f.text("TXT-MOTOR").text(), 20), sinBlancos(f.text("TXT-CHASIS").text(), 20),
      sinBlancos(f.text("TXT-COLOR").text(), 20), enteroPrestamo(f, "TXT-ANO") % 10000,
      sinBlancos(f.text("TXT-PLACA").text(), 10), sinBlancos(f.text("TXT-PROV").text(), 255)};
  const auto& gq = f.grid("TABCUOTAS");
  for (int r = 1; r < gq.rows(); ++r) {
    CuotaAGrabar c;
    c.fecha = gq.textMatrix(r, 2);
    // Only the balances before and after keep their sign; the date is the
    // cell's first 10 characters, the instalment number six digits.
    const auto sinSigno = [&](int col) { return gq.value(r, col).abs().toInt64(); };
    c.columnas = {sinSigno(0) % 1000000,
                  sinSigno(1),
                  common::primeros(gq.textMatrix(r, 2), 10),
                  gq.value(r, 3).toInt64(),
                  sinSigno(4),
                  sinSigno(5),
                  gq.value(r, 6).toInt64(),
                  sinSigno(7),
                  sinSigno(8),
                  sinSigno(9)};
    c.valor = gq.value(r, 1).truncate(2);
    c.capital = gq.value(r, 4).truncate(2);
    c.interes = gq.value(r, 5).truncate(2);
    g.cuotas.push_back(std::move(c));
  }
}

// The header, new or over the stored one; answers the voucher the stored
// credit had posted (none for a new one).
common::ComprobantePosteado grabarCabeceraPrestamo(data::Connection& con, std::uint32_t empresa,
                                                   const CreditoAGrabar& g, std::uint64_t& numero) {
  std::vector<data::Value> valores = g.cabecera;
  if (numero == 0) {
    valores.insert(valores.begin(), data::Value(empresa));
    valores.emplace_back(g.usuario);
    con.execute(
        "INSERT INTO cred_creditos_cab (empresa, cred_estado, cred_deudor, cred_codeudor1, "
        "cred_codeudor2, cred_codeudor3, cred_accionista, cred_valor, cred_gastos, cred_ci, "
        "cred_valotros, cred_valcred, cred_fecha, cred_cuotas, cred_tasa, cred_mora, "
        "cred_user) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        valores);
    numero = con.lastIdentity();
    return {};
  }
  data::Recordset rs(con,
                     "SELECT cred_fecha, cred_ctbid FROM cred_creditos_cab "
                     "WHERE empresa = ? AND id1 = ? FOR UPDATE",
                     {empresa, numero});
  if (rs.eof()) {
    // Gone meanwhile: written again under its number.
    rs.close();
    valores.insert(valores.begin(), {data::Value(empresa), data::Value(numero)});
    valores.emplace_back(g.usuario);
    con.execute(
        "INSERT INTO cred_creditos_cab (empresa, id1, cred_estado, cred_deudor, cred_codeudor1, "
        "cred_codeudor2, cred_codeudor3, cred_accionista, cred_valor, cred_gastos, cred_ci, "
        "cred_valotros, cred_valcred, cred_fecha, cred_cuotas, cred_tasa, cred_mora, "
        "cred_user) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        valores);
    return {};
  }
  const common::ComprobantePosteado anterior{empresa, fechaEntera(rs["cred_fecha"].str()) / 10000,
                                             static_cast<std::uint32_t>(rs["cred_ctbid"].int64())};
  rs.close();
  valores.emplace_back(empresa);
  valores.emplace_back(numero);
  con.execute(
      "UPDATE cred_creditos_cab SET cred_estado = ?, cred_deudor = ?, cred_codeudor1 = ?, "
      "cred_codeudor2 = ?, cred_codeudor3 = ?, cred_accionista = ?, cred_valor = ?, "
      "cred_gastos = ?, cred_ci = ?, cred_valotros = ?, cred_valcred = ?, cred_fecha = ?, "
      "cred_cuotas = ?, cred_tasa = ?, cred_mora = ? WHERE empresa = ? AND id1 = ?",
      valores);
  return anterior;
}

// The guarantee shown, where the credit still holds it; otherwise a new one.
void grabarGarantiaPrestamo(data::Connection& con, const CreditoAGrabar& g, std::uint64_t numero) {
  std::vector<data::Value> vg = g.garantias;
  vg.emplace_back(numero);
  bool garantiaGuardada = false;
  if (g.garantia != 0) {
    data::Recordset rs(con,
                       "SELECT id1 FROM cred_creditos_gar WHERE id1 = ? AND cred_id = ? "
                       "FOR UPDATE",
                       {g.garantia, numero});
    garantiaGuardada = !rs.eof();
  }
  if (garantiaGuardada) {
    vg.emplace_back(g.garantia);
    con.execute(
        "UPDATE cred_creditos_gar SET gar_prod = ?, gar_marca = ?, gar_linea = ?, "
        "gar_serie = ?, gar_motor = ?, gar_chasis = ?, gar_color = ?, gar_anom = ?, "
        "gar_placa = ?, gar_proveedor = ? WHERE cred_id = ? AND id1 = ?",
        vg);
  } else {
    con.execute(
        "INSERT INTO cred_creditos_gar (gar_prod, gar_marca, gar_linea, gar_serie, "
        "gar_motor, gar_chasis, gar_color, gar_anom, gar_placa, gar_proveedor, cred_id) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        vg);
  }
}

// The schedule written again.
void grabarCuotasPrestamo(data::Connection& con, const CreditoAGrabar& g, std::uint64_t numero,
                          std::string& metodo) {
  con.execute("DELETE FROM cred_creditos_det WHERE cred_id = ?", {numero});
  metodo = "Almacenar Cuota Créd";
  std::vector<data::Value> cuotas;
  for (const CuotaAGrabar& c : g.cuotas) {
    cuotas.emplace_back(numero);
    cuotas.insert(cuotas.end(), c.columnas.begin(), c.columnas.end());
  }
  if (cuotas.empty()) return;  // a schedule of no rows: nothing to insert
  con.insertRows("cred_creditos_det",
                 {"cred_id", "cred_cuota", "cred_valcta", "cred_feccta", "cred_sa", "cred_cap",
                  "cred_int", "cred_sf", "cred_acucap", "cred_acuint", "cred_acupag"},
                 cuotas);
}

// The voucher of the credit (type CRED, numbered as the credit): each
// instalment owed by the debtor, the capital to the investor policy and the
// interest earned. Answers its id, kept on the
// header.
std::uint32_t contabilizarPrestamo(data::Transaction& tx, std::uint32_t empresa,
                                   const CreditoAGrabar& g, std::uint64_t numero) {
  common::Comprobante v;
  v.empresa = empresa;
  v.origen = "cred";  // linked to the credit by its number and cred_ctbid only
  v.tipo = "CRED";
  v.numero = std::to_string(numero);
  v.fecha = fechaEntera(g.fecha);
  v.usuario = g.usuario;
  v.tercero = g.titular.nit;
  v.concepto = "CAUSA CREDITO OTORGADO";
  // Written as the grid stands: a schedule of no rows or no value gives its
  // header and the capital and interest lines at 0.
  v.sinLineas = true;
  const std::string credito = v.numero.substr(0, 10);
  Decimal capital, interes;
  std::optional<common::DocumentoControl> ultimo;
  long long i = 0;
  for (const CuotaAGrabar& c : g.cuotas) {
    const std::string cuota = tresCifras(++i);
    ultimo = common::DocumentoControl{"CRED", credito + "-" + cuota, fechaEntera(c.fecha)};
    common::LineaComprobante l;
    l.cuenta = g.cuentaCxc;
    l.tercero = g.titular.nit;
    l.concepto = "CUOTA " + cuota + " DEL PRESTAMO " + credito;
    l.debito = c.valor;
    l.documento = ultimo;
    v.lineas.push_back(std::move(l));
    capital += c.capital;
    interes += c.interes;
  }
  common::LineaComprobante cap;
  cap.cuenta = g.cuentaAntic;
  cap.tercero = g.accionista;
  cap.concepto = "CAPITAL DEL CREDITO " + credito;
  cap.credito = capital;
  cap.documento = ultimo;  // the last instalment's; none without instalments
  v.lineas.push_back(std::move(cap));
  common::LineaComprobante in;
  in.cuenta = g.cuentaIngreso;
  in.tercero = g.titular.nit;
  in.concepto = "INTERESES DEL CREDITO " + credito;
  in.credito = interes;
  v.lineas.push_back(std::move(in));
  const std::uint32_t ctbid = common::grabarComprobante(tx, v).id;
  tx.connection().execute(
      "UPDATE cred_creditos_cab SET cred_ctbid = ? WHERE empresa = ? AND id1 = ?",
      {ctbid, empresa, numero});
  return ctbid;
}

}  // namespace

void FRMPRESTAMO::CMD_SALVAR1_Click() {
  const std::int64_t deudor = text("TXT-NIT").value().truncate(0).toInt64();
  if (deudor <= 0) {
    // Under its own title, whatever the form's last message left.
    avisar("El Número de Identificación debe ser Diferente de 0", "SALVAR : Mensaje",
           mb::kCritical);
    text("TXT-NIT").setFocus();
    return;
  }
  CreditoAGrabar g;
  for (const auto& e : kEstadosCredito)
    if (combo("CBO-ESTADO").text() == e[1]) estadoCredito_ = e[0];
  g.estado = estadoCredito_;
  // The accounts are not looked at here: a line the chart does not take is
  // the voucher kernel's refusal, and nothing is stored.
  const auto& familia = combo("CBO-TIPOGAR");
  g.cuentaIngreso =
      familia.listIndex() < 0 ? std::string() : sinBlancos(posiciones(familia.text(), 100, 20));
  g.cuentaCxc = sinBlancos(cuentaCxc_.str());
  g.cuentaAntic = sinBlancos(cuentaAntic_.str());

  g.usuario = linkageUsuario().usuario.trimmed();
  std::uint64_t idsCodeudor[3] = {0, 0, 0};
  leerDeudoresPrestamo(*this, deudor, g, idsCodeudor);
  const std::string politica = listaPrestamo(*this, "CBO-INVER", 200, 18);
  g.accionista = politica.find_first_not_of("0123456789") == std::string::npos && !politica.empty()
                     ? std::stoull(politica)
                     : 0;
  // The header as the boxes hold it now.
  const Calculo calc = datosCalculo();
  g.fecha = calc.fecha;
  g.cabecera = {g.estado,
                g.titular.nit,
                idsCodeudor[0],
                idsCodeudor[1],
                idsCodeudor[2],
                g.accionista,
                enteroPrestamo(*this, "TXT-VALOR1"),
                enteroPrestamo(*this, "TXT-GASMAT"),
                enteroPrestamo(*this, "TXT-CTAINI"),
                enteroPrestamo(*this, "TXT-OTROS"),
                calc.valor,
                calc.fecha,
                calc.cuotas,
                tasaGrabada(calc.tasa),
                tasaGrabada(text("TXT-MORA").value())};
  leerGarantiaYCuotas(*this, g);
  // The credit is the one whose number the box shows, whatever the loading
  // reached: a load that ended on a failure still saves over the credit shown.
  programa().idCredito =
      static_cast<std::uint64_t>(text("TXT-NUMID").value().abs().toInt64() % 100000000000LL);
  const std::uint64_t numeroMostrado = programa().idCredito;

  std::uint64_t numero = 0;
  std::uint32_t ctbid = 0;
  std::string metodo = "ALMACENAR DEUDOR";
  // The hourglass stands until the success message has been shown.
  std::optional<BusyPointer> ocupado;
  try {
    ocupado.emplace();
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      numero = numeroMostrado;
      const auto vincular = [&](const common::TerceroCapturado& t, unsigned vinculo) {
        conexion_.execute("INSERT IGNORE INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (?, ?)",
                          {t.nit, vinculo});
      };
      metodo = "ALMACENAR DEUDOR";
      common::grabarTercero(tx, g.titular, 0);
      metodo = "ALMACENAR VINCULOS D";
      vincular(g.titular, kVinculoDeudor);
      for (const auto& t : g.codeudores) {
        metodo = "ALMACENAR CODEUDOR";
        common::grabarTercero(tx, t, 0);
        metodo = "ALMACENAR VINCULO CO";
        vincular(t, kVinculoCodeudor);
      }
      metodo = "ALMACENAR CAB-CREDIT";
      const common::ComprobantePosteado anterior =
          grabarCabeceraPrestamo(conexion_, empresa_, g, numero);
      metodo = "Almacena Garantías";
      grabarGarantiaPrestamo(conexion_, g, numero);
      grabarCuotasPrestamo(conexion_, g, numero, metodo);
      metodo = "CONTABILIZAR-CUOTAS";
      if (anterior.id != 0 && anterior.ano > 0) common::borrarComprobante(tx, anterior);
      // The voucher's routine leaves the part it failed at: its header is
      // told under the header's step, its lines and the link under the
      // lines'.
      metodo = "ACTUALIZAR-CABECERA-";
      tx.connection().execute("SET @kernel_paso = NULL");
      ctbid = contabilizarPrestamo(tx, empresa_, g, numero);
    });
  } catch (const common::ComprobanteRechazado& e) {
    ocupado.reset();
    avisar(e.what(), kTituloValida, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    if (metodo == "ACTUALIZAR-CABECERA-" && common::pasoDejadoPorElNucleo(conexion_) == "lineas")
      metodo = "CONTABILIZAR-CUOTAS";
    // Nothing of a failed save is passed over: it is rolled back and told.
    ocupado.reset();
    setMousePointer(pointer::kDefault);
    if (common::reportDbError(common::DbErrorReport{.title = common::kTituloBaseDato}, metodo, e) ==
        common::DbErrorCourse::Shown)
      programa().titulo = common::kTituloBaseDato;
    return;
  }
  programa().idCredito = numero;
  text("TXT-NUMID").setText(std::to_string(numero));
  text("TXT-CTBID").setValue(Decimal(ctbid));
  avisar("El registro se ha guardado y contabilizado con éxito", "Teskal - Valida Comando",
         mb::kInformation);
  ocupado.reset();
  close();
}

}  // namespace teskal::loans

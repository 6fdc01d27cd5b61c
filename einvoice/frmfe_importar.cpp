// The desk's invoice imports, "Herramientas" > "Importar Facturas": the
// invoices of a travel agency's own database between the desk's two dates
// (its procedure sp_FacturaEstandarG, reached through ODBC with the
// company's origin settings) or of its workbook, each posted apart
// (einvoice/importar_facturas.h). The origin's rows are walked once, each
// invoice posted once its last row is read; a failure of the database, or an
// invoice the writers refuse, is told by the database report and stops the
// run, the invoices posted before staying. The workbook's refused invoices
// are listed after its run and the others go on.
#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/rechazo_nucleo.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/odbc/sesion_odbc.h"
#include "common/records/lookup_records.h"
#include "common/report/traetemp.h"
#include "common/session/session_records.h"
#include "common/spreadsheet/hoja_calculo.h"
#include "common/text/text_routines.h"
#include "common/validacion/valart.h"
#include "einvoice/einvoice_records.h"
#include "einvoice/frmfe.h"
#include "einvoice/importar_facturas.h"
#include "einvoice/terintegra.h"
#include "platform/data/recordset.h"
#include "platform/data/refused_value.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/os/secret_box.h"
#include "platform/records/utf8.h"

namespace teskal::einvoice {

using namespace forms;
namespace imp = importacion;

namespace {

constexpr const char* kTituloOrigen = "TeskalERP - Valida conexión de origen";
constexpr const char* kTituloImporta = "TeskalERP - Importar Facturas";

// An invoice refused while it was read; its rows are passed over.
struct RechazoLectura : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The first `n` characters (not bytes) of a text.
std::string impPrimeros(const std::string& t, std::size_t n) {
  const std::u32string u = records::decodeUtf8(t);
  return u.size() <= n ? t : records::encodeUtf8(u.substr(0, n));
}

std::string impRecortar(const std::string& t, std::size_t n) {
  return common::sinBlancosFinales(impPrimeros(t, n));
}

// A yyyy/mm/dd, yyyy-mm-dd, dd/mm/yyyy or dd-mm-yyyy date as yyyymmdd; 0 when
// it is none.
int impFecha(const std::string& texto) {
  std::string t = impPrimeros(texto, 10);
  if (t.size() == 10 && (t[2] == '/' || t[2] == '-'))
    t = t.substr(6, 4) + t[2] + t.substr(3, 2) + t[2] + t.substr(0, 2);
  const Date d = Date::parse(t);
  return d.valid() ? d.year * 10000 + d.month * 100 + d.day : 0;
}

Decimal impNumero(const std::string& t) { return Decimal::parse(t).value_or(Decimal{}); }

// The characters a document's texts may not carry, each made "-".
std::string impSinMarcas(std::string t) {
  for (char& c : t)
    if (c == '<' || c == '>' || c == '&' || c == '/' || c == '+' || c == '=') c = '-';
  return t;
}

// A ticket "series-number": the series up to the first "-", the number up
// to the next; without "-", the first 10 characters and no number. The
// origin's writes "*" for "-" (`asterisco`); the workbook's K is split as
// typed.
void impTiquete(std::string v, std::string& serie, std::string& numero, bool asterisco) {
  serie.clear();
  numero.clear();
  v = impPrimeros(v, 30);
  if (common::enBlanco(v)) return;
  if (asterisco)
    for (char& c : v)
      if (c == '*') c = '-';
  const std::size_t guion = v.find('-');
  if (guion == std::string::npos) {
    serie = impRecortar(v, 10);
    return;
  }
  serie = impRecortar(v.substr(0, guion), 10);
  const std::size_t otro = v.find('-', guion + 1);
  numero =
      impRecortar(v.substr(guion + 1, otro == std::string::npos ? otro : otro - guion - 1), 20);
}

std::uint64_t impDigitos(const std::string& t) {
  std::uint64_t n = 0;
  int cifras = 0;
  for (char c : t.substr(0, t.find('-')))
    if (c >= '0' && c <= '9' && cifras < 18) {
      n = n * 10 + static_cast<std::uint64_t>(c - '0');
      ++cifras;
    }
  return n;
}

// The whole percentage nearest to 100 x impuesto / base, a half up.
Decimal impPorcentaje(const Decimal& impuesto, const Decimal& base) {
  return impuesto.mul(Decimal{100}, 6).div(base, 6).round(0);
}

// What VALART answered for a product code in each mode: the record it
// filled, none where it refused the code, and why.
struct Producto {
  std::optional<ARTICULO_VAL_T> art;
  std::optional<CUENTAS_ART_T> ctas;
  std::string rechazo;
};

// Each product code VALART was asked about in a run.
using Productos = std::map<std::string, Producto>;

// VALART asked about the product in its two modes, "INV" then "PUC"; with
// `vistos`, once a run for each code (the workbook's: thousands of rows over
// a few products, VALART opening a connection of its own at every call).
Producto impProducto(data::Connection& conn, const std::string& codigo,
                     Productos* vistos = nullptr) {
  if (vistos)
    if (const auto h = vistos->find(codigo); h != vistos->end()) return h->second;
  records::Digits<9> empresa;
  empresa = linkageEmpresa().codigo.value();
  Producto p;
  for (const char* modo : {"INV", "PUC"}) {
    records::Text<20> cod(codigo);
    records::Text<500> r;
    records::Text<1> valido("S");
    common::Mensaje mensaje;
    VALART(records::Text<3>(modo), conn, empresa, cod, r, valido, mensaje);
    if (valido.str() != "S") {
      if (p.rechazo.empty())
        p.rechazo = common::sinBlancosFinales(mensaje.str()) + " (producto " + codigo + ")";
      continue;
    }
    if (std::string(modo) == "INV")
      p.art.emplace().assign(r.str());
    else
      p.ctas.emplace().assign(r.str());
  }
  if (vistos) (*vistos)[codigo] = p;
  return p;
}

// The workbook's: a product VALART refuses refuses the invoice.
Producto impProductoValido(data::Connection& conn, const std::string& codigo, Productos& vistos) {
  Producto p = impProducto(conn, codigo, &vistos);
  if (!p.rechazo.empty()) throw RechazoLectura(p.rechazo);
  return p;
}

// A date as the strict server refuses it for its column.
data::DbError fechaRechazada(const std::string& texto, const char* columna) {
  constexpr unsigned kFechaErrada = 1292;
  return *data::RefusedValue::from(
      kFechaErrada, "Incorrect date value: '" + texto + "' for column `" + columna + "` at row 1");
}

// The line's data from the records VALART filled; a record it refused to
// fill leaves what `l` held.
void impDatosProducto(const Producto& p, imp::Linea& l) {
  if (p.art) {
    l.codiva = common::sinBlancosFinales(p.art->art_iva.str());
    l.poriva = common::impliedValue(p.art->por, 2);
    l.incIva = static_cast<int>(p.art->art_inc_iva.value());
    l.ingTer = static_cast<int>(p.art->art_ing_ter.value());
  }
  if (p.ctas) l.cuenta = common::sinBlancosFinales(p.ctas->puc_ingreso.str());
}

}  // namespace

void FRMFE::estadoImportacion(const std::string& texto) {
  label("lblEstadoProc").setVisible(true);
  label("lblEstadoProc").setCaption(texto);
  drawNow(*this);
}

bool FRMFE::grabarImportada(const FacturaLeida& fl, std::map<int, std::string>& cuentas,
                            std::vector<std::string>* rechazos) {
  estadoImportacion(fl.progreso);
  if (fl.existente) return true;
  if (!fl.rechazo.empty()) {
    rechazos->push_back(fl.nombre + ": " + fl.rechazo);
    return true;
  }
  imp::Destino d{
      .empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value()),
      .usuario = linkageUsuario().usuario.trimmed(),
      .nitEmpresa = static_cast<std::uint64_t>(impDigitos(linkageOtrosEmpresa().nit.str()))};
  std::string paso = "EXTRAE CUENTA CXC";
  try {
    if (fl.falla) {
      paso = fl.factura.paso;
      throw *fl.falla;
    }
    const int ano = fl.factura.fecha / 10000;
    if (!cuentas.count(ano)) cuentas[ano] = imp::cuentaPorCobrar(conexion_, d.empresa, ano);
    d.cxc = cuentas[ano];
    if (d.cxc.empty())
      throw common::ComprobanteRechazado("No existe una cuenta por cobrar auxiliar para el año " +
                                         std::to_string(ano));
    imp::grabar(conexion_, d, fl.factura, paso, nullptr, [this](const char* texto) {
      label("lblEstadoProc").setCaption(texto);
      forms::drawNow(*this);
    });
  } catch (const common::ComprobanteRechazado& e) {
    if (rechazos) {
      rechazos->push_back(fl.nombre + ": " + e.what());
      return true;
    }
    // The writers' refusal, told as the server's refusals are.
    common::reportDbError(
        paso, data::DbError("45", 1644, common::kRechazo, data::kStatusFailed, e.what()));
    return false;
  } catch (const data::DbError& e) {
    // The progress is left where the failure came.
    if (e.number() == 1146)
      text("txtMensaje").setText("Año Sin Tablas de Movimiento");
    else
      common::reportDbError(paso, e);
    return false;
  }
  return true;
}

void FRMFE::listarRechazos(const std::vector<std::string>& rechazos) {
  // The desk's list is left as it was: "Recargar" lists what was posted.
  label("lblEstadoProc").setVisible(false);
  if (rechazos.empty()) return;
  records::Text<256> ruta;
  TRAETEMP(records::Text<1>("R"), ruta);
  std::ofstream lista(ruta.trimmed());
  lista << "Revise estas filas:\n";
  for (const std::string& r : rechazos) lista << impPrimeros(r, 900) << '\n';
  lista.close();
  linkageListaArchivo().ruta = ruta.trimmed();
  common::callForm(*this, "FRMLISPROCESO");
}

// The dates go to the origin's procedure as year/month/day texts of the
// boxes' values, whatever they hold: what it makes of them is its own.
void FRMFE::IMPORTAR_FACTURAS() {
  const std::string desde = fechaDeCaja("TxtDesde");
  const std::string hasta = fechaDeCaja("TxtHasta");
  const auto empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  common::ConexionOdbc c;
  try {
    data::Recordset rs(conexion_,
                       "SELECT av_driver, av_servidor, av_puerto, av_db, av_user, av_pwd FROM "
                       "av_conex WHERE empresa = ?",
                       {empresa});
    if (!rs.eof()) {
      // The password is kept sealed: one this installation cannot open is
      // the connection's failure, told as the origin's other failures are.
      const auto clave = os::openSecret(rs["av_pwd"].str());
      if (!clave) {
        common::reportDbError(
            "CONECTA DB ORIGEN",
            data::DbError::client(0,
                                  "La clave de la conexión de origen no se puede abrir con la "
                                  "clave de esta instalación: digítela de nuevo en \"Configurar "
                                  "Conexión SQL\"."));
        return;
      }
      c = {rs["av_driver"].str(), rs["av_servidor"].str(), rs["av_puerto"].str(),
           rs["av_db"].str(),     rs["av_user"].str(),     *clave};
    }
  } catch (const data::DbError& e) {
    common::reportDbError("EXTRAE DATOS ORIGEN", e);
    return;
  }
  if (common::enBlanco(c.driver)) {
    msgBox("No existe la conexión para datos de origen", kTituloOrigen, mb::kCritical);
    return;
  }

  common::ResultadoOdbc r;
  const char* paso = "CONECTA DB ORIGEN";
  try {
    common::SesionOdbc origen("de origen");
    origen.conectar(c, "OPTION=3;default command timeout=6000; Connection Timeout=6000;");
    paso = "EJECUTA SP ORIGEN";
    // The origin's procedure is called only through a driver whose name,
    // after its opening brace, begins with "SQL"; another has no query.
    if (c.driver.compare(std::min<std::size_t>(1, c.driver.size()), 3, "SQL") != 0)
      throw data::DbError::client(0, "No hay consulta de origen para el controlador " +
                                         common::sinBlancosFinales(c.driver));
    r = origen.consultarTodo("{CALL sp_FacturaEstandarG(?, ?, 1)}", {desde, hasta});
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
    return;
  }
  if (r.filas.empty()) return;

  // The receivable account of the From date's year, looked up once before
  // the rows are walked; an invoice of another year has its year's looked up
  // at the first of them posted.
  std::map<int, std::string> cuentas;
  if (const Date d = Date::parse(fechaDeCaja("TxtDesde")); d.valid()) {
    try {
      cuentas[d.year] = imp::cuentaPorCobrar(conexion_, empresa, d.year);
    } catch (const data::DbError& e) {
      common::reportDbError("EXTRAE CUENTA CXC", e);
      return;
    }
  }
  std::string pasoLectura = "RECORRE REGISTROS OR";
  try {
    if (!recorrerOrigen(r, cuentas, pasoLectura)) return;
  } catch (const data::DbError& e) {
    if (e.number() == 1146)
      text("txtMensaje").setText("Año Sin Tablas de Movimiento");
    else
      common::reportDbError(pasoLectura, e);
    return;
  } catch (const std::exception& e) {
    // A value beyond what the import can hold: told as the database's
    // failures are.
    common::reportDbError(pasoLectura, data::DbError::client(0, e.what()));
    return;
  }
  // The desk's list is left as it was: "Recargar" lists what was posted.
  label("lblEstadoProc").setVisible(false);
}

namespace {

// Where the origin's answer holds each column recorrerOrigen reads, in the
// order of its names there.
std::vector<int> posicionesOrigen(const common::ResultadoOdbc& r) {
  const char* columnas[] = {"InvoiceNumber",
                            "InvoiceDate",
                            "ExpirationDate",
                            "AmadeusValidationValue",
                            "CustomerDocument",
                            "cencosCliente",
                            "TMR",
                            "Observation",
                            "SubproductTypeID",
                            "iva",
                            "Total",
                            "FarewithTaxes",
                            "ForeignFare",
                            "linea1",
                            "linea2",
                            "linea3",
                            "nomImpuesto",
                            "SupplierDocument",
                            "TotFactura",
                            "AmadeusIataCode"};
  std::vector<int> pos;
  for (const char* n : columnas) {
    pos.push_back(r.columna(n));
    if (pos.back() < 0)
      throw data::DbError::client(0, std::string("El origen no devolvió la columna ") + n);
  }
  return pos;
}

}  // namespace

bool FRMFE::recorrerOrigen(const common::ResultadoOdbc& r, std::map<int, std::string>& cuentas,
                           std::string& paso) {
  const std::vector<int> pos = posicionesOrigen(r);
  enum {
    kNumero,
    kFecha,
    kVence,
    kValidacion,
    kCliente,
    kCentro,
    kTmr,
    kObs,
    kProducto,
    kIva,
    kTotal,
    kTarifa,
    kExtranjera,
    kLinea1,
    kLinea2,
    kLinea3,
    kImpuesto,
    kProveedor,
    kTotFactura,
    kIata
  };
  // The invoice whose rows are being read, posted once its last row is.
  std::optional<FacturaLeida> actual;
  const auto cerrar = [&] { return !actual || grabarImportada(*actual, cuentas, nullptr); };
  int noIva = 0;
  for (const auto& fila : r.filas) {
    const auto v = [&](int c) {
      return fila[static_cast<std::size_t>(pos[static_cast<std::size_t>(c)])];
    };
    const std::string numero = impRecortar(v(kNumero), 18);
    estadoImportacion("Importando Factura " + numero);
    if (!actual || actual->nombre != numero) {
      // The invoice before is posted before this one is looked for: rows of
      // one invoice that come back after another find it there.
      if (!cerrar()) return false;
      actual.emplace();
      FacturaLeida& fl = *actual;
      fl.nombre = numero;
      fl.progreso = "Importando Factura " + numero;
      imp::Factura& f = fl.factura;
      f.tipo = "FE";
      f.numero = numero;
      // Its header and payment are told under the progress text's first 20
      // characters, the method in force once the invoice is found new.
      f.paso = impPrimeros("Importando Factura " + numero, 20);
      f.trm = impNumero(v(kTmr)).abs().truncate(4);
      f.vendedor = 1;
      std::string obs = impPrimeros(v(kObs), 8000);
      for (std::size_t p = obs.find("\r\n"); p != std::string::npos; p = obs.find("\r\n", p + 2))
        obs.replace(p, 2, "  ");
      f.comenta = impRecortar(obs, 1000);
      f.total = impNumero(v(kTotFactura)).abs().truncate(0);
      // A date that is none is refused by its column (the server runs
      // strict): the header's, or the payment's for the due date.
      f.fecha = impFecha(v(kFecha));
      f.vence = impFecha(v(kVence));
      if (!f.fecha)
        fl.falla = fechaRechazada(impRecortar(v(kFecha), 10), "cab_fec");
      else if (!f.vence)
        fl.falla = fechaRechazada(impRecortar(v(kVence), 10), "fpg_fecchq");
      // An invoice the year already holds is passed over with all its rows,
      // before any routine is asked about it.
      if (f.fecha) {
        paso = "VERIFICA EXISTYE FAC";
        data::Recordset rs(conexion_,
                           data::substituteYear("SELECT 1 FROM movinv_cab_YYYY WHERE empresa = ? "
                                                "AND cab_tip = ? AND cab_num = ? LIMIT 1",
                                                f.fecha / 10000),
                           {linkageEmpresa().codigo.value(), f.tipo, numero});
        fl.existente = !rs.eof();
        paso = "RECORRE REGISTROS OR";
      }
      if (fl.existente) continue;
      // Credit for the days between the two dates, counted without their
      // sign: a due date before the invoice's is credit all the same.
      if (f.vence != f.fecha && !fl.falla) {
        const auto dias =
            CALCDIAS(conexion_, common::textoFecha(f.fecha), common::textoFecha(f.vence));
        f.dias = dias ? static_cast<int>(*dias < 0 ? -*dias : *dias) : 0;
      }
      // A customer the company does not know is the third party 0.
      const auto cliente =
          TERINTEGRA(conexion_, impPrimeros(v(kCliente), 50), impPrimeros(v(kCentro), 100));
      f.nit = cliente ? cliente->id : 0;
      f.suc = cliente ? cliente->sucursal : 0;
      noIva = cliente ? cliente->noIva : 0;
    }
    FacturaLeida& fl = *actual;
    if (fl.existente) continue;
    const Decimal total = impNumero(v(kTotal)).truncate(2);
    if (total.isZero() && common::enBlanco(impPrimeros(v(kValidacion), 20))) continue;
    imp::Linea l;
    l.producto = impRecortar(v(kProducto), 20);
    l.clase = static_cast<int>(impNumero(v(kIva)).abs().truncate(0).toInt64() % 1000000);
    // A row of another kind takes the product and the VAT of the last
    // income row, as that row settled them (none before the first). An
    // income row whose product VALART refuses goes on, in the mode it
    // refused, with what the income row before it left.
    imp::Linea& ingreso = ultimoIngreso_;
    if (l.clase == 0) {
      impDatosProducto(impProducto(conexion_, l.producto), ingreso);
      if (noIva == 1 || total.isZero()) {
        ingreso.codiva.clear();
        ingreso.poriva = Decimal{};
      }
      if (ingreso.poriva > Decimal{}) {
        // The fare at its two decimals, as the total.
        const Decimal impuesto = (impNumero(v(kTarifa)).truncate(2) - total).abs();
        const Decimal calculado = impPorcentaje(impuesto, total.abs());
        if (calculado != ingreso.poriva) ingreso.poriva = calculado;
      }
    }
    l.codiva = ingreso.codiva;
    l.poriva = ingreso.poriva;
    l.incIva = ingreso.incIva;
    l.ingTer = ingreso.ingTer;
    l.cuenta = ingreso.cuenta;
    l.total = total.truncate(0);
    l.totalMon = impNumero(v(kExtranjera)).truncate(0);
    l.comenta = impRecortar(impSinMarcas(impPrimeros(v(kImpuesto), 500)), 500);
    l.concepto = impRecortar(impSinMarcas(impPrimeros(v(kLinea1), 500)), 500) + "|" +
                 impRecortar(impSinMarcas(impPrimeros(v(kLinea2), 500)), 500);
    const auto proveedor =
        TERINTEGRA(conexion_, impPrimeros(v(kProveedor), 20), impPrimeros(v(kCentro), 100));
    l.mandante = proveedor ? proveedor->id : 0;
    l.iata = impRecortar(v(kIata), 10);
    impTiquete(v(kValidacion), l.serie, l.numero, true);
    fl.factura.lineas.push_back(std::move(l));
  }
  return cerrar();
}

void FRMFE::IMPORTAR_FACTURAS_XLS() {
  const std::string tipo = common::sinBlancosFinales(impPrimeros(textoElegido(), 5));
  const std::string archivo =
      forms::openFileDialog("Archivos para Importación Excel a factura de venta Agencia de Viajes",
                            "Archivos Excel|*.xl*", archivoHoja_);
  if (archivo.empty()) return;
  archivoHoja_ = archivo;
  common::HojaCalculo hoja;
  // A workbook the reader cannot open fails its first read, told as the
  // import's other failures are.
  if (!hoja.abrir(archivo)) {
    common::reportDbError(
        "PROCESAR ORIGEN",
        data::DbError::client(0, "No se pudo leer el libro " + archivo + ": " + hoja.error()));
    return;
  }
  if (common::enBlanco(hoja.texto(3, 1))) {
    msgBox("El libro no tiene filas de datos desde la fila 3", kTituloImporta, mb::kExclamation);
    return;
  }
  if (hoja.numero(3, 14) == 0) {
    msgBox("El libro no tiene el número de factura en la columna N de la fila 3", kTituloImporta,
           mb::kExclamation);
    return;
  }
  // Each invoice is posted once its last row is read: a failure further on
  // leaves the invoices posted before it.
  std::vector<std::string> rechazos;
  std::map<int, std::string> cuentas;  // the receivable account of each year
  try {
    if (!leerHoja(hoja, tipo,
                  [&](const FacturaLeida& fl) { return grabarImportada(fl, cuentas, &rechazos); }))
      return;
  } catch (const data::DbError& e) {
    common::reportDbError("RECORRE REGISTROS OR", e);
    return;
  }
  listarRechazos(rechazos);
}

bool FRMFE::leerHoja(const common::HojaCalculo& hoja, const std::string& tipo,
                     const std::function<bool(const FacturaLeida&)>& cerrar) {
  const auto numeroCelda = [&](int f, int c) {
    return Decimal::parse(hoja.cifra(f, c).value_or("0")).value_or(Decimal{});
  };
  // A charge that is no number ("QUINIENTOS", "1,500.00") refuses its
  // invoice, never posted without that line or with another amount.
  const auto importe = [&](int f, int c) {
    try {
      return Decimal::parse(hoja.cifraValidada(f, c)).value_or(Decimal{});
    } catch (const common::CeldaNoNumerica& e) {
      throw RechazoLectura(e.what());
    }
  };
  const Date hoy = Date::today();
  const int fecha = hoy.year * 10000 + hoy.month * 100 + hoy.day;
  const int dias = static_cast<int>(numeroCelda(1, 1).abs().truncate(0).toInt64() % 1000);
  int vence = fecha;
  if (dias > 0) {
    data::Recordset rs(conexion_, "SELECT Teskalfcalfecvence(?, ?, 'k') AS v",
                       {common::textoFecha(fecha), dias});
    vence = static_cast<int>(rs["v"].int64());
  }
  std::string comenta = impRecortar(hoja.texto(1, 2), 1000);
  if (comenta.empty()) comenta = impRecortar(hoja.texto(1, 15), 1000);
  const std::uint64_t vendedor = impDigitos(linkageOtrosEmpresa().nit.str());
  const int columnas[] = {3, 4, 5, 6, 7, 9};

  std::optional<FacturaLeida> abierta;  // the invoice whose rows are being read
  Productos vistos;
  std::map<std::uint64_t, bool> terceros;  // whether the company has each customer
  std::int64_t actual = 0;
  for (int fila = 3; !common::enBlanco(hoja.texto(fila, 1)); ++fila) {
    const std::int64_t numero = numeroCelda(fila, 14).abs().truncate(0).toInt64();
    // Another number closes the invoice before its row is handled.
    if (abierta && numero != actual && !cerrar(*abierta)) return false;
    estadoImportacion("Importando Factura " + std::to_string(fila));
    if (!abierta || numero != actual) {
      actual = numero;
      FacturaLeida fl;
      imp::Factura& f = fl.factura;
      f.hoja = true;
      // Its header and payment are told under the rows' walk, as the
      // database's under its invoice.
      f.paso = "RECORRE REGISTROS OR";
      f.tipo = tipo;
      f.numero = impRecortar(hoja.texto(fila, 14), 18);
      fl.nombre = "Fila " + std::to_string(fila) +
                  (f.numero.empty() ? std::string() : " (factura " + f.numero + ")");
      f.fecha = fecha;
      f.vence = vence;
      f.dias = dias;
      f.vendedor = vendedor;
      f.comenta = comenta;
      abierta = std::move(fl);
    }
    FacturaLeida& fl = *abierta;
    fl.progreso = "Importando Factura " + std::to_string(fila);
    if (!fl.rechazo.empty()) continue;
    // The header and the receivable take the customer of the invoice's first
    // row, each line the one of its own row; a party the company does not
    // have refuses the invoice, since no list could name its postings.
    const std::string cliente = impRecortar(hoja.texto(fila, 1), 50);
    const std::uint64_t nit = impDigitos(cliente);
    if (nit == 0 || nit > 99999999999999ULL) {
      fl.rechazo = "El cliente " + cliente + " no es un número de identificación";
      continue;
    }
    auto conocido = terceros.find(nit);
    if (conocido == terceros.end()) {
      data::Recordset rs(conexion_, "SELECT 1 FROM mae_terceros WHERE TER_NIT = ?",
                         {static_cast<unsigned long long>(nit)});
      conocido = terceros.emplace(nit, !rs.eof()).first;
    }
    if (!conocido->second) {
      fl.rechazo = "El cliente " + cliente + " no existe en los terceros";
      continue;
    }
    if (fl.factura.nit == 0) fl.factura.nit = nit;
    std::string serie, tiquete;
    impTiquete(hoja.texto(fila, 11), serie, tiquete, false);
    const std::string iata = impRecortar(hoja.texto(fila, 12), 10);
    const std::string mandante = impRecortar(hoja.texto(fila, 13), 20);
    try {
      for (int c : columnas) {
        const Decimal valor = importe(fila, c).truncate(2);
        if (valor.isZero()) continue;
        imp::Linea l;
        l.producto = impRecortar(hoja.texto(1, c), 20);
        const std::string descripcion =
            impRecortar(hoja.texto(c == 3 ? fila : 2, c == 3 ? 2 : c), 500);
        impDatosProducto(impProductoValido(conexion_, l.producto, vistos), l);
        if (l.poriva.isZero()) {
          l.codiva.clear();
        } else {
          const Decimal base = importe(fila, 7).abs().truncate(2);
          if (base.isZero())
            throw RechazoLectura("La base del IVA (columna G) es cero en la fila " +
                                 std::to_string(fila));
          const Decimal calculado = impPorcentaje(importe(fila, 8).abs().truncate(2), base);
          if (calculado >= Decimal{100})
            throw RechazoLectura("El IVA de la fila " + std::to_string(fila) +
                                 " es del 100% o más de su base");
          if (calculado != l.poriva) l.poriva = calculado;
        }
        l.total = valor.truncate(0);
        l.comenta = descripcion;
        l.concepto = descripcion;
        l.mandante = l.ingTer == 0 ? 0 : impDigitos(mandante);
        l.tercero = nit;
        l.iata = iata.empty() ? "NA" : iata;
        l.serie = serie.empty() ? "NA" : serie;
        l.numero = tiquete.empty() ? "NA" : tiquete;
        fl.factura.lineas.push_back(std::move(l));
      }
    } catch (const data::DbError&) {
      throw;
    } catch (const std::exception& e) {
      fl.rechazo = dynamic_cast<const RechazoLectura*>(&e)
                       ? e.what()
                       : "Un valor de la fila " + std::to_string(fila) +
                             " no es válido o es demasiado grande";
    }
  }
  return !abierta || cerrar(*abierta);
}

}  // namespace teskal::einvoice

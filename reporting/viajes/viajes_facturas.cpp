// The travel agency's invoice summary: the invoices of a date range read from
// the agency's own database (the origin, reached over ODBC with the company's
// first av_conex row) and written as they come, one line each. The customers
// typed in TxtTer reach the origin's procedure as one bound text, never as
// part of the statement; the origin session is closed before the data file is
// written, whatever happened.
#include "common/forms/db_error_message.h"
#include "common/odbc/sesion_odbc.h"
#include "common/session/session_records.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/os/secret_box.h"
#include "reporting/condicion_terceros.h"
#include "reporting/creditos/creditos.h"
#include "reporting/formato_informe.h"
#include "reporting/registro_reportes.h"
#include "reporting/viajes/viajes.h"

namespace teskal::reporting {
namespace {

constexpr const char* kTituloOrigen = "TeskalERP - Valida conexión de origen";

std::string fechaOrigen(const forms::DatePicker& p) {
  auto dos = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  std::string ano = std::to_string(p.year() % 10000);
  ano.insert(0, 4 - ano.size(), '0');
  return ano + "/" + dos(p.month()) + "/" + dos(p.day());
}

// A failure of a data step: told as the frame tells it, but a statement on
// a table that does not exist (80040E37), which ends the run silently.
void falloDeOrigen(PanelInformes& f, const data::DbError& e) {
  if (e.status() != data::kStatusTableMissing) f.reportarFallo(e);
}

// A setting as the connection takes it: its first `ancho` characters, and
// of those only what stands before a "|".
std::string hastaBarra(const std::string& v, std::size_t ancho) {
  const std::string s = v.substr(0, ancho);
  return s.substr(0, s.find('|'));
}

// The company's first origin row (lowest av_id), its password opened; no
// value when there is none usable, after telling why.
std::optional<common::ConexionOdbc> conexionOrigen(PanelInformes& f) {
  common::ConexionOdbc c;
  camposInformes().metodoError = "OpenRS";
  try {
    data::Recordset rs(f.conexion(),
                       "SELECT av_driver, av_servidor, av_puerto, av_db, av_user, av_pwd FROM "
                       "av_conex WHERE empresa = ? ORDER BY av_id LIMIT 1",
                       {empresaListado()});
    if (!rs.eof()) {
      c = {hastaBarra(rs["av_driver"].str(), 102),
           hastaBarra(rs["av_servidor"].str(), 92),
           rs["av_puerto"].str(),
           hastaBarra(rs["av_db"].str(), 102),
           hastaBarra(rs["av_user"].str(), 50),
           {}};
      if (!common::enBlanco(c.driver)) {
        const auto clave = os::openSecret(rs["av_pwd"].str());
        if (!clave) {
          forms::msgBox(
              "La clave de la conexión de origen no se puede abrir con la clave de esta "
              "instalación: digítela de nuevo en \"Configurar Conexión SQL\".",
              kTituloOrigen, forms::mb::kCritical);
          return std::nullopt;
        }
        c.clave = hastaBarra(*clave, 50);
      }
    }
  } catch (const data::DbError& e) {
    falloDeOrigen(f, e);
    return std::nullopt;
  }
  if (common::enBlanco(c.driver)) {
    forms::msgBox("No existe la conexión para datos de origen", kTituloOrigen,
                  forms::mb::kCritical);
    return std::nullopt;
  }
  return c;
}

// The procedure's rows, read whole; the session ends with this call.
std::optional<common::ResultadoOdbc> facturasOrigen(PanelInformes& f, const common::ConexionOdbc& c,
                                                    const std::vector<std::string>& argumentos,
                                                    const std::string& comando) {
  auto& metodo = camposInformes().metodoError;
  metodo = "CONEXION-ORIGEN";
  try {
    common::SesionOdbc origen("de origen");
    origen.conectar(c, "OPTION=3;default command timeout=6000; Connection Timeout=6000;");
    lkTextoCadena().texto = comando;
    metodo = "OpenRS";
    return origen.consultarTodo("{CALL SP_Teskalrep_facturas(?, ?, ?)}", argumentos);
  } catch (const data::DbError& e) {
    falloDeOrigen(f, e);
    return std::nullopt;
  }
}

class FilaOrigen {
 public:
  FilaOrigen(const common::ResultadoOdbc& r, const std::vector<std::string>& fila)
      : r_(r), fila_(fila) {}

  std::string texto(const char* nombre, std::size_t ancho) const {
    return enAncho(valor(nombre), ancho);
  }
  // A whole amount in `ancho` digits with leading zeros (cents dropped, the
  // sign lost, as the credits print theirs); NULL is zero.
  std::string cifras(const char* nombre, std::size_t ancho) const {
    const std::string& v = valor(nombre);
    if (v.empty()) return cifrasCredito(Decimal(), ancho);
    const auto d = Decimal::parse(v);
    if (!d)
      throw data::DbError::client(1, "El valor de " + std::string(nombre) + " no es un número");
    return cifrasCredito(*d, ancho);
  }

 private:
  const std::string& valor(const char* nombre) const {
    camposInformes().metodoError = nombre;
    const int i = r_.columna(nombre);
    // The frame passes over code 1 only; a missing column is a failure.
    if (i < 0 || static_cast<std::size_t>(i) >= fila_.size())
      throw data::DbError::client(
          2, "La consulta de origen no trae la columna " + std::string(nombre));
    return fila_[static_cast<std::size_t>(i)];
  }
  const common::ResultadoOdbc& r_;
  const std::vector<std::string>& fila_;
};

// The customers' condition as the origin's procedure takes it: the ids of
// the list's first ten pieces (each cut to 20, leading blanks kept) joined
// by " OR cab_nit =  ", a blank after the bracket, or one blank for none,
// all inside "rtrim('...')". The pieces are digits only (checked before);
// no id is written past the condition's 200 characters.
std::string filtroOrigen(std::string_view txtTer) {
  const std::string texto = enAncho(std::string(txtTer), 500);
  std::string filtro;
  std::size_t desde = 0;
  for (int n = 0; n < 10; ++n) {
    const std::size_t coma = texto.find(',', desde);
    const std::size_t hasta = coma == std::string::npos ? texto.size() : coma;
    const std::string pieza = enAncho(texto.substr(desde, hasta - desde), 20);
    const std::size_t fin = pieza.find_last_not_of(' ');
    if (fin != std::string::npos) {
      const std::string parte =
          (filtro.empty() ? " AND ( cab_nit =  " : " OR cab_nit =  ") + pieza.substr(0, fin + 1);
      if (filtro.size() + parte.size() + 2 > 200) break;
      filtro += parte;
    }
    if (coma == std::string::npos) break;
    desde = coma + 1;
  }
  filtro = filtro.empty() ? " " : filtro + ") ";
  return "rtrim('" + filtro + "')";
}

RegistroInforme detalleOrigen(const FilaOrigen& fila) {
  static const std::pair<const char*, std::size_t> textos[] = {
      {"numero", 18},    {"fecha", 10},  {"nitcli", 30},   {"nomcli", 60}, {"provcode", 10},
      {"proveedor", 60}, {"numtkt", 10}, {"pasajero", 60}, {"ruta", 10},   {"clase", 2}};
  static const std::pair<const char*, std::size_t> cifras[] = {
      {"fare", 12},  {"iva", 10}, {"tasa", 10},  {"combust", 10}, {"penalidad", 10},
      {"otros", 10}, {"ta", 10},  {"ivata", 10}, {"descto", 10},  {"total", 12}};
  RegistroInforme r;
  r.agregar("|detalle|");
  for (const auto& [nombre, ancho] : textos) r.agregar(fila.texto(nombre, ancho)).agregar("|");
  for (const auto& [nombre, ancho] : cifras) r.agregar(fila.cifras(nombre, ancho)).agregar("|");
  // The remark up to its stated length, at most its 300 characters; a record
  // past 700 characters is written cut, as every record is.
  const std::string largo = fila.cifras("lenobserva", 3);
  const std::size_t n = std::min<std::size_t>(std::stoul(largo), 300);
  const std::string observacion = fila.texto("observacion", 300);
  return r.agregar(n == 0 ? std::string() : enAncho(observacion, n)).agregar("|");
}

}  // namespace

std::string comandoOrigen(std::string_view driver, std::string_view desde, std::string_view hasta,
                          std::string_view filtro) {
  if (driver.size() < 4 || driver.substr(1, 3) != "SQL") return {};
  std::string citado;
  for (char c : filtro) citado += c == '\'' ? std::string("''") : std::string(1, c);
  return "EXEC SP_Teskalrep_facturas '" + std::string(desde) + "','" + std::string(hasta) + "','" +
         citado + "';";
}

bool reporteAvResumenFacturas(PanelInformes& f) {
  forms::BusyPointer reloj;
  // The data file's name is taken first, on every run, whatever ends it.
  const std::filesystem::path nombre = common::nombreArchivoInforme('R');
  auto& campos = camposInformes();
  const forms::DatePicker& desde = f.datePicker("DTPicker1");
  campos.ano = desde.year() % 10000;
  campos.fechaInicial = fechaOrigen(desde);
  campos.fechaFinal = fechaOrigen(f.datePicker("DTPicker2"));
  const std::string txtTer = f.text("TxtTer").text();
  if (const std::string malo = terceroNoNumerico(txtTer); !malo.empty()) {
    forms::msgBox("El tercero " + malo + " no es un número de identificación válido",
                  "Teskal - Valida Reportes", forms::mb::kCritical);
    return false;
  }
  const std::string filtro = filtroOrigen(txtTer);
  const auto conexion = conexionOrigen(f);
  if (!conexion) return false;
  const auto r = facturasOrigen(
      f, *conexion, {campos.fechaInicial.str(), campos.fechaFinal.str(), filtro},
      comandoOrigen(conexion->driver, campos.fechaInicial.str(), campos.fechaFinal.str(), filtro));
  if (!r) return false;
  // No invoice in the range: no file, nothing started, nothing said.
  if (r->filas.empty()) return false;

  campos.textoTerceros = "RESUSMEN DE FACTURACION";
  const auto& otros = linkageOtrosEmpresa();
  RegistroInforme empresa = registroEmpresaListado(false);
  empresa.agregar(otros.nit.str()).agregar("-").agregar(otros.dv.str()).agregar("|");
  empresa.agregar(campos.fechaInicial.str()).agregar("|").agregar(campos.fechaFinal.str());
  empresa.agregar("|").agregar(campos.textoTerceros.str()).agregar("|");
  Informe informe = informeListado("AVRESUMFAC1");
  informe.nombreTomado = nombre;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) {
    for (std::size_t i = 0; i < r->filas.size(); ++i) {
      if (i == 0) a.escribir(empresa);
      a.escribir(detalleOrigen(FilaOrigen(*r, r->filas[i])));
    }
    return r->filas.size();
  });
}

void registrarViajes() {
  registrarReporte("REPORTE-Morrevane-FACTURAS",
                   [](PanelInformes& f) { reporteAvResumenFacturas(f); });
}

}  // namespace teskal::reporting

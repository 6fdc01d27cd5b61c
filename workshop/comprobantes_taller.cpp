// The work order's vouchers. The entry voucher (ENTRADATALLER): the company,
// the order's data, its entry comment in lines of 100 and the company's
// inspected parts three to a record with this order's remarks. The exit
// voucher (SALIDATALLER): the same company, order (with the real delivery in
// place of the promised one) and parts, then every event of the order with
// its date, hour, kind and comment. Every record is 900 characters, fields
// at fixed columns each closed by "|".
#include "workshop/comprobantes_taller.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/report/informe_comun.h"
#include "common/report/report_launcher.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/records/utf8.h"
#include "workshop/frmmov.h"

namespace teskal::workshop {

namespace {

using common::RegistroInforme;

// "hh:mm" from a time text whose hours start at its 12th character.
std::string horaComprobante(const std::string& t) {
  return t.size() >= 16 ? t.substr(11, 5) : std::string(5, ' ');
}

// The company as the vouchers print it.
struct EmpresaComprobante {
  std::string nombre, nit, direccion, telefono, municipio, logotipo;
};

std::optional<EmpresaComprobante> leerEmpresa(data::Connection& conexion, std::uint32_t empresa) {
  data::Recordset e(conexion,
                    "SELECT nombre, nit, dv, direccion, telefono, mun_nombre, logotipo "
                    "FROM vempresas WHERE cod = ?",
                    {empresa});
  if (e.eof()) return std::nullopt;
  // The tax id text (14, no leading zeros), "-" and the check digit.
  return EmpresaComprobante{
      e["nombre"].str(),     textoSinCeros(e["nit"].int64(), 14) + "-" + e["dv"].str(),
      e["direccion"].str(),  e["telefono"].str(),
      e["mun_nombre"].str(), e["logotipo"].str()};
}

void escribirEmpresa(common::ArchivoInforme& archivo, const EmpresaComprobante& e) {
  archivo.escribirEntero(RegistroInforme()
                             .agregar("|empresa|")
                             .agregar(e.nombre, 80)
                             .agregar("|")
                             .agregar(e.nit, 16)
                             .agregar("|")
                             .agregar(e.direccion, 50)
                             .agregar("|")
                             .agregar(e.telefono, 20)
                             .agregar("|")
                             .agregar(e.municipio, 20)
                             .agregar("|")
                             .agregar(e.logotipo, 150)
                             .agregar("|"));
}

// The order's rows of vtaller_mov, each column named as the step in force
// when it is read, so a failure's report names the column being read (and,
// after the last, that one).
class LectorOrden {
 public:
  LectorOrden(data::Recordset& rs, std::string& paso) : rs_(rs), paso_(paso) {}
  data::Field operator[](const char* columna) const {
    paso_ = columna;
    return rs_[columna];
  }
  // A column already read: the step stays.
  data::Field leido(const char* columna) const { return rs_[columna]; }
  bool eof() const { return rs_.eof(); }
  void moveNext() { rs_.moveNext(); }

 private:
  data::Recordset& rs_;
  std::string& paso_;
};

// The order record up to the group (column 390), the same in both vouchers.
// The customer's id and the kilometres: with leading zeros in the query
// form's prints, as blanks in the others'.
RegistroInforme inicioOrden(const LectorOrden& ot, std::int64_t orden, bool cerosTerKm) {
  const auto doce = [cerosTerKm](std::int64_t n) {
    return cerosTerKm ? textoConCeros(n, 12) : textoSinCeros(n, 12);
  };
  // The columns are read in the order of the order's record, the address
  // and the phone after the group, and then laid out in the voucher's.
  const std::string fecha = ot["mov_fecha"].str();
  const std::int64_t tercero = ot["mov_ter"].int64();
  const std::string nombre = ot["ter_nombre"].str();
  std::vector<std::string> equipo;
  for (const char* c : {"mov_placa", "eq_serie", "eq_marca", "eq_motor", "eq_chasis", "eq_color"})
    equipo.push_back(ot[c].str());
  const std::string anom = ot["eq_anom"].str();
  const std::int64_t km = ot["lmov_km"].int64();
  const std::string motivo = ot["mov_motivo"].str();
  const std::string ingreso = ot["ing_nombre"].str();
  const std::string grupo = ot["gru_nombre"].str();
  const std::string direccion = ot["TER_DIR"].str();
  const std::string telefono = ot["TER_TEL"].str();
  RegistroInforme r;
  r.agregar("|lineadat|")
      .agregar(textoSinCeros(orden, 14), 14)
      .agregar("|")
      .agregar(fecha, 10)
      .agregar("||")
      .agregar(doce(tercero), 12)
      .agregar("|")
      .agregar(nombre, 50)
      .agregar("|")
      .agregar(direccion, 30)
      .agregar("|")
      .agregar(telefono, 20)
      .agregar("|");
  for (const std::string& v : equipo) r.agregar(v, 20).agregar("|");
  r.agregar(textoConCeros(anom, 4), 4)
      .agregar("|")
      .agregar(doce(km), 12)
      .agregar("|")
      .agregar(motivo, 20)
      .agregar("|")
      .agregar(ingreso, 50)
      .agregar("|")
      .agregar(grupo, 20)
      .agregar("|");
  return r;
}

// Who brought the order and its product, closing the order record.
void finOrden(RegistroInforme& r, const LectorOrden& ot) {
  r.agregar(ot["mov_quien"].str(), 100)
      .agregar("|")
      .agregar(ot["mov_qdir"].str(), 50)
      .agregar("|")
      .agregar(ot["mov_qtel"].str(), 30)
      .agregar("|")
      .agregar(ot["mov_qemail"].str(), 100)
      .agregar("|")
      .agregar(ot["art_nombre"].str(), 100)
      .agregar("|");
}

// A comment's first 500 characters in five lines of 100, each carriage
// return and line feed a slash.
std::vector<std::string> lineasComentario(std::string comenta) {
  for (char& c : comenta)
    if (c == '\r' || c == '\n') c = '/';
  std::u32string letras = records::decodeUtf8(comenta);
  letras.resize(500, U' ');
  std::vector<std::string> lineas;
  for (std::size_t desde = 0; desde < 500; desde += 100)
    lineas.push_back(records::encodeUtf8(letras.substr(desde, 100)));
  return lineas;
}
bool lineaEnBlanco(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// The company's inspected parts, three to an "|estpar|", with this order's
// remarks; nothing when the company has none. `fin` writes the closing record.
void escribirPartes(common::ArchivoInforme& archivo, data::Connection& conexion,
                    std::uint32_t empresa, std::int64_t orden, const std::function<void()>& fin) {
  data::Recordset p(conexion,
                    "SELECT e.epar_id, e.epar_nom, e.epar_can, IFNULL((SELECT l.lepar_com FROM "
                    "taller_lestpar l WHERE e.epar_id = l.lepar_cod AND l.lepar_id = ?), '') AS "
                    "lepar_com FROM taller_partes_estado e WHERE e.empresa = ? ORDER BY e.epar_id",
                    {orden, empresa});
  if (p.eof()) return;
  archivo.escribirEntero(RegistroInforme().agregar("|iniepar|"));
  RegistroInforme linea;
  int llenos = 0;
  for (; !p.eof(); p.moveNext()) {
    if (llenos == 0) linea = RegistroInforme().agregar("|estpar|");
    linea.agregar(textoSinCeros(p["epar_id"].int64(), 2), 2)
        .agregar("|")
        .agregar(p["epar_nom"].str(), 30)
        .agregar("|")
        .agregar(textoSinCeros(p["epar_can"].int64(), 2), 2)
        .agregar("|")
        .agregar(p["lepar_com"].str(), 50)
        .agregar("|");
    if (++llenos == 3) {
      archivo.escribirEntero(linea);
      llenos = 0;
    }
  }
  if (llenos > 0) {
    // The empty slots as blanks, each still closed by its bars.
    for (; llenos < 3; ++llenos)
      linea.agregar("", 2)
          .agregar("|")
          .agregar("", 30)
          .agregar("|")
          .agregar("", 2)
          .agregar("|")
          .agregar("", 50)
          .agregar("|");
    archivo.escribirEntero(linea);
  }
  fin();
}

// One voucher's run: the order's events (entry first), the file under a
// TRAETEMP name, `escribir` filling it, the program started on it whole.
// A failure is told as `informe` words it and ends the run: the file keeps
// what was written, closed, and no program starts.
void imprimir(data::Connection& conexion, std::uint32_t empresa, std::int64_t orden,
              const char* plantilla, std::string& paso, const common::DbErrorReport& informe,
              const forms::DataExchange* cmdde, bool avisaSiNoInicia,
              const std::function<void(common::ArchivoInforme&, LectorOrden&,
                                       const std::optional<EmpresaComprobante>&)>& escribir) {
  const std::filesystem::path ruta = common::nombreArchivoInforme('R');
  if (ruta.empty()) {
    forms::msgBox("No se pudo crear el archivo del informe", common::kTituloReportes,
                  forms::mb::kCritical);
    return;
  }
  std::string error;
  {
    common::ArchivoInforme archivo;
    try {
      data::Recordset ot(conexion, "SELECT * FROM vtaller_mov WHERE mov_id = ? ORDER BY lmov_reg",
                         {orden});
      if (ot.eof()) return;
      if (!archivo.crear(ruta, {.ancho = RegistroInforme::kArea}, error)) {
        forms::msgBox(error, common::kTituloReportes, forms::mb::kCritical);
        return;
      }
      archivo.plantilla(plantilla);
      const auto e = leerEmpresa(conexion, empresa);
      if (e) escribirEmpresa(archivo, *e);
      LectorOrden lector(ot, paso);
      escribir(archivo, lector, e);
    } catch (const data::DbError& ex) {
      archivo.terminar(error);
      common::reportDbError(informe, paso, ex);
      return;
    }
    if (!archivo.terminar(error)) {
      forms::msgBox(error, common::kTituloReportes, forms::mb::kCritical);
      return;
    }
  }
  // Without `avisaSiNoInicia` a program that does not start is not told.
  const auto sinAviso = [](const std::string&) {};
  if (avisaSiNoInicia && cmdde)
    common::iniciarProgramaReportes(*cmdde, ruta.string());
  else if (avisaSiNoInicia)
    common::iniciarProgramaReportes(ruta.string());
  else if (cmdde)
    common::iniciarProgramaReportes(*cmdde, ruta.string(), {}, sinAviso);
  else
    common::iniciarProgramaReportes(ruta.string(), {}, sinAviso);
}

}  // namespace

constexpr const char* kPasoEntrada = "Imprime Comprobante";
constexpr const char* kPasoSalida = "Imprime Salida";

std::string& contextoComprobanteEntrada() {
  static std::string contexto = kPasoEntrada;
  return contexto;
}

std::string& contextoComprobanteSalida() {
  static std::string contexto = kPasoSalida;
  return contexto;
}

void FRMMOV::IMPRIMIR_COMPROBANTE() {
  imprimirComprobanteEntrada(conexion_, empresa_, numeroOT_, 8, false,
                             &get<forms::DataExchange>("CmDDE1"), &contextoComprobanteEntrada(),
                             {.kindAfterErrorNo = true}, true);
}

void imprimirComprobanteEntrada(data::Connection& conexion, std::uint32_t empresa,
                                std::int64_t orden, std::size_t anchoHora, bool cerosTerKm,
                                const forms::DataExchange* cmdde, std::string* contexto,
                                const common::DbErrorReport& informe, bool avisaSiNoInicia) {
  std::string propio = kPasoEntrada;
  imprimir(conexion, empresa, orden, "ENTRADATALLER", contexto ? *contexto : propio, informe, cmdde,
           avisaSiNoInicia,
           [&](common::ArchivoInforme& archivo, LectorOrden& ot,
               const std::optional<EmpresaComprobante>& e) {
             RegistroInforme r = inicioOrden(ot, orden, cerosTerKm);
             r.agregar(ot["mov_fecentrega"].str(), 10)
                 .agregar("|")
                 .agregar(horaComprobante(ot["mov_horentrega"].str()), anchoHora)
                 .agregar("|");
             finOrden(r, ot);
             // Every column is read before the order's record is written.
             const auto comentario = lineasComentario(ot["lmov_comenta"].str());
             archivo.escribirEntero(r);
             // The entry's comment; a blank line is left out.
             for (const std::string& l : comentario)
               if (!lineaEnBlanco(l))
                 archivo.escribirEntero(
                     RegistroInforme().agregar("|lineacom|").agregar(l, 100).agregar("|"));
             // The customer's name as read with the order: no step of its own.
             const std::string cliente = ot.leido("ter_nombre").str();
             escribirPartes(archivo, conexion, empresa, orden, [&] {
               const EmpresaComprobante vacia;
               const EmpresaComprobante& d = e ? *e : vacia;
               archivo.escribirEntero(RegistroInforme()
                                          .agregar("|finepar|")
                                          .agregar(d.nombre, 80)
                                          .agregar("|")
                                          .agregar(cliente, 50)
                                          .agregar("|")
                                          .agregar(d.direccion, 50)
                                          .agregar("|")
                                          .agregar(d.telefono, 20)
                                          .agregar("|")
                                          .agregar(d.municipio, 20)
                                          .agregar("|")
                                          .agregar(d.nit, 16)
                                          .agregar("|"));
             });
           });
}

void imprimirComprobanteSalida(data::Connection& conexion, std::uint32_t empresa,
                               std::int64_t orden, bool cerosTerKm, std::string_view tituloError,
                               const forms::DataExchange* cmdde, std::string* contexto) {
  std::string propio = kPasoSalida;
  imprimir(
      conexion, empresa, orden, "SALIDATALLER", contexto ? *contexto : propio,
      common::DbErrorReport{.title = tituloError}, cmdde, false,
      [&](common::ArchivoInforme& archivo, LectorOrden& ot,
          const std::optional<EmpresaComprobante>& e) {
        RegistroInforme r = inicioOrden(ot, orden, cerosTerKm);
        r.agregar(ot["mov_fecrealentrega"].str(), 20).agregar("|");
        finOrden(r, ot);
        archivo.escribirEntero(r);
        escribirPartes(archivo, conexion, empresa, orden,
                       [&] { archivo.escribirEntero(RegistroInforme().agregar("|finepar|")); });
        archivo.escribirEntero(RegistroInforme().agregar("|inicom|"));
        for (; !ot.eof(); ot.moveNext()) {
          const std::string fecha = ot["lmov_fecha"].str();
          const std::string hora = ot["lmov_hora"].str();
          const std::string tipo = ot["lmov_tipomov"].str();
          const auto lineas = lineasComentario(ot["lmov_comenta"].str());
          archivo.escribirEntero(RegistroInforme()
                                     .agregar("|lineacom1|")
                                     .agregar(fecha + " " + horaComprobante(hora), 16)
                                     .agregar("|")
                                     .agregar(tipo, 10)
                                     .agregar("|")
                                     .agregar(lineas[0], 100)
                                     .agregar("|"));
          for (std::size_t i = 1; i < lineas.size(); ++i)
            if (!lineaEnBlanco(lineas[i]))
              archivo.escribirEntero(
                  RegistroInforme().agregar("|lineacom2|").agregar(lineas[i], 100).agregar("|"));
        }
        archivo.escribirEntero(
            RegistroInforme().agregar("|fincom|").agregar(e ? e->nombre : "", 80).agregar("|"));
      });
}

}  // namespace teskal::workshop

#include "classes/printkit/clsimpdoc.h"

#include <errmsg.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "classes/printkit/impven_comun.h"
#include "common/report_data_file.h"
#include "common/traetemp.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"

namespace teskal::printkit {
namespace {

namespace fs = std::filesystem;
using records::Digits;
using records::Text;

constexpr std::string_view kAnulado = "** COMPROBANTE ANULADO **";

// Left-aligned in `width` characters, cut or blank-padded.
std::string campo(std::string_view texto, std::size_t width) {
  std::vector<char32_t> c(width);
  records::detail::fillText(c.data(), width, texto);
  return records::encodeUtf8(c.data(), width);
}

std::string aLaDerecha(const std::string& texto, std::size_t width) {
  return texto.size() >= width ? texto : std::string(width - texto.size(), ' ') + texto;
}

// "1,234,567.50", right-aligned.
std::string editado(const Decimal& valor, int decimales, std::size_t width) {
  const std::string s = valor.abs().toString(decimales);
  const std::size_t punto = std::min(s.find('.'), s.size());
  std::string out = valor.isNegative() ? "-" : "";
  for (std::size_t i = 0; i < punto; ++i) {
    if (i > 0 && (punto - i) % 3 == 0) out += ',';
    out += s[i];
  }
  return aLaDerecha(out + s.substr(punto), width);
}

// A tax id with its thousands, blank when zero.
std::string nitEditado(const data::Field& f) {
  const Decimal nit = f.decimal();
  return nit.isZero() ? std::string(20, ' ') : editado(nit, 0, 20);
}

std::string argConexion(const objects::Arg& a) {
  if (const auto* r = a.tryGet<CONEXION_ADO_T>()) return r->texto.trimmed();
  return a.get<Text<200>>().trimmed();
}

data::Recordset leerEmpresa(data::Connection& conn, const Digits<9>& empresa) {
  data::Recordset rs(conn,
                     "SELECT e.cod, e.rsocial, TRIM(CONCAT_WS(' ', e.`1apellido`, e.`2apellido`, "
                     "e.`1nombre`, e.`2nombre`)) AS persona, e.nit, e.dv, e.direccion, "
                     "e.telefono, e.fax, m.mun_nombre FROM empresas e LEFT JOIN ref_municipios m "
                     "ON m.mun_departamento = e.departamento AND m.mun_codigo = e.municipio "
                     "WHERE e.cod = ?",
                     {empresa.value()});
  if (rs.eof())
    throw data::DbError::client(CR_UNKNOWN_ERROR,
                                "No existe la empresa " + std::to_string(empresa.value()));
  return rs;
}

enum class Plantilla { Contable, Tesoreria, Cheque };

void escribirComprobante(const Text<200>& conexion, const Digits<9>& empresa,
                         const Digits<8>& fecha, const LINKAGE_LOGO_EMPRESA_T& logo,
                         const Digits<11>& id, Text<256>& kwd, Plantilla cual);

void escribirEmpresa(const data::Recordset& rs, common::ArchivoDatosReporte& kwd) {
  std::string nombre = rs["rsocial"].str();
  if (nombre.find_first_not_of(' ') == std::string::npos) nombre = rs["persona"].str();
  Digits<11> cod;
  cod = rs["cod"].int64();
  kwd.registro("EMPRESA", {cod.str(), campo(nombre, 150), nitEditado(rs["nit"]), rs["dv"].str(),
                           campo(rs["direccion"].str(), 50), campo(rs["telefono"].str(), 20),
                           campo(rs["fax"].str(), 20), campo(rs["mun_nombre"].str(), 20)});
}

}  // namespace

CLSIMPDOC::CLSIMPDOC() {
  using objects::Args;
  method("IMPMOVCTB", 8, [this](const Args& a) {
    IMPMOVCTB(Text<200>(argConexion(a[0])), a[1].get<Digits<9>>(), a[2].get<Text<5>>(),
              a[3].get<Text<18>>(), a[4].get<Digits<8>>(), a[5].get<LINKAGE_LOGO_EMPRESA_T>(),
              a[6].get<Digits<11>>(), a[7].get<Text<256>>());
    return 0LL;
  });
  for (const char* nombre : {"IMPMOVRDC", "IMPMOVCXP", "IMPMOVCDE"}) {
    const std::string_view n = nombre;
    method(nombre, 8, [this, n](const Args& a) {
      Text<200> conexion(argConexion(a[0]));
      auto metodo = n == "IMPMOVRDC"   ? &CLSIMPDOC::IMPMOVRDC
                    : n == "IMPMOVCXP" ? &CLSIMPDOC::IMPMOVCXP
                                       : &CLSIMPDOC::IMPMOVCDE;
      (this->*metodo)(conexion, a[1].get<Digits<9>>(), a[2].get<Text<5>>(), a[3].get<Text<18>>(),
                      a[4].get<Digits<8>>(), a[5].get<LINKAGE_LOGO_EMPRESA_T>(),
                      a[6].get<Digits<11>>(), a[7].get<Text<256>>());
      return 0LL;
    });
  }
  for (const char* nombre :
       {"IMPPRODODP", "IMPPRODEDP", "IMPINVOTRO", "IMPMOVFACPH", "IMPINVCOMPRA"}) {
    const std::string_view n = nombre;
    method(nombre, 8, [this, n](const Args& a) {
      auto metodo = n == "IMPPRODODP"    ? &CLSIMPDOC::IMPPRODODP
                    : n == "IMPPRODEDP"  ? &CLSIMPDOC::IMPPRODEDP
                    : n == "IMPINVOTRO"  ? &CLSIMPDOC::IMPINVOTRO
                    : n == "IMPMOVFACPH" ? &CLSIMPDOC::IMPMOVFACPH
                                         : &CLSIMPDOC::IMPINVCOMPRA;
      try {
        (this->*metodo)(Text<200>(argConexion(a[0])), a[1].get<Digits<9>>(), a[2].get<Text<5>>(),
                        a[3].get<Text<18>>(), a[4].get<Digits<8>>(),
                        a[5].get<LINKAGE_LOGO_EMPRESA_T>(), a[6].get<Digits<11>>(),
                        a[7].get<Text<256>>());
      } catch (const data::DbError& e) {
        throw objects::ObjectError(e.what());
      }
      return 0LL;
    });
  }
  registrarVentas();
  registrarConteo();
}

namespace {

// The template of a treasury voucher: the type's print template, or for a
// cheque the cheque format of its first paying line, in line order, whose
// account has one; the accounting voucher's layout when neither is set.
std::string plantillaTesoreria(data::Connection& conn, const Digits<9>& empresa,
                               const std::string& ano, const Digits<11>& id, bool cheque) {
  data::Recordset rs(
      conn,
      data::substituteYear(
          "SELECT IFNULL(m.com_plantillaf, '') AS plantilla, IFNULL(p.puc_formato, '') AS formato "
          "FROM movctb_cab_YYYY c "
          "LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo "
          "LEFT JOIN movctb_det_YYYY d ON d.mov_id = c.id AND d.lmov_tiplin = 'pag' "
          "LEFT JOIN mae_puc p ON p.empresa = c.empresa AND p.puc_ano = ? "
          "AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') "
          "WHERE c.empresa = ? AND c.id = ? "
          "ORDER BY IFNULL(p.puc_formato, '') = '', d.lmov_orden, d.lmov_id LIMIT 1",
          ano),
      {ano, empresa.value(), id.value()});
  if (rs.eof()) return "COMCTB";
  auto recortado = [](std::string t) {
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
  };
  const std::string formato = recortado(rs["formato"].str());
  if (cheque && !formato.empty()) return formato;
  const std::string plantilla = recortado(rs["plantilla"].str());
  return plantilla.empty() ? "COMCTB" : plantilla;
}

}  // namespace

// The file is written whole before its path is given back: a failure half-way
// leaves `kwd` as the caller had it.
void CLSIMPDOC::IMPMOVCTB(const Text<200>& conexion, const Digits<9>& empresa, const Text<5>&,
                          const Text<18>&, const Digits<8>& fecha,
                          const LINKAGE_LOGO_EMPRESA_T& logo, const Digits<11>& id,
                          Text<256>& kwd) {
  escribirComprobante(conexion, empresa, fecha, logo, id, kwd, Plantilla::Contable);
}

void CLSIMPDOC::IMPMOVCXP(const Text<200>& conexion, const Digits<9>& empresa, const Text<5>&,
                          const Text<18>&, const Digits<8>& fecha,
                          const LINKAGE_LOGO_EMPRESA_T& logo, const Digits<11>& id,
                          Text<256>& kwd) {
  escribirComprobante(conexion, empresa, fecha, logo, id, kwd, Plantilla::Tesoreria);
}

// "H" and blanks on entry asks for the cheque.
void CLSIMPDOC::IMPMOVCDE(const Text<200>& conexion, const Digits<9>& empresa, const Text<5>&,
                          const Text<18>&, const Digits<8>& fecha,
                          const LINKAGE_LOGO_EMPRESA_T& logo, const Digits<11>& id,
                          Text<256>& kwd) {
  const bool cheque = kwd.trimmed() == "H";
  escribirComprobante(conexion, empresa, fecha, logo, id, kwd,
                      cheque ? Plantilla::Cheque : Plantilla::Tesoreria);
}

namespace {

void escribirComprobante(const Text<200>& conexion, const Digits<9>& empresa,
                         const Digits<8>& fecha, const LINKAGE_LOGO_EMPRESA_T& logo,
                         const Digits<11>& id, Text<256>& kwd, Plantilla cual) {
  const std::string ano = fecha.str().substr(0, 4);
  data::Connection conn(conexion.trimmed());

  data::Recordset cab(
      conn,
      data::substituteYear(
          "SELECT c.mov_tipo, c.mov_num, DATE_FORMAT(c.mov_fec, '%Y/%m/%d') AS fecha, "
          "c.mov_estado, c.crea_usuario, m.com_nom FROM movctb_cab_YYYY c "
          "LEFT JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo "
          "WHERE c.empresa = ? AND c.id = ?",
          ano),
      {empresa.value(), id.value()});
  if (cab.eof())
    throw data::DbError::client(
        CR_UNKNOWN_ERROR,
        "No existe el comprobante con ID " + std::to_string(id.value()) + " en el año " + ano);
  const bool activo = cab["mov_estado"].str() == "Activo";

  data::Recordset det(
      conn,
      data::substituteYear(
          "SELECT d.lmov_cta, d.lmov_ter, d.lmov_suc, d.lmov_cen, d.lmov_proy, d.lmov_concepto, "
          "d.lmov_debito, d.lmov_credito, p.puc_nom, t.TER_NOMBRE, s.nombre AS suc_nom, "
          "cc.nombre AS cen_nom, pr.nombre AS proy_nom, doc.ldoc_tipdoc, doc.ldoc_num, "
          "bas.mov_id AS bas_id, bas.lbas_base, bas.lbas_por, bco.lbco_tipo, bco.lbco_num, "
          "DATE_FORMAT(bco.lbco_fec, '%Y/%m/%d') AS bco_fec, bco.lbco_beneficiario "
          "FROM movctb_det_YYYY d "
          "LEFT JOIN mae_puc p ON p.empresa = ? AND p.puc_ano = ? "
          "AND p.puc_cod = RPAD(d.lmov_cta, 20, '0') "
          "LEFT JOIN mae_terceros t ON t.TER_NIT = d.lmov_ter "
          "LEFT JOIN mae_sucursales s ON s.empresa = ? AND s.cod = d.lmov_suc "
          "LEFT JOIN mae_centros cc ON cc.empresa = ? AND cc.cod = d.lmov_cen "
          "LEFT JOIN mae_proyectos pr ON pr.empresa = ? AND pr.cod = d.lmov_proy "
          "LEFT JOIN movctb_doc_YYYY doc ON doc.mov_id = d.mov_id AND doc.lmov_id = d.lmov_id "
          "LEFT JOIN movctb_bas_YYYY bas ON bas.mov_id = d.mov_id AND bas.lmov_id = d.lmov_id "
          "LEFT JOIN movctb_bco_YYYY bco ON bco.mov_id = d.mov_id AND bco.lmov_id = d.lmov_id "
          "WHERE d.mov_id = ? ORDER BY d.lmov_orden, d.lmov_id",
          ano),
      {empresa.value(), ano, empresa.value(), empresa.value(), empresa.value(), id.value()});

  data::Recordset emp = leerEmpresa(conn, empresa);
  const std::string plantilla =
      cual == Plantilla::Contable
          ? std::string("COMCTB")
          : plantillaTesoreria(conn, empresa, ano, id, cual == Plantilla::Cheque);

  Text<72> nombre;
  TRAETEMP(Text<1>("R"), nombre);
  if (nombre.isBlank())
    throw data::DbError::client(CR_UNKNOWN_ERROR,
                                "No se pudo obtener un nombre para el archivo del reporte");
  const std::string ruta = nombre.trimmed();

  common::ArchivoDatosReporte archivo;
  std::string error;
  std::error_code ec;
  if (!archivo.crear(ruta, {.ancho = 700}, error)) throw data::DbError::client(0, error);
  try {
    archivo.plantilla(plantilla);
    if (!logo.ruta.isBlank()) archivo.registro("LOGOEMP", {logo.ruta.trimmed()});
    escribirEmpresa(emp, archivo);
    archivo.registro("COMPROBA", {campo(cab["mov_tipo"].str(), 5), campo(cab["com_nom"].str(), 100),
                                  campo(cab["mov_num"].str(), 20), cab["fecha"].str(),
                                  campo(activo ? std::string() : cab["mov_estado"].str(), 10)});

    Decimal debitos, creditos;
    for (; !det.eof(); det.moveNext()) {
      const Decimal debito = activo ? det["lmov_debito"].decimal() : Decimal();
      const Decimal credito = activo ? det["lmov_credito"].decimal() : Decimal();
      debitos += debito;
      creditos += credito;
      archivo.registro(
          "DETALLE1",
          {campo(det["lmov_cta"].str(), 20), campo(det["puc_nom"].str(), 30),
           nitEditado(det["lmov_ter"]), campo(det["TER_NOMBRE"].str(), 30),
           campo(activo ? det["lmov_concepto"].str() : std::string(kAnulado), 100),
           editado(debito, 2, 23), editado(credito, 2, 23), campo(det["lmov_suc"].str(), 5),
           campo(det["lmov_cen"].str(), 5), campo(det["lmov_proy"].str(), 10)});
      // The line's branch, cost centre, project, document, base and bank data.
      const bool conBase = !det["bas_id"].isNull();
      const std::string extra = det["lmov_suc"].str() + det["lmov_cen"].str() +
                                det["lmov_proy"].str() + det["ldoc_tipdoc"].str() +
                                det["ldoc_num"].str() + det["lbco_tipo"].str();
      if (!activo || (!conBase && extra.find_first_not_of(' ') == std::string::npos)) continue;
      archivo.registro(
          "DETALLE2",
          {campo(det["lmov_suc"].str(), 5), campo(det["suc_nom"].str(), 30),
           campo(det["lmov_cen"].str(), 5), campo(det["cen_nom"].str(), 30),
           campo(det["lmov_proy"].str(), 10), campo(det["proy_nom"].str(), 30),
           campo(det["ldoc_tipdoc"].str(), 5), campo(det["ldoc_num"].str(), 20),
           conBase ? editado(det["lbas_base"].decimal(), 2, 22) : std::string(22, ' '),
           conBase ? aLaDerecha(det["lbas_por"].decimal().toString(3), 6) : std::string(6, ' '),
           campo(det["lbco_tipo"].str(), 5), campo(det["lbco_num"].str(), 20), det["bco_fec"].str(),
           campo(det["lbco_beneficiario"].str(), 100)});
    }

    // An accounting voucher whose sums differ, even by a cent, says so.
    std::string aviso = activo ? std::string() : std::string(kAnulado);
    if (activo && cual == Plantilla::Contable && debitos != creditos)
      aviso = "**** Comprobante con diferencia ****";
    archivo.registro("TOTAL",
                     {campo(aviso, 100), editado(debitos, 2, 23), editado(creditos, 2, 23)});
    const std::string elaboro = cab["crea_usuario"].str();
    archivo.registro("USUARIO",
                     {campo(elaboro, 20), campo(linkageUsuario().usuario.trimmed(), 50)});
    archivo.registro("PIEDEPAG", {elaboro});
  } catch (...) {
    // No half-written file is left for a later print to pick up.
    archivo.cerrar(error);
    fs::remove(ruta, ec);
    throw;
  }
  if (!archivo.cerrar(error)) {
    fs::remove(ruta, ec);
    throw data::DbError::client(0, error);
  }
  kwd = ruta;
}

}  // namespace

}  // namespace teskal::printkit

// FRMEMP: the save of the company row.
#include <string>
#include <utility>
#include <vector>

#include "common/session/session_records.h"
#include "erp/empresa/frmemp.h"
#include "erp/empresa/frmemp_detalle.h"
#include "platform/data/next_number.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/os/secret_box.h"

using namespace teskal;

namespace {

constexpr unsigned kClaveDuplicada = 1062;  // ER_DUP_ENTRY

// Company codes: the counter row of migration 0008, kept above every code.
constexpr data::Counter kContadorEmpresas{"sys_contadores", "prox", "contador = 'empresas'"};

using Columnas = std::vector<std::pair<const char*, data::Value>>;

// The columns the save writes, from the form's values. The default warehouse,
// branch and cost centre are written as 1, "BOGOT" and "VENTA" by every save.
Columnas columnas(const FRMEMP::Registro& r) {
  Columnas c = {
      {"cod", r.cod.value()},
      {"tipo_ctb", r.tipo_ctb.trimmed()},
      {"emp_pcga", r.emp_pcga.value()},
      {"tipo", r.tipo.trimmed()},
      {"nit", r.nit.value()},
      {"dv", r.dv.value()},
      {"clasenit", r.clasenit.trimmed()},
      {"`1apellido`", r.apellido1.trimmed()},
      {"`2apellido`", r.apellido2.trimmed()},
      {"`1nombre`", r.nombre1.trimmed()},
      {"`2nombre`", r.nombre2.trimmed()},
      {"rsocial", r.rsocial.trimmed()},
      {"direccion", r.direccion.trimmed()},
      {"telefono", r.telefono.trimmed()},
      {"fax", r.fax.trimmed()},
      {"departamento", r.departamento.trimmed()},
      {"municipio", r.municipio.trimmed()},
      {"email", r.email.trimmed()},
      {"web", r.web.trimmed()},
      {"reg_mercantil", r.reg_mercantil.trimmed()},
      {"resp_iva", r.resp_iva},
      {"reg_iva", r.reg_iva.trimmed()},
      {"agente_ret", r.agente_ret},
      {"granc", r.granc},
      {"autoret", r.autoret},
      {"resp_ica", r.resp_ica},
      {"bod", r.bod.value()},
      {"suc", r.suc.trimmed()},
      {"cen", r.cen.trimmed()},
      {"zon", r.zon.trimmed()},
      {"tipoconex", r.tipoconex.trimmed()},
      {"conremota", r.servidor.trimmed()},
      {"servidor", r.servidor.trimmed()},
      {"puerto", r.puerto.trimmed()},
      {"basedatos", r.basedatos.trimmed()},
      {"usuario", r.usuario.trimmed()},
      {"clave", r.clave.isBlank() ? std::string() : os::sealSecret(r.clave.trimmed())},
      {"codremota", r.codremota.value()},
      {"logotipo", r.logotipo.trimmed()},
      {"actividad1", r.actividad1.trimmed()},
      {"emp_color", r.emp_color},
      {"emp_logoid", r.emp_logoid.value()},
  };
  return c;
}

void insertar(data::Connection& conn, const FRMEMP::Registro& r, const std::string& usuario) {
  Columnas c = columnas(r);
  c.emplace_back("crea_usuario", usuario);
  std::string nombres, marcas;
  std::vector<data::Value> valores;
  for (auto& [nombre, valor] : c) {
    nombres += std::string(nombres.empty() ? "" : ", ") + nombre;
    marcas += marcas.empty() ? "?" : ", ?";
    valores.push_back(std::move(valor));
  }
  conn.execute("insert into empresas (" + nombres + ", crea_fecha) values (" + marcas + ", now())",
               valores);
}

// The rows found: none when the company is gone.
std::uint64_t actualizar(data::Connection& conn, const FRMEMP::Registro& r,
                         const std::string& usuario) {
  Columnas c = columnas(r);
  c.erase(c.begin());  // the code is the row's key
  c.emplace_back("modif_usuario", usuario);
  std::string asignaciones;
  std::vector<data::Value> valores;
  for (auto& [nombre, valor] : c) {
    asignaciones += std::string(asignaciones.empty() ? "" : ", ") + nombre + " = ?";
    valores.push_back(std::move(valor));
  }
  valores.emplace_back(r.cod.value());
  return conn.execute("update empresas set " + asignaciones + ", modif_fecha = now() where cod = ?",
                      valores);
}

}  // namespace

FRMEMP::Guardado FRMEMP::GUARDAR_EMPRESA(data::Connection& conn, Registro& r, std::uint64_t propia,
                                         const std::string& usuario) {
  Guardado guardado = Guardado::Hecho;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    guardado = Guardado::Hecho;
    if (propia == 0) {
      r.cod = static_cast<std::uint64_t>(data::nextNumber(tx, kContadorEmpresas));
      insertar(conn, r, usuario);
      return;
    }
    // A plain read: locking a code no company has would lock the gap around
    // it, and two sessions holding one gap deadlock on their inserts.
    data::Recordset fila(conn, "select cod from empresas where cod = ?", {r.cod.value()});
    if (!fila.eof() && r.cod.value() != propia) {
      guardado = Guardado::CodigoAjeno;
      tx.rollback();
      return;
    }
    if (!fila.eof() && actualizar(conn, r, usuario) > 0) return;
    try {
      insertar(conn, r, usuario);
    } catch (const data::DbError& e) {
      if (e.number() != kClaveDuplicada) throw;
      // Another session wrote that code meanwhile.
      guardado = Guardado::CodigoAjeno;
      tx.rollback();
    }
  });
  return guardado;
}

FRMEMP::Registro FRMEMP::leerFormulario() const {
  Registro r = empresa_;  // the zone, the remote code and the logo id the form keeps
  r.cod = frmemp::numero(text("TXT-COD").text());
  r.tipo_ctb = option("RBT-NIIF").value() ? "NIIF" : "PCGA";
  const auto& pcga = combo("CBO-EMPCGA");
  r.emp_pcga = pcga.listIndex() < 0 ? 0 : frmemp::numero(codigoPcga());
  r.tipo = combo("CBO-TIPEMP").text();
  r.nit = frmemp::numero(text("TXT-NIT").text());
  r.dv = frmemp::numero(text("TXT-DV").text());
  r.clasenit = combo("CBO-TIPO").text();
  // Each box goes back into the column it is shown from.
  r.apellido1 = text("TXT-1N").text();
  r.apellido2 = text("TXT-2N").text();
  r.nombre1 = text("TXT-1AP").text();
  r.nombre2 = text("TXT-2AP").text();
  r.rsocial = text("TXT-RAZONS").text();
  r.direccion = text("TXT-DIR").text();
  r.telefono = text("TXT-TEL").text();
  r.fax = text("TXT-FAX").text();
  r.departamento = combo("CBO-CIU").selectedCode();
  r.municipio = combo("CBO-MUNI").selectedCode();
  r.email = text("TXT-EMAIL").text();
  r.web = text("TXT-WWW").text();
  r.reg_mercantil = text("TXT-REGMER").text();
  r.resp_iva = check("CHK-IVA").value() == 1 ? 1 : 0;
  r.reg_iva = option("RBT-COMUN").value() ? "C" : option("RBT-SIMPLIF").value() ? "S" : "";
  r.agente_ret = check("CHK-RETENEDOR").value();
  r.granc = check("CHK-GRANC").value();
  r.autoret = check("CHK-AUTOR").value();
  r.resp_ica = check("CHK-ICA").value();
  r.bod = 1;
  r.suc = "BOGOT";
  r.cen = "VENTA";
  if (option("RBT-local").value()) {
    r.tipoconex = "Local";
    r.servidor.clear();
    r.puerto.clear();
    r.basedatos.clear();
    r.usuario.clear();
    r.clave.clear();
    r.codremota = 0;
  } else {
    r.tipoconex = "Remota";
    r.servidor = text("TXT-DIRSVR").text();
    r.puerto = text("TXT-PUERTO").text();
    r.basedatos = text("TXT-BASEDATOS").text();
    r.usuario = text("TXT-USUARIO").text();
    r.clave = text("TXT-CLAVE").text();
    // The list is filled only when the user opens it: without a choice the
    // company keeps its code on the remote server.
    const auto& remota = combo("CBO-EMPREMOTA");
    if (remota.listIndex() >= 0) r.codremota = frmemp::numero(remota.selectedCode());
  }
  r.logotipo = text("TXT-LOGO").text();
  r.actividad1 = text("TXT-ACTIV").text();
  r.emp_color = forms::toBgr(button("COLORPIK").backColor());
  return r;
}

void FRMEMP::ALMACENAR_TERCEROS() {
  const std::uint64_t propia = linkageEmpresa().codigo.value();
  Registro r = leerFormulario();
  Guardado guardado;
  try {
    guardado = GUARDAR_EMPRESA(conexion_, r, propia, linkageUsuario().usuario.trimmed());
  } catch (const data::DbError& e) {
    // Nothing was written: the form stays open with what the user typed.
    errorBaseDatos("ALMACENAR-TERCEROS", e);
    return;
  }
  if (guardado == Guardado::CodigoAjeno) {
    tituloMensaje_ = "Teskal - Valida Entrada";
    mensaje("Ya existe otra compañía con el Código " + std::to_string(r.cod.value()),
            forms::mb::kCritical);
    text("TXT-COD").setFocus();
    return;
  }
  if (propia == 0) text("TXT-COD").setText(std::to_string(r.cod.value()));  // the user sees it
  tituloMensaje_ = "Teskal - Valida Comando";
  mensaje("El registro se ha guardado con éxito", forms::mb::kInformation);
  close();
}

// FRMEMP: the save of the company row.
#include <string>
#include <utility>
#include <vector>

#include "common/session_records.h"
#include "erp/frmemp.h"
#include "erp/frmemp_detalle.h"
#include "platform/data/transaction.h"
#include "platform/forms/backend.h"

using namespace teskal;
using frmemp::posiciones;

namespace {

// A new company's code is taken again when another session took it first.
constexpr int kIntentos = 10;
constexpr unsigned kClaveDuplicada = 1062;  // ER_DUP_ENTRY

using Columnas = std::vector<std::pair<const char*, data::Value>>;

// The columns the save writes, from the form's values. The default warehouse,
// branch and cost centre go only into a new row.
Columnas columnas(const FRMEMP::Registro& r, bool nueva) {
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
  };
  if (nueva) {
    c.emplace_back("bod", r.bod.value());
    c.emplace_back("suc", r.suc.trimmed());
    c.emplace_back("cen", r.cen.trimmed());
  }
  Columnas resto = {
      {"zon", r.zon.trimmed()},
      {"tipoconex", r.tipoconex.trimmed()},
      {"conremota", r.servidor.trimmed()},
      {"servidor", r.servidor.trimmed()},
      {"puerto", r.puerto.trimmed()},
      {"basedatos", r.basedatos.trimmed()},
      {"usuario", r.usuario.trimmed()},
      {"clave", r.clave.trimmed()},
      {"codremota", r.codremota.value()},
      {"logotipo", r.logotipo.trimmed()},
      {"actividad1", r.actividad1.trimmed()},
      {"emp_color", r.emp_color},
      {"emp_logoid", r.emp_logoid.value()},
  };
  for (auto& x : resto) c.push_back(std::move(x));
  return c;
}

void insertar(data::Connection& conn, const FRMEMP::Registro& r, const std::string& usuario) {
  Columnas c = columnas(r, true);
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

void actualizar(data::Connection& conn, const FRMEMP::Registro& r, const std::string& usuario) {
  Columnas c = columnas(r, false);
  c.erase(c.begin());  // the code is the row's key
  c.emplace_back("modif_usuario", usuario);
  std::string asignaciones;
  std::vector<data::Value> valores;
  for (auto& [nombre, valor] : c) {
    asignaciones += std::string(asignaciones.empty() ? "" : ", ") + nombre + " = ?";
    valores.push_back(std::move(valor));
  }
  valores.emplace_back(r.cod.value());
  conn.execute("update empresas set " + asignaciones + ", modif_fecha = now() where cod = ?",
               valores);
}

}  // namespace

FRMEMP::Registro FRMEMP::leerFormulario() const {
  Registro r = empresa_;  // the zone, the remote code and the logo id the form keeps
  r.cod = frmemp::numero(text("TXT-COD").text());
  r.tipo_ctb = option("RBT-NIIF").value() ? "NIIF" : "PCGA";
  const auto& pcga = combo("CBO-EMPCGA");
  r.emp_pcga = pcga.listIndex() < 0 ? 0 : frmemp::numero(posiciones(pcga.text(), 60, 9));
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
  r.departamento = posiciones(combo("CBO-CIU").text(), 60, 2);
  r.municipio = posiciones(combo("CBO-MUNI").text(), 60, 3);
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
    if (remota.listIndex() >= 0) r.codremota = frmemp::numero(posiciones(remota.text(), 101, 9));
  }
  r.logotipo = text("TXT-LOGO").text();
  r.actividad1 = text("TXT-ACTIV").text();
  r.emp_color = forms::toBgr(button("COLORPIK").backColor());
  return r;
}

void FRMEMP::ALMACENAR_TERCEROS() {
  const bool nueva = linkageEmpresa().codigo.value() == 0;
  const std::string escrito = text("TXT-COD").text();
  const std::string usuario = linkageUsuario().usuario.trimmed();
  try {
    for (int intento = 1;; ++intento) {
      try {
        data::Transaction tx(conexion_);
        if (nueva) {
          data::Recordset alto(conexion_, "select ifnull(max(cod),0) from empresas");
          const std::int64_t mayor = alto.eof() ? 0 : alto[0].int64();
          text("TXT-COD").setText(std::to_string(mayor + 1));
        }
        const Registro r = leerFormulario();
        data::Recordset fila(conexion_, "select * from empresas where cod = ? for update",
                             {r.cod.value()});
        if (!fila.eof()) {
          // Another session took the new code meanwhile: take the next one.
          if (nueva && intento < kIntentos) continue;
          if (nueva || r.cod.value() != linkageEmpresa().codigo.value()) {
            tituloMensaje_ = "Teskal - Valida Entrada";
            mensaje("Ya existe otra compañía con el Código " + std::to_string(r.cod.value()),
                    forms::mb::kCritical);
            text("TXT-COD").setText(escrito);
            text("TXT-COD").setFocus();
            return;
          }
          actualizar(conexion_, r, usuario);
        } else {
          insertar(conexion_, r, usuario);
        }
        tx.commit();
        break;
      } catch (const data::DbError& e) {
        if (nueva && e.number() == kClaveDuplicada && intento < kIntentos) continue;
        throw;
      }
    }
  } catch (const data::DbError& e) {
    // Nothing was written: the form stays open with what the user typed.
    text("TXT-COD").setText(escrito);
    errorBaseDatos("ALMACENAR-TERCEROS", e);
    return;
  }
  tituloMensaje_ = "Teskal - Valida Comando";
  mensaje("El registro se ha guardado con éxito", forms::mb::kInformation);
  close();
}

// MNUPOS: the start-up, the register's data, the keep-alive and the clearing
// between sales. Values always go to the server bound, never in the text.
#include <filesystem>

#include "common/forms/db_error_message.h"
#include "common/records/pos_records.h"
#include "common/report/imprimir_documento.h"
#include "common/session/session_records.h"
#include "common/session/valpermiso.h"
#include "platform/data/connection_text.h"
#include "platform/data/db_error.h"
#include "platform/data/server_clock.h"
#include "platform/forms/backend.h"
#include "platform/forms/server_today.h"
#include "platform/objects/object.h"
#include "platform/os/paths.h"
#include "pos/columna_paso.h"
#include "pos/conexion_pos.h"
#include "pos/mnupos.h"

namespace teskal::pos {

using forms::mb::kCritical;

namespace {

constexpr const char* kTituloCaja = "TeskalPOS - Valida Caja en el maestro";
constexpr const char* kCajaNoExiste =
    "No Existe Caja en el maestro. Consulte al Administrador del sistema";
constexpr int kEsperaCajaSegundos = 5;

}  // namespace

// The screen's course for a failure of its data steps: short code 1 and a
// missing table pass untold; one before the server answered is told and ends
// only the step's procedure; any other is told and closes the screen. Short
// code 1 lets the procedure go on with its next step.
bool MNUPOS::fallaDatos(const std::string& paso, const data::DbError& e) {
  if (!e.isClientKind() && e.code() == 1) return true;
  if (!e.isClientKind() && e.status() == data::kStatusTableMissing) return false;
  common::reportDbError(paso, e);
  if (!e.isClientKind()) cerrar();
  return false;
}

void MNUPOS::cerrar() {
  cargado_ = 'N';
  keepAlive_.stop();
  bloqueoCaja_.reset();
  close();
}

void MNUPOS::iniciar() {
  linkagePathTeskal().ruta = os::getEnv("TeskalERP");
  call("FRMBV");
  if (!LEER_CONEXION()) return;

  paso_ = "Conecta al Servidor";
  try {
    conexion_.open(conexionAdo().texto.trimmed());
    // Every form's today is the server's from here on, as the working date.
    forms::followServerClock(data::instanteDelServidor(conexion_));
  } catch (const data::DbError& e) {
    // The start-up ends here, the screen open unless the failure closed it;
    // short code 1 goes on to the login.
    if (!fallaDatos(paso_, e)) return;
  }

  linkageUsuario().aceptado = "N";
  call("FRMPWD");
  cargado_ = linkageUsuario().aceptado == "S" ? 'S' : 'N';
  if (cargado_ != 'S') return cerrar();
  if (!CONECTAR_USUARIO()) return;

  // A procedure that fails before the server answered ends alone and the
  // start-up goes on; one that closed the screen ends it.
  SACAR_DATOS_EMPRESA();
  if (cargado_ != 'S') return;
  if (!TOMAR_CAJA(true)) return;

  statusBar("StatusBar1")
      .setSimpleText(textoEstado(servidor_, linkageUsuario().nombre, linkageUsuario().usuario,
                                 linkageEmpresa().tipo, linkageCaja().caja));
  setCaption(textoCaption(caption(), linkageEmpresa().nombre, linkageEmpresa().codigo));

  VALIDAR_PERMISOS();
  if (!BORRAR_TEMPORALES()) return;
  // The working date is the server's, not this machine's.
  if (!MANTENER_CONEXION()) return;
  SACAR_DATOS_CAJA();
  if (cargado_ != 'S') return;
  if (linkageUsuario().nit.value() != 0 && !SACAR_NOMBRE_VENDEDOR()) return cerrar();
  SACAR_BASE_CAJA();
  if (cargado_ != 'S') return;

  grid("TABMOV").setRows(1);
  grid("VSFPago").setRows(1);
  // One print object for the whole run: the tickets and the copies.
  impresora_ = objects::create("PRINTKIT.CLSIMPDOC");
  if (!impresora_) {
    // The start-up's own step: it ends here, the screen open without its
    // keep-alive.
    common::reportDbError("Objeto Impresion",
                          data::DbError::client(0, std::string(common::kSinComponenteImpresion)));
    return;
  }
  grid("VsFlexContab").setCols(9);
  grid("VSFPago").setCols(8);
  keepAlive_.start(2000);
  pwdCajon_ = 'N';
  text("TxtProducto").setFocus();
}

bool MNUPOS::LEER_CONEXION() {
  ConexionPos c = leerConexionPos(std::filesystem::current_path() / kArchivoConexionPos);
  if (c.estado == ConexionPos::Estado::SinArchivo) {
    forms::msgBox(c.mensaje, "");
    cerrar();
    return false;
  }
  if (c.estado != ConexionPos::Estado::Leida) {
    forms::msgBox(c.mensaje, kTituloCaja, kCritical);
    cerrar();
    return false;
  }
  conexionAdo().texto = c.texto;
  servidor_ = c.registro.servidor;
  linkageCaja().caja = c.caja;
  text("TxtCaja").setText(linkageCaja().caja.trimmed());
  return true;
}

bool MNUPOS::CONECTAR_USUARIO() {
  // The file's account may only log in: the sale goes on under the user's
  // own account, which the server checked with the typed password.
  paso_ = "Conecta al Servidor";
  try {
    auto texto = data::parseConnectionText(conexionAdo().texto.trimmed());
    texto.user = linkageBd().usuario.trimmed();
    texto.password = linkageBd().clave.trimmed();
    const std::string usuario = data::formatConnectionText(texto);
    // Cut, the text would name another account: refused whole.
    if (records::Text<200>(usuario).trimmed() != usuario) {
      forms::msgBox(
          "La conexión con este usuario pasa de 200 caracteres y no puede usarse. Consulte al "
          "Administrador del sistema",
          kTituloCaja, kCritical);
      cerrar();
      return false;
    }
    conexion_.close();
    conexion_.open(usuario);
    conexionAdo().texto = usuario;
  } catch (const data::DbError& e) {
    return fallaDatos(paso_, e);
  }
  return true;
}

void MNUPOS::SACAR_DATOS_EMPRESA() {
  paso_ = "mae_cajapos";
  try {
    data::Recordset rs(conexion_,
                       "SELECT mae_cajapos.empresa, vempresas.nombre, vempresas.nit, "
                       "vempresas.dv, vempresas.tipo, mae_cajapos.caja_descripcion, "
                       "mae_cajapos.caja_dir, mae_cajapos.caja_tel, ref_municipios.mun_nombre, "
                       "mae_cajapos.caja_ter, mae_cajapos.caja_zon, mae_cajapos.caja_bod, "
                       "mae_cajapos.caja_fac FROM mae_cajapos LEFT OUTER JOIN vempresas "
                       "ON mae_cajapos.empresa = vempresas.cod LEFT OUTER JOIN ref_municipios "
                       "ON mae_cajapos.caja_depto = ref_municipios.mun_departamento AND "
                       "mae_cajapos.caja_mun = ref_municipios.mun_codigo WHERE id = ?",
                       {linkageCaja().caja.trimmed()});
    if (rs.eof()) {
      forms::msgBox(kCajaNoExiste, kTituloCaja, kCritical);
      return cerrar();
    }
    auto& empresa = linkageEmpresa();
    empresa.codigo = columnaNombrada(rs, paso_, "empresa").int64();
    empresa.tipo = columnaNombrada(rs, paso_, "tipo").str();
    empresa.nombre = columnaNombrada(rs, paso_, "nombre").str();
    empresa.texto.clear();
  } catch (const data::DbError& e) {
    fallaDatos(paso_, e);
  }
}

bool MNUPOS::TOMAR_CAJA(bool alIniciar) {
  const std::string caja = linkageCaja().caja.trimmed();
  // The register's lock holds on its own connection, renewed while this
  // screen is open; after a reconnection it is this terminal's still unless
  // another took it while this one could not renew.
  try {
    if (!bloqueoCaja_ || bloqueoCaja_->name() != "pos|" + caja) bloqueoCaja_.emplace("pos|" + caja);
    cajaTomada_ = bloqueoCaja_->take(conexion_, alIniciar ? 0 : kEsperaCajaSegundos);
  } catch (const data::DbError& e) {
    // Without its lock the register does not open.
    common::reportDbError("Bloquea Caja", e);
    if (alIniciar) cerrar();
    return false;
  }
  if (cajaTomada_) return true;
  const std::string mensaje =
      alIniciar ? "La caja " + caja +
                      " ya está abierta en otro equipo. Ciérrela allí antes de abrirla aquí, o "
                      "consulte al Administrador del sistema"
                : "La caja " + caja +
                      " se abrió en otro equipo mientras se recuperaba la conexión. Termine la "
                      "venta y cierre el programa en uno de los dos equipos";
  forms::msgBox(mensaje, kTituloCaja, kCritical);
  if (alIniciar) cerrar();
  return false;
}

void MNUPOS::VALIDAR_PERMISOS() {
  auto& copia = lkCopia();
  copia.permiso_tipo = 1;
  if (linkageUsuario().tipo != "U") return;
  records::Text<1> respuesta;
  respuesta = "0";
  common::VALPERMISO(conexionAdo().texto, linkageEmpresa().codigo, linkageUsuario().usuario,
                     records::Text<3>("op"), records::Text<2>("cp"), records::Text<1>("1"),
                     records::Text<5>("POS"), respuesta);
  if (respuesta == "0") button("CMD-COPIA").setEnabled(false);
  respuesta = "0";
  common::VALPERMISO(conexionAdo().texto, linkageEmpresa().codigo, linkageUsuario().usuario,
                     records::Text<3>("op"), records::Text<2>("cp"), records::Text<1>("2"),
                     records::Text<5>("POS"), respuesta);
  copia.permiso_tipo = respuesta == "1" ? 1 : 0;
}

bool MNUPOS::BORRAR_TEMPORALES() {
  // Only this register's sale of this company: the other captures of the
  // company, and other registers' sales, are not this terminal's.
  paso_ = "Borra Temporales";
  try {
    conexion_.execute(
        "DELETE FROM tmp_cabeza WHERE tmp_empresa = ? AND tmp_modulo = 'pos' AND tmp_conc = ?",
        {static_cast<long long>(linkageEmpresa().codigo.value()), linkageCaja().caja.trimmed()});
    return true;
  } catch (const data::DbError& e) {
    return fallaDatos(paso_, e);
  }
}

void MNUPOS::SACAR_DATOS_CAJA() {
  paso_ = "mae_cajapos";
  try {
    data::Recordset rs(
        conexion_,
        "SELECT mae_cajapos.caja_descripcion, mae_cajapos.caja_dir, mae_cajapos.caja_tel, "
        "mae_cajapos.caja_depto, mae_cajapos.caja_mun, mae_cajapos.caja_ter, "
        "mae_cajapos.caja_zon, mae_cajapos.caja_bod, "
        "mae_cajapos.caja_fac, vterceros.TER_NOMBRE, mae_zonas.sucursal, mae_zonas.centro, "
        "mae_cajapos.caja_cta_efectivo, mae_cajapos.caja_cta_tdeb, mae_cajapos.caja_cta_tcre, "
        "mae_cajapos.caja_cta_bonos, mae_cajapos.caja_cta_chq, mae_cajapos.caja_cta_cdto, "
        "mae_cajapos.caja_cta_separa, mae_cajapos.caja_nom_impresora, "
        "mae_cajapos.caja_com_abrecaja, mae_cajapos.caja_comx FROM mae_cajapos "
        "LEFT OUTER JOIN vterceros ON mae_cajapos.caja_ter = vterceros.TER_NIT "
        "LEFT OUTER JOIN mae_zonas ON mae_zonas.empresa = mae_cajapos.empresa "
        "AND mae_zonas.cod = mae_cajapos.caja_zon "
        "WHERE mae_cajapos.empresa = ? AND id = ?",
        {static_cast<long long>(linkageEmpresa().codigo.value()), linkageCaja().caja.trimmed()});
    if (rs.eof()) {
      forms::msgBox(kCajaNoExiste, kTituloCaja, kCritical);
      return cerrar();
    }
    // A customer or zone missing from their masters leaves their values blank.
    auto textoDe = [&](const char* columna) {
      paso_ = columna;
      return rs[columna].isNull() ? std::string() : rs[columna].str();
    };
    auto numeroDe = [&](const char* columna) {
      paso_ = columna;
      return rs[columna].isNull() ? 0LL : rs[columna].int64();
    };
    caja_.fac = textoDe("caja_fac");
    caja_.ter = numeroDe("caja_ter");
    caja_.nombre_ter = textoDe("TER_NOMBRE");
    caja_.zon = textoDe("caja_zon");
    caja_.bod = numeroDe("caja_bod");
    caja_.sucursal = textoDe("sucursal");
    caja_.centro = textoDe("centro");
    caja_.cta_efectivo = textoDe("caja_cta_efectivo");
    caja_.cta_tdeb = textoDe("caja_cta_tdeb");
    caja_.cta_tcre = textoDe("caja_cta_tcre");
    caja_.cta_bonos = textoDe("caja_cta_bonos");
    caja_.cta_chq = textoDe("caja_cta_chq");
    caja_.cta_cdto = textoDe("caja_cta_cdto");
    caja_.cta_separa = textoDe("caja_cta_separa");
    caja_.nom_impresora = textoDe("caja_nom_impresora");
    caja_.com_abrecaja = textoDe("caja_com_abrecaja");
    caja_.comx = numeroDe("caja_comx");
  } catch (const data::DbError& e) {
    if (!fallaDatos(paso_, e)) return;
  }
  text("cbocom").setText(caja_.fac.trimmed());
  tipoFactura_ = caja_.fac;
  clienteVenta_ = static_cast<long long>(caja_.ter.value() % 100000000000000ULL);
  text("txtidcliente").setText(std::to_string(clienteVenta_));
  text("TxtCliente").setText(caja_.nombre_ter.trimmed());
  text("txtzon").setText(caja_.zon.trimmed());
  text("txtbod").setText(std::to_string(caja_.bod.value()));
  text("txtven").setText(std::to_string(linkageUsuario().nit.value()));
  fechaTrabajo_ = std::stoull("0" + text("TxtFecha").text());
}

void MNUPOS::SACAR_BASE_CAJA() {
  const std::string d = fechaTrabajo_.str();
  const std::string fecha = d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2);
  const long long empresa = static_cast<long long>(linkageEmpresa().codigo.value());
  const std::string caja = linkageCaja().caja.trimmed();
  paso_ = "movpos_base";
  try {
    {
      data::Recordset rs(conexion_,
                         "SELECT base_valor FROM movpos_base WHERE empresa = ? AND caja = ? AND "
                         "base_fecha = ?",
                         {empresa, caja, fecha});
      if (!rs.eof()) {
        lkBaseCaja().valor = columnaNombrada(rs, paso_, "base_valor").decimal();
        return;
      }
    }
    call("FRMBASEDIA");
    const Decimal base = lkBaseCaja().valor.value();
    if (base <= Decimal()) return;
    paso_ = "movpos_base";
    // Kept if another start stored the day's base in between: one per day,
    // or the cash closing would count it twice. The other columns take their
    // defaults; who stored it and when is the audit's, from the server.
    conexion_.execute(
        "INSERT INTO movpos_base (empresa, caja, base_fecha, base_valor) VALUES (?, ?, ?, ?) "
        "ON DUPLICATE KEY UPDATE id = id",
        {empresa, caja, fecha, base});
  } catch (const data::DbError& e) {
    fallaDatos(paso_, e);
  }
}

bool MNUPOS::MANTENER_CONEXION() {
  paso_ = "KeepAlive";
  try {
    data::Recordset rs(conexion_, "CALL sp_keepalive_pos();");
    leerKeepAlive(rs);
    return true;
  } catch (const data::DbError& e) {
    return fallaDatos(paso_, e);
  }
}

void MNUPOS::leerKeepAlive(data::Recordset& rs) {
  if (rs.eof()) return;
  ahora_ = records::Text<19>(rs["ahora"].str()).str();
  std::string digitos;
  for (char ch : rs["fecha_hoy"].str())
    if (ch >= '0' && ch <= '9') digitos += ch;
  if (digitos.size() == 8) text("TxtFecha").setText(digitos);
  text("TxtFechaHoy").setText(records::Text<30>(rs["msk_hoy"].str()).trimmed());
}

void MNUPOS::INICIALIZAR_FORMULARIO() {
  venta_ = VentaPos{};
  grid("TABMOV").setRows(1);
  grid("VSFPago").setRows(1);
  grid("VsFlexContab").setRows(1);
  // The net subtotal keeps the last sale's until the next totalling.
  for (const char* nombre : {"TxtNomProducto", "TxtPoleValorU", "TxtPoleCanti", "TXTSUBTOT",
                             "TXTTOTDESC", "TXTTOTIVA", "TxtTOTAL", "TxtTotalRec"})
    text(nombre).setText("");
  text("TXTPOLEDIS").setText("0");
  text("TxtCantidad").setText("1");
  lkEfectivo().valor = 0;
  lkTarjeta().valor = 0;
  if (!BORRAR_TEMPORALES()) {
    // What was cleared stays cleared. On a screen left open the next product
    // still starts a new capture: the old one's rows were not deleted, and
    // lines joining a sale already stored would be found stored with it.
    if (cargado_ == 'S') text("TxtTmpId").setText("0");
    return;
  }
  text("TxtTmpId").setText("0");
  text("TxtProducto").setFocus();
  pwdCajon_ = 'N';
  button("CMD-TOTALFAC").setEnabled(true);
}

}  // namespace teskal::pos

// The invoice written in one transaction: nothing of it stays when any step
// fails, and a retry stores it once.
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "common/imprimir_documento.h"
#include "common/origenes.h"
#include "common/sales_dialog_records.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/server_clock.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/objects/object.h"
#include "sales/documento/documento_venta_grabar.h"
#include "sales/documento/documento_venta_grabar_pasos.h"

namespace teskal::sales::grabar {
namespace {

using common::ComprobanteRechazado;

using common::textoFecha;

using common::primeros;

struct Escritura {
  data::Connection& conn;
  const Factura& f;
  std::string& contexto;
  int ano;
  std::string sello;  // the server's time stamp of every audit column
  std::string hora;   // Colombian legal time (-05:00 all year), as the electronic invoice states it
  FacturaGrabada g;

  std::string tabla(const char* prefijo) const { return data::yearTable(prefijo, ano); }

  void capturaVigente() {
    contexto = "LEER-TMP-CABEZA";
    data::Recordset rs(conn, "SELECT tmp_id FROM tmp_cabeza WHERE tmp_id = ? FOR UPDATE",
                       {f.tmpId});
    if (rs.eof()) throw ComprobanteRechazado("La captura ya fue grabada o eliminada");
  }

  void numerar(data::Transaction& tx) {
    contexto = "SACAR-CONFIG-COMPROB";
    conn.execute(
        "UPDATE mae_comprobantes SET com_fe_envio = com_fe_envio + 1 WHERE empresa = ? AND "
        "com_cod = ?",
        {f.empresa, f.tipo});
    g.numero = f.numero;
    if (f.numerar) {
      contexto = "NUMERAR-FACTURA";
      g.numero = common::siguienteNumero(tx, f.empresa, f.tipo);
    }
    if (const std::string no = revisarNumero(conn, f, g.numero); !no.empty())
      throw ComprobanteRechazado(no);
  }

  void cabeza() {
    contexto = "ESCRIBIR-CABEZA";
    conn.execute(
        "INSERT INTO " + tabla("movinv_cab_") +
            " (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_nit_suc, cab_comenta, "
            "cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven, cab_suc, cab_cen, cab_proy, cab_zon, "
            "cab_ven, cab_odc, cab_odc_fec, cab_leg_tip, cab_leg_num, cab_elaboro, cab_reviso, "
            "cab_aprobo, cab_banco_recaudo, cab_forma_pago, crea_fecha, modif_fecha, "
            "crea_usuario, modif_usuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '', ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {f.empresa,
         f.tipo,
         g.numero,
         textoFecha(f.fecha),
         hora,
         f.nit,
         f.nitSuc,
         f.concepto,
         textoFecha(f.fecha),
         f.suc,
         f.cen,
         f.proy,
         f.zon,
         f.vendedor,
         primeros(f.odc, 20),
         f.odcFec,
         f.legTip,
         f.legNum,
         f.elaboro,
         f.reviso,
         f.aprobo,
         primeros(f.banco, 50),
         f.formaPago,
         sello,
         sello,
         f.usuario,
         f.usuario});
    g.cabId = static_cast<std::uint32_t>(conn.lastIdentity());
  }

  void pagos() {
    contexto = "ESCRIBIR-FORMA-DEPAG";
    std::vector<data::Value> filas;
    for (const Pago& p : f.pagos)
      for (data::Value v : {data::Value(g.cabId), data::Value(p.forma), data::Value(p.cuenta),
                            data::Value(p.tipo), data::Value(p.dias), data::Value(p.valor),
                            data::Value(p.descr), data::Value(textoFecha(p.vence))})
        filas.push_back(std::move(v));
    if (filas.empty()) return;
    conn.insertRows(tabla("movinv_fpg_"),
                    {"cab_id", "fpg_fpago", "fpg_puc", "fpg_tipo", "fpg_dias", "fpg_valor",
                     "fpg_descr", "fpg_fecchq"},
                    filas);
  }

  void relacion() {
    contexto = "Inserta en movinv_re";
    conn.execute(
        "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac, fac_fec, "
        "fac_zona, fac_vendedor, fac_suc, fac_cen, fac_proy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)",
        {f.empresa, ano, g.cabId, f.tipo, g.numero, textoFecha(f.fecha), f.zon, f.vendedor, f.suc,
         f.cen, f.proy});
  }

  void detalles() {
    DestinoLineas d;
    d.empresa = f.empresa;
    d.ano = ano;
    d.cabId = g.cabId;
    d.tmpId = f.tmpId;
    d.usaKwx = f.usaKwx;
    d.anchoKwx = f.anchoKwx;
    escribirLineas(conn, d, f.lineas, contexto);
  }

  // The invoice's own control document: its number, or for instalment k
  // the number up to its first blank, "-" and k (its last two digits from 10).
  std::string numeroDocumento(const common::LineaComprobante& l) const {
    const std::string& marca = l.documento->numero;
    if (marca.empty()) return g.numero;
    if (marca.size() < 2 || marca[0] != '-' ||
        marca.find_first_not_of("0123456789", 1) != std::string::npos || marca.size() > 4)
      return marca;
    const int k = std::stoi(marca.substr(1));
    char cuota[8];
    std::snprintf(cuota, sizeof cuota, k < 10 ? "%d" : "%02d", k % 100);
    return (g.numero.substr(0, g.numero.find(' ')) + "-" + cuota).substr(0, 20);
  }

  void contabilizar(data::Transaction& tx) {
    contexto = "CONTABILIZAR-FACTURA";
    common::Comprobante c;
    c.empresa = f.empresa;
    c.origen = common::origen::kVentas;
    c.origenId = g.cabId;
    c.tipo = f.tipo;
    c.numero = g.numero;
    c.fecha = f.fecha;
    c.usuario = f.usuario;
    c.tercero = f.nit;
    c.concepto = f.concepto;
    c.elaboro = f.elaboro;
    c.reviso = f.reviso;
    c.aprobo = f.aprobo;
    c.lineas = f.asiento;
    for (auto& l : c.lineas)
      if (l.documento && l.documento->tipo == f.tipo) l.documento->numero = numeroDocumento(l);
    g.movId = grabarAsiento(tx, c).id;
  }

  void borrarTemporal() {
    contexto = "ELIMINAR-TEMPORAL";
    conn.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {f.tmpId});
  }
};

}  // namespace

FacturaGrabada escribirFactura(data::Connection& conn, const Factura& f, std::string& contexto,
                               const std::function<void(const char*)>& progreso) {
  const auto paso = [&](const char* texto) {
    if (progreso) progreso(texto);
  };
  FacturaGrabada hecha;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    Escritura e{conn, f, contexto, f.fecha / 10000, {}, {}, {}};
    const Sello ahora = selloDelServidor(conn);
    e.sello = ahora.momento;
    e.hora = ahora.hora;
    e.capturaVigente();
    e.numerar(tx);
    e.cabeza();
    paso("Guardando Formas de Pago");
    e.pagos();
    e.relacion();
    if (!f.entrega.vacia()) paso("Guardando datos de Entrega");
    escribirEntrega(conn, e.ano, e.g.cabId, f.entrega, contexto);
    if (f.paciente) {
      contexto = "ALMACENAR-DATOS-PACI";
      pasos::paciente(conn, f, e.g.cabId, e.g.numero);
    }
    paso("Guardando productos");
    e.detalles();
    paso("Contabilizando Factura");
    e.contabilizar(tx);
    contexto = "ACTUALIZAR-DETALLES-";
    pasos::legalizar(conn, f, e.g.cabId, e.g.numero);
    if (f.electronica.electronica)
      e.g.fe = fe::crearRegistro(conn, f.empresa, f.tipo, f.electronica.nitEmpresa, e.ano,
                                 e.g.cabId, contexto, paso);
    e.borrarTemporal();
    hecha = e.g;
  });
  return hecha;
}

Sello selloDelServidor(data::Connection& conn) {
  // Every session runs in legal time, so this is also what NOW() stamps.
  const std::tm t = data::horaLegalDelServidor(conn);
  char momento[24], hora[12];
  std::strftime(momento, sizeof momento, "%Y-%m-%d %H:%M:%S", &t);
  std::strftime(hora, sizeof hora, "%H:%M:%S", &t);
  return {momento, hora};
}

common::ComprobanteGrabado grabarAsiento(data::Transaction& tx, const common::Comprobante& c) {
  try {
    return common::grabarComprobante(tx, c);
  } catch (const common::PeriodoCerrado& e) {
    throw common::ComprobanteRechazado(std::string("PERIODO BLOQUEADO. ") + e.what());
  }
}

std::optional<Paciente> pacienteCapturado() {
  if (linkageEmpresa().tipo.trimmed() != "Quorvantis") return std::nullopt;
  const auto& d = lkQuorvantis().datos;
  const auto cifras = [&](std::size_t desde, std::size_t largo) {
    return static_cast<std::uint64_t>(std::strtoull(d.sub(desde, largo).c_str(), nullptr, 10));
  };
  Paciente p;
  p.eps = cifras(1, 16);
  p.clinica = cifras(17, 16);
  p.doctor = cifras(33, 16);
  p.paciente = cifras(49, 16);
  p.nombre = common::recortar(d.sub(65, 100));
  p.historia = common::recortar(d.sub(165, 30));
  p.cirugia = static_cast<int>(cifras(195, 8));
  if (!p.eps && !p.clinica && !p.doctor && !p.paciente && p.nombre.empty()) return std::nullopt;
  return p;
}

std::string archivoImpresionCotizacion(const std::string& tipo, const std::string& numero,
                                       int fecha, std::uint32_t cabId, std::string& falla) {
  falla.clear();
  records::Text<256> archivo;
  auto impresion = objects::create("PRINTKIT.CLSIMPDOC");
  if (!impresion) {
    falla = common::kSinComponenteImpresion;
    return {};
  }
  records::Text<5> tip(tipo);
  records::Text<18> num(numero);
  records::Digits<8> dia;
  dia = static_cast<unsigned>(fecha);
  records::Digits<11> id;
  id = cabId;
  try {
    impresion->invoke("IMPVENCOT", {conexionAdo().texto, linkageEmpresa().codigo, tip, num, dia,
                                    linkageLogoEmpresa(), id, archivo});
  } catch (const data::DbError& e) {
    falla = e.description();
  } catch (const std::exception& e) {
    falla = e.what();
  }
  return archivo.trimmed();
}

std::string archivoImpresionFactura(const char* modulo, const std::string& tipo,
                                    const std::string& numero, int fecha, std::uint32_t cabId,
                                    std::string& falla) {
  falla.clear();
  records::Text<256> archivo;
  if (auto impresion = objects::create("PRINTKIT.CLSIMPDOC"); !impresion) {
    falla = common::kSinComponenteImpresion;
  } else {
    records::Text<200> conexion(conexionAdo().texto.trimmed());
    records::Digits<9> empresa = linkageEmpresa().codigo;
    records::Text<5> mod(modulo), tip(tipo);
    records::Text<18> num(numero);
    records::Digits<8> dia;
    dia = static_cast<unsigned long long>(fecha);
    records::Text<512> logo = linkageLogoEmpresa().ruta;
    records::Digits<11> id;
    id = cabId;
    try {
      impresion->invoke("IMPVENFAC", {conexion, empresa, mod, tip, num, dia, logo, id, archivo});
    } catch (const std::exception& e) {
      falla = e.what();
    }
  }
  if (falla.empty() && archivo.isBlank()) falla = "El archivo de impresión quedó vacío";
  return falla.empty() ? archivo.trimmed() : std::string();
}

}  // namespace teskal::sales::grabar

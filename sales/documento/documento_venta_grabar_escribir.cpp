// The invoice written in one transaction: nothing of it stays when any step
// fails, and a retry stores it once.
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "common/comprobante/origenes.h"
#include "common/comprobante/token_grabacion.h"
#include "common/documento/captura_vigente.h"
#include "common/documento/documento_captura.h"
#include "common/documento/documento_inventario.h"
#include "common/records/sales_dialog_records.h"
#include "common/report/imprimir_documento.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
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
using common::sinBlancosFinales;

// What only an invoice does besides the kernel's document.
struct Facturas {
  data::Connection& conn;
  const Factura& f;
  std::string& contexto;
  int ano;
  FacturaGrabada g;
  // The sending counter as the numbering read it, before advancing it: the
  // auto-numbered travel invoice's files are named after it.
  std::optional<std::uint64_t> envio;

  void capturaVigente() { common::capturaVigente(conn, contexto, f.tmpId); }

  // The number before the header: the voucher's instalments are named
  // after it.
  void numerar(data::Transaction& tx) {
    contexto = "SACAR-CONFIG-COMPROB";
    if (!f.viajes) sacarConfigComprob();
    // The travel invoice's numbering is one step, its send counter's too.
    if (f.viajes && f.numerar) contexto = "SACAR-PROXIMO-COMPRO";
    // The travel invoice sends a typed number under no send number of its own;
    // its numbering step alone reads the type's print settings, so a type
    // numbered by hand goes with those the form holds.
    if (f.viajes && f.numerar) {
      data::Recordset rs(conn,
                         "SELECT com_use_kwx, com_kwx_ancho, com_fe_envio FROM mae_comprobantes "
                         "WHERE empresa = ? AND com_cod = ? FOR UPDATE",
                         {f.empresa, f.tipo});
      if (!rs.eof()) {
        g.config = ConfigComprobante{.usaKwx = rs["com_use_kwx"].int64() == 1,
                                     .anchoKwx = rs["com_kwx_ancho"].decimal()};
        envio = static_cast<std::uint64_t>(rs["com_fe_envio"].int64());
      }
    }
    if (f.viajes && f.numerar)
      conn.execute(
          "UPDATE mae_comprobantes SET com_fe_envio = com_fe_envio + 1 WHERE empresa = ? AND "
          "com_cod = ?",
          {f.empresa, f.tipo});
    if (f.numerar && !f.viajes) contexto = "NUMERAR-FACTURA";
    g.numero = numeroFactura(tx, f);
  }

  // The type's settings the rest of the save uses, each column named as it
  // is read, and its sending counter advanced; without the type's row the
  // settings stand and no counter moves.
  void sacarConfigComprob() {
    data::Recordset rs(conn,
                       "SELECT com_use_kwx, com_kwx_ancho, com_calcula_cambio, com_fe_lote "
                       "FROM mae_comprobantes WHERE empresa = ? AND com_cod = ? "
                       "FOR UPDATE",
                       {f.empresa, f.tipo});
    if (rs.eof()) return;
    ConfigComprobante c;
    contexto = "com_use_kwx";
    c.usaKwx = rs["com_use_kwx"].int64() == 1;
    contexto = "com_kwx_ancho";
    c.anchoKwx = rs["com_kwx_ancho"].decimal();
    contexto = "com_calcula_cambio";
    c.calculaCambio = rs["com_calcula_cambio"].int64() == 1;
    contexto = "com_fe_lote";
    c.lote = static_cast<int>(rs["com_fe_lote"].int64());
    g.config = c;
    // The counter is advanced under its column's name, the last one read.
    contexto = "com_fe_envio";
    conn.execute(
        "UPDATE mae_comprobantes SET com_fe_envio = com_fe_envio + 1 WHERE empresa = ? AND "
        "com_cod = ?",
        {f.empresa, f.tipo});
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

  // Header, payment rows, delivery row, its row of the registry of invoice
  // numbers, lines with their sale values, projects, serials and lots, and
  // the voucher (origin 'ven').
  common::Documento documento() const {
    common::Documento d = common::documentoDeCaptura(f);
    d.numero = g.numero;
    d.numeroLibre = false;
    // A blank number the counter at 0 gave: the kernel moves it to 1. A
    // blank one typed for a type numbered by hand is stored blank.
    d.numerar = f.cero == common::CeroDelContador::enBlanco && f.numerar && g.numero.empty();
    d.numeroEnBlanco = d.numerar || (!f.numerar && g.numero.empty());
    d.ctrlVence = f.fecha;
    // Its stamps and its lines' carry the date only, as the capture's day box
    // gives it.
    d.fechaSola = true;
    d.fechaSolaLineas = true;
    d.otros = {{"cab_nit_suc", f.nitSuc},      {"cab_zon", f.zon},
               {"cab_ven", f.vendedor},        {"cab_odc", primeros(f.odc, 20)},
               {"cab_odc_fec", f.odcFec},      {"cab_leg_tip", f.legTip},
               {"cab_leg_num", f.legNum},      {"cab_banco_recaudo", primeros(f.banco, 100)},
               {"cab_forma_pago", f.formaPago}};
    d.pasos = {.numero = "NUMERAR-FACTURA", .asiento = "CONTABILIZAR-FACTURA"};
    // The travel invoice's header row is one insert: its failure, and its
    // id's, are named by the last column the row sets.
    if (f.viajes) d.pasos.cabeza = "modif_usuario";
    d.pasos.lineas = f.pasos.lineas;
    d.token = f.token;
    // The payment forms, the invoice registry, the delivery and the patient data, in this order.
    d.laterales.push_back(filasPagos(f.pagos));
    d.laterales.push_back(filaRegistroFacturas(f, g.numero, "Inserta en movinv_re"));
    if (auto e = filasEntrega(f.entrega)) d.laterales.push_back(std::move(*e));
    if (auto p = pasos::filasPaciente(f)) d.laterales.push_back(std::move(*p));

    common::AsientoDocumento asiento{
        .origen = common::origen::kVentas, .tercero = f.nit, .concepto = f.concepto};
    asiento.lineas = f.asiento;
    for (auto& l : asiento.lineas)
      if (l.documento && l.documento->tipo == f.tipo) l.documento->numero = numeroDocumento(l);
    d.asiento = std::move(asiento);
    return d;
  }

  DestinoLineas destino() const {
    return {.empresa = f.empresa,
            .ano = ano,
            .tmpId = f.tmpId,
            .loteSinSigno = true,  // positive while the line's quantity is negative
            .usaKwx = g.config ? g.config->usaKwx : f.usaKwx,
            .anchoKwx = g.config ? g.config->anchoKwx : f.anchoKwx,
            .grupo = f.legaliza.grupo,
            .grupoAnterior = f.legaliza.grupoAnterior,
            .columnas = f.viajes ? kColumnasFacturaViajes : kColumnasFactura,
            .pasos = f.pasos};
  }

  void grabar(data::Transaction& tx, const std::function<void(const char*)>& paso) {
    common::Documento d = documento();
    const common::DocumentoGrabado h = grabarFacturaConLineas(tx, destino(), f.lineas, d, contexto,
                                                              [&] { paso("Guardando productos"); });
    paso("Contabilizando Factura");
    g.cabId = h.cabId;
    g.movId = h.movId;
  }
};

// One call writes the header, the side rows, the lines and the voucher, so
// the texts shown before it do not tell where it failed: a failure leaves
// the text of the step it came at (a step without a text of its own, the
// one before it).
const char* textoDelPasoFallido(const std::string& contexto, const Factura& f) {
  if (contexto == "ESCRIBIR-CABEZA" || contexto == "NUMERAR-FACTURA" ||
      contexto == "SACAR-CONFIG-COMPROB")
    return "Guardando encabezado factura";
  // The travel invoice writes its relation with the header; the invoice's
  // has no text of its own and leaves the payments'.
  if (contexto == "Inserta en movinv_re")
    return f.viajes ? "Guardando encabezado factura" : "Guardando Formas de Pago";
  // The payment and delivery rows name their columns and their store.
  if (contexto == "ESCRIBIR-FORMA-DEPAG" || contexto == "Update-FPAGO" ||
      contexto.starts_with("fpg_"))
    return "Guardando Formas de Pago";
  if (contexto == "ESCRIBIR-ENTREGA" || contexto == "Update-Entrega" ||
      contexto.starts_with("ena_") || contexto == "ALMACENAR-DATOS-PACI")
    return f.entrega.vacia() ? "Guardando Formas de Pago" : "Guardando datos de Entrega";
  if (contexto == "CONTABILIZAR-FACTURA") return "Contabilizando Factura";
  return "Guardando productos";
}

}  // namespace

FacturaGrabada escribirFacturaEn(data::Transaction& tx, const Factura& f, std::string& contexto,
                                 const std::function<void(const char*)>& progreso) {
  const auto paso = [&](const char* texto) {
    if (progreso) progreso(texto);
  };
  data::Connection& conn = tx.connection();
  Facturas e{conn, f, contexto, f.fecha / 10000, {}, {}};
  e.capturaVigente();
  e.numerar(tx);
  paso("Guardando Formas de Pago");
  if (!f.entrega.vacia()) paso("Guardando datos de Entrega");
  try {
    e.grabar(tx, paso);
  } catch (const data::DbError&) {
    paso(textoDelPasoFallido(contexto, f));
    throw;
  }
  contexto = "ACTUALIZAR-DETALLES-";
  pasos::legalizar(conn, f, e.g.cabId, e.g.numero);
  // Without its type's row the save's batch setting is 0.
  std::optional<int> lote;
  if (!f.viajes) lote = e.g.config ? e.g.config->lote : 0;
  e.g.fe = cerrarFactura(conn, f, e.g.cabId, contexto, paso, e.envio, lote);
  return e.g;
}

void leerCliente(data::Connection& conn, Factura& f, const char* falta) {
  data::Recordset rs(conn,
                     "SELECT TER_NOMBRE, TER_AGENTE_RETENEDOR, TER_RF_NOTOPE, "
                     "TER_RESPONSABLE_ICA FROM vterceros WHERE TER_NIT = ?",
                     {f.nit});
  if (rs.eof() || f.nit == 0) throw ComprobanteRechazado(falta);
  f.nombreCliente = rs["TER_NOMBRE"].str();
  f.agente = static_cast<int>(rs["TER_AGENTE_RETENEDOR"].int64());
  f.sinTope = static_cast<int>(rs["TER_RF_NOTOPE"].int64());
  f.ica = static_cast<int>(rs["TER_RESPONSABLE_ICA"].int64());
}

std::string numeroFactura(data::Transaction& tx, const Factura& f) {
  const std::string numero = common::numerarDocumento(tx, f.empresa, f.tipo, f.numero, f.numerar,
                                                      false, f.fecha / 10000, f.cero, true);
  if (numero.empty() && f.numerar) return numero;  // the counter's blank
  if (const std::string no = revisarNumero(tx.connection(), f, numero); !no.empty())
    throw ComprobanteRechazado(no);
  return numero;
}

common::FilasLaterales filasPagos(const std::vector<Pago>& pagos) {
  common::FilasLaterales filas{
      .tabla = "movinv_fpg_YYYY", .paso = "ESCRIBIR-FORMA-DEPAG", .pasoFilas = "Update-FPAGO"};
  for (const Pago& p : pagos)
    filas.filas.push_back(
        {.campos = {{"fpg_fpago", p.forma},
                    {"fpg_puc", p.cuenta},
                    {"fpg_tipo", p.tipo},
                    {"fpg_dias", p.dias},
                    {"fpg_valor", p.valor},
                    {"fpg_descr", p.descr},
                    {"fpg_fecchq", textoFecha(p.venceFila != 0 ? p.venceFila : p.vence)}}});
  return filas;
}

common::FilasLaterales filaRegistroFacturas(const Factura& f, const std::string& numero,
                                            const char* paso) {
  return {.tabla = "movinv_rel_facturas",
          .paso = paso,
          // The texts go without their trailing blanks.
          .filas = {{.campos = {{"empresa", f.empresa},
                                {"tfac", sinBlancosFinales(f.tipo)},
                                {"nfac", sinBlancosFinales(numero)},
                                {"ffac", textoFecha(f.fecha)},
                                {"fac_zona", sinBlancosFinales(f.zon)},
                                {"fac_vendedor", f.vendedor},
                                {"fac_suc", sinBlancosFinales(f.suc)},
                                {"fac_cen", sinBlancosFinales(f.cen)},
                                {"fac_proy", sinBlancosFinales(f.proy)}}}}};
}

common::DocumentoGrabado grabarFacturaConLineas(data::Transaction& tx, const DestinoLineas& d,
                                                const std::vector<Linea>& lineas,
                                                common::Documento& doc, std::string& contexto,
                                                const std::function<void()>& antesDeGrabar) {
  data::Connection& conn = tx.connection();
  contexto = "ALMACENAR-DETALLE-IN";
  lineasDelDocumento(conn, d, lineas, doc, contexto);
  if (antesDeGrabar) antesDeGrabar();
  const common::DocumentoGrabado h = grabarDocumentoVenta(tx, doc, contexto);
  impuestosDeLineas(conn, d, h.cabId, lineas, h.lineas, contexto);
  return h;
}

fe::Registro cerrarFactura(data::Connection& conn, const Factura& f, std::uint32_t cabId,
                           std::string& contexto, const std::function<void(const char*)>& progreso,
                           std::optional<std::uint64_t> envio, std::optional<int> lote) {
  fe::Registro registro;
  if (f.electronica.electronica)
    registro = fe::crearRegistro(conn, f.empresa, f.tipo, f.electronica.nitEmpresa, f.fecha / 10000,
                                 cabId, contexto, progreso, fe::Documento::Factura,
                                 envio.value_or(0), f.viajes, envio.has_value(), lote);
  contexto = "ELIMINAR-TEMPORAL";
  conn.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {f.tmpId});
  return registro;
}

FacturaGrabada escribirFactura(data::Connection& conn, const Factura& f, std::string& contexto,
                               const std::function<void(const char*)>& progreso) {
  FacturaGrabada hecha;
  const auto trabajo = [&](data::Transaction& tx) {
    hecha = escribirFacturaEn(tx, f, contexto, progreso);
  };
  if (f.token.empty()) {
    data::runUnitOfWork(conn, trabajo);
    return hecha;
  }
  const common::GrabadoConToken t = common::grabarConToken(
      conn, {common::kTokenDocumento, f.empresa, f.fecha / 10000, f.token}, trabajo);
  common::tomarGrabacion(hecha, t);
  if (t.antes) hecha.numero = common::recortar(hecha.numero);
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

common::DocumentoGrabado grabarDocumentoVenta(data::Transaction& tx, const common::Documento& d,
                                              std::string& contexto) {
  try {
    return common::grabarDocumento(tx, d, contexto);
  } catch (const common::PeriodoCerrado& e) {
    throw common::ComprobanteRechazado(std::string("PERIODO BLOQUEADO. ") + e.what());
  }
}

std::optional<Paciente> pacienteCapturado() {
  if (linkageEmpresa().tipo.trimmed() != "Quorvantis") return std::nullopt;
  const auto& d = lkQuorvantis().datos;
  // The ids are signed (a loader writes -5 as "-000000000000005"); one of
  // zero or below is no id at all.
  const auto cifras = [&](std::size_t desde, std::size_t largo) {
    const long long n = std::strtoll(d.sub(desde, largo).c_str(), nullptr, 10);
    return n > 0 ? static_cast<std::uint64_t>(n) : std::uint64_t{0};
  };
  Paciente p;
  p.eps = cifras(1, 16);
  p.clinica = cifras(17, 16);
  p.doctor = cifras(33, 16);
  p.paciente = cifras(49, 16);
  // The name and history as the dialog left them, without the record's
  // padding.
  p.nombre = common::sinBlancosFinales(d.sub(65, 100));
  p.historia = common::sinBlancosFinales(d.sub(165, 30));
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
                                    common::Logo logo, std::string& falla) {
  falla.clear();
  records::Text<256> archivo;
  // The save makes its own print object, which opens its own connection.
  if (const auto impresion = objects::create("PRINTKIT.CLSIMPDOC"); !impresion) {
    falla = common::kSinComponenteImpresion;
  } else {
    records::Text<200> conexion(conexionAdo().texto.trimmed());
    records::Digits<9> empresa = linkageEmpresa().codigo;
    records::Text<5> mod(modulo), tip(tipo);
    records::Text<18> num(numero);
    records::Digits<8> dia;
    dia = static_cast<unsigned long long>(fecha);
    records::Digits<11> id;
    id = cabId;
    try {
      impresion->invoke("IMPVENFAC", {conexion, empresa, mod, tip, num, dia,
                                      common::argumentoLogo(logo), id, archivo});
    } catch (const std::exception& e) {
      falla = e.what();
    }
  }
  return falla.empty() ? archivo.trimmed() : std::string();
}

}  // namespace teskal::sales::grabar

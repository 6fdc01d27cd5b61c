// REPORTE-MOV-COMPROBANTES: the vouchers of a period with their lines, an
// optional second line per line, and each voucher's totals.
#include <algorithm>
#include <cstdint>
#include <functional>

#include "common/session/session_records.h"
#include "platform/forms/controls.h"
#include "platform/records/fields.h"
#include "platform/records/mask.h"
#include "reporting/contabilidad/auxiliares.h"
#include "reporting/contabilidad/comprobantes_movimiento.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/formato_informe.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
namespace {

bool blanco(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

struct Linea : MovimientoComprobante {
  bool segunda = false;
  std::string suc, sucNom, cen, cenNom, proy, proyNom, documento, base, banco;
};

// A master's name, or its error when the line's code is missing from it and
// the tree checks the masters.
// The flag telling a master lacks the code is asked for only then: the
// listing's own rows need not carry it.
std::string nombreOError(const data::Field& nombre, const std::function<data::Field()>& falta,
                         const FormaMovimiento& forma, const char* error, std::size_t ancho) {
  if (forma.errorEnMaestros && falta().int64() != 0) return enAncho(error, ancho);
  return nombre.str(ancho);
}

// A date as the tree prints it: year/month/day whatever the session's order,
// or as the session's order gives it (fechaInforme).
std::string fechaListado(const data::Field& fecha, const FormaMovimiento& forma) {
  if (!forma.fechaAnoMesDia) return fechaInforme(fecha);
  std::string s = fecha.str();  // the recordset reads year-month-day
  std::replace(s.begin(), s.end(), '-', '/');
  return s;
}

// A control document's or bank line's date, the voucher's when it has none
// and the tree asks for it.
std::string fechaOComprobante(const data::Field& fecha, const data::Field& comprobante,
                              const FormaMovimiento& forma) {
  return fechaListado(forma.fechaDelComprobante && fecha.isNull() ? comprobante : fecha, forma);
}

Linea leer(const data::Recordset& rs, PanelInformes& f, const FormaMovimiento& forma) {
  auto& metodo = camposInformes().metodoError;
  auto campo = [&](const char* nombre) {
    metodo = nombre;
    return rs[nombre];
  };
  Linea l;
  l.id = static_cast<std::uint64_t>(campo("id").int64());
  l.tipo = campo("mov_tipo").str(5);
  l.numero = campo("mov_num").str(18);
  l.fecha = fechaListado(campo("mov_fec"), forma);
  l.cuenta = campo("lmov_cta").str(20);
  l.nombreCuenta = campo("puc_nom").str(100);
  const bool auxiliar = campo("puc_ma").str(3) == "Aux";
  // An account the chart lacks keeps its error: it is no summary account.
  if (forma.errorEnMaestros && campo("sin_plan").int64() != 0)
    l.nombreCuenta = enAncho("*** Error en Cuenta ***", 100);
  else if (!auxiliar)
    l.nombreCuenta = enAncho("*** Cuenta Mayor **", 100);
  const bool pideTercero = campo("puc_ter").int64() == 1;
  const bool pideSucursal = campo("puc_suc").int64() == 1;
  const bool pideCentro = campo("puc_cen").int64() == 1;
  const bool pideProyecto = campo("puc_proy").int64() == 1;
  const std::int64_t tercero = campo("lmov_ter").int64();
  l.nombreTercero = nombreOError(
      campo("ter_nom"), [&] { return campo("sin_tercero"); }, forma, "*** Error en Tercero ***",
      100);
  l.concepto = campo("lmov_concepto").str(100);
  l.debito = campo("lmov_debito").decimal().abs();
  l.credito = campo("lmov_credito").decimal().abs();
  if (!pideTercero) {
    l.tercero = std::string(15, ' ');
    l.nombreTercero = std::string(100, ' ');
  } else if (tercero == 0) {
    l.tercero = std::string(15, ' ');
    l.nombreTercero = enAncho("*****", 100);
  } else {
    const std::string t = std::to_string(tercero % 1000000000000000LL);
    l.tercero = std::string(15 - t.size(), ' ') + t;
  }
  if (f.check("ChkLinea2Mov").value() != 1) return l;
  l.segunda = true;
  // Each dimension, only where the account asks for it when the tree says so.
  const auto dimension = [&](bool pide, const char* codigo, const char* nombre, const char* falta,
                             const char* error, std::string& c, std::string& n) {
    c = campo(codigo).str(5);
    n = nombreOError(
        campo(nombre), [&] { return campo(falta); }, forma, error, 30);
    if (forma.dimensionesDeCuenta && !pide) {
      c = std::string(5, ' ');
      n = std::string(30, ' ');
    }
  };
  dimension(pideSucursal, "lmov_suc", "suc_nom", "sin_sucursal", "*** Error en Sucursal ***", l.suc,
            l.sucNom);
  dimension(pideCentro, "lmov_cen", "cen_nom", "sin_centro", "*** Error en Centro de C ***", l.cen,
            l.cenNom);
  dimension(pideProyecto, "lmov_proy", "proy_nom", "sin_proyecto", "*** Error en proyecto ***",
            l.proy, l.proyNom);
  l.documento = std::string(37, ' ');
  if (campo("puc_doc").int64() != 0) {
    l.documento = campo("ldoc_tipdoc").str(6) + campo("ldoc_num").str(21);
    l.documento += fechaOComprobante(campo("ldoc_vence"), rs["mov_fec"], forma);
  }
  l.base = std::string(26, ' ');
  if (campo("puc_bp").int64() != 0) {
    l.base = std::string(1, ' ');
    l.base += records::formatMask(campo("lbas_base").decimal(), "ZZZ,ZZZ,ZZZ,ZZ9.99");
    l.base += records::formatMask(campo("lbas_por").decimal(), "ZZ9.999");
  }
  l.banco = std::string(37, ' ');
  if (campo("puc_tipo_banco").int64() != 0) {
    l.banco = campo("lbco_tipo").str(6) + campo("lbco_num").str(21);
    l.banco += fechaOComprobante(campo("lbco_fec"), rs["mov_fec"], forma);
  }
  return l;
}

}  // namespace

bool reporteMovComprobantes(PanelInformes& f, const FormaMovimiento& forma) {
  const MarcoMovimiento& marco = marcoMovimiento("REPORTE-MOV-COMPROBANTES");
  const PeriodoInforme periodo = leerPeriodo(f);
  const std::string tipoTexto = enAncho(f.combo("CboTipoCom").text(), 120);
  const std::string tipo = enAncho(tipoTexto, 5);
  const std::string cierre = forma.conCierre || f.check("ChkCierre").value() != 0 ? "S" : "N";
  auto& campos = camposInformes();

  return ejecutarInforme(f, informeMovimiento(marco), [&](ArchivoInforme& a) -> std::size_t {
    campos.metodoError = "OpenRS";
    data::Recordset rs;
    // TeskalERP's call carries its five arguments; the point of sale's form
    // of the listing adds the annulled vouchers and the order by account.
    if (forma.anulados || forma.porCuenta)
      rs.openForwardOnly(f.conexion(), "call sp_reporte_ctbcomprobantesmov_pv(?, ?, ?, ?, ?, ?, ?)",
                         {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_, tipo,
                          cierre, forma.anulados ? "S" : "N", forma.porCuenta ? "S" : "N"});
    else
      rs.openForwardOnly(
          f.conexion(), "call sp_reporte_ctbcomprobantesmov(?, ?, ?, ?, ?)",
          {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_, tipo, cierre});
    rs.setDateOrder(forma.fechaAnoMesDia
                        ? data::DateOrder::AMD
                        : data::dateOrderFrom(linkageFormatoFec().orden.trimmed()));
    if (rs.eof()) return 0;
    DatosEncabezado datos;
    datos.tipoComprobante = tipoTexto;
    escribirEncabezado(a, marco, periodo, datos, forma.registroNit);
    std::uint64_t previo = 0;
    // The totals hold 16 integer digits: a sum past them keeps its lower 16,
    // and the difference is told from what they hold.
    records::Num<18, 2> debitos, creditos;
    std::size_t filas = 0;
    auto totales = [&] { a.escribir(registroTotalComprobante(debitos.value(), creditos.value())); };
    Linea l = leer(rs, f, forma);
    while (true) {
      if (l.id != previo) {
        a.escribir(registroCabeceraComprobante(l));
        debitos.clear();
        creditos.clear();
        previo = l.id;
      }
      debitos = debitos.value() + l.debito;
      creditos = creditos.value() + l.credito;
      a.escribir(registroLineaComprobante(l));
      if (l.segunda && f.check("ChkLinea2Mov").value() == 1 &&
          !blanco(l.suc + l.sucNom + l.cen + l.cenNom + l.proy + l.proyNom + l.documento + l.base +
                  l.banco))
        a.escribir(RegistroInforme()
                       .agregar("|linmov2|")
                       .agregar(l.suc)
                       .agregar("|")
                       .agregar(l.sucNom)
                       .agregar("|")
                       .agregar(l.cen)
                       .agregar("|")
                       .agregar(l.cenNom)
                       .agregar("|")
                       .agregar(l.proy)
                       .agregar("|")
                       .agregar(l.proyNom)
                       .agregar("|")
                       .agregar(l.documento)
                       .agregar("|")
                       .agregar(l.base)
                       .agregar("|")
                       .agregar(l.banco)
                       .agregar("|"));
      ++filas;
      filaSiguiente(rs);
      if (rs.eof()) {
        totales();
        break;
      }
      campos.metodoError = "id";
      if (static_cast<std::uint64_t>(rs["id"].int64()) != previo) totales();
      l = leer(rs, f, forma);
    }
    return filas;
  });
}

}  // namespace teskal::reporting

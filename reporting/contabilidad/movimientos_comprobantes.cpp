// REPORTE-MOV-COMPROBANTES: the vouchers of a period with their lines, an
// optional second line per line, and each voucher's totals.
#include <cstdint>

#include "common/session_records.h"
#include "platform/forms/controls.h"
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

Linea leer(const data::Recordset& rs, PanelInformes& f) {
  auto& metodo = camposInformes().metodoError;
  auto campo = [&](const char* nombre) {
    metodo = nombre;
    return rs[nombre];
  };
  Linea l;
  l.id = static_cast<std::uint64_t>(campo("id").int64());
  l.tipo = campo("mov_tipo").str(5);
  l.numero = campo("mov_num").str(18);
  l.fecha = fechaInforme(campo("mov_fec"));
  l.cuenta = campo("lmov_cta").str(20);
  l.nombreCuenta = campo("puc_nom").str(100);
  if (campo("puc_ma").str(3) != "Aux") l.nombreCuenta = enAncho("*** Cuenta Mayor **", 100);
  const bool pideTercero = campo("puc_ter").int64() == 1;
  campo("puc_suc");
  campo("puc_cen");
  campo("puc_proy");
  const std::int64_t tercero = campo("lmov_ter").int64();
  l.nombreTercero = campo("ter_nom").str(100);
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
  l.suc = campo("lmov_suc").str(5);
  l.sucNom = campo("suc_nom").str(30);
  l.cen = campo("lmov_cen").str(5);
  l.cenNom = campo("cen_nom").str(30);
  l.proy = campo("lmov_proy").str(5);
  l.proyNom = campo("proy_nom").str(30);
  l.documento = std::string(37, ' ');
  if (campo("puc_doc").int64() != 0) {
    l.documento = campo("ldoc_tipdoc").str(6) + campo("ldoc_num").str(21);
    l.documento += fechaInforme(campo("ldoc_vence"));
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
    l.banco += fechaInforme(campo("lbco_fec"));
  }
  return l;
}

}  // namespace

bool reporteMovComprobantes(PanelInformes& f) {
  const MarcoMovimiento& marco = marcoMovimiento("REPORTE-MOV-COMPROBANTES");
  const PeriodoInforme periodo = leerPeriodo(f);
  const std::string tipoTexto = enAncho(f.combo("CboTipoCom").text(), 120);
  const std::string tipo = enAncho(tipoTexto, 5);
  const std::string cierre = f.check("ChkCierre").value() == 0 ? "N" : "S";
  auto& campos = camposInformes();

  return ejecutarInforme(f, informeMovimiento(marco), [&](ArchivoInforme& a) -> std::size_t {
    campos.metodoError = "OpenRS";
    data::Recordset rs;
    rs.openForwardOnly(
        f.conexion(), "call sp_reporte_ctbcomprobantesmov(?, ?, ?, ?, ?)",
        {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_, tipo, cierre});
    rs.setDateOrder(data::dateOrderFrom(linkageFormatoFec().orden.trimmed()));
    if (rs.eof()) return 0;
    DatosEncabezado datos;
    datos.tipoComprobante = tipoTexto;
    escribirEncabezado(a, marco, periodo, datos);
    std::uint64_t previo = 0;
    Decimal debitos, creditos;
    std::size_t filas = 0;
    auto totales = [&] { a.escribir(registroTotalComprobante(debitos, creditos)); };
    Linea l = leer(rs, f);
    while (true) {
      if (l.id != previo) {
        a.escribir(registroCabeceraComprobante(l));
        debitos = creditos = Decimal();
        previo = l.id;
      }
      debitos += l.debito;
      creditos += l.credito;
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
      rs.moveNext();
      if (rs.eof()) {
        totales();
        break;
      }
      campos.metodoError = "id";
      if (static_cast<std::uint64_t>(rs["id"].int64()) != previo) totales();
      l = leer(rs, f);
    }
    return filas;
  });
}

}  // namespace teskal::reporting

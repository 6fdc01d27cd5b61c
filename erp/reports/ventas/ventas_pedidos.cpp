// The order listings: the summary, one line per order with its figures
// (VENPEDRES), and the detail by product, one line per order line
// (VENPEDPROD). Their routines answer typed columns; the reports lay them
// out in fixed places.
#include "common/session_records.h"
#include "erp/reports/frmreportes.h"
#include "erp/reports/listas_panel.h"
#include "erp/reports/movimientos/movimientos.h"
#include "erp/reports/tesoreria/tesoreria.h"
#include "erp/reports/ventas/ventas.h"
#include "platform/forms/controls.h"

namespace teskal::erp::reports {

bool reporteVenPedidosRes(FrmReportes& f) {
  const PeriodoInforme periodo = leerPeriodo(f);
  const std::string tipo = entrada::campo(f.combo("CboTipoCom").text(), 1, 5);
  const std::uint64_t vendedor = vendedorDelPanel(f.combo("CboVen").text());
  const std::string clientes = clientesDelPanel(f.text("TxtTer").text());
  // The state the panel kept from CboEstado since the title was chosen.
  const std::string estado = camposInformes().estadoPedido.trimmed();
  const CorridaVentas corrida{
      "VENPEDRES",
      "call sp_reporte_ped_resumido(?, ?, ?, ?, ?, rtrim(?), rtrim(?))",
      // The clause keeps its trailing blank, as the routine always received it.
      {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_, clientes + " ", vendedor,
       enMinusculas(tipo), enMinusculas(estado)},
      Encabezado::A,
      periodo.inicial,
      periodo.final_};
  return correrVentas(f, corrida, [](ArchivoInforme& a, const data::Recordset& rs) {
    auto texto = [&](const char* c, std::size_t n) { return columnaVentas(rs, c).str(n); };
    auto monto = [&](const char* c) { return columnaVentas(rs, c).decimal(); };
    RegistroInforme r;
    r.agregar("|detalle|").agregar(texto("tmp_tip", 5)).agregar("|");
    r.agregar(texto("tmp_num", 18)).agregar("|");
    r.agregar(texto("tmp_fec", 10)).agregar("|");
    r.agregar(texto("tmp_fecent", 10)).agregar("|");
    r.agregar(texto("tmp_est", 10)).agregar("|");
    r.agregar(texto("tmp_rem", 25)).agregar("|");
    r.agregar(texto("tmp_fac", 25)).agregar("|");
    monto("tmp_nitcli");  // read, not printed: the routine must answer it
    const std::string cliente = texto("tmp_nomcli", 100);
    monto("tmp_nitven");
    texto("tmp_nomven", 100);
    const std::string entrega = texto("tmp_ena_emp", 100);
    r.agregar(cliente, 30).agregar("|").agregar(entrega, 30).agregar("|");
    for (const char* c : {"tmp_subtot", "tmp_valiva", "tmp_valico", "tmp_totped"})
      r.agregar(montoPedido(monto(c))).agregar("|");
    a.escribir(r);
  });
}

bool reporteVenPedidos1(FrmReportes& f) {
  const PeriodoInforme periodo = leerPeriodo(f);
  // Sent as built: the codes reach the routine as the lists show them.
  const std::string tipo = entrada::campo(f.combo("CboTipoCom").text(), 1, 5);
  const std::string familia = entrada::campo(f.combo("CboFam").text(), 1, 20);
  const CorridaVentas corrida{
      "VENPEDPROD",
      "call sp_reporte_ped_detallado(?, ?, ?, rtrim(?), rtrim(?))",
      {linkageEmpresa().codigo.value(), periodo.inicial, periodo.final_, familia, tipo},
      Encabezado::B,
      periodo.inicial,
      periodo.final_};
  return correrVentas(f, corrida, [](ArchivoInforme& a, const data::Recordset& rs) {
    auto texto = [&](const char* c, std::size_t n) { return columnaVentas(rs, c).str(n); };
    auto monto = [&](const char* c) { return columnaVentas(rs, c).decimal(); };
    RegistroInforme r;
    r.agregar("|detalle|").agregar(texto("tmp_tip", 5)).agregar("|");
    r.agregar(texto("tmp_num", 18)).agregar("|");
    r.agregar(texto("tmp_fec", 10)).agregar("|");
    r.agregar(texto("tmp_est", 10)).agregar("|");
    r.agregar(texto("tmp_cod", 20)).agregar("|");
    r.agregar(texto("tmp_nom", 100), 50).agregar("|");
    r.agregar(unidadesPedido(monto("tmp_uni"))).agregar("|");
    r.agregar(valorPedido(monto("tmp_pes"))).agregar("|");
    r.agregar(valorPedido(monto("tmp_can"))).agregar("|");
    r.agregar(valorPedido(monto("tmp_vru"))).agregar("|");
    r.agregar(totalPedido(monto("tmp_vrt"))).agregar("|");
    a.escribir(r);
  });
}

}  // namespace teskal::erp::reports

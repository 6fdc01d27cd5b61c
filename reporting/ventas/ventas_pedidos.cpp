// The order listings: the summary, one line per order with its figures
// (VENPEDRES), and the detail by product, one line per order line
// (VENPEDPROD). Their routines answer typed columns; the reports lay them
// out in fixed places.
#include <initializer_list>
#include <utility>

#include "common/session/session_records.h"
#include "platform/forms/controls.h"
#include "reporting/entradas_lista.h"
#include "reporting/formato_informe.h"
#include "reporting/periodo_informe.h"
#include "reporting/ventas/ventas.h"

namespace teskal::reporting {
namespace {

// "|detalle|", then each column read as a text of its width and "|".
RegistroInforme detallePedido(const data::Recordset& rs,
                              std::initializer_list<std::pair<const char*, std::size_t>> columnas) {
  RegistroInforme r;
  r.agregar("|detalle|");
  for (const auto& [nombre, ancho] : columnas)
    r.agregar(columnaVentas(rs, nombre).str(ancho)).agregar("|");
  return r;
}

Decimal montoLeido(const data::Recordset& rs, const char* columna) {
  return columnaVentas(rs, columna).decimal();
}

}  // namespace

bool reporteVenPedidosRes(PanelInformes& f) {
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
    RegistroInforme r = detallePedido(rs, {{"tmp_tip", 5},
                                           {"tmp_num", 18},
                                           {"tmp_fec", 10},
                                           {"tmp_fecent", 10},
                                           {"tmp_est", 10},
                                           {"tmp_rem", 25},
                                           {"tmp_fac", 25}});
    montoLeido(rs, "tmp_nitcli");  // read, not printed: the routine must answer it
    const std::string cliente = columnaVentas(rs, "tmp_nomcli").str(100);
    montoLeido(rs, "tmp_nitven");
    columnaVentas(rs, "tmp_nomven").str(100);
    const std::string entrega = columnaVentas(rs, "tmp_ena_emp").str(100);
    r.agregar(cliente, 30).agregar("|").agregar(entrega, 30).agregar("|");
    for (const char* c : {"tmp_subtot", "tmp_valiva", "tmp_valico", "tmp_totped"})
      r.agregar(montoPedido(montoLeido(rs, c))).agregar("|");
    a.escribir(r);
  });
}

bool reporteVenPedidos1(PanelInformes& f) {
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
    RegistroInforme r = detallePedido(
        rs, {{"tmp_tip", 5}, {"tmp_num", 18}, {"tmp_fec", 10}, {"tmp_est", 10}, {"tmp_cod", 20}});
    r.agregar(columnaVentas(rs, "tmp_nom").str(100), 50).agregar("|");
    r.agregar(unidadesPedido(montoLeido(rs, "tmp_uni"))).agregar("|");
    for (const char* c : {"tmp_pes", "tmp_can", "tmp_vru"})
      r.agregar(valorPedido(montoLeido(rs, c))).agregar("|");
    r.agregar(totalPedido(montoLeido(rs, "tmp_vrt"))).agregar("|");
    a.escribir(r);
  });
}

}  // namespace teskal::reporting

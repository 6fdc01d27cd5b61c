#include "common/validacion/valart.h"

#include <string>

#include "common/session/session_records.h"

using teskal::Decimal;
using teskal::common::Mensaje;
using teskal::common::detail::fallaBaseDatos;
using teskal::common::detail::rechazar;
using teskal::common::detail::setImplied;
using teskal::data::Connection;
using teskal::data::Recordset;
using teskal::records::Digits;
using teskal::records::Text;

namespace {

// Reads columns by name, remembering the one being read for the failure
// message.
class Lector {
 public:
  explicit Lector(std::string& paso) : paso_(paso) {}
  void abrir(Recordset& rs) { rs_ = &rs; }

  template <std::size_t N>
  void texto(Text<N>& campo, const char* columna) {
    paso_ = columna;
    campo = (*rs_)[columna].str();
  }
  template <std::size_t N>
  void numero(Digits<N>& campo, const char* columna, int decimales = 0) {
    paso_ = columna;
    setImplied(campo, (*rs_)[columna].decimal(), decimales);
  }

 private:
  std::string& paso_;
  Recordset* rs_ = nullptr;
};

const char* const kProducto =
    "SELECT mae_productos.*, 0 AS costo_promedio, IFNULL(mae_iva.por, 0) AS por, "
    "IFNULL(mae_iva.puc_des, '') AS puc_des, IFNULL(mae_iva.puc_gen, '') AS puc_gen, "
    "IFNULL(mae_iva.puc_rs, '') AS puc_des_rs, IFNULL(mae_iva.puc_dev, '') AS puc_iva_dev, "
    "IFNULL(mae_ico.por, 0) AS ico_por, IFNULL(mae_ico.puc_gen, '') AS ico_puc_gen, "
    "IFNULL((SELECT MAX(u.puc_por) FROM mae_puc u WHERE u.empresa = mae_productos.empresa "
    "AND u.puc_cod = RPAD(mae_iva.puc_rs, 20, '0')), 0) AS puc_por_rs, "
    "IFNULL(mae_prod_fam.habilita_otros, 0) AS otros_ped "
    "FROM mae_productos "
    "LEFT JOIN mae_iva ON mae_iva.empresa = mae_productos.empresa "
    "AND mae_iva.cod = mae_productos.art_iva "
    "LEFT JOIN mae_ico ON mae_ico.empresa = mae_productos.empresa "
    "AND mae_ico.cod = mae_productos.art_ico "
    "LEFT JOIN mae_prod_fam ON mae_prod_fam.empresa = mae_productos.empresa "
    "AND mae_prod_fam.cod = mae_productos.art_fam ";

// A typed code is the product's own code, its barcode or one of its extra
// barcodes, in one statement with no order asked: the first row the server
// gives is taken. The three selections are joined by UNION ALL so that each
// is read by its index: an OR across the joined barcode table would read
// every product of the company at every line's check.
std::string busqueda() {
  const std::string p(kProducto);
  return p + "WHERE mae_productos.empresa = ? AND mae_productos.art_codigo = ? UNION ALL " + p +
         "WHERE mae_productos.empresa = ? AND mae_productos.art_barras = ? UNION ALL " + p +
         "JOIN mae_prod_bar ON mae_prod_bar.empresa = mae_productos.empresa "
         "AND mae_prod_bar.bar_cod = mae_productos.art_codigo "
         "WHERE mae_productos.empresa = ? AND mae_prod_bar.bar_bar = ?";
}

void leerProducto(Lector& l, ARTICULO_VAL_T& a) {
  l.texto(a.art_nombre, "art_nombre");
  l.numero(a.art_controlex, "art_controlex");
  l.numero(a.art_serie, "art_serie");
  l.numero(a.art_lote, "art_lote");
  l.numero(a.art_sobremedidas, "art_sobremedidas");
  l.texto(a.art_iva, "art_iva");
  l.numero(a.por, "por", 2);
  l.texto(a.puc_des, "puc_des");
  l.numero(a.art_inc_iva, "art_inc_iva");
  l.numero(a.art_costo, "art_costo", 2);
  l.numero(a.costo_promedio, "costo_promedio", 2);
  l.numero(a.art_pre_vta1, "art_pre_vta1", 2);
  l.numero(a.art_pre_vta2, "art_pre_vta2", 2);
  l.numero(a.art_pre_vta3, "art_pre_vta3", 2);
  l.numero(a.art_pre_vta4, "art_pre_vta4", 2);
  l.numero(a.art_pre_vta5, "art_pre_vta5", 2);
  l.numero(a.art_pre_vta6, "art_pre_vta6", 2);
  l.numero(a.art_bloq_can, "art_bloq_can");
  l.numero(a.art_bloq_pre, "art_bloq_pre");
  l.texto(a.puc_gen, "puc_gen");
  l.texto(a.puc_des_rs, "puc_des_rs");
  l.texto(a.art_ico, "art_ico");
  l.numero(a.ico_por, "ico_por", 2);
  l.texto(a.ico_puc_gen, "ico_puc_gen");
  l.numero(a.art_inc_ico, "art_inc_ico");
  l.texto(a.art_tipoprod, "art_tipoprod");
  l.numero(a.puc_por_rs, "puc_por_rs", 3);
  l.numero(a.otros_ped, "otros_ped");
  l.texto(a.art_fam, "art_fam");
  l.texto(a.art_presentacion, "art_presentacion");
  l.numero(a.art_bloq_desc, "art_bloq_desc");
  l.numero(a.art_peso, "art_peso", 4);
  l.numero(a.art_durap, "art_durap");
  l.numero(a.art_durav, "art_durav");
  l.numero(a.art_fab_peso, "art_fab_peso");
  l.numero(a.art_ico_yo, "art_ico_yo");
  l.numero(a.art_descontinuado, "art_descontinuado");
  l.numero(a.art_tope_desc, "art_tope_desc", 2);
  l.numero(a.art_ing_ter, "art_ing_ter");
  l.texto(a.art_formulario, "art_formulario");
  l.texto(a.puc_iva_dev, "puc_iva_dev");
  l.numero(a.art_habilita_web, "art_habilita_web");
  l.numero(a.art_habilita_autor, "art_habilita_autor");
  l.numero(a.art_si_costofijo, "art_si_costofijo");
  l.numero(a.art_val_costofijo, "art_val_costofijo", 2);
  l.numero(a.art_minimo_alto, "art_minimo_alto", 2);
  l.numero(a.art_minimo_ancho, "art_minimo_ancho", 2);
  l.numero(a.art_minimo_m2, "art_minimo_m2", 2);
  l.numero(a.art_proyectos, "art_proyectos");
}

void leerCuentas(Lector& l, CUENTAS_ART_T& c) {
  l.texto(c.puc_compra, "puc_compra");
  l.texto(c.puc_cdev, "puc_cdev");
  l.texto(c.puc_cdes, "puc_cdes");
  l.texto(c.puc_ret_renta, "puc_ret_renta");
  l.numero(c.puc_por_rrta, "puc_por_rrta", 2);
  l.texto(c.puc_ret_iva, "puc_ret_iva");
  l.numero(c.puc_por_riva, "puc_por_riva", 2);
  l.texto(c.puc_ret_ica, "puc_ret_ica");
  l.numero(c.puc_por_rica, "puc_por_rica", 4);
  l.numero(c.puc_tope_rrta, "puc_tope_rrta", 2);
  l.texto(c.puc_ingreso, "puc_ingreso");
  l.texto(c.puc_vdev, "puc_vdev");
  l.texto(c.puc_vdes, "puc_vdes");
  l.texto(c.puc_inv, "puc_inv");
  l.texto(c.puc_cos, "puc_cos");
  l.texto(c.puc_ant_renta, "puc_ant_renta");
  l.numero(c.puc_por_arta, "puc_por_arta", 2);
  l.texto(c.puc_ant_iva, "puc_ant_iva");
  l.numero(c.puc_por_aiva, "puc_por_aiva", 2);
  l.texto(c.puc_ant_ica, "puc_ant_ica");
  l.numero(c.puc_por_aica, "puc_por_aica", 4);
  l.numero(c.puc_tope_arta, "puc_tope_arta", 2);
  l.texto(c.puc_ret_iva_rs, "puc_ret_iva_rs");
  l.numero(c.puc_por_rivars, "puc_por_rivars", 2);
  l.texto(c.puc_fab_mp, "puc_fab_mp");
  l.texto(c.puc_fab_pp, "puc_fab_pp");
  l.texto(c.puc_fab_pt, "puc_fab_pt");
}

void producto(Connection& conn, Lector& l, const Digits<9>& empresa, Text<20>& codigo,
              Text<500>& resultado, Text<1>& valido, Mensaje& mensaje) {
  // A blank code would match every product without a barcode and take
  // whichever came first, so an imported purchase or invoice row that names
  // no product would be stored for that one: it is refused without a lookup.
  if (codigo.isBlank()) return rechazar(valido, mensaje, "** No Existe el Producto **");
  Recordset rs(conn, busqueda(),
               {empresa.value(), codigo.str(), empresa.value(), codigo.str(), empresa.value(),
                codigo.str()});
  if (rs.eof()) return rechazar(valido, mensaje, "** No Existe el Producto **");
  l.abrir(rs);
  Text<20> propio;
  l.texto(propio, "art_codigo");
  ARTICULO_VAL_T a;
  leerProducto(l, a);
  codigo = propio;
  if (a.art_descontinuado.value() == 1)
    return rechazar(valido, mensaje, "** Código de producto Descontinuado. Prohibido su uso. **");
  resultado = a.str();
}

void cuentas(Connection& conn, Lector& l, const Digits<9>& empresa, int anio,
             const Text<20>& codigo, Text<500>& resultado, Text<1>& valido, Mensaje& mensaje) {
  Recordset rs(conn, "CALL sp_cuentas_art(?, ?, ?)", {empresa.value(), anio, codigo.str()});
  if (rs.eof()) return rechazar(valido, mensaje, "** Producto sin parámetros contables **");
  l.abrir(rs);
  CUENTAS_ART_T c;
  leerCuentas(l, c);
  resultado = c.str();
}

}  // namespace

void VALART(const Text<3>& modo, Connection& conexion, const Digits<9>& empresa, Text<20>& codigo,
            Text<500>& resultado, Text<1>& valido, Mensaje& mensaje) {
  const bool inventario = modo == "INV";
  std::string paso;
  Lector lector(paso);
  try {
    // A connection of its own per call, closed on every path.
    teskal::data::Connection propia;
    teskal::common::detail::abrirPropia(propia, conexion);
    // Another mode runs nothing, the connection opened and closed all the same.
    if (inventario)
      producto(propia, lector, empresa, codigo, resultado, valido, mensaje);
    else if (modo == "PUC")
      cuentas(propia, lector, empresa, teskal::common::detail::hoy() / 10000, codigo, resultado,
              valido, mensaje);
  } catch (const teskal::data::DbError& e) {
    fallaBaseDatos(valido, mensaje, paso, e);
  }
}

namespace teskal::common {

bool articuloDeInventario(data::Connection& conexion, records::Text<20>& codigo,
                          ARTICULO_VAL_T& articulo, Mensaje& mensaje) {
  records::Text<500> resultado;
  records::Text<1> valido("S");
  VALART(records::Text<3>("INV"), conexion, linkageEmpresa().codigo, codigo, resultado, valido,
         mensaje);
  if (valido.str() == "N") return false;
  articulo.assign(resultado.str());
  return true;
}

}  // namespace teskal::common

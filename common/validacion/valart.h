#pragma once
// Product check of a document line (see common/validacion/validacion.h for the flag,
// message and result rules), by mode:
//   "INV": the company's product whose code, main barcode or one of whose
//          extra barcodes is the code, in one lookup with no order: the first
//          row the server gives (a blank code is refused unlooked-for);
//          `codigo` comes back holding the product's own code (also
//          for a discontinued product, which is refused). The result holds the
//          ARTICULO_VAL_T layout.
//   "PUC": the product's ledger accounts and withholding rates of the current
//          year, the first four digits of today's date whatever the document's
//          date (sp_cuentas_art); the result holds the CUENTAS_ART_T layout.
// Any other mode runs nothing, its connection opened and closed all the same.
// Numbers are unsigned with implied decimals (teskal::common::impliedValue).
// Read a result with, e.g., `ARTICULO_VAL_T a; a.assign(resultado.str());`.

#include "common/validacion/validacion.h"
#include "platform/data/connection.h"
#include "platform/records/records.h"

struct ARTICULO_VAL_T : teskal::records::Record<ARTICULO_VAL_T> {
  teskal::records::Text<100> art_nombre;
  teskal::records::Digits<1> art_controlex;
  teskal::records::Digits<1> art_serie;
  teskal::records::Digits<1> art_lote;
  teskal::records::Digits<1> art_sobremedidas;
  teskal::records::Text<2> art_iva;
  teskal::records::Digits<4> por;  // 2 decimals
  teskal::records::Text<10> puc_des;
  teskal::records::Digits<1> art_inc_iva;
  teskal::records::Digits<12> art_costo;       // 2 decimals
  teskal::records::Digits<12> costo_promedio;  // always zero
  teskal::records::Digits<12> art_pre_vta1;    // the six prices: 2 decimals
  teskal::records::Digits<12> art_pre_vta2;
  teskal::records::Digits<12> art_pre_vta3;
  teskal::records::Digits<12> art_pre_vta4;
  teskal::records::Digits<12> art_pre_vta5;
  teskal::records::Digits<12> art_pre_vta6;
  teskal::records::Digits<1> art_bloq_can;
  teskal::records::Digits<1> art_bloq_pre;
  teskal::records::Text<10> puc_gen;
  teskal::records::Text<10> puc_des_rs;
  teskal::records::Text<2> art_ico;
  teskal::records::Digits<4> ico_por;  // 2 decimals
  teskal::records::Text<10> ico_puc_gen;
  teskal::records::Digits<1> art_inc_ico;
  teskal::records::Text<2> art_tipoprod;
  teskal::records::Digits<6> puc_por_rs;  // 3 decimals
  teskal::records::Digits<1> otros_ped;
  teskal::records::Text<20> art_fam;
  teskal::records::Text<20> art_presentacion;
  teskal::records::Digits<1> art_bloq_desc;
  teskal::records::Digits<16> art_peso;  // 4 decimals
  teskal::records::Digits<3> art_durap;
  teskal::records::Digits<3> art_durav;
  teskal::records::Digits<1> art_fab_peso;
  teskal::records::Digits<1> art_ico_yo;
  teskal::records::Digits<1> art_descontinuado;
  teskal::records::Digits<5> art_tope_desc;  // 2 decimals
  teskal::records::Digits<1> art_ing_ter;
  teskal::records::Text<10> art_formulario;
  teskal::records::Text<10> puc_iva_dev;
  teskal::records::Digits<1> art_habilita_web;
  teskal::records::Digits<1> art_habilita_autor;
  teskal::records::Digits<1> art_si_costofijo;
  teskal::records::Digits<14> art_val_costofijo;  // 2 decimals
  teskal::records::Digits<7> art_minimo_alto;     // 2 decimals
  teskal::records::Digits<7> art_minimo_ancho;    // 2 decimals
  teskal::records::Digits<7> art_minimo_m2;       // 2 decimals
  teskal::records::Digits<1> art_proyectos;
  teskal::records::Text<104> resto;
};
static_assert(teskal::records::widthOf<ARTICULO_VAL_T>() == 500);

// Rates: 2 decimals, 4 for the ICA ones; thresholds: 2 decimals.
struct CUENTAS_ART_T : teskal::records::Record<CUENTAS_ART_T> {
  teskal::records::Text<20> puc_compra;
  teskal::records::Text<20> puc_cdev;
  teskal::records::Text<20> puc_cdes;
  teskal::records::Text<20> puc_ret_renta;
  teskal::records::Digits<4> puc_por_rrta;
  teskal::records::Text<20> puc_ret_iva;
  teskal::records::Digits<4> puc_por_riva;
  teskal::records::Text<20> puc_ret_ica;
  teskal::records::Digits<6> puc_por_rica;
  teskal::records::Digits<10> puc_tope_rrta;
  teskal::records::Text<20> puc_ingreso;
  teskal::records::Text<20> puc_vdev;
  teskal::records::Text<20> puc_vdes;
  teskal::records::Text<20> puc_inv;
  teskal::records::Text<20> puc_cos;
  teskal::records::Text<20> puc_ant_renta;
  teskal::records::Digits<4> puc_por_arta;
  teskal::records::Text<20> puc_ant_iva;
  teskal::records::Digits<4> puc_por_aiva;
  teskal::records::Text<20> puc_ant_ica;
  teskal::records::Digits<6> puc_por_aica;
  teskal::records::Digits<10> puc_tope_arta;
  teskal::records::Text<20> puc_ret_iva_rs;
  teskal::records::Digits<5> puc_por_rivars;
  teskal::records::Text<20> puc_fab_mp;
  teskal::records::Text<20> puc_fab_pp;
  teskal::records::Text<20> puc_fab_pt;
  teskal::records::Text<87> resto;
};
static_assert(teskal::records::widthOf<CUENTAS_ART_T>() == 500);

// Reads on a connection of its own per call, opened alike the caller's (the
// document form's), so it sees the masters as they stand. A failure of the
// database gives "N" with the standard message naming the column being read
// (blank before the first).
void VALART(const teskal::records::Text<3>& modo, teskal::data::Connection& conexion,
            const teskal::records::Digits<9>& empresa, teskal::records::Text<20>& codigo,
            teskal::records::Text<500>& resultado, teskal::records::Text<1>& valido,
            teskal::common::Mensaje& mensaje);

namespace teskal::common {

// A product of the session's company checked by VALART for inventory
// ("INV"), as the captures check a typed
// code: its master row in `articulo` and the code as the routine hands it
// back; or the routine's message in `mensaje` (false).
bool articuloDeInventario(data::Connection& conexion, records::Text<20>& codigo,
                          ARTICULO_VAL_T& articulo, Mensaje& mensaje);

}  // namespace teskal::common

// A stored quotation loaded for change: its header, lines and terms read and
// copied into a fresh capture in one transaction, then shown.
#include <cstdio>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/records/capture_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/cotizacion/frmcotiza.h"
#include "sales/documento/captura_lineas.h"
#include "sales/documento/frmquorvantis.h"

namespace teskal::sales {

using namespace forms;

namespace {

struct Linea {
  std::string cod, mon, abrevia, codiva, comenta;
  Decimal cantidad, valoru, valort, poriva, baseimp;
  int inciva = 0;
  long long det = 0, ven = 0, idTmp = 0;
};

struct CabezaCotizacion {
  std::string tip, num, nom, suc, proy, cen, zon, comenta, elaboro, reviso, aprobo;
  long long nit = 0, ven = 0;
  int bod = 0, fecha = 0, controla = 0;
};

struct CondicionesCotizacion {
  bool hay = false;
  long long id = 0;
  std::string textos[cotizacion::kCondiciones];
};

// "yyyy-mm-dd" as yyyymmdd.
int fechaOcho(const std::string& f) {
  return f.size() < 10 ? 0 : std::stoi(f.substr(0, 4) + f.substr(5, 2) + f.substr(8, 2));
}

// The stored header with its type's name and control mark; false when it is
// gone.
bool leerCabezaCotizacion(data::Connection& cn, const data::Value& empresa, long long id,
                          int anoTabla, CabezaCotizacion& cab) {
  data::Recordset rs(cn,
                     "SELECT c.cab_id, c.cab_tip, c.cab_num, DATE_FORMAT(c.cab_fec, "
                     "'%Y-%m-%d') AS fec, c.cab_nit, c.cab_suc, c.cab_proy, c.cab_cen, "
                     "c.cab_zon, c.cab_ven, c.cab_comenta, c.cab_elaboro, c.cab_reviso, "
                     "c.cab_aprobo, c.cab_bod1, t.com_nom, t.com_controla FROM " +
                         data::yearTable("movinv_cab_", anoTabla) +
                         " c LEFT JOIN mae_comprobantes t ON t.empresa = c.empresa AND "
                         "t.com_cod = c.cab_tip WHERE c.empresa = ? AND c.cab_id = ?",
                     {empresa, id});
  if (rs.eof()) return false;
  cab.tip = rs["cab_tip"].str();
  cab.num = rs["cab_num"].str();
  cab.fecha = fechaOcho(rs["fec"].str());
  cab.nit = rs["cab_nit"].int64();
  cab.suc = rs["cab_suc"].str();
  cab.proy = rs["cab_proy"].str();
  cab.cen = rs["cab_cen"].str();
  cab.zon = rs["cab_zon"].str();
  cab.ven = rs["cab_ven"].int64();
  cab.comenta = rs["cab_comenta"].str();
  cab.elaboro = rs["cab_elaboro"].str();
  cab.reviso = rs["cab_reviso"].str();
  cab.aprobo = rs["cab_aprobo"].str();
  cab.bod = static_cast<int>(rs["cab_bod1"].int64());
  cab.nom = rs["com_nom"].str();
  cab.controla = static_cast<int>(rs["com_controla"].int64());
  return true;
}

std::vector<Linea> leerLineasCotizacion(data::Connection& cn, long long id, int ano) {
  std::vector<Linea> lineas;
  data::Recordset rs(
      cn,
      "SELECT d.det_id, d.det_cod, d.det_cantidad, d.det_codiva, d.det_poriva, d.det_inciva, "
      "v.ven_id, v.ven_mon, v.ven_valuni, v.ven_total, v.ven_concepto, m.mon_abrevia FROM " +
          data::yearTable("movinv_ven_", ano) + " v JOIN " + data::yearTable("movinv_det_", ano) +
          " d ON d.cab_id = v.cab_id AND d.det_id = v.det_id LEFT JOIN ref_monedas m ON "
          "m.id = v.ven_mon WHERE d.cab_id = ? ORDER BY d.det_id, v.ven_id",
      {id});
  for (; !rs.eof(); rs.moveNext()) {
    Linea l;
    l.det = rs["det_id"].int64();
    l.ven = rs["ven_id"].int64();
    l.cod = rs["det_cod"].str();
    l.cantidad = rs["det_cantidad"].decimal().truncate(3);
    l.codiva = rs["det_codiva"].str();
    l.poriva = rs["det_poriva"].decimal().truncate(2);
    l.inciva = static_cast<int>(rs["det_inciva"].int64());
    l.mon = rs["ven_mon"].str();
    l.abrevia = rs["mon_abrevia"].str();
    l.valoru = rs["ven_valuni"].decimal().truncate(2);
    l.valort = rs["ven_total"].decimal().truncate(2);
    l.comenta = common::primeros(rs["ven_concepto"].str(), 500);
    l.baseimp = cotizacion::baseLinea(l.valort, l.poriva, l.inciva == 1 && !l.codiva.empty());
    lineas.push_back(std::move(l));
  }
  return lineas;
}

CondicionesCotizacion leerCondiciones(data::Connection& cn, long long id, int ano) {
  CondicionesCotizacion c;
  data::Recordset rs(cn,
                     "SELECT ccm_id, ccm_att, ccm_trm, ccm_iva, ccm_fpago, ccm_cuota_inicial, "
                     "ccm_cuotas, ccm_val_cuota, ccm_garantia, ccm_entrega, ccm_validez FROM " +
                         data::yearTable("movinv_ccm_", ano) +
                         " WHERE cab_id = ? ORDER BY ccm_id LIMIT 1",
                     {id});
  if (!rs.eof()) {
    c.hay = true;
    c.id = rs["ccm_id"].int64();
    for (int i = 0; i < cotizacion::kCondiciones; ++i) c.textos[i] = rs.field(i + 1).str();
  }
  return c;
}

// The stored patient, for the dialog to show and the save to replace.
void leerPacienteCotizacion(data::Connection& cn, long long id, int ano) {
  data::Recordset rs(cn,
                     "SELECT quov_eps, quov_clinica, quov_doctor, quov_paciente, "
                     "quov_paciente_nom, quov_historia, IFNULL(DATE_FORMAT(quov_fec_cirugia, "
                     "'%Y%m%d'), '00000000') AS cirugia FROM " +
                         data::yearTable("movinv_quorvantis_", ano) +
                         " WHERE cab_id = ? AND cab_ano = ? ORDER BY quov_id LIMIT 1",
                     {id, ano});
  if (rs.eof()) return;
  lkQuorvantis().datos = records::Text<202>(datosQuorvantis(rs));
}

// The capture's work header; returns its id.
long long escribirCabezaTrabajo(data::Connection& cn, const data::Value& empresa,
                                const std::string& usuario, const CabezaCotizacion& cab) {
  char fechaTexto[16];
  std::snprintf(fechaTexto, sizeof fechaTexto, "%04d/%02d/%02d", cab.fecha / 10000,
                cab.fecha / 100 % 100, cab.fecha % 100);
  cn.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
      "tmp_fecha, tmp_nit, tmp_conc, tmp_suc, tmp_cen, tmp_proy, tmp_zon, tmp_ven) VALUES "
      "(?, 'cot', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {empresa, usuario, cab.tip, cab.num, std::string(fechaTexto), cab.nit,
       cab.comenta.substr(0, 500), cab.suc, cab.cen, cab.proy, cab.zon, cab.ven});
  return static_cast<long long>(cn.lastIdentity());
}

// The stored lines as the capture's work lines, their warehouse left to the
// table; the lines learn their work-row ids.
void copiarLineasACaptura(data::Connection& cn, long long nuevoTmp, std::vector<Linea>& lineas) {
  if (lineas.empty()) return;
  std::vector<data::Value> filas;
  for (const Linea& l : lineas)
    for (data::Value v :
         {data::Value(nuevoTmp), data::Value(l.det), data::Value(l.ven), data::Value(l.cod),
          data::Value(l.mon), data::Value(l.cantidad), data::Value(l.valoru), data::Value(l.valort),
          data::Value(l.codiva), data::Value(l.poriva), data::Value(l.inciva),
          data::Value(l.comenta), data::Value(l.baseimp)})
      filas.push_back(std::move(v));
  cn.insertRows(
      "tmp_detalle_inv",
      {"tmp_id", "tmp_id_ldet", "tmp_id_lven", "tmp_cod", "tmp_mon", "tmp_cantidad", "tmp_cosuni",
       "tmp_total", "tmp_codiva", "tmp_poriva", "tmp_inciva", "tmp_comenta", "tmp_baseimp"},
      filas);
  data::Recordset rs(cn,
                     "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY tmp_id_det",
                     {nuevoTmp});
  for (Linea& l : lineas) {
    l.idTmp = rs["tmp_id_det"].int64();
    rs.moveNext();
  }
}

}  // namespace

void FRMCOTIZA::MODIFICAR_COMPROBANTE() {
  cargando_ = true;
  const long long id = static_cast<long long>(linkageFrmmovven().id.value());
  const data::Value empresa = linkageEmpresa().codigo.value();
  CabezaCotizacion cab;
  bool hallada = false;
  try {
    hallada = leerCabezaCotizacion(conexion_, empresa, id, fecha_ / 10000, cab);
  } catch (const data::DbError& e) {
    common::reportDbError("", e);
    return;
  }
  ComboBox& cbo = combo("CboCom");
  // A quotation no longer stored goes on with what the header holds; its
  // save then finds no row to update.
  if (hallada) {
    fecha_ = cab.fecha;
    bodega_ = cab.bod;
    label("LblId").setCaption(std::to_string(id));
    // The stored type stays the quotation's, granted to the user or not.
    int elegido = -1;
    for (int i = 0; i < cbo.listCount() && elegido < 0; ++i)
      if (records::Text<5>(cbo.code(i)).trimmed() == records::Text<5>(cab.tip).trimmed())
        elegido = i;
    if (elegido < 0) {
      const std::string item = itemTipo(cab.tip, cab.nom, cab.controla, 0, 0, 0);
      elegido = cbo.addNamed(item, item);
    }
    cbo.setListIndex(elegido);
    tipoElegido();
    text("TxtNum").setText(cab.num);
    text("TXTANO").setValue(fecha_ / 10000);
    text("TXTMES").setValue(fecha_ / 100 % 100);
    // The day box stays as the opening left it: typed in for a whole month's list.
    text("TXTDIA").setValue(fecha_ % 100);
  }
  cbo.setEnabled(false);
  text("TxtNum").setEnabled(false);
  if (hallada) {
    text("TxtIDProvee").setValue(cab.nit % 100'000'000'000'000LL);
    campo_ = "TER";
    VALIDA_TERCERO();
    campo_ = "SUC";
    text("txtSuc").setText(cab.suc);
    VALIDA_SUCURSAL();
    // The stored zone and cost centre stay when the branch no longer gives
    // them: the save takes both from the work header.
    if (zona_.empty()) zona_ = cab.zon;
    if (centro_.empty()) centro_ = cab.cen;
    campo_ = "VEN";
    text("txtVen").setValue(cab.ven % 100'000'000'000'000LL);
    VALIDA_VENDEDOR();
    check("ChkIvaInc").setValue(cab.bod != 0 ? 1 : 0);
    text("TxtConcepto").setText(cab.comenta);
    text("TxtElaboro").setText(cab.elaboro);
    text("TxtReviso").setText(cab.reviso);
    text("TxtAprobo").setText(cab.aprobo);
  }

  // The work header takes the header as the checks left it; the stored
  // project goes there only, the project box stays as the form opened.
  CabezaCotizacion trabajo;
  trabajo.tip = tipo_.codigo;
  trabajo.num = common::cortar(text("TxtNum").text(), 18);
  trabajo.fecha = fecha_;
  trabajo.nit = text("TxtIDProvee").value().abs().truncate(0).toInt64();
  trabajo.comenta = text("TxtConcepto").text();
  trabajo.suc = common::cortar(text("txtSuc").text(), 5);
  trabajo.cen = centro_;
  trabajo.proy = hallada ? cab.proy : common::cortar(text("txtProy").text(), 5);
  trabajo.zon = zona_;
  trabajo.ven = text("txtVen").value().abs().truncate(0).toInt64();
  trabajo.bod = bodega_;
  std::vector<Linea> lineas;
  CondicionesCotizacion condiciones;
  long long nuevoTmp = 0;
  std::string metodo;
  try {
    data::Transaction tx(conexion_);
    nuevoTmp =
        escribirCabezaTrabajo(conexion_, empresa, linkageUsuario().usuario.trimmed(), trabajo);
    const int ano = fecha_ / 10000;
    lineas = leerLineasCotizacion(conexion_, id, ano);
    // The name is the first work line's, and stays for what follows it; the
    // lines' own statement fails under the name in force before.
    if (!lineas.empty()) metodo = "ADICIONAR-A-DETTEMPO";
    copiarLineasACaptura(conexion_, nuevoTmp, lineas);
    condiciones = leerCondiciones(conexion_, id, ano);
    if (linkageEmpresa().tipo.trimmed() == "Quorvantis") leerPacienteCotizacion(conexion_, id, ano);
    tx.commit();
  } catch (const data::DbError& e) {
    // The load stops here; the form stays open with what it shows.
    common::reportDbError(metodo, e);
    return;
  }
  text("TxtTmpId").setText(std::to_string(nuevoTmp));

  Grid& g = grid("TABMOV");
  for (const Linea& l : lineas) {
    const int r = captura::filaNueva(g);
    g.setTextMatrix(r, 1, l.cod);
    g.setTextMatrix(r, 2, l.abrevia);
    g.setValue(r, 3, l.cantidad);
    g.setValue(r, 4, l.valoru);
    g.setTextMatrix(r, 5, l.codiva);
    g.setValue(r, 6, l.poriva);
    g.setValue(r, 7, l.valort);
    g.setTextMatrix(r, 8, l.comenta);
    g.setValue(r, 9, Decimal(l.idTmp));
    g.setTextMatrix(r, 11, l.mon);
    g.setValue(r, 12, Decimal(l.inciva));
    g.setValue(r, 13, Decimal(l.det));
    g.setValue(r, 14, Decimal(l.ven));
  }
  // A failed totals run is the load's: told under its step, it stops the
  // load before the conditions are shown.
  if (!lineas.empty() && !TOTALIZAR_COMPROBANTE("ADICIONAR-A-DETTEMPO")) {
    cargando_ = false;
    return;
  }
  // Without a conditions row the caption stays as the form opened it.
  if (condiciones.hay) {
    label("LblIdccm").setCaption(std::to_string(condiciones.id));
    for (int i = 0; i < cotizacion::kCondiciones; ++i)
      grid("VSFlexCcm").setTextMatrix(i + 1, 1, condiciones.textos[i]);
  }
  cargando_ = false;
  text("TxtCod").setFocus();
}

}  // namespace teskal::sales

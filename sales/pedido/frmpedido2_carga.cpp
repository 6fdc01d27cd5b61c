// A stored order loaded for change: its header on the form, and its lines
// and their production data copied into a new capture's work rows in one
// unit, so that a failure part way leaves no capture behind.
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "sales/pedido/frmpedido2.h"
#include "sales/pedido/informe_pedidos.h"

namespace teskal::sales {

using namespace forms;

namespace {

std::string texto(const data::Recordset& rs, const char* columna) {
  return rs[columna].isNull() ? std::string() : rs[columna].str();
}

struct CabezaPedido {
  std::string tip, num, fecha, suc, proy, comenta, elaboro, reviso, aprobo;
  long long nit = 0, ven = 0, entId = 0;
};

// The lines of the stored date's year, as the work rows and the grid keep them.
struct LineaPedidoCargada {
  linea::FilaTmp f;
  long long detId = 0, venId = 0, idTmp = 0;
};

// The stored header and its first delivery data, which go to the delivery
// dialog's linkage; false when the order is gone.
bool leerCabezaPedido(data::Connection& cn, const data::Value& empresa, std::uint32_t id, int ano,
                      CabezaPedido& c) {
  data::Recordset rs(
      cn,
      data::substituteYear(
          "SELECT c.cab_tip, c.cab_num, DATE_FORMAT(c.cab_fec, '%Y%m%d') AS f, c.cab_nit, "
          "c.cab_suc, c.cab_proy, c.cab_ven, c.cab_comenta, c.cab_elaboro, "
          "c.cab_reviso, c.cab_aprobo, "
          "e.ena_id, e.ena_emp, e.ena_nom, e.ena_dir, e.ena_tel, e.ena_ciu, e.ena_fec, "
          "e.ena_hor, e.ena_com, e.ena_conduc, e.ena_placa FROM movinv_cab_YYYY c LEFT JOIN "
          "movinv_ent_YYYY e ON e.cab_id = c.cab_id WHERE c.empresa = ? AND c.cab_id = ? "
          "ORDER BY e.ena_id LIMIT 1",
          ano),
      {empresa, id});
  if (rs.eof()) return false;
  c.tip = rs["cab_tip"].str();
  c.num = rs["cab_num"].str();
  c.fecha = rs["f"].str();
  c.nit = rs["cab_nit"].int64();
  c.suc = rs["cab_suc"].str();
  c.proy = rs["cab_proy"].str();
  c.ven = rs["cab_ven"].int64();
  c.comenta = rs["cab_comenta"].str();
  c.elaboro = rs["cab_elaboro"].str();
  c.reviso = rs["cab_reviso"].str();
  c.aprobo = rs["cab_aprobo"].str();
  c.entId = rs["ena_id"].isNull() ? 0 : rs["ena_id"].int64();
  auto& e = lkEntregarA();
  e.empresa = texto(rs, "ena_emp");
  e.contacto = texto(rs, "ena_nom");
  e.direccion = texto(rs, "ena_dir");
  e.telefono = texto(rs, "ena_tel");
  e.ciudad = texto(rs, "ena_ciu");
  if (c.entId != 0) {
    e.fecha = texto(rs, "ena_fec");
    e.hora = texto(rs, "ena_hor");
  }
  e.comentarios = texto(rs, "ena_com");
  e.conductor = texto(rs, "ena_conduc");
  e.placa = texto(rs, "ena_placa");
  return true;
}

std::vector<LineaPedidoCargada> leerLineasPedido(data::Connection& cn, std::uint32_t id, int ano) {
  std::vector<LineaPedidoCargada> lineas;
  data::Recordset rs(
      cn,
      data::substituteYear("SELECT d.det_id, d.det_cod, d.det_cantidad, d.det_codiva, "
                           "d.det_poriva, d.det_inciva, d.det_codico, d.det_porico, "
                           "d.det_incico, d.det_lot, v.ven_id, v.ven_valuni, v.ven_total, "
                           "v.ven_concepto FROM movinv_ven_YYYY v JOIN movinv_det_YYYY d ON "
                           "d.cab_id = v.cab_id AND d.det_id = v.det_id WHERE d.cab_id = ? "
                           "ORDER BY d.det_id",
                           ano),
      {id});
  for (; !rs.eof(); rs.moveNext()) {
    LineaPedidoCargada l;
    l.detId = rs["det_id"].int64();
    l.venId = rs["ven_id"].int64();
    linea::FilaTmp& f = l.f;
    f.cod = rs["det_cod"].str();
    f.cantidad = rs["det_cantidad"].decimal().truncate(3);
    f.cosuni = rs["ven_valuni"].decimal().truncate(2);
    f.valort = rs["ven_total"].decimal().truncate(2);
    f.total = f.valort;
    f.codiva = rs["det_codiva"].str();
    f.poriva = rs["det_poriva"].decimal();
    f.inciva = static_cast<int>(rs["det_inciva"].int64());
    f.codico = rs["det_codico"].str();
    f.porico = rs["det_porico"].decimal();
    f.incico = static_cast<int>(rs["det_incico"].int64());
    f.comenta = rs["ven_concepto"].str();
    f.lot = static_cast<int>(rs["det_lot"].int64());
    f.baseimp = FRMPEDIDO2::baseImpuesto(f.valort, f.poriva, f.inciva, f.porico, f.incico).base;
    lineas.push_back(std::move(l));
  }
  return lineas;
}

// Each line as a work row of the capture, with its production data copied
// beside it; the lines learn their work-row ids. paso names the step under way.
void copiarLineasPedido(data::Connection& cn, std::int64_t captura, const CabezaPedido& c,
                        std::uint32_t id, int ano, std::vector<LineaPedidoCargada>& lineas,
                        std::string& paso) {
  for (LineaPedidoCargada& l : lineas) {
    const linea::FilaTmp& f = l.f;
    cn.execute(
        "INSERT INTO tmp_detalle_inv (tmp_id, tmp_id_ldet, tmp_id_lven, tmp_cod, tmp_cantidad, "
        "tmp_cosuni, tmp_total, tmp_codiva, tmp_poriva, tmp_inciva, tmp_codico, tmp_porico, "
        "tmp_incico, tmp_comenta, tmp_lot, tmp_baseimp) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {captura, l.detId, l.venId, f.cod, f.cantidad, f.cosuni, f.total, f.codiva, f.poriva,
         f.inciva, f.codico, f.porico, f.incico, f.comenta, f.lot, f.baseimp});
    l.idTmp = static_cast<long long>(cn.lastIdentity());
    paso = "CARGAR-DATOS-DETTEMP";
    cn.execute(
        data::substituteYear(
            "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_fecprod, tmp_fecven, "
            "tmp_famp1_id, tmp_famp1_tip, tmp_famp1_texto, tmp_famp1_check, tmp_famp1_combo, "
            "tmp_famp1_idimg) SELECT ?, ?, ?, ?, lot_famp1_id, lot_famp1_tip, lot_famp1_texto, "
            "lot_famp1_check, lot_famp1_combo, lot_famp1_idimg FROM movinv_lot_YYYY WHERE "
            "cab_id = ? AND det_id = ? ORDER BY lot_id",
            ano),
        {captura, l.idTmp, c.fecha, c.fecha, id, l.detId});
    paso = "ADICIONAR-A-DETTEMPO";
  }
}

}  // namespace

bool FRMPEDIDO2::MODIFICAR_COMPROBANTE() {
  const std::uint32_t id = static_cast<std::uint32_t>(linkageFrmmovven().id.value());
  // The header steps record no name of their own: a failure names the step
  // the form recorded last.
  std::string paso = metodo_;
  // An order that is not there leaves the fields as they stood: the form
  // goes on as a new order under the opening's date.
  CabezaPedido c;
  c.fecha = fecha_;
  bool hallado = false;
  try {
    hallado = leerCabezaPedido(conexion_, linkageEmpresa().codigo.value(), id,
                               std::stoi(fecha_.substr(0, 4)), c);
  } catch (const data::DbError& e) {
    // Nothing of the stored order is in the form yet: the opening goes on.
    common::reportDbError(kInformePedidos, paso, e);
    return true;
  }

  label("LblId").setValue(Decimal(static_cast<long long>(hallado ? id : 0u)));
  label("LblIdEnt").setValue(Decimal(static_cast<long long>(c.entId)));
  ComboBox& cbo = combo("CboCom");
  for (int i = 0; i < cbo.listCount(); ++i)
    if (records::Text<5>(cbo.code(i)).trimmed() == c.tip) {
      cbo.setListIndex(i);
      break;
    }
  text("TxtNum").setText(c.num);
  fecha_ = c.fecha;
  text("TXTANO").setValue(std::stoi(fecha_.substr(0, 4)));
  text("TXTMES").setValue(std::stoi(fecha_.substr(4, 2)));
  text("TXTDIA").setValue(std::stoi(fecha_.substr(6, 2)));
  text("TXTDIA").setReadOnly(true);
  text("TXTDIA").setTabStop(false);
  text("TXTDIA").setTransparent(true);
  cbo.setEnabled(false);
  text("TxtNum").setEnabled(false);
  campo_ = "TER";
  text("TxtIDProvee").setValue(c.nit % 100'000'000'000'000LL);
  VALIDA_TERCERO();
  campo_ = "SUC";
  text("txtSuc").setText(c.suc);
  VALIDA_SUCURSAL();
  campo_ = "VEN";
  text("txtVen").setValue(c.ven % 100'000'000'000'000LL);
  VALIDA_VENDEDOR();
  text("TxtConcepto").setText(c.comenta);
  text("TxtElaboro").setText(c.elaboro);
  text("TxtReviso").setText(c.reviso);
  text("TxtAprobo").setText(c.aprobo);
  text("TXTDIA").setForeColor(text("TXTANO").foreColor());

  std::vector<LineaPedidoCargada> lineas;
  const int ano = std::stoi(fecha_.substr(0, 4));
  std::int64_t captura = 0;
  try {
    data::Transaction tx(conexion_);
    // The project box stays empty; the stored project goes on in the capture.
    // A work header that fails ends the load with nothing written, and the
    // opening goes on; a failure once lines are read closes the form, which
    // would otherwise save the stored order without the lines not loaded.
    try {
      captura = crearCabeza(c.proy, false);
    } catch (const data::DbError& e) {
      common::reportDbError(kFallaPedidos, paso, e);
      return true;
    }
    paso = "ADICIONAR-A-DETTEMPO";
    lineas = leerLineasPedido(conexion_, id, ano);
    copiarLineasPedido(conexion_, captura, c, id, ano, lineas, paso);
    tx.commit();
  } catch (const data::DbError& e) {
    common::reportDbError(kFallaPedidos, paso, e);
    return false;
  }
  text("TxtTmpId").setText(std::to_string(captura));
  for (const LineaPedidoCargada& l : lineas) {
    ctaIva_.clear();
    filaGrilla(l.f, l.idTmp, std::to_string(l.detId), std::to_string(l.venId));
    TOTALIZAR_COMPROBANTE(l.f.valort, l.f.poriva, l.f.inciva, l.f.porico, l.f.incico, 1);
  }
  text("TxtCod").setFocus();
  return true;
}

}  // namespace teskal::sales

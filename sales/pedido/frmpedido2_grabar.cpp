// The order's save as the form hands it over: the checks with their texts
// and focus, the order gathered from the form and the capture's header, the
// one transaction of grabar::escribirPedido, and after the commit the
// records cleared, the order and its receipt printed and the form closed.
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/token_grabacion.h"
#include "common/forms/db_error_message.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/report/imprimir_documento.h"
#include "common/report/report_launcher.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/objects/object.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/pedido/frmpedido2.h"
#include "sales/pedido/informe_pedidos.h"
#include "sales/pedido/pedido_grabar.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTituloImpresion = "TeskalERP - Informa Impresión";

using common::sinBlancosFinales;

long long numero(const std::string& t) {
  return Decimal::parse(t).value_or(Decimal(0)).abs().truncate(0).toInt64();
}

}  // namespace

// The capture's checks on the work header's voucher type `tipo`, in the
// order the user is told; nothing is written.
bool FRMPEDIDO2::chequearGrabacion(const std::string& tipo) {
  const auto falta = [&](const char* caja) {
    msgBox("Faltan datos para completar la grabación", kTituloCaptura, mb::kCritical);
    control(caja).setFocus();
    return false;
  };
  if (sinBlancosFinales(tipo).empty()) return falta("CboCom");
  if (text("TxtIDProvee").value().abs().truncate(0).isZero()) return falta("TxtIDProvee");
  if (text("txtSuc").enabled() && sinBlancosFinales(text("txtSuc").text().substr(0, 5)).empty())
    return falta("txtSuc");
  if (text("txtVen").enabled() && text("txtVen").value().abs().truncate(0).isZero())
    return falta("txtVen");
  if (grid("TABMOV").rows() <= 1) return falta("TxtCod");
  return true;
}

void FRMPEDIDO2::ACTUALIZAR_TABLAS() {
  grabar::Pedido p;
  p.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  p.tmpId = tmpId();
  std::string contexto = "LEER-TMP-CABEZA";
  try {
    data::Recordset rs(
        conexion_,
        "SELECT t.tmp_comp, t.tmp_numero, DATE_FORMAT(t.tmp_fecha, '%Y%m%d') AS tmp_fecha, "
        "t.tmp_nit, t.tmp_conc, t.tmp_suc, t.tmp_cen, t.tmp_zon, t.tmp_ven, c.com_controla "
        "FROM tmp_cabeza t JOIN mae_comprobantes c ON c.empresa = t.tmp_empresa AND c.com_cod = "
        "t.tmp_comp WHERE t.tmp_id = ?",
        {p.tmpId});
    // No work header (a capture without lines, or one saved or removed
    // meanwhile), or one of a type the company lacks: no row to read.
    if (rs.eof())
      throw data::DbError::client(3021, "No hay registro actual en la cabecera de la captura");
    // Each column read under its own name, in each form's order; the number,
    // customer, comment, branch and seller are the boxes'.
    static constexpr const char* kPedido[] = {"tmp_comp", "tmp_numero",   "tmp_fecha", "tmp_nit",
                                              "tmp_conc", "com_controla", "tmp_suc",   "tmp_cen",
                                              "tmp_zon",  "tmp_ven"};
    static constexpr const char* kPedido2[] = {"tmp_comp", "tmp_numero",  "tmp_fecha", "tmp_nit",
                                               "tmp_conc", "tmp_suc",     "tmp_cen",   "tmp_zon",
                                               "tmp_ven",  "com_controla"};
    for (const char* columna : lineasDeRutina_ ? kPedido : kPedido2) {
      contexto = columna;
      const data::Field v = rs[columna];
      const std::string_view c = columna;
      if (c == "tmp_comp") p.tipo = v.str();
      if (c == "tmp_fecha") p.fecha = std::stoi(v.str());
      if (c == "tmp_cen") p.cen = v.str();
      if (c == "tmp_zon") p.zon = v.str();
      if (c == "com_controla") p.numerar = !v.isNull() && v.int64() == 1;
    }
    // Neither order form writes a project into the header: the column keeps
    // its default (FRMPEDIDO's project box goes to the work header alone).
    p.lineasDeRutina = lineasDeRutina_;
  } catch (const data::DbError& e) {
    common::reportDbError(kInformePedidos, contexto, e);
    return;
  }
  if (!chequearGrabacion(p.tipo)) return;
  const bool nuevo = linkageFrmmovven().modo.str() == "N";
  if (!nuevo) {
    p.cabId = static_cast<std::uint32_t>(numero(label("LblId").caption()));
    p.numerar = false;
  }
  p.numero = sinBlancosFinales(text("TxtNum").text().substr(0, 18));
  p.nit = static_cast<std::uint64_t>(text("TxtIDProvee").value().abs().truncate(0).toInt64());
  p.vendedor = static_cast<std::uint64_t>(text("txtVen").value().abs().truncate(0).toInt64());
  p.suc = sinBlancosFinales(text("txtSuc").text().substr(0, 5));
  p.concepto = common::cortar(text("TxtConcepto").text(), 1500);
  p.elaboro = common::cortar(text("TxtElaboro").text(), 20);
  p.reviso = common::cortar(text("TxtReviso").text(), 20);
  p.aprobo = common::cortar(text("TxtAprobo").text(), 20);
  p.usuario = linkageUsuario().usuario.trimmed();

  p.entId = static_cast<std::uint32_t>(numero(label("LblIdEnt").caption()));
  const auto& e = lkEntregarA();
  if (!e.contacto.isBlank() || !e.direccion.isBlank() || !e.telefono.isBlank() ||
      !e.ciudad.isBlank())
    p.entrega.campos = {e.empresa.trimmed(),  e.contacto.trimmed(),    e.direccion.trimmed(),
                        e.telefono.trimmed(), e.ciudad.trimmed(),      e.fecha.trimmed(),
                        e.hora.trimmed(),     e.comentarios.trimmed(), e.conductor.trimmed(),
                        e.placa.trimmed()};
  if (captura::quorvantis()) {
    // By characters: the patient name before the history and the date may
    // hold accented letters, which take more bytes.
    const auto& q = lkQuorvantis().datos;
    grabar::Paciente pa;
    pa.eps = static_cast<std::uint64_t>(numero(q.sub(1, 16)));
    pa.clinica = static_cast<std::uint64_t>(numero(q.sub(17, 16)));
    pa.doctor = static_cast<std::uint64_t>(numero(q.sub(33, 16)));
    pa.paciente = static_cast<std::uint64_t>(numero(q.sub(49, 16)));
    pa.historia = sinBlancosFinales(q.sub(165, 30));
    pa.cirugia = static_cast<int>(numero(q.sub(195, 8)));
    if (pa.eps || pa.clinica || pa.doctor || pa.paciente) p.paciente = pa;
  }
  // Each quotation line takes what its order line holds now, changed in the
  // grid or not.
  const Grid& lineas = grid("TABMOV");
  for (auto [idDet, fuente] : fuentes_) {
    for (int r = 1; r < lineas.rows(); ++r)
      if (lineas.value(r, 8).toInt64() == idDet)
        fuente.cantidad = lineas.value(r, 2).abs().truncate(3);
    p.legalizadas.push_back(fuente);
  }
  const ListBox& borrar = list("LstBorrar");
  for (int i = 0; i < borrar.listCount(); ++i)
    p.borrar.push_back(static_cast<std::uint32_t>(numero(borrar.list(i))));
  // Only the first payment row is the advance, in whole units.
  const Grid& pagos = grid("VSFPago");
  if (pagos.rows() > 1 && !sinBlancosFinales(pagos.textMatrix(1, 2)).empty()) {
    const Decimal valor = pagos.value(1, 2).abs().truncate(0);
    if (valor > Decimal(0))
      p.anticipo =
          grabar::Anticipo{sinBlancosFinales(common::primeros(pagos.textMatrix(1, 0), 20)),
                           static_cast<int>(pagos.value(1, 1).abs().toInt64() % 100), valor};
  }

  if (token_.empty()) token_ = common::nuevoTokenGrabacion();
  p.token = token_;
  grabar::PedidoGrabado g;
  try {
    g = grabar::escribirPedido(conexion_, p, contexto);
  } catch (const common::ComprobanteRechazado& x) {
    msgBox(x.what(), kTituloCaptura, mb::kCritical);
    return;
  } catch (const data::DbError& x) {
    common::reportDbError(kFallaPedidos, contexto, x);
    return;
  }
  token_.clear();
  if (g.porToken)
    msgBox(common::mensajeQuedoGuardado(p.tipo, g.numero), kTituloCaptura, mb::kInformation);
  auto& ent = lkEntregarA();
  for (auto* campo :
       {&ent.empresa, &ent.contacto, &ent.direccion, &ent.comentarios, &ent.conductor})
    campo->clear();
  ent.telefono.clear();
  ent.ciudad.clear();
  ent.placa.clear();
  fuentes_.clear();
  fecha_ = std::to_string(p.fecha);  // the stored date, which the print reads the year of
  IMPRIMIR_COMPROBANTE(g.numero, g.cabId, g.recibo);
  close();
}

// The order through IMPVENCOT and, when an advance was posted, its receipt
// through IMPMOVRDC, each on the report program, not waited for. The order
// and its receipt are stored whatever happens here: a print that fails is
// told, and the next one still runs.
void FRMPEDIDO2::IMPRIMIR_COMPROBANTE(const std::string& numero, std::uint32_t cabId,
                                      const std::optional<grabar::Recibo>& recibo) {
  const unsigned long long fecha = std::stoull(fecha_);
  msgBox("Presione Enter para Imprimir el Pedido", kTituloImpresion, mb::kInformation);
  records::Text<256> ruta;
  std::string falla;
  if (auto impresor = objects::create("PRINTKIT.CLSIMPDOC"); !impresor) {
    falla = common::kSinComponenteImpresion;
  } else {
    records::Digits<9> empresa;
    empresa = linkageEmpresa().codigo.value();
    records::Text<5> tipo(tipo_);
    records::Text<18> num(numero);
    records::Digits<8> fec;
    fec = fecha;
    records::Digits<11> id;
    id = cabId;
    try {
      impresor->invoke("IMPVENCOT", {conexionAdo().texto, empresa, tipo, num, fec,
                                     linkageLogoEmpresa(), id, ruta});
    } catch (const data::DbError& x) {
      falla = x.description();
    } catch (const std::exception& x) {
      falla = x.what();
    }
  }
  // The report program is started on whatever path the class gave, a blank
  // one too: "KWX.exe ", the path's first 250 characters and the window
  // switch; whether it started is not asked.
  const DataExchange& cmdde = get<DataExchange>("CmDDE1");
  if (falla.empty())
    common::iniciarProgramaReportes(ruta.str(),
                                    {.cmdde = &cmdde, .largoRuta = 250, .orux = common::kOrux});
  else
    msgBox("El pedido " + sinBlancosFinales(tipo_) + " " + numero +
               " quedó guardado; no se generó su impresión\n" + falla,
           kTituloImpresion, mb::kExclamation);
  if (!recibo) return;
  msgBox("Presione Enter para Imprimir el Recibo de Caja", kTituloImpresion, mb::kInformation);
  const std::string guardado =
      "El recibo de caja " + recibo->trdc + " " + recibo->nrdc + " quedó guardado; ";
  const std::string fallo = guardado + "no se generó su impresión\n";
  const std::string sinClase = fallo + std::string(common::kSinComponenteImpresion);
  // "KWX " and the whole path the method gave, a blank one too.
  common::ArranqueReportes arranque = common::porControl(cmdde);
  common::TextosImpresion textos{kTituloImpresion, fallo, sinClase};
  textos.arranque = &arranque;
  common::imprimirComprobante("IMPMOVRDC", linkageEmpresa().codigo.value(), recibo->trdc,
                              recibo->nrdc, fecha, recibo->idrdc, common::Logo::Registro, textos);
}

}  // namespace teskal::sales

// ACTUALIZAR-TABLAS of the purchase return: the form's checks, which write
// nothing; the voucher's lines built and their accounts checked; then, in one
// transaction, what the invoice has left to return and the inventory kernel's
// save (the month, the number, header, lines, serials, lots, the lines' values
// the print reads and the accounting voucher); once committed, the printout
// and the closing.
#include <map>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/origenes.h"
#include "common/documento/documento_captura.h"
#include "common/documento/documento_inventario.h"
#include "common/forms/celdas_fila.h"
#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/report/imprimir_documento.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "common/validacion/valpuc.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"
#include "stock/devcompras/frmdevcompr.h"

namespace teskal::stock {

using namespace forms;

namespace {

constexpr const char* kTituloCaptura = "Teskal - Valida Captura de Registros en Inventario";
constexpr const char* kComentario = "PRODUCTO DEVUELTO AL PROVEEDOR";

using common::ComprobanteRechazado;
using common::primeros;
using common::recortar;
using common::relleno;
using common::textoFecha;

// The return as the form holds it when the save starts.
struct Devolucion {
  std::uint32_t empresa = 0;
  std::string usuario, tipo, numero;
  bool numerar = false;
  int fecha = 0;
  std::uint64_t nit = 0, vendedor = 0;
  std::string concepto, suc, cen, proy, zon, elaboro, reviso, aprobo, ctrlTipo, ctrlNum;
};

// One returned row of the product grid.
struct Renglon {
  std::string cod, codiva, lote, serie, marca, motor, chasis, color;
  Decimal cantidad, unitario, valor, poriva;
  int inciva = 0, bod = 0, inv = 0, ser = 0, lot = 0, anof = 0, anom = 0, vence = 0;
};

// The return as the form holds it: its voucher type, number, date, supplier,
// organisation, signatures and the invoice it sends goods back against.
Devolucion leerDevolucion(const Form& f) {
  Devolucion d;
  const std::string com = relleno(f.combo("CboCom").selectedCode(), 70);
  d.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  d.usuario = linkageUsuario().usuario.trimmed();
  d.tipo = recortar(com.substr(0, 5));
  d.numerar = com[69] == '1';
  d.numero = recortar(primeros(f.text("TxtNum").text(), 18));
  const auto parte = [&f](const char* caja, long long modulo) {
    return static_cast<int>(f.text(caja).value().abs().toInt64() % modulo);
  };
  d.fecha = parte("TXTANO", 10000) * 10000 + parte("TXTMES", 100) * 100 + parte("TXTDIA", 100);
  d.nit = static_cast<std::uint64_t>(f.text("TxtIDCliente").value().abs().toInt64());
  d.concepto = f.text("TxtConcepto").text();
  const auto caja = [&f](const char* nombre, std::size_t largo) {
    return recortar(primeros(f.text(nombre).text(), largo));
  };
  d.suc = caja("TxtSuc", 5);
  d.cen = caja("TxtCen", 5);
  d.proy = caja("TxtProy", 5);
  d.zon = caja("TxtZon", 5);
  d.vendedor = static_cast<std::uint64_t>(f.text("Txtven").value().abs().toInt64());
  d.elaboro = caja("TxtElaboro", 20);
  d.reviso = caja("TxtReviso", 20);
  d.aprobo = caja("TxtAprobo", 20);
  const std::string fac = relleno(f.combo("CboFac").selectedCode(), 24);
  d.ctrlTipo = recortar(fac.substr(0, 5));
  d.ctrlNum = recortar(fac.substr(6, 18));
  return d;
}

// The checks, in their order; the first that fails stops the save, told,
// with the focus on its box.
bool devolucionCompleta(const Form& f, const Devolucion& d, const std::string& puc) {
  const Grid& m = f.grid("TABMOV");
  Decimal suma;
  for (int r = 1; r < m.rows(); ++r) suma += m.value(r, 6).truncate(3);
  const struct {
    bool falta;
    const char* foco;  // blank: the focus stays
  } checks[] = {{d.tipo.empty(), "CboCom"},
                {d.nit == 0, ""},
                {suma.isZero(), "TABMOV"},
                {recortar(puc).empty(), "CboPuc"}};
  for (const auto& k : checks) {
    if (!k.falta) continue;
    msgBox("Faltan datos para completar la grabación", kTituloCaptura, mb::kCritical);
    if (*k.foco) f.get<Control>(k.foco).setFocus();
    return false;
  }
  return true;
}

// The rows of the product grid with a quantity to return.
std::vector<Renglon> renglonesDevueltos(const Grid& m) {
  std::vector<Renglon> renglones;
  for (int r = 1; r < m.rows(); ++r) {
    const Decimal q = m.value(r, 6).truncate(3);
    if (q <= Decimal()) continue;
    Renglon x;
    const common::CeldasFila celda{m, r};
    x.cod = celda.texto(1, 20);
    x.cantidad = q;
    x.unitario = m.value(r, 8).abs().truncate(2);
    x.valor = m.value(r, 11).truncate(2);
    x.codiva = celda.texto(9, 2);
    x.poriva = m.value(r, 10).abs().truncate(2);
    x.inciva = celda.entero(14, 10);
    x.bod = celda.entero(7, 10000);
    x.inv = celda.entero(2, 10);
    x.ser = celda.entero(3, 10);
    x.lot = celda.entero(4, 10);
    x.lote = celda.texto(12, 30);
    x.vence = celda.entero(13, 100000000);
    x.serie = celda.texto(18, 30);
    x.marca = celda.texto(19, 20);
    x.motor = celda.texto(20, 20);
    x.chasis = celda.texto(21, 20);
    x.color = celda.texto(22, 20);
    x.anof = celda.entero(23, 10000);
    x.anom = celda.entero(24, 10000);
    renglones.push_back(std::move(x));
  }
  return renglones;
}

// The voucher's lines, each account checked for the year before anything
// is written: the payable (`puc`'s account) debited with the note's total,
// the goods and VAT credited, the withholdings debited.
std::vector<common::LineaComprobante> asientoDevolucion(const Form& f, const Devolucion& d,
                                                        const std::string& puc) {
  const auto atributos = [&](const std::string& cuenta) {
    records::Text<1> grupo, valido("S");
    CUENTA_VAL_T a;
    common::Mensaje mensaje;
    VALPUC(records::Text<3>("MOV"), records::Text<200>(conexionAdo().texto.trimmed()),
           linkageEmpresa().codigo, records::Text<4>(std::to_string(d.fecha / 10000)),
           records::Text<20>(cuenta), grupo, a, valido, mensaje);
    if (!(valido == "S")) throw ComprobanteRechazado("Cuenta " + cuenta + ": " + mensaje.trimmed());
    return a;
  };
  const auto linea = [&](const std::string& cuenta, const std::string& tipo, bool conBase,
                         const Decimal& base, const Decimal& porc) {
    const CUENTA_VAL_T a = atributos(cuenta);
    common::LineaComprobante l = lineaDelDocumento(d, cuenta, tipo, d.concepto);
    if (a.puc_doc.value() != 0)
      l.documento = common::DocumentoControl{d.ctrlTipo, d.ctrlNum, d.fecha};
    if (conBase && a.puc_bp.value() != 0) l.base = common::BaseRetencion{base, porc};
    if (a.puc_tipo_banco.value() != 0)
      l.banco =
          common::DatosBanco{d.tipo, "", d.fecha, primeros(f.label("LblNomProvee").caption(), 100)};
    return l;
  };
  std::vector<common::LineaComprobante> asiento;
  asiento.push_back(linea(recortar(common::posiciones(puc, 62, 20)), "CXP", false, {}, {}));
  asiento.back().debito = f.text("TxtTOTAL").value().abs().truncate(2);
  const Grid& v = f.grid("VsFlexContab");
  for (int k = 1; k < v.rows(); ++k) {
    const Decimal valor = v.value(k, 5).truncate(2);
    if (valor.isZero()) continue;
    const std::string tipo = recortar(v.textMatrix(k, 1));
    common::LineaComprobante l =
        linea(recortar(primeros(v.textMatrix(k, 0), 20)), tipo, true,
              v.value(k, 2).abs().truncate(2), v.value(k, 4).abs().truncate(2));
    if (tipo == "ST")
      l.credito = (valor + Decimal::fromString("0.50")).abs().truncate(0);
    else if (tipo == "IV")
      l.credito = valor.abs();
    else if (tipo == "RF" || tipo == "RV" || tipo == "RC")
      l.debito = valor.abs();
    // Another kind is written with both amounts zero.
    asiento.push_back(std::move(l));
  }
  return asiento;
}

// The return as the inventory kernel saves it: the lines negated, their
// serials and lots, the values the printed return reads beside each line,
// and the voucher.
common::Documento documentoDevolucion(const Devolucion& d, const std::vector<Renglon>& renglones,
                                      std::vector<common::LineaComprobante> asiento) {
  common::Documento doc = common::documentoDeCaptura(d);
  doc.numero = d.numero;
  doc.numerar = d.numerar;
  // A number left blank on a type numbered by hand is stored blank, as a
  // counter's 0 is (moved to 1): the save checks no number.
  doc.numeroEnBlanco = true;
  doc.ctrlTipo = d.ctrlTipo;
  doc.ctrlNumero = d.ctrlNum;
  doc.ctrlVence = d.fecha;
  doc.otros = {{"cab_zon", d.zon}, {"cab_ven", d.vendedor}};
  // The header's stamps are the day's date alone.
  doc.fechaSola = true;
  // A failure is named by what the header step last set: the counter's
  // com_prox, or modif_usuario, its last column, at the insert.
  doc.pasos.numero = "com_prox";
  doc.pasos.cabeza = "modif_usuario";
  common::FilasLaterales valores{"movinv_ven_YYYY", "ALMACENAR-VALORES", true, {}};
  for (const Renglon& x : renglones) {
    const std::size_t i = doc.lineas.size();
    doc.lineas.push_back({.cod = x.cod,
                          .bod = x.bod,
                          .cantidad = -x.cantidad,
                          .cosuni = x.unitario,
                          .total = -x.valor,
                          .codiva = x.codiva,
                          .poriva = x.poriva,
                          .comenta = kComentario,
                          .inv = x.inv,
                          .ser = x.ser,
                          .lot = x.lot,
                          .otros = {{"det_inciva", x.inciva}}});
    if (x.ser == 1)
      doc.series.push_back({.linea = i,
                            .serie = x.serie,
                            .marca = x.marca,
                            .motor = x.motor,
                            .chasis = x.chasis,
                            .color = x.color,
                            .anof = x.anof,
                            .anom = x.anom});
    if (x.lot == 1) {
      const data::Value vence = x.vence ? data::Value(textoFecha(x.vence)) : data::Value();
      doc.lotes.push_back(
          {.linea = i, .lote = x.lote, .fecprod = vence, .fecven = vence, .cantidad = x.cantidad});
    }
    valores.filas.push_back({i,
                             {{"ven_cod", x.cod},
                              {"ven_cantidad", x.cantidad},
                              {"ven_mon", "COP"},
                              {"ven_valuni", x.unitario},
                              {"ven_valuni_mon", x.unitario},
                              {"ven_total", x.valor},
                              {"ven_total_mon", x.valor},
                              {"ven_baseimp", x.valor},
                              {"ven_concepto", kComentario}}});
  }
  doc.laterales.push_back(std::move(valores));
  doc.asiento = common::AsientoDocumento{common::origen::kDevolucionCompras, d.nit, d.concepto,
                                         std::move(asiento)};
  doc.pasos.asiento = "CONTABILIZAR-FORMA-D";
  return doc;
}

}  // namespace

void FRMDEVCOMPR::ACTUALIZAR_TABLAS() {
  // The button goes off once the checks pass and stays off; a save that
  // failed after them is tried again from the menu.
  if (!grabar()) return;
  IMPRIMIR_COMPROBANTE();
  close();
}

bool FRMDEVCOMPR::grabar() {
  const Devolucion d = leerDevolucion(*this);
  const std::string puc = relleno(combo("CboPuc").selectedCode(), 81);
  if (!devolucionCompleta(*this, d, puc)) return false;

  pictureButton("CMD-SALVAR").setEnabled(false);

  const Grid& m = grid("TABMOV");
  const std::vector<Renglon> renglones = renglonesDevueltos(m);
  try {
    contexto_ = "CONTABILIZAR-FORMA-D";
    const common::Documento doc =
        documentoDevolucion(d, renglones, asientoDevolucion(*this, d, puc));
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      const common::DocumentoGrabado hecho = common::grabarDocumento(tx, doc, contexto_);
      cabId_ = hecho.cabId;
      numero_ = hecho.numero;
    });
  } catch (const ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloCaptura, mb::kCritical);
    return false;
  } catch (const data::DbError& e) {
    // Before the server answered: "Error No." with the whole error record.
    msgBox(common::errorMessageWithRecord(contexto_, e), common::kTituloBaseDatos, mb::kCritical);
    return false;
  }
  fechaGrabada_ = d.fecha;
  tipoGrabado_ = d.tipo;
  return true;
}

// The return is stored whatever happens here: a failure is only told.
void FRMDEVCOMPR::IMPRIMIR_COMPROBANTE() {
  records::Digits<8> fecha;
  fecha = fechaGrabada_;
  records::Digits<11> id;
  id = cabId_;
  records::Digits<9> empresa = linkageEmpresa().codigo;
  records::Text<5> modo("dvc"), tipo(tipoGrabado_);
  records::Text<18> numero(numero_);
  records::Text<256> ruta;
  common::TextosImpresion textos{"Teskal - Valida Impresión",
                                 "La devolución quedó guardada; no se pudo imprimir: "};
  // "KWX.exe ", the path's first 250 characters and the window switch, a
  // blank path too; a control that fails to start it is told, as the forms
  // toolkit tells a failed operation.
  const common::ArranqueReportes arranque{.cmdde = &get<DataExchange>("CmDDE1"),
                                          .largoRuta = 250,
                                          .orux = common::kOrux,
                                          .avisaSiNoInicia = true};
  textos.arranque = &arranque;
  common::imprimirDocumento(
      "IMPVENFAC",
      {conexionAdo(), empresa, modo, tipo, numero, fecha, linkageLogoEmpresa(), id, ruta}, ruta,
      textos);
}

}  // namespace teskal::stock

// The invoice's totals and payments: the document totals from the capture's
// work lines, the default payment that follows them, the payments total, the
// payment grid's keys and checks, and the invoice discount spread over the
// lines.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/documento/vencimiento_cuota.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/precio_linea.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

using namespace forms;

namespace {

using common::sinBlancosFinales;

using common::enBlanco;

// An account entry holds the name in 60 characters and the code after it,
// counted as characters: the name may have accents.
std::string codigoCuenta(const std::string& entrada) {
  return common::recortar(common::posiciones(entrada, 61, 20));
}

// The accounts as a cell's list, each entry whole: the cell takes the entry
// picked, and the code is read back from its characters 61-80.
void agregarCuentas(std::string& items, const std::vector<std::string>& entradas) {
  for (std::string e : entradas) {
    std::replace(e.begin(), e.end(), '|', '/');
    if (!items.empty()) items += '|';
    items += e;
  }
}

}  // namespace

// A payment cell holds the whole entry of its account, name and code.
std::string FRMFACTURA::primeraCuentaDePago(const std::vector<std::string>& lista) {
  return lista.empty() ? std::string() : common::primeros(lista.front(), 500);
}

std::string FRMFACTURA::cuentaDePago(const std::string& celda) { return codigoCuenta(celda); }

void FRMFACTURA::TOTALIZAR_COMPROBANTE() {
  if (viajes()) {
    totalizarViajes();
    return;
  }
  if (tmpId() == 0) return;
  text("TxtBitRF").setText(std::to_string(check("ChkLiqR").value() == 1 ? 1 : 0));
  auto& totales = grid("VSFlexTotal");
  totales.setRows(1);
  Decimal total;
  // The box's flag is the customer's for the totals and for the save alike.
  const long long agente = text("TxtAgRet").value().abs().toInt64() % 10;
  st.cliente.TER_AGENTE_RETENEDOR = static_cast<unsigned>(agente);
  try {
    data::Recordset rs(conexion_, "CALL sp_totales_tmpven(?, ?, ?, 'V', 'F', ?, ?, ?)",
                       {static_cast<long long>(linkageEmpresa().codigo.value()),
                        std::stoll(st.fechaTrabajo.substr(0, 4)), tmpId(), agente,
                        static_cast<long long>(st.cliente.TER_RF_NOTOPE.value()),
                        static_cast<long long>(st.cliente.TER_RESPONSABLE_ICA.value())});
    total = captura::filasTotales(totales, rs, false);
  } catch (const data::DbError& e) {
    common::reportDbError("TOTALIZAR-COMPROBANTE", e);
    return;
  }
  const Decimal condicionado = text("TXTTOTDESC1").value().abs().truncate(2);
  lkDescuentoFactura().valor = condicionado;
  total -= condicionado;
  const int fila = totales.rows();
  totales.setRows(fila + 1);
  totales.setTextMatrix(fila, 0, "TOTAL DOCUMENTO");
  totales.setValue(fila, 5, total);
  text("TxtTOTAL").setValue(total);
  ASIGNAR_PAGO_DEFECTO();
}

// A single payment row still a default one follows the customer: cash for no
// days of credit, credit with its due date otherwise. The first row always
// takes the document total.
void FRMFACTURA::ASIGNAR_PAGO_DEFECTO() {
  auto& pago = grid("VSFPago");
  const long long dias = std::atoll(label("LblDias").caption().c_str()) % 1000;
  const int n = pago.rows();
  if (n >= 2) {
    const std::string forma = sinBlancosFinales(pago.textMatrix(1, 0));
    const std::string tipo = sinBlancosFinales(pago.textMatrix(1, 2));
    // A single row still of no kind or cash, of a cash or receivable type,
    // is the default; a row the user made credit or advance keeps all but its
    // amount, whether it has one yet or not.
    const bool porDefecto = n == 2 && (forma.empty() || forma == "Contado") &&
                            (tipo.empty() || tipo == "(01) Efectivo" || tipo == "CxC");
    if (porDefecto && dias == 0) {
      pago.setTextMatrix(1, 0, "Contado");
      pago.setTextMatrix(1, 2, st.tipoContado);
      pago.setTextMatrix(1, 1, primeraCuentaDePago(st.cuentasCaja));
    } else if (porDefecto) {
      pago.setTextMatrix(1, 0, "Crédito");
      pago.setValue(1, 2, Decimal(dias));
      pago.setTextMatrix(1, 1, primeraCuentaDePago(st.cuentasCxc));
      // The due date from the header's boxes as they stand; the cell takes
      // whatever CALCVEN gives, which tells this step of no failure.
      const long long plazo = pago.value(1, 2).abs().toInt64() % 10000;
      const long long fecha = text("TXTANO").value().abs().toInt64() % 10000 * 10000 +
                              text("TXTMES").value().abs().toInt64() % 100 * 100 +
                              text("TXTDIA").value().abs().toInt64() % 100;
      pago.setValue(1, 4, Decimal(vencimientoDesde(fecha, plazo, false)));
    }
    pago.setValue(1, 3, text("TxtTOTAL").value());
  }
  TOTALIZAR_PAGOS();
}

// The due date for a number of days from the document date (yyyymmdd; 0
// when the database gives none). The other rows keep the dates they show.
long long FRMFACTURA::vencimiento(long long dias) {
  // The travel invoice dates the row from the header as it stands.
  if (viajes())
    return vencimientoDesde(text("TXTANO").value().abs().toInt64() % 10000 * 10000 +
                                text("TXTMES").value().abs().toInt64() % 100 * 100 +
                                text("TXTDIA").value().abs().toInt64() % 100,
                            dias);
  return vencimientoDesde(std::stoll(st.fechaTrabajo), dias);
}

long long FRMFACTURA::vencimientoDesde(long long fecha, long long dias, bool informar) {
  records::Digits<8> desde;
  desde = fecha;
  records::Text<4> plazo(std::to_string(dias % 10000));
  records::Digits<8> vence;
  if (auto error = CALCVEN(conexionAdo().texto, desde, plazo, vence); error && informar)
    common::reportDbError("CALCVEN", *error);
  return static_cast<long long>(vence.value());
}

void FRMFACTURA::TOTALIZAR_PAGOS() {
  const auto& pago = grid("VSFPago");
  Decimal total;
  for (int r = 1; r < pago.rows(); ++r) {
    if (enBlanco(pago.textMatrix(r, 0)) || enBlanco(pago.textMatrix(r, 3))) continue;
    // The travel invoice counts each payment without its sign.
    const Decimal valor = pago.value(r, 3).truncate(2);
    total += viajes() ? valor.abs() : valor;
  }
  text("TxtTOTALREC").setValue(total);
}

// Insert adds a payment row for what is still unpaid; Delete removes the
// current one.
void FRMFACTURA::pagoTecla(EventArgs& a) {
  auto& pago = grid("VSFPago");
  if (a.keyCode == vk::kInsert) {
    nuevoPago();
  } else if (a.keyCode == vk::kDelete) {
    if (pago.row() >= 1 && pago.row() < pago.rows()) pago.removeRow(pago.row());
    TOTALIZAR_PAGOS();
  }
}

void FRMFACTURA::nuevoPago() {
  auto& pago = grid("VSFPago");
  const int n = pago.rows();
  pago.setRows(n + 1);
  pago.setRowCol(n, 0);
  pago.setValue(n, 3,
                text("TxtTOTAL").value().truncate(2) - text("TxtTOTALREC").value().truncate(2));
}

// Insert in the product box: an empty payment row, the cursor in its first
// cell (the payment grid's own Insert presets what is unpaid).
void FRMFACTURA::codigoTecla(EventArgs& a) {
  if (a.keyCode != vk::kInsert) return;
  auto& pago = grid("VSFPago");
  pago.setFocus();
  const int n = pago.rows();
  pago.setRows(n + 1);
  pago.setRowCol(n, 0);
}

namespace {

// A drop-down list whose entries are what the cell takes.
std::string lista(const std::vector<std::string>& entradas) {
  std::string items;
  for (const auto& e : entradas) {
    if (!items.empty()) items += '|';
    items += e;
  }
  return items;
}

// An advance document entry: type (5), number (20), balance (13), branch,
// cost centre and project (5 each).
// Read by characters: a document number may hold an accented letter.
std::string documento(const std::string& entrada) { return common::posiciones(entrada, 1, 25); }
Decimal saldoDe(const std::string& entrada) {
  const std::string texto = sinBlancosFinales(common::posiciones(entrada, 26, 13));
  const auto valor =
      Decimal::parse(texto.substr(std::min(texto.find_first_not_of(' '), texto.size())));
  return valor ? *valor : Decimal();
}

}  // namespace

// A pick from a list: of column 0, remembered for the row's defaults; of an
// advance row's documents, the document's balance as the amount.
void FRMFACTURA::pagoCerrarLista(EventArgs& a) {
  auto& pago = grid("VSFPago");
  if (a.row < 1) return;
  if (a.col == 0) {
    st.pagoDeLista = true;
  } else if (a.col == 2 && sinBlancosFinales(pago.textMatrix(a.row, 0)) == "Anticipo" &&
             a.listIndex >= 0 && a.listIndex < static_cast<int>(st.documentosAnticipo.size())) {
    const std::string& entrada = st.documentosAnticipo[static_cast<std::size_t>(a.listIndex)];
    st.saldoAnticipo = saldoDe(entrada);
    pago.setValue(a.row, 3, st.saldoAnticipo);
    pago.setValue(a.row, 4, Decimal(std::stoll(st.fechaTrabajo)));
  }
}

void FRMFACTURA::completarPago(int fila, bool tipoEfectivo) {
  auto& pago = grid("VSFPago");
  const std::string forma = sinBlancosFinales(pago.textMatrix(fila, 0));
  pago.setTextMatrix(fila, 1, {});
  pago.setTextMatrix(fila, 2, {});
  if (forma == "Contado") {
    pago.setTextMatrix(fila, 1, primeraCuentaDePago(st.cuentasCaja));
    if (tipoEfectivo) pago.setTextMatrix(fila, 2, "(01) Efectivo");
  } else if (forma == "Crédito") {
    pago.setTextMatrix(fila, 1, primeraCuentaDePago(st.cuentasCxc));
    pago.setValue(fila, 2, Decimal(0));
    pago.setValue(fila, 4, Decimal(std::stoll(st.fechaTrabajo)));
  } else if (forma == "Anticipo") {
    // The travel invoice leaves the amount as it stands.
    if (!viajes()) pago.setValue(fila, 3, Decimal(0));
    if (label("LblCliAnt").visible()) {
      pago.setTextMatrix(fila, 1, primeraCuentaDePago(st.cuentasAnticipo));
      pago.setValue(fila, 4, Decimal(std::stoll(st.fechaTrabajo)));
    }
  }
}

// The cell about to be edited gets the list of its row's payment form: the
// accounts of that form, the cash payment types, the customer's advance
// documents on the row's account. A credit row's days start from the
// customer's, and its due date follows its days.
void FRMFACTURA::pagoAntesEditar(EventArgs& a) {
  auto& pago = grid("VSFPago");
  const std::string forma = sinBlancosFinales(pago.textMatrix(a.row, 0).substr(0, 20));
  if (a.col == 1) {
    // The travel invoice prepares nothing for a row without its kind.
    if (viajes() && forma.empty()) return;
    const auto& cuentas = forma == "Contado"    ? st.cuentasCaja
                          : forma == "Anticipo" ? st.cuentasAnticipo
                                                : st.cuentasCxc;
    std::string items;
    if (!forma.empty()) agregarCuentas(items, cuentas);
    pago.setColComboList(1, items);
    // The list opens on its first account.
    if (!forma.empty()) pago.setEditListIndex(0);
  } else if (a.col == 2) {
    if (forma == "Contado") {
      pago.setColComboList(2,
                           pago.textMatrix(a.row, 2) == "0" ? std::string() : lista(st.tiposPago));
    } else if (forma == "Anticipo") {
      SACAR_SALDOS_ANTIC(a.row);
      pago.setColComboList(2, lista(st.documentosAnticipo));
    } else {
      pago.setColComboList(2, {});
      if (forma == "Crédito" && enBlanco(pago.textMatrix(a.row, 2)))
        pago.setTextMatrix(a.row, 2, label("LblDias").caption());
    }
  } else if ((a.col == 3 || a.col == 4) && forma == "Crédito") {
    pago.setValue(a.row, 4, Decimal(vencimiento(pago.value(a.row, 2).abs().toInt64())));
  }
}

// The customer's documents with a balance on the row's account.
void FRMFACTURA::SACAR_SALDOS_ANTIC(int fila) {
  st.documentosAnticipo.clear();
  const auto& pago = grid("VSFPago");
  const std::string codigo = cuentaDePago(pago.textMatrix(fila, 1));
  data::Recordset rs(conexion_, "CALL sp_consulta_terdoc(?, ?, ?, ?)",
                     {static_cast<long long>(linkageEmpresa().codigo.value()),
                      text("TXTANO").value().toInt64(), codigo, st.clienteValidado});
  for (; !rs.eof(); rs.moveNext()) {
    // The travel invoice's balance is the database's text in 13 characters;
    // the invoice's, two decimals aligned to the right.
    std::string saldo;
    if (viajes()) {
      saldo = rs["saldo"].str(13);
    } else {
      saldo = rs["saldo"].decimal().toString(2);
      if (saldo.size() < 13) saldo.insert(0, 13 - saldo.size(), ' ');
    }
    st.documentosAnticipo.push_back(rs["ldoc_tipdoc"].str(5) + rs["ldoc_num"].str(20) +
                                    saldo.substr(0, 13) + rs["lmov_suc"].str(5) +
                                    rs["lmov_cen"].str(5) + rs["lmov_proy"].str(5));
  }
}

void FRMFACTURA::pagoValidar(EventArgs& a) {
  static constexpr const char* kFaltantes[] = {"Debe seleccionar una forma de pago",
                                               "Debe seleccionar una Cuenta",
                                               "Debe seleccionar un Tipo de Pago"};
  if (a.col > 2 || !enBlanco(grid("VSFPago").editText().substr(0, 20))) return;
  msgBox(kFaltantes[a.col], "Teskal - Valida Entrada", mb::kCritical);
  a.cancel = true;
}

void FRMFACTURA::pagoCambioCelda() { TOTALIZAR_PAGOS(); }

void FRMFACTURA::pagoDespuesEditar(EventArgs& a) {
  auto& pago = grid("VSFPago");
  const std::string forma = a.row >= 1 ? sinBlancosFinales(pago.textMatrix(a.row, 0)) : "";
  // The travel invoice's fill after the edit is the last one: its cash row
  // keeps no payment type from the list's pick, and an advance is taken at
  // whatever amount is typed.
  if (a.row >= 1 && a.col == 0) completarPago(a.row, st.pagoDeLista && !viajes());
  // An advance picked from the travel invoice's list is dated as the list
  // closes, whether the customer shows advances or not.
  if (viajes() && st.pagoDeLista && a.row >= 1 && a.col == 0 && forma == "Anticipo")
    pago.setValue(a.row, 4, Decimal(std::stoll(st.fechaTrabajo)));
  st.pagoDeLista = false;
  if (a.col == 2 && forma == "Crédito")
    pago.setValue(a.row, 4, Decimal(vencimiento(pago.value(a.row, 2).abs().toInt64())));
  if ((a.col == 2 || a.col == 3) && forma == "Anticipo" && !viajes()) revisarAnticipo(a.row);
  TOTALIZAR_PAGOS();
}

void FRMFACTURA::revisarAnticipo(int fila) {
  auto& pago = grid("VSFPago");
  const std::string entrada = pago.textMatrix(fila, 2);
  Decimal queda = entrada.size() >= 38 ? saldoDe(entrada) : st.saldoAnticipo;
  if (entrada.size() >= 38)
    for (int r = 1; r < pago.rows(); ++r)
      if (r != fila && sinBlancosFinales(pago.textMatrix(r, 0)) == "Anticipo" &&
          documento(pago.textMatrix(r, 2) + std::string(25, ' ')) == documento(entrada))
        queda -= pago.value(r, 3).truncate(2);
  if (queda.isNegative()) queda = Decimal();
  if (pago.value(fila, 3).truncate(2) <= queda) return;
  pago.setValue(fila, 3, queda);
  msgBox("El valor del anticipo no puede ser mayor al saldo en el mismo",
         "TeskalERP - Valida forma de Pago", mb::kExclamation);
}

// MnuDesFac: the discount dialog, then its percent on every line whose
// discount is not locked, each line checked as the user's change of it would
// be.
void FRMFACTURA::descuentoFactura() {
  common::callForm(*this, "FrmDescuentoFac");
  APLICAR_DESCUENTO_FACTURA();
}

// Each line is checked as the user's change of it would be, the document's
// boxes included, and its serials and lots picked again; its product, warehouse, price range and
// stock are read once for all the lines that share them; the lines that pass their checks are
// stored by one statement and the totals made once. A line its checks stop
// keeps what it had, with their message; a store that fails leaves every line
// as it was.
void FRMFACTURA::APLICAR_DESCUENTO_FACTURA() {
  st.autorizado = false;
  const Decimal porcentaje = common::impliedValue(lkDescuentoFactura().porcentaje, 2);
  auto& tabmov = grid("TABMOV");
  std::vector<int> filas;
  if (!porcentaje.isZero())
    for (int r = 1; r < tabmov.rows(); ++r)
      if (tabmov.value(r, 23).isZero()) filas.push_back(r);
  // With no line to change the invoice's spread still ends the adding state;
  // the travel invoice's leaves the form as it stood.
  if (filas.empty()) {
    if (!viajes()) {
      st.agregando = false;
      button("CMDMOD").setEnabled(false);
    }
    return;
  }
  st.distribuyendo = true;
  st.reparto = {};
  const std::string editado = porcentajeEditado(porcentaje);
  std::vector<std::pair<std::int64_t, linea::FilaTmp>> lineas;
  std::vector<std::pair<int, std::vector<std::string>>> antes;  // the rows as they were
  std::vector<linea::SeleccionLinea> selecciones;               // serials and lots picked
  // The travel preview's shares of each line changed, before and after.
  std::vector<std::pair<std::vector<AporteContable>, std::vector<AporteContable>>> previas;
  for (const int r : filas) {
    std::vector<std::string> celdas;
    for (int c = 0; c < tabmov.cols(); ++c) celdas.push_back(tabmov.textMatrix(r, c));
    // Moving to the row shows it on the travel invoice (its RowColChange);
    // a row already current is shown all the same.
    const bool actual = tabmov.row() == r;
    tabmov.setRow(r);
    tabmov.setTextMatrix(r, 13, editado);
    if (viajes() && actual) MOSTRAR_DATOS_DETALLE();
    label("LblRow").setCaption(std::to_string(r));
    // The line's discount is not locked, whatever a product typed before left
    // in the boxes: its lock mark is written again from them.
    for (const char* n : {"TxtPorDesc", "TxtValDesc"}) text(n).setReadOnly(false);
    MOSTRAR_CAMPOS_ROW();
    linea::FilaTmp f;
    const std::int64_t idDet = tabmov.value(r, 16).toInt64();
    linea::SeleccionLinea sel{idDet, {}, {}};
    if (!chequearLinea(true, f) || !seriesYLotesDeCambio(f, idDet, sel.claveSerie, sel.claveLote)) {
      tabmov.setTextMatrix(r, 13, celdas[13]);
      continue;
    }
    if (viajes()) {
      totalizarLineaViajes(f);
      previas.emplace_back(aportesDeLinea(r, Cuentas::DeSuAlta), std::vector<AporteContable>{});
    }
    escribirFila(r, f, idDet, false);
    if (viajes()) previas.back().second = aportesDeLinea(r, Cuentas::Consultar);
    lineas.emplace_back(idDet, std::move(f));
    antes.emplace_back(r, std::move(celdas));
    if (!sel.claveSerie.empty() || !sel.claveLote.empty()) selecciones.push_back(std::move(sel));
  }
  bool guardadas = false;
  try {
    linea::modificar(conexion(), tmpId(), lineas, selecciones);
    guardadas = true;
  } catch (const data::DbError& e) {
    for (const linea::SeleccionLinea& s : selecciones) {
      linea::descartarSeleccion(conexion(), s.claveSerie);
      linea::descartarSeleccion(conexion(), s.claveLote);
    }
    common::reportDbError("MODIFICAR-REGISTRO", e);
    for (const auto& [r, celdas] : antes)
      for (int c = 0; c < static_cast<int>(celdas.size()); ++c)
        tabmov.setTextMatrix(r, c, celdas[c]);
  }
  // Each stored line's old share taken out of the travel preview and its new
  // one put in, line by line, as a change of each would: no row of the
  // preview is taken out or moved.
  if (guardadas)
    for (auto& [antesPrevia, despues] : previas) {
      restarAportes(antesPrevia);
      sumarAportes(std::move(despues), true);
    }
  st.distribuyendo = false;
  st.autorizado = false;
  st.agregando = false;
  st.reparto = {};
  TOTALIZAR_COMPROBANTE();
  // Out of the change state each line entered, with adding, removing and the
  // grid enabled again, whatever the lines gave.
  limpiarEntrada(true);
}

// MnuDesCond: a conditional discount on the document total.
void FRMFACTURA::descuentoCondicionado() {
  common::callForm(*this, "FrmDescuentoFac");
  // A value given stands; on the invoice a percentage alone is taken on the
  // total shown, on the travel invoice only the value counts.
  auto& d = lkDescuentoFactura();
  const Decimal porcentaje = common::impliedValue(d.porcentaje, 2);
  Decimal valor = d.valor.value();
  if (!viajes() && valor.isZero() && porcentaje > Decimal(0)) {
    valor = text("TxtTOTAL").value().mul(porcentaje, 6).div(Decimal(100), 6).truncate(2);
    d.valor = valor;
  }
  text("TXTTOTDESC1").setValue(viajes() ? valor.abs() : valor);
  TOTALIZAR_COMPROBANTE();
}

}  // namespace teskal::sales
